#!/usr/bin/env python3
"""Writes every art asset of the content tree from small descriptions (no binary art is committed).

Formats written (all under Assets/GameMain/Res/):
  Atlas/<Name>.spriteatlas  JSON {"texture": "<Name>.png", "sprites": {name: {"x","y","w","h","pivot":[px,py]}}}
  Atlas/<Name>.png          the atlas image (RGBA)
  Materials/UI/<Name>.mat   JSON {"shader": ..., "params": {...}}
  Spine/<dir>/<n>/<n>_SkeletonData.asset
                            JSON skeleton data: "parts" (shapes drawn, in draw order), "points" (named bone or
                            slot points the battle reads, in world units relative to the root), "animations"
                            ({clip: {"duration", "loop", "events": [{"name", "time"}]}})
  Prefab/<dir>/<n>.json     JSON object template: {"name", "active", "position", "scale",
                            "components": [{"type", ...}], "children": [...]}
Descriptions: Assets/GameMain/Art/atlases.json (atlases and their sprites; sprites may also be taken
from data-table columns) and the naming rules below for skeletons and backgrounds.
"""
import argparse
import colorsys
import math
import shutil
import wave
import json
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- PNG

def write_png(path, w, h, pixels):
    """pixels: bytearray of w*h*4 RGBA."""
    raw = bytearray()
    stride = w * 4
    for y in range(h):
        raw.append(0)
        raw.extend(pixels[y * stride:(y + 1) * stride])

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b"")
    write_if_changed(path, png)


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def hex_rgb(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def name_colour(name):
    """A stable, pleasant colour from a name."""
    h = (zlib.crc32(name.encode()) % 360) / 360.0
    r, g, b = colorsys.hls_to_rgb(h, 0.55, 0.6)
    return int(r * 255), int(g * 255), int(b * 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def put(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = bytes((c[0], c[1], c[2], a))

    def rect(self, x0, y0, w, h, c, a=255):
        for y in range(max(0, y0), min(self.h, y0 + h)):
            i = (y * self.w + max(0, x0)) * 4
            row = bytes((c[0], c[1], c[2], a)) * (min(self.w, x0 + w) - max(0, x0))
            self.px[i:i + len(row)] = row

    def shape(self, kind, x0, y0, w, h, c):
        """Filled shape with a darker rim inside the box (x0, y0, w, h)."""
        rim = tuple(max(0, v - 70) for v in c)
        cx, cy = x0 + w / 2.0, y0 + h / 2.0
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                dx, dy = (x + 0.5 - cx) / (w / 2.0), (y + 0.5 - cy) / (h / 2.0)
                if kind == "circle":
                    d = dx * dx + dy * dy
                    inside, edge = d <= 1.0, d > 0.72
                elif kind == "diamond":
                    d = abs(dx) + abs(dy)
                    inside, edge = d <= 1.0, d > 0.82
                else:  # rounded rect
                    ax, ay = abs(dx), abs(dy)
                    k = 0.75
                    if ax > k and ay > k:
                        d = ((ax - k) / (1 - k)) ** 2 + ((ay - k) / (1 - k)) ** 2
                        inside, edge = d <= 1.0, d > 0.5
                    else:
                        inside, edge = ax <= 1 and ay <= 1, ax > 0.9 or ay > 0.9
                if inside:
                    self.put(x, y, rim if edge else c)

# ---------------------------------------------------------------- atlases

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


def build_atlases(desc, tables_dir, res):
    cell = 64
    for name, a in desc["atlases"].items():
        sprites = list(dict.fromkeys(a.get("sprites", [])))
        for src in a.get("fromColumns", []):
            for v in table_column(tables_dir, src["table"], src["column"], src.get("commentCell", True), src["columns"]):
                if v not in sprites:
                    sprites.append(v)
        size = a.get("cell", cell)
        cols = max(1, min(16, len(sprites)))
        rows = max(1, (len(sprites) + cols - 1) // cols)
        canvas = Canvas(cols * size, rows * size)
        frames = {}
        shapes = a.get("shapes", {})
        for i, s in enumerate(sprites):
            x, y = (i % cols) * size, (i // cols) * size
            colour = hex_rgb(a["colours"][s]) if s in a.get("colours", {}) else name_colour(s)
            canvas.shape(shapes.get(s, a.get("shape", "rect")), x + 2, y + 2, size - 4, size - 4, colour)
            frames[s] = {"x": x, "y": y, "w": size, "h": size, "pivot": [0.5, 0.5]}
        write_png(os.path.join(res, "Atlas", name + ".png"), canvas.w, canvas.h, canvas.px)
        write_if_changed(os.path.join(res, "Atlas", name + ".spriteatlas"),
                         json.dumps({"texture": name + ".png", "sprites": frames}, indent=1, sort_keys=True))

# ---------------------------------------------------------------- skeletons

UNIT_CLIPS = {
    "idle": {"duration": 1.0, "loop": True, "events": []},
    "move": {"duration": 0.8, "loop": True, "events": []},
    "anticipation": {"duration": 0.2, "loop": False, "events": []},
    "atk": {"duration": 0.5, "loop": False, "events": [{"name": "atk", "time": 0.25}]},
    "recovery": {"duration": 0.3, "loop": False, "events": []},
    "hit": {"duration": 0.2, "loop": False, "events": []},
    "die": {"duration": 0.6, "loop": False, "events": []},
}
EFFECT_CLIPS = {
    "hit": {"duration": 0.4, "loop": False, "events": []},
    "idle": {"duration": 0.4, "loop": True, "events": []},
}


def unit_skeleton(name, age, slot):
    hue = ((age - 1) / 7.0 + slot * 0.09) % 1.0
    r, g, b = colorsys.hls_to_rgb(hue, 0.5, 0.55)
    body = "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))
    height = 0.9 + 0.15 * slot + (0.4 if name.startswith("99_") else 0)
    return {
        "name": name,
        "size": [0.6 + 0.1 * slot, height],
        "parts": [
            {"shape": "rect", "x": -0.25, "y": 0.0, "w": 0.5, "h": height * 0.6, "color": body},
            {"shape": "circle", "x": -0.18, "y": height * 0.6, "w": 0.36, "h": height * 0.36, "color": "#f1c27d"},
            {"shape": "rect", "x": 0.2, "y": height * 0.3, "w": 0.3 + 0.1 * slot, "h": 0.08, "color": "#5d4037"},
        ],
        "points": {
            "bullet_pos": [0.45, height * 0.55],
            "be_hit_point": [0.0, height * 0.5],
            "be_hit_point_bottom": [0.0, 0.05],
        },
        "animations": UNIT_CLIPS,
    }


def effect_skeleton(name, colour):
    return {
        "name": name,
        "size": [0.8, 0.8],
        "parts": [{"shape": "circle", "x": -0.4, "y": -0.4, "w": 0.8, "h": 0.8, "color": colour}],
        "points": {},
        "animations": EFFECT_CLIPS,
    }


HIT_EFFECTS = ["hit_boom", "hit_die", "hit_magic_1", "hit_magic_2", "hit_magic_3", "hit_magic_4",
               "hit_rust_1", "hit_rust_2", "hit_wave_1", "hit_wave_2", "hit_wave_3", "hit_wave_4"]
ATLASES = ["AgeIcon", "Base", "BattleBg", "Card", "Community", "DungeonForm", "Icons", "Shop", "Skill", "UnitIcon",
           "UnitRemoteAtk", "UpgradeForm", "Optimize1104", "SevenDaysLogin"]
BACKGROUNDS = ["bg_%d0%d" % (i, j) for i in range(1, 8) for j in range(1, 7)] + ["bg_zombie_rush"]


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


def build_skeletons(res):
    units, hits = skeleton_names()
    spine = os.path.join(res, "Spine")
    for name, age, slot in units:
        write_if_changed(os.path.join(spine, "Unit", name, name + "_SkeletonData.asset"),
                         json.dumps(unit_skeleton(name, age, slot), indent=1, sort_keys=True))
    for h in hits:
        col = "#%02x%02x%02x" % name_colour(h)
        write_if_changed(os.path.join(spine, "UnitHit", h, h + "_SkeletonData.asset"),
                         json.dumps(effect_skeleton(h, col), indent=1, sort_keys=True))
    skill = effect_skeleton("skill_06", "#ffcc33")
    skill["animations"] = dict(EFFECT_CLIPS, skill_04={"duration": 1.0, "loop": False, "events": []},
                               skill_06={"duration": 1.0, "loop": False, "events": []})
    write_if_changed(os.path.join(spine, "Skill", "skill_06", "skill_06_SkeletonData.asset"),
                     json.dumps(skill, indent=1, sort_keys=True))
    return len(units) + len(hits) + 1

# ---------------------------------------------------------------- backgrounds, materials

def build_prefabs(res):
    names = BACKGROUNDS
    for n in names:
        tpl = {
            "name": n,
            "active": True,
            "position": [0, 0, 0],
            "scale": [1, 1, 1],
            "components": [{"type": "SpriteRenderer", "atlas": "BattleBg", "sprite": n, "order": -100}],
            "children": [],
        }
        write_if_changed(os.path.join(res, "Prefab", "BattleBg", n + ".json"), json.dumps(tpl, indent=1, sort_keys=True))
    return names


def build_materials(res):
    write_if_changed(os.path.join(res, "Materials", "UI", "UIGray.mat"),
                     json.dumps({"shader": "UI/Gray", "params": {"saturation": 0.0}}, indent=1, sort_keys=True))


# ---------------------------------------------------------------- assets the tables name

def synth_wav(path, name):
    """A short sound whose pitch and shape follow its name; music gets a longer loop."""
    rate = 22050
    music = "/Music/" in path or name.lower().startswith("bgm")
    seed = zlib.crc32(name.encode())
    base = 220.0 * (2 ** ((seed % 24) / 12.0))
    dur = 4.0 if music else 0.12 + (seed >> 8) % 30 / 100.0
    n = int(rate * dur)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        if music:
            step = int(t * 4) % 8
            f = base * (1.0, 1.25, 1.5, 1.25, 1.0, 0.75, 0.84, 1.0)[step]
            env = 0.25
        else:
            f = base * (1.0 + 0.5 * (1.0 - t / dur))
            env = 0.5 * (1.0 - t / dur) ** 2
        v = int(32767 * env * math.sin(2 * math.pi * f * t))
        frames += struct.pack("<h", v)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))
    os.replace(tmp, path)


def template_for(asset_path):
    name = os.path.splitext(os.path.basename(asset_path))[0]
    if "/UI/UIForms/" in asset_path:
        # The screens' real layouts are authored by hand; this keeps a form openable until then.
        return {"name": name, "active": True, "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 1}],
                "children": []}
    node = lambda n, comps=(), kids=(): {"name": n, "active": True, "position": [0, 0, 0], "scale": [1, 1, 1],
                                         "components": list(comps), "children": list(kids)}
    if "/Entities/Ballistic/" in asset_path:
        sprite = {"type": "SpriteRenderer", "atlas": "UnitRemoteAtk", "sprite": "bullet_1"}
        start, end = node("start_point"), node("end_point")
        start["position"], end["position"] = [-0.1, 0, 0], [0.1, 0, 0]
        return node(name, (), [node("img", [sprite], [start, end]), node("hit_spine", [{"type": "SkeletonAnimation"}])])
    return node(name, [{"type": "SpriteRenderer", "atlas": "UnitRemoteAtk", "sprite": "bullet_1"}])


def build_named_assets(tables_dir, src_root, out_root):
    """Every asset path of the AssetsPath table: copied when authored by hand, generated otherwise."""
    made = 0
    path = os.path.join(tables_dir, "AssetsPath.txt")
    if not os.path.exists(path):
        return 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = [c.strip('"') for c in line.split("\t")]
            if len(cells) < 4 or not cells[3]:
                continue
            asset = cells[3]
            if ".." in asset.split("/") or asset.startswith("/"):
                raise SystemExit("AssetsPath.txt: asset path leaves the content root: " + asset)
            dst = os.path.join(out_root, asset)
            if os.path.exists(os.path.join(src_root, asset)):
                continue  # copied with the authored files
            if os.path.exists(dst):
                continue
            ext = os.path.splitext(asset)[1]
            if ext == ".wav":
                synth_wav(dst, os.path.basename(asset))
            elif ext == ".json":
                write_if_changed(dst, json.dumps(template_for(asset), indent=1, sort_keys=True))
            elif ext == ".scene":
                write_if_changed(dst, json.dumps({"name": os.path.splitext(os.path.basename(asset))[0], "objects": []}, indent=1))
            else:
                continue
            made += 1
    return made


SKIP_COPY = ("Assets/GameMain/DataTables/", "Assets/GameMain/Art/")


def copy_authored(src_root, out_root):
    """Hand-authored content files (dictionaries, configs, layouts) go into the content tree as they
    are; files shipped beside the game (Assets/StreamingAssets) land in <content>/StreamingAssets."""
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
    args = ap.parse_args()
    res = os.path.join(args.out, "Assets", "GameMain", "Res")
    with open(os.path.join(args.art, "atlases.json"), encoding="utf-8") as f:
        desc = json.load(f)
    # Backgrounds are sprites of the BattleBg atlas too.
    bgs = build_prefabs(res)
    bb = desc["atlases"].setdefault("BattleBg", {})
    bb.setdefault("sprites", [])
    bb["sprites"] = bb["sprites"] + [b for b in bgs if b not in bb["sprites"]]
    build_atlases(desc, args.tables, res)
    n = build_skeletons(res)
    build_materials(res)
    if args.source:
        copy_authored(args.source, args.out)
        build_named_assets(args.tables, args.source, args.out)
    if args.stamp:
        write_if_changed(args.stamp, "%d skeletons, %d backgrounds\n" % (n, len(bgs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
