"""Skeleton building: bones, slots and drawn parts, rendered into a sprite atlas beside the skeleton
data file, plus the clip helpers. Parts are drawn in their bone's space in world units (y up)."""
import os

import cairo

from common import Style, write_atlas, write_json

PPU = 200                     # atlas pixels per world unit: twice the layout resolution
WORLD = Style(0.028, -1.0, 1.0)  # outline width in world units; light from the upper left (y up)


def colour_hex(rgba):
    return "".join("%02x" % max(0, min(255, int(round(v * 255)))) for v in rgba)


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self._bone_set = {"root"}
        self.slots = []
        self.parts = []        # (slot, attachment, bone, draw(ctx, team), team-coloured)
        self.animations = {}
        self.size = [1.0, 1.0]

    def bone(self, name, parent, x=0.0, y=0.0, rot=0.0, sx=1.0, sy=1.0):
        assert parent in self._bone_set, (self.name, name, parent)
        b = {"name": name, "parent": parent, "x": round(x, 4), "y": round(y, 4), "rotation": round(rot, 3)}
        if sx != 1.0 or sy != 1.0:
            b["scaleX"], b["scaleY"] = sx, sy
        self.bones.append(b)
        self._bone_set.add(name)
        return name

    def part(self, slot, bone, draw, team=False, colour=(1, 1, 1, 1)):
        """A slot showing one drawn attachment of the same name; team parts get a red twin."""
        self.slots.append({"name": slot, "bone": bone, "attachment": slot, "color": colour_hex(colour)})
        self.parts.append((slot, slot, bone, draw, team))
        return slot

    def point(self, slot, bone):
        self.slots.append({"name": slot, "bone": bone})

    def clip(self, name, duration, loop=False, bones=None, slots=None, events=None):
        a = {"duration": round(duration, 4), "loop": loop}
        if bones:
            a["bones"] = bones
        if slots:
            a["slots"] = slots
        if events:
            a["events"] = events
        self.animations[name] = a

    def team_parts(self):
        return [p[0] for p in self.parts if p[4]]

    # ------------------------------------------------------------ output

    def write(self, res, directory):
        """Renders every part, packs the atlas and writes the skeleton data file."""
        images, skin = [], {}
        for slot, att, bone, draw, team in self.parts:
            variants = [("", "blue")] + ([("_red", "red")] if team else [])
            for suffix, side in variants:
                img, cx, cy, w, h = render_part(draw, side)
                if img is None:
                    continue
                sprite_name = att + suffix
                images.append((sprite_name, img))
                skin.setdefault(slot, {})[att + suffix] = {
                    "sprite": sprite_name, "x": round(cx, 4), "y": round(cy, 4), "rotation": 0,
                    "width": round(w, 4), "height": round(h, 4)}
        team = self.team_parts()
        if team:
            # Played on track 1 for the enemy side: swaps every team-coloured part to red.
            self.animations["enemy"] = {"duration": 0.1, "loop": True, "slots": {
                s: {"attachment": [{"time": 0, "name": s + "_red"}]} for s in team if s + "_red" in skin.get(s, {})}}
            # And back to blue, for a pooled body that served the other side before.
            self.animations["player"] = {"duration": 0.1, "loop": True, "slots": {
                s: {"attachment": [{"time": 0, "name": s}]} for s in team if s in skin.get(s, {})}}
        out_dir = os.path.join(res, "Spine", directory, self.name)
        write_atlas(out_dir, self.name, images)
        data = {
            "name": self.name,
            "atlas": self.name + ".spriteatlas",
            "size": [round(v, 3) for v in self.size],
            "bones": self.bones,
            "slots": self.slots,
            "skins": {"default": skin},
            "animations": self.animations,
        }
        write_json(os.path.join(out_dir, self.name + "_SkeletonData.asset"), data)
        return data


def render_part(draw, side):
    """Draws a part (world units, y up, bone origin at 0, 0) and crops it: returns the image and the
    attachment's centre and size in bone space."""
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(rec)
    ctx.scale(PPU, -PPU)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    draw(ctx, side)
    x, y, w, h = rec.ink_extents()
    if w <= 0 or h <= 0:
        return None, 0, 0, 0, 0
    pad = 2
    ix, iy = int(x) - pad, int(y) - pad
    iw, ih = int(x + w + 0.999) + pad - ix, int(y + h + 0.999) + pad - iy
    img = cairo.ImageSurface(cairo.FORMAT_ARGB32, iw, ih)
    c = cairo.Context(img)
    c.set_source_surface(rec, -ix, -iy)
    c.paint()
    img.flush()
    cx = (ix + iw / 2.0) / PPU
    cy = -(iy + ih / 2.0) / PPU
    return img, cx, cy, iw / PPU, ih / PPU


# ---------------------------------------------------------------- clip keys

def rot(*keys, stepped=False):
    """rot((t, angle), ...) -> a rotate timeline."""
    out = []
    for t, a in keys:
        k = {"time": round(t, 4), "angle": round(a, 3)}
        if stepped:
            k["curve"] = "stepped"
        out.append(k)
    return out


def move(*keys):
    return [{"time": round(t, 4), "x": round(x, 4), "y": round(y, 4)} for t, x, y in keys]


def scale(*keys):
    return [{"time": round(t, 4), "x": round(x, 4), "y": round(y, 4)} for t, x, y in keys]


def fade_slots(rig, t0, t1, keep=()):
    return {s["name"]: {"color": [{"time": round(t0, 4), "color": "ffffffff"}, {"time": round(t1, 4), "color": "ffffff00"}]}
            for s in rig.slots if "attachment" in s and s["name"] not in keep}


def add(bones, bone, kind, keys):
    bones.setdefault(bone, {})[kind] = keys
