#!/usr/bin/env python3
"""The art gallery and its check: lays out every unit at the middle of each clip (player side, and
the enemy side walking), every effect, base, atlas sprite and background of a built content tree
into PNG sheets, and fails when an asset is empty, pokes out of its frame or looks the same as its
neighbour.

    gallery.py --content build/dev/content --out build/dev/gallery
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cairo  # noqa: E402

import assetgen  # noqa: E402
import pose  # noqa: E402

UNIT_CLIPS = ["move", "anticipation", "atk", "recovery", "hit_die"]
CELL_W, CELL_H, GROUND = 420, 300, 265

_pages = {}


def atlas_page(atlas_dir, atlas, frame):
    """The image a frame is cut from: its own page when it names one, else the atlas's image."""
    path = os.path.join(atlas_dir, frame.get("texture", atlas["texture"]))
    if path not in _pages:
        _pages[path] = cairo.ImageSurface.create_from_png(path)
    return _pages[path]


def alpha_stats(surf, x0=0, y0=0, w=None, h=None):
    """(opaque pixel count, opaque pixels on the border, a coarse 8x8 signature) of a region."""
    w = surf.get_width() if w is None else w
    h = surf.get_height() if h is None else h
    stride = surf.get_stride()
    data = surf.get_data()
    count = border = 0
    sig = [0.0] * 128
    for y in range(y0, y0 + h, 2):
        row = y * stride
        for x in range(x0, x0 + w, 2):
            i = row + x * 4
            a = data[i + 3]
            if a > 24:
                count += 1
                if x <= x0 + 1 or x >= x0 + w - 2 or y <= y0 + 1 or y >= y0 + h - 2:
                    border += 1
                k = ((y - y0) * 8 // h) * 8 + (x - x0) * 8 // w
                # Coverage plus red and blue apart (cairo stores BGRA), so a change of hue counts.
                sig[k] += 0.25 + data[i + 2] / 255.0
                sig[64 + k] += 0.25 + data[i] / 255.0
    total = max(1.0, sum(sig))
    return count, border, [v / total for v in sig]


def distinct(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


class Check:
    def __init__(self):
        self.problems = []
        self.checked = 0

    def cell(self, what, surf, prev_sig, allow_border=False, min_pixels=20):
        count, border, sig = alpha_stats(surf)
        self.checked += 1
        if count < min_pixels:
            self.problems.append("%s: empty" % what)
        if border and not allow_border:
            self.problems.append("%s: drawn outside its frame (%d edge pixels)" % (what, border))
        if prev_sig is not None and distinct(sig, prev_sig) < 0.004:
            self.problems.append("%s: looks the same as its neighbour" % what)
        return sig


def unit_cell(sk, tracks, flip=False):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, CELL_W, CELL_H)
    ctx = cairo.Context(surf)
    ctx.translate(CELL_W / 2, GROUND)
    sk.draw(ctx, tracks, 100.0, flip)
    surf.flush()
    return surf


def sheet(cells, cols, cw, ch, path, bg=(0.86, 0.9, 0.82)):
    rows = (len(cells) + cols - 1) // cols
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cw, max(1, rows) * ch)
    ctx = cairo.Context(out)
    ctx.set_source_rgb(*bg)
    ctx.paint()
    for i, c in enumerate(cells):
        x, y = (i % cols) * cw, (i // cols) * ch
        ctx.save()
        ctx.rectangle(x, y, cw, ch)
        ctx.clip()
        ctx.set_source_rgba(1, 1, 1, 0.25 if (i // cols + i % cols) % 2 else 0.0)
        ctx.paint()
        if c is not None:
            ctx.set_source_surface(c, x + (cw - c.get_width()) / 2, y + (ch - c.get_height()) / 2)
            ctx.paint()
        ctx.restore()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.write_to_png(path)


def flow_sheet(cells, path, width=1400, gap=10, bg=(0.3, 0.34, 0.4)):
    """Packs images of different sizes in rows, for atlases whose sprites vary in size."""
    rows, row, x, height = [], [], gap, gap
    for c in cells:
        if row and x + c.get_width() + gap > width:
            rows.append(row)
            row, x = [], gap
        row.append(c)
        x += c.get_width() + gap
    if row:
        rows.append(row)
    height = gap + sum(max(c.get_height() for c in r) + gap for r in rows)
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, max(1, height))
    ctx = cairo.Context(out)
    ctx.set_source_rgb(*bg)
    ctx.paint()
    y = gap
    for r in rows:
        x = gap
        for c in r:
            ctx.set_source_rgba(1, 1, 1, 0.08)
            ctx.rectangle(x, y, c.get_width(), c.get_height())
            ctx.fill()
            ctx.set_source_surface(c, x, y)
            ctx.paint()
            x += c.get_width() + gap
        y += max(c.get_height() for c in r) + gap
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.write_to_png(path)


def clip_time(sk, clip):
    a = sk.data["animations"].get(clip)
    if not a:
        return None
    if clip == "atk" and a.get("events"):
        return a["events"][0]["time"]
    return a["duration"] / 2.0


def run(content, out):
    chk = Check()
    res = os.path.join(content, "Assets", "GameMain", "Res")
    spine = os.path.join(res, "Spine")
    # Units, one sheet per timeline: a row per unit, a column per clip plus the enemy side.
    groups = {}
    for name in assetgen.default_spine_names():
        if name.startswith("UnitHit/"):
            continue
        key = name.split("/")[1].split("_")[0] if name.startswith("Unit/") else "99"
        groups.setdefault(key, []).append(name)
    for key, names in sorted(groups.items()):
        cells = []
        prev_row = None
        for name in names:
            sk = pose.Skeleton(os.path.join(spine, name + ".asset"))
            row_sigs = []
            for clip in UNIT_CLIPS:
                t = clip_time(sk, clip)
                if t is None:
                    chk.problems.append("%s: no clip %s" % (name, clip))
                    cells.append(None)
                    continue
                c = unit_cell(sk, [(clip, t)])
                row_sigs.append(chk.cell("%s %s" % (name, clip), c, None))
                cells.append(c)
            c = unit_cell(sk, [("move", 0.1), ("enemy", 0.0)], flip=True)
            chk.cell("%s enemy" % name, c, row_sigs[0] if row_sigs else None)
            cells.append(c)
            anim = sk.data["animations"]
            if not any(e.get("name") == "atk" for e in anim.get("atk", {}).get("events", [])):
                chk.problems.append("%s: the atk clip has no atk event" % name)
            slots = {s["name"] for s in sk.data["slots"]}
            for s in ("bullet_pos", "be_hit_point", "be_hit_point_bottom"):
                if s not in slots:
                    chk.problems.append("%s: no slot %s" % (name, s))
            if prev_row is not None and row_sigs and distinct(row_sigs[0], prev_row) < 0.02:
                chk.problems.append("%s: looks the same as the unit above it" % name)
            prev_row = row_sigs[0] if row_sigs else None
        sheet(cells, len(UNIT_CLIPS) + 1, CELL_W, CELL_H, os.path.join(out, "units_%s.png" % key))
    # Effects at a few moments of their clip.
    eff = ["UnitHit/%s/%s_SkeletonData" % (h, h) for h in assetgen.HIT_EFFECTS]
    eff += ["Skill/skill_02/skill_02_SkeletonData", "Skill/skill_04/skill_04_SkeletonData", "Effect/meteor/meteor_SkeletonData",
            "Effect/meteor_boom/meteor_boom_SkeletonData", "Effect/base_break/base_break_SkeletonData", "Effect/corpse/corpse_SkeletonData"]
    cells = []
    for name in eff:
        sk = pose.Skeleton(os.path.join(spine, name + ".asset"))
        clip = next(iter(sk.data["animations"]))
        dur = sk.data["animations"][clip]["duration"]
        for k in (0.15, 0.35, 0.6):
            surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 420, 420)
            ctx = cairo.Context(surf)
            ctx.translate(210, 260)
            sk.draw(ctx, [(clip, dur * k)], 100.0)
            surf.flush()
            chk.cell("%s at %.0f%%" % (name, k * 100), surf, None, min_pixels=5)
            cells.append(surf)
    sheet(cells, 6, 420, 420, os.path.join(out, "effects.png"), (0.35, 0.4, 0.45))
    # Every atlas sprite.
    atlas_dir = os.path.join(res, "Atlas")
    for fn in sorted(os.listdir(atlas_dir)):
        if not fn.endswith(".spriteatlas"):
            continue
        with open(os.path.join(atlas_dir, fn), encoding="utf-8") as f:
            atlas = json.load(f)
        cells, prev = [], None
        for n, s in sorted(atlas["sprites"].items()):
            if n == "" or n == "mask_white":
                continue
            tex = atlas_page(atlas_dir, atlas, s)
            sub = tex.create_for_rectangle(s["x"], s["y"], s["w"], s["h"])
            img = cairo.ImageSurface(cairo.FORMAT_ARGB32, s["w"], s["h"])
            c = cairo.Context(img)
            c.set_source_surface(sub, 0, 0)
            c.paint()
            img.flush()
            # Full-bleed pictures (backgrounds, bars, strips, dimmers) may touch their frame.
            bleed = fn.startswith("BattleBg") or n.startswith(("tab_", "hp_bar", "progress", "slider", "glow"))
            if fn.startswith("UnitRemoteAtk") and n.split("_")[-1].isdigit() and len(n) > 9:
                prev = None  # units with the same weapon share a projectile look on purpose
            prev = chk.cell("%s/%s" % (fn[:-12], n), img, prev, allow_border=True if bleed or s["w"] <= 16 else False,
                            min_pixels=4)
            cells.append(img)
        flow_sheet(cells, os.path.join(out, "atlas_%s.png" % fn[:-12]))
    # Backgrounds at half size, with a lane marker where units walk.
    cells = []
    bg_dir = os.path.join(res, "Textures", "BattleBg")
    prev = None
    for n in assetgen.BACKGROUNDS:
        full = cairo.ImageSurface.create_from_png(os.path.join(bg_dir, n + ".png"))
        if (full.get_width(), full.get_height()) != (750, 1560):
            chk.problems.append("background %s is %dx%d, not 750x1560" % (n, full.get_width(), full.get_height()))
        half = cairo.ImageSurface(cairo.FORMAT_ARGB32, 375, 780)
        c = cairo.Context(half)
        c.scale(0.5, 0.5)
        c.set_source_surface(full, 0, 0)
        c.paint()
        half.flush()
        _, _, sig = alpha_stats(half)
        if prev is not None and distinct(sig, prev) < 0.004:
            chk.problems.append("background %s looks the same as its neighbour" % n)
        prev = sig
        chk.checked += 1
        cells.append(half)
    sheet(cells, 7, 375, 780, os.path.join(out, "backgrounds.png"))
    return chk


OY = 560   # layout row of world y = 0 under the battle camera


def battle_mock(content, out, t=1, a=3):
    """A still of a busy lane (background, both bases, units of both sides, a hit and a coin) for
    judging how the art reads together. As in the game: the battle camera stands at y = -2.2, so
    world (0, 0) is layout (375, 560), where the background's pivot row lies."""
    res = os.path.join(content, "Assets", "GameMain", "Res")
    bg = cairo.ImageSurface.create_from_png(os.path.join(res, "Textures", "BattleBg", "bg_%d0%d.png" % (t, a)))
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 750, 1560)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()
    ctx.set_source_surface(bg, 0, OY - 560)
    ctx.paint()
    with open(os.path.join(res, "Atlas", "Base.spriteatlas"), encoding="utf-8") as f:
        atlas = json.load(f)

    def sprite(name, wx, wy, flip=False):
        fr = atlas["sprites"][name]
        tex = atlas_page(os.path.join(res, "Atlas"), atlas, fr)
        px, py = 375 + wx * 100, OY - wy * 100
        ctx.save()
        ctx.translate(px, py)
        if flip:
            ctx.scale(-1, 1)
        ctx.translate(-fr["w"] * fr["pivot"][0], -fr["h"] * (1 - fr["pivot"][1]))
        ctx.rectangle(0, 0, fr["w"], fr["h"])
        ctx.clip()
        ctx.set_source_surface(tex, -fr["x"], -fr["y"])
        ctx.paint()
        ctx.restore()

    code = "%d0%d" % (t, a)
    sprite("base_%s_back" % code, -2.95, 0.3)
    sprite("base_%s_back" % code, 2.95, 0.3, True)
    spine = os.path.join(res, "Spine")
    placed = []
    for k, (x, y) in enumerate(((-2.2, 0.3), (-1.4, -0.2), (-0.7, 0.45), (-0.3, -0.6), (0.4, 0.1), (1.1, -0.3), (1.8, 0.5), (2.3, -0.5))):
        enemy = x > 0
        name = "%d_0%d_0%d" % (t, a, k % 3 + 1)
        placed.append((-y, name, x, y, enemy, k))
    for _, name, x, y, enemy, k in sorted(placed):
        sk = pose.Skeleton(os.path.join(spine, "Unit", name, name + "_SkeletonData.asset"))
        clip = ("move", "atk", "anticipation")[k % 3]
        tracks = [(clip, clip_time(sk, clip) or 0.0)] + ([("enemy", 0.0)] if enemy else [])
        ctx.save()
        ctx.translate(375 + x * 100, OY - y * 100)
        sk.draw(ctx, tracks, 90.0, enemy)
        ctx.restore()
    sprite("base_%s_front" % code, -2.95, 0.3)
    sprite("base_%s_front" % code, 2.95, 0.3, True)
    hit = pose.Skeleton(os.path.join(spine, "UnitHit", "hit_boom", "hit_boom_SkeletonData.asset"))
    ctx.save()
    ctx.translate(375 + 0.1 * 100, OY - 0.6 * 100)
    hit.draw(ctx, [("hit", 0.12)], 100.0)
    ctx.restore()
    surf.write_to_png(os.path.join(out, "battle_%s.png" % code))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    chk = run(args.content, args.out)
    for t, a in ((1, 3), (3, 4), (6, 2)):
        battle_mock(args.content, args.out, t, a)
    for p in chk.problems:
        print("gallery: " + p, file=sys.stderr)
    print("gallery: %d assets checked, %d problems; sheets in %s" % (chk.checked, len(chk.problems), args.out))
    return 1 if chk.problems else 0


if __name__ == "__main__":
    sys.exit(main())
