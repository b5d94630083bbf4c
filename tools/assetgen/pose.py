"""Evaluates a skeleton data file (the JSON the generator writes) at a time of a clip and draws it
with cairo, the way the game's runtime poses it: keys are offsets from the setup pose for rotate and
translate and factors for scale, linear or stepped; slot attachment and colour keys."""
import json
import math
import os

import cairo


def _interp(keys, t, fields, default):
    if not keys:
        return default
    if t <= keys[0]["time"]:
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            if a.get("curve") == "stepped" or b["time"] <= a["time"]:
                return tuple(a.get(f, d) for f, d in zip(fields, default))
            k = (t - a["time"]) / (b["time"] - a["time"])
            return tuple(a.get(f, d) + (b.get(f, d) - a.get(f, d)) * k for f, d in zip(fields, default))
    return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))


def _step(keys, t, field):
    val = None
    for k in keys:
        if k["time"] <= t + 1e-9:
            val = k.get(field)
    return val, any(k["time"] <= t + 1e-9 for k in keys)


def _colour(h):
    h = (h or "ffffffff").ljust(8, "f")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4, 6))


class Skeleton:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            self.data = json.load(f)
        d = os.path.dirname(path)
        with open(os.path.join(d, self.data["atlas"]), encoding="utf-8") as f:
            atlas = json.load(f)
        self.texture = cairo.ImageSurface.create_from_png(os.path.join(d, atlas["texture"]))
        self.sprites = atlas["sprites"]

    def pose(self, tracks):
        """tracks: list of (clip name, time); later tracks override earlier ones where they key."""
        bones = {}
        world = {}
        anims = [(self.data["animations"].get(n), t) for n, t in tracks if n in self.data["animations"]]
        for b in self.data["bones"]:
            x, y, r = b.get("x", 0.0), b.get("y", 0.0), b.get("rotation", 0.0)
            sx, sy = b.get("scaleX", 1.0), b.get("scaleY", 1.0)
            for a, t in anims:
                tl = a.get("bones", {}).get(b["name"])
                if not tl:
                    continue
                if "rotate" in tl:
                    r += _interp(tl["rotate"], t, ("angle",), (0.0,))[0]
                if "translate" in tl:
                    dx, dy = _interp(tl["translate"], t, ("x", "y"), (0.0, 0.0))
                    x, y = x + dx, y + dy
                if "scale" in tl:
                    fx, fy = _interp(tl["scale"], t, ("x", "y"), (1.0, 1.0))
                    sx, sy = sx * fx, sy * fy
            m = cairo.Matrix()
            m.translate(x, y)
            m.rotate(math.radians(r))
            m.scale(sx, sy)
            parent = b.get("parent")
            world[b["name"]] = m.multiply(world[parent]) if parent else m
            bones[b["name"]] = (x, y, r)
        slots = []
        for s in self.data["slots"]:
            att, col = s.get("attachment"), _colour(s.get("color"))
            for a, t in anims:
                tl = a.get("slots", {}).get(s["name"])
                if not tl:
                    continue
                if "attachment" in tl:
                    v, hit = _step(tl["attachment"], t, "name")
                    if hit:
                        att = v
                if "color" in tl:
                    keys = [dict(time=k["time"], **dict(zip("rgba", _colour(k["color"])))) for k in tl["color"]]
                    col = _interp(keys, t, ("r", "g", "b", "a"), col)
            slots.append((s, att, col))
        return world, slots

    def point(self, world, bone):
        m = world[bone]
        return m.transform_point(0, 0)

    def draw(self, ctx, tracks, ppu=100.0, flip=False):
        """Draws the pose with the context's origin at the skeleton root (y down in the context)."""
        world, slots = self.pose(tracks)
        skin = self.data["skins"]["default"]
        for s, att, col in slots:
            if not att:
                continue
            a = skin.get(s["name"], {}).get(att)
            if not a:
                continue
            fr = self.sprites[a["sprite"]]
            ctx.save()
            ctx.scale(-ppu if flip else ppu, -ppu)
            ctx.transform(world[s["bone"]])
            ctx.translate(a["x"], a["y"])
            ctx.rotate(math.radians(a.get("rotation", 0)))
            ctx.scale(a["width"] / fr["w"], -a["height"] / fr["h"])
            ctx.translate(-fr["w"] / 2.0, -fr["h"] / 2.0)
            ctx.rectangle(0, 0, fr["w"], fr["h"])
            ctx.clip()
            ctx.set_source_surface(self.texture, -fr["x"], -fr["y"])
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint_with_alpha(col[3])
            ctx.restore()
        return world

    def clip_mid(self, name):
        a = self.data["animations"].get(name)
        return a["duration"] / 2.0 if a else 0.0
