#!/usr/bin/env python3
"""Writes every art asset and sound of the content tree from small descriptions (no binary art is
committed). Drawing uses pycairo; the work runs in a process pool and is skipped when neither the
generator nor its inputs changed since the last run.

Formats written (all under Assets/GameMain/Res/ unless said otherwise):
  Atlas/<Name>.spriteatlas  JSON {"texture": "<Name>.png", "sprites": {name: {"x", "y", "w", "h" (pixels,
                            y down), "pivot": [px, py] (0..1 of the sprite, from its bottom left),
                            "border": [left, bottom, right, top] (nine-slice, optional),
                            "texture": "<Name>_<page>.png" (optional: the frame's own page)}}}
  Atlas/<Name>.png          the atlas image (RGBA); sprites are drawn at their layout size
  Atlas/<Name>_<page>.png   a page of the atlas (Base and UnitIcon: one per timeline)
  Spine/<dir>/<n>/<n>_SkeletonData.asset
                            JSON skeleton data (bones, slots, skins, animations; see the shared contract
                            and rig.py), with its atlas <n>.spriteatlas + <n>.png beside it. Unit
                            skeletons: clips move, anticipation, atk (event "atk"), recovery, hit_die,
                            "enemy" and "player" (track 1: team parts in red, or back to blue); slots bullet_pos, be_hit_point,
                            be_hit_point_bottom. Effects: UnitHit/* and Effect/meteor_boom, Effect/base_break
                            ("hit"), Effect/meteor ("fall", looping), Effect/corpse ("hit_die"),
                            Skill/skill_02 ("skill_02"), Skill/skill_04 ("skill_04"); Skill/skill_06 is the
                            decoy scarecrow with the unit clips.
  Textures/BattleBg/<n>.png the 750 x 1560 battle backgrounds (the BattleBg atlas holds previews)
  Materials/UI/<Name>.mat   JSON {"shader": ..., "params": {...}}
  Prefab/BattleBg/<n>.json  object templates of the backgrounds (templates.py)
  Assets/GameMain/**.wav    synthesized sounds and music loops named by the AssetsPath table (sounds.py)
Descriptions: Assets/GameMain/Art/atlases.json (atlases and their sprites; sprites may also be taken
from data-table columns), the Unit table and tools/content/content_data.py (each unit's weapon), and
the rules in units.py, effects.py, icons.py, uikit.py and scenery.py.
"""
import argparse
import hashlib
import json
import multiprocessing
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

HIT_EFFECTS = ["hit_boom", "hit_die", "hit_magic_1", "hit_magic_2", "hit_magic_3", "hit_magic_4",
               "hit_rust_1", "hit_rust_2", "hit_wave_1", "hit_wave_2", "hit_wave_3", "hit_wave_4"]
ATLASES = ["AgeIcon", "Base", "BattleBg", "Card", "Community", "DungeonForm", "Icons", "Shop", "Skill", "UnitIcon",
           "UnitRemoteAtk", "UpgradeForm", "Optimize1104", "SevenDaysLogin"]
BACKGROUNDS = ["bg_%d0%d" % (i, j) for i in range(1, 8) for j in range(1, 7)] + ["bg_zombie_rush", "bg_legends"]
VERSION = "4"   # bump to force a regeneration when the output format changes


def default_spine_names():
    """The skeleton data preload requests, as "<dir>/<name>/<name>_SkeletonData", in request order."""
    units, hits = skeleton_names()
    out = ["Unit/%s/%s_SkeletonData" % (n, n) for n, _, _ in units]
    out += ["UnitHit/%s/%s_SkeletonData" % (h, h) for h in hits]
    return out + ["Skill/skill_06/skill_06_SkeletonData"]


def default_assets():
    """Every asset the four preload caches request."""
    out = ["Assets/GameMain/Res/Atlas/%s.spriteatlas" % a for a in ATLASES]
    out.append("Assets/GameMain/Res/Materials/UI/UIGray.mat")
    out += ["Assets/GameMain/Res/Spine/%s.asset" % s for s in default_spine_names()]
    return out + ["Assets/GameMain/Res/Prefab/BattleBg/%s.json" % b for b in BACKGROUNDS]


def skeleton_names():
    units = []
    for i in range(1, 8):
        for j in range(1, 7):
            for k in range(1, 4):
                units.append(("%d_0%d_0%d" % (i, j, k), j, k))
    for i in range(1, 10):
        units.append(("99_01_0%d" % i, 1, 1 + (i - 1) % 3))
    return units, HIT_EFFECTS


# ---------------------------------------------------------------- tables

def read_table(tables_dir, name):
    """Rows of a text table as dicts keyed by the header line's column names."""
    path = os.path.join(tables_dir, name + ".txt")
    rows, header = [], None
    if not os.path.exists(path):
        return rows
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\r\n").split("\t")
            if len(cells) > 2 and cells[1] == "Id":
                header = cells
                continue
            if line.startswith("#") or not line.strip() or header is None:
                continue
            if cells[1].strip().lstrip("-").isdigit():
                rows.append(dict(zip(header, [c.strip('"') for c in cells])))
    return rows


def table_column(tables_dir, table, column, comment_cell, columns):
    """Values of one column of a text data table (see the tables' text row form)."""
    path = os.path.join(tables_dir, table + ".txt")
    out = []
    if not os.path.exists(path):
        return out
    idx = columns.index(column)
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = [c.strip('"') for c in line.split("\t")]
            pos = 2 + (1 if comment_cell else 0) + idx
            if pos < len(cells) and cells[pos]:
                out.append(cells[pos])
    return out


def atlas_sprite_names(desc, tables_dir):
    out = {}
    for name, a in desc["atlases"].items():
        sprites = list(dict.fromkeys(a.get("sprites", [])))
        for src in a.get("fromColumns", []):
            for v in table_column(tables_dir, src["table"], src["column"], src.get("commentCell", True), src["columns"]):
                if v not in sprites:
                    sprites.append(v)
        out[name] = sprites
    return out


PROJECTILE = {"rock": "rock", "sling": "rock", "bow": "arrow", "crossbow": "arrow", "javelin": "spear", "spear": "spear",
              "gun": "bullet", "cannon": "cannonball", "bomb": "bomb", "magic": "spell", "fire": "fireball", "ice": "ice",
              "lightning": "lightning", "laser": "laser", "wave": "wave", "shuriken": "shuriken", "poison": "poison",
              "blade": "laser", "claw": "spell", "bite": "spell", "heavy": "rock", "machine": "bullet", "punch": "rock"}


# ---------------------------------------------------------------- jobs (run in worker processes)

def job_unit(args):
    row, spine, res, directory = args
    import units
    units.build_unit(row, spine, res, directory)
    return spine


def job_effects(res):
    import effects
    import upgrade_art
    effects.build_all(res)
    upgrade_art.build_travel(res)
    return "effects"


def job_background(args):
    name, res = args
    import scenery
    from common import write_png
    import meta_art
    meta_art.register_legends_theme(scenery)
    t, a = {"bg_zombie_rush": (0, 1), "bg_legends": (meta_art.LEGENDS_THEME, 1)}.get(name) or (int(name[3]), int(name[5]))
    surf = scenery.background(t, a)
    write_png(os.path.join(res, "Textures", "BattleBg", name + ".png"), surf)
    return name


def job_sound(path):
    import sounds
    sounds.build_sound(path)
    return path


def job_atlas(args):
    name, sprites, res, extra = args
    import icons
    if name == "Card" and extra:
        icons.CARD_INFO.update(extra)
    import uikit
    import scenery
    from common import sprite as draw_sprite, write_atlas
    images, pivots, borders = [], {}, {}
    # A margin keeps outlines inside every frame; full-bleed sprites (dimmers, strips) keep their edges.
    bleed = {"mask_white", "tab_bg", "glow", ""}

    def sprite(w, h, draw, n=None):
        return draw_sprite(w, h, draw, pad=0 if n in bleed else 3)

    if name == "UIKit":
        for n, (w, h, draw, border) in uikit.sprites().items():
            images.append((n, sprite(w, h, draw, n)))
            if border:
                borders[n] = border
        pivots.update(uikit.PIVOTS)
    elif name == "Battle":
        for n, (w, h, draw) in icons.battle_sprites().items():
            images.append((n, sprite(w, h, draw, n)))
        pivots["freeze"] = (0.5, 0.05)
    elif name == "Base":
        drawn = scenery.base_sprites()
        for n in sprites:
            if n in drawn:
                w, h, draw = drawn[n]
                pivots[n] = (0.5, 0.06)   # the ground line, above the shadow
            else:
                w, h, draw = icons.named_sprite(name, n)
            images.append((n, sprite(w, h, draw, n)))
    elif name == "UnitRemoteAtk":
        for n in sprites:
            w, h, draw = icons.named_sprite(name, n)
            images.append((n, sprite(w, h, draw, n)))
        for uid, kind in extra:
            images.append(("bullet_%s" % uid, sprite(64, 32, lambda c, w, h, k=kind: icons.draw_projectile(c, w, h, k))))
    else:
        for n in sprites:
            w, h, draw = icons.named_sprite(name, n)
            images.append((n, sprite(w, h, draw, n)))
    borders = {n: tuple(v + (0 if n in bleed else 3) for v in b) for n, b in borders.items()}
    write_atlas(os.path.join(res, "Atlas"), name, images, pivots, borders,
                page_of=base_page if name == "Base" else None)
    return name


def base_page(sprite_name):
    """A battle draws the two bases of one timeline: each timeline's bases are a page of their own
    ("base_<timeline>0<age>_front"); the small base pictures stay on the main page."""
    m = re.fullmatch(r"base_(\d)0\d_(front|back)", sprite_name)
    return m.group(1) if m else None


def unit_icon_page(sprite_name):
    """Unit icons by timeline ("unit_<timeline>0<age>0<n>"), as a battle and its pages show them; the
    dungeons' own units stay on the main page."""
    m = re.fullmatch(r"unit_([1-9])\d{4}", sprite_name)
    return m.group(1) if m else None


def job_unit_icons(args):
    """Unit icons: the unit's head and shoulders (the whole unit for beasts, vehicles and flyers) on
    a round badge in the timeline's colour."""
    sprites, rows, res = args
    import icons
    import pose
    import units
    from common import sprite, write_atlas
    by_sprite = {r["SpriteName"]: r for r in rows}
    images = []
    for n in sprites:
        row = by_sprite.get(n)

        def draw(ctx, w, h, row=row):
            t = int(row["Id"]) // 10000 if row and int(row["Id"]) < 990000 else 0
            icons.badge(ctx, w, h, icons.TIMELINE_BADGE.get(t, icons.TIMELINE_BADGE[0]))
            if not row:
                return
            d = units.describe(row)
            sk_path = os.path.join(res, "Spine", row["SpineName"] + ".asset")
            if not os.path.exists(sk_path):
                return
            sk = pose.Skeleton(sk_path)
            sw, shh = sk.data["size"]
            if d["rig"] in ("humanoid", "scarecrow"):
                # Head and shoulders; ranged units show down to the weapon they carry.
                k = 0.62 if not d["ranged"] else 0.85
                ppu = w * 0.82 / (shh * k)
                ground = h * 0.1 + shh * ppu
            else:
                ppu = min(w * 0.8 / max(sw, 0.1), h * 0.8 / max(shh, 0.1))
                ground = h * 0.5 + shh * 0.5 * ppu
            ctx.save()
            ctx.arc(w / 2, h / 2, min(w, h) * 0.46 - 2, 0, 6.2832)
            ctx.clip()
            ctx.translate(w / 2, ground)
            sk.draw(ctx, [("move", 0.0)], ppu)
            ctx.restore()
        images.append((n, sprite(128, 128, draw, pad=3)))
    write_atlas(os.path.join(res, "Atlas"), "UnitIcon", images, page_of=unit_icon_page)
    return "UnitIcon"


def job_bg_atlas(args):
    names, res = args
    import cairo
    import scenery
    from common import write_atlas
    images = []
    for n in names:
        full = cairo.ImageSurface.create_from_png(os.path.join(res, "Textures", "BattleBg", n + ".png"))
        images.append((n, scenery.thumbnail(full)))
    write_atlas(os.path.join(res, "Atlas"), "BattleBg", images)
    return "BattleBg"


# ---------------------------------------------------------------- driver

def inputs_hash(args):
    """A digest of the generator's own code and of every input it reads, independent of where the
    directories are and how they were named on the command line."""
    h = hashlib.sha256(VERSION.encode())
    files = [("gen", f, os.path.join(HERE, f)) for f in sorted(os.listdir(HERE))
             if f.endswith(".py") and f != "gallery.py" and not f.startswith("test_")]
    files.append(("content", "content_data.py", os.path.join(HERE, "..", "content", "content_data.py")))
    for label, d in (("art", args.art), ("tables", args.tables)):
        for root, _, fs in sorted(os.walk(d)):
            for f in sorted(fs):
                full = os.path.join(root, f)
                files.append((label, os.path.relpath(full, d), full))
    for label, name, full in files:
        with open(full, "rb") as f:
            h.update(("%s/%s" % (label, name)).encode() + b"\0" + f.read())
    return h.hexdigest()


SKIP_COPY = ("Assets/GameMain/DataTables/", "Assets/GameMain/Art/")


def copy_authored(src_root, out_root):
    """Hand-authored content files (dictionaries, configs, layouts) go into the content tree as they
    are; files shipped beside the game (Assets/StreamingAssets) land in <content>/StreamingAssets."""
    from common import write_if_changed
    for sub, prefix in (("GameMain", ""), ("StreamingAssets", "StreamingAssets/")):
        base = os.path.join(src_root, "Assets", sub)
        for dirpath, _, files in os.walk(base):
            for fn in files:
                full = os.path.join(dirpath, fn)
                rel = os.path.relpath(full, src_root).replace(os.sep, "/")
                if rel.startswith(SKIP_COPY) or fn == "README.md":
                    continue
                if prefix:
                    rel = prefix + os.path.relpath(full, base).replace(os.sep, "/")
                with open(full, "rb") as f:
                    write_if_changed(os.path.join(out_root, rel), f.read())


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--art", required=True, help="Assets/GameMain/Art")
    ap.add_argument("--tables", required=True, help="Assets/GameMain/DataTables")
    ap.add_argument("--out", required=True, help="content root")
    ap.add_argument("--source", help="repository root (authored files are copied from its Assets/)")
    ap.add_argument("--stamp")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    ap.add_argument("--force", action="store_true", help="regenerate even when nothing changed")
    args = ap.parse_args()
    try:
        import cairo  # noqa: F401
    except ImportError:
        print("assetgen: pycairo is missing (Debian package python3-cairo; scripts/setup.sh installs it)", file=sys.stderr)
        return 1
    import templates
    from common import write_if_changed, write_json

    started = time.time()
    res = os.path.join(args.out, "Assets", "GameMain", "Res")
    digest = inputs_hash(args)
    stamp_text = "inputs %s\n" % digest
    up_to_date = (not args.force and args.stamp and os.path.exists(args.stamp)
                  and open(args.stamp, encoding="utf-8").read().startswith(stamp_text)
                  and all(os.path.exists(os.path.join(args.out, p)) for p in default_assets()))

    sound_jobs = []
    if args.source:
        copy_authored(args.source, args.out)
        templates.build_named_assets(args.tables, args.source, args.out, sound_jobs)
    if up_to_date:
        sound_jobs = [p for p in sound_jobs if not os.path.exists(p)]
        if not sound_jobs:
            print("assetgen: art is up to date")
            return 0

    with open(os.path.join(args.art, "atlases.json"), encoding="utf-8") as f:
        desc = json.load(f)
    names = atlas_sprite_names(desc, args.tables)
    rows = read_table(args.tables, "Unit")
    by_spine = {r["SpineName"]: r for r in rows}
    unit_jobs = []
    for spine in default_spine_names():
        if spine.startswith("UnitHit/"):
            continue
        d, n = spine.split("/")[0], spine.split("/")[1]
        row = by_spine.get(spine)
        if row is None:
            # A preloaded name no unit uses still gets a body, so preload never waits on it.
            row = {"Id": "990101", "Name": n, "Type": "1", "IsBallistic": "0", "ModelHeight": "1", "AttackDuration": "0.8"}
        unit_jobs.append((row, n, res, d))
    ranged = []
    import units as units_mod
    for r in rows:
        if r.get("IsBallistic") == "1":
            ranged.append((r["Id"], PROJECTILE.get(units_mod.describe(r)["weapon"], "rock")))
    cards = {}
    for r in read_table(args.tables, "Card"):
        try:
            cards[r["Icon"]] = ([int(v) for v in r["EffectType"].split(",") if v.strip()], int(r["Rarity"]))
        except (KeyError, ValueError):
            print("assetgen: Card row %s has an unreadable EffectType or Rarity; its icon uses defaults" % r.get("Id"),
                  file=sys.stderr)
    extras = {"UnitRemoteAtk": ranged, "Card": cards}
    atlas_jobs = [(n, names.get(n, []), res, extras.get(n)) for n in names if n not in ("UnitIcon", "BattleBg")]
    atlas_jobs += [("UIKit", [], res, None), ("Battle", [], res, None)]

    templates.build_prefabs(res, BACKGROUNDS)
    write_json(os.path.join(res, "Materials", "UI", "UIGray.mat"), {"shader": "UI/Gray", "params": {"saturation": 0.0}})

    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        pending = [pool.map_async(job_sound, sound_jobs, chunksize=4),
                   pool.map_async(job_unit, unit_jobs, chunksize=4),
                   pool.map_async(job_background, [(b, res) for b in BACKGROUNDS], chunksize=2),
                   pool.map_async(job_atlas, atlas_jobs, chunksize=1),
                   pool.map_async(job_effects, [res])]
        for p in pending:
            p.get()
        second = [pool.apply_async(job_unit_icons, ((names.get("UnitIcon", []), rows, res),)),
                  pool.apply_async(job_bg_atlas, ((BACKGROUNDS, res),))]
        for p in second:
            p.get()
    if args.source:
        # Authored files win over generated ones of the same path.
        copy_authored(args.source, args.out)
    if args.stamp:
        write_if_changed(args.stamp, stamp_text + "%d skeletons, %d backgrounds, %d sounds\n"
                         % (len(unit_jobs) + len(HIT_EFFECTS), len(BACKGROUNDS), len(sound_jobs)))
    print("assetgen: %d skeletons, %d atlases, %d backgrounds, %d sounds in %.1f s"
          % (len(unit_jobs), len(atlas_jobs) + 2, len(BACKGROUNDS), len(sound_jobs), time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
