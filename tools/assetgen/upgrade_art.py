"""Art of the upgrade page and the timeline screens: the timeline's reached and locked points, the
base-health icon, the travel portal, the strip behind the ages (UpgradeForm atlas), and the travel
animation: a skeleton whose clip "timeline_travel2" (2.4 s) opens a swirling portal, streams stars
through it, flashes and fades."""
import math

import cairo

from common import PIX, cel, circle, flat, hexrgb, poly, rrect, shade, soft_disc, star, stroke
from rig import WORLD, Rig, move, rot, scale

H = hexrgb
ST = PIX
GOLD = H("#F5C242")
CYAN = H("#3FD6E8")
VIOLET = H("#8A5CF0")


def point(col, ring):
    def fn(ctx, w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
        soft_disc(ctx, cx, cy, r + 2, col, 0.35)
        cel(ctx, ST, lambda c: circle(c, cx, cy, r * 0.72), ring, shadow=0.25)
        cel(ctx, ST, lambda c: circle(c, cx, cy, r * 0.42), col, shadow=0.2)
    return fn


def base_health(ctx, w, h):
    """A blue shield with a red heart: the base's health."""
    blue, red = H("#2F7DE1"), H("#E8503A")
    sh = [(w * 0.5, h * 0.06), (w * 0.88, h * 0.2), (w * 0.82, h * 0.6), (w * 0.5, h * 0.94), (w * 0.18, h * 0.6), (w * 0.12, h * 0.2)]
    cel(ctx, ST, lambda c: poly(c, sh), blue)
    flat(ctx, ST, lambda c: poly(c, [(w * 0.5, h * 0.14), (w * 0.78, h * 0.25), (w * 0.74, h * 0.56), (w * 0.5, h * 0.84),
                                      (w * 0.26, h * 0.56), (w * 0.22, h * 0.25)]), shade(blue, 0.25))

    def heart(c):
        cx, cy, s = w * 0.5, h * 0.5, w * 0.2
        c.move_to(cx, cy + s * 1.1)
        c.curve_to(cx - s * 1.6, cy - s * 0.1, cx - s * 0.9, cy - s * 1.4, cx, cy - s * 0.5)
        c.curve_to(cx + s * 0.9, cy - s * 1.4, cx + s * 1.6, cy - s * 0.1, cx, cy + s * 1.1)
        c.close_path()
    cel(ctx, ST, heart, red, shadow=0.25)


def portal(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 6
    soft_disc(ctx, cx, cy, r, VIOLET, 0.55)
    for i, (k, col) in enumerate(((0.86, VIOLET), (0.66, H("#5A7CF5")), (0.46, CYAN))):
        cel(ctx, ST, lambda c, k=k: circle(c, cx, cy, r * k), col, shadow=0.3)
    for i in range(5):
        a0 = i * 2 * math.pi / 5
        stroke(ctx, lambda c, a0=a0: spiral(c, cx, cy, r * 0.8, a0), (1, 1, 1), 4, alpha=0.55)
    soft_disc(ctx, cx, cy, r * 0.34, (1, 1, 1), 0.9)
    for i in range(6):
        a = i * math.pi / 3 + 0.3
        flat(ctx, ST, lambda c, a=a: star(c, cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95, r * 0.09, r * 0.035, 4), GOLD)


def spiral(c, cx, cy, r, a0, turns=0.75, steps=24, sx=1.0, sy=1.0):
    for i in range(steps + 1):
        t = i / steps
        a = a0 + t * turns * 2 * math.pi
        rr = r * (0.25 + 0.75 * t)
        x, y = cx + math.cos(a) * rr * sx, cy + math.sin(a) * rr * sy
        c.move_to(x, y) if i == 0 else c.line_to(x, y)


def strip(ctx, w, h):
    """The road of ages: a glowing band with milestones, running across the screen; it fades out
    before its frame so that nothing is cut at the edges."""
    ctx.save()
    ctx.rectangle(8, 8, w - 16, h - 16)
    ctx.clip()
    ctx.push_group()
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 0.2, 0.3, 0.55, 0)
    g.add_color_stop_rgba(0.5, 0.25, 0.4, 0.75, 0.55)
    g.add_color_stop_rgba(1, 0.2, 0.3, 0.55, 0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    stroke(ctx, lambda c: (c.move_to(0, h * 0.5), c.line_to(w, h * 0.5)), GOLD, 10, alpha=0.5)
    stroke(ctx, lambda c: (c.move_to(0, h * 0.5), c.line_to(w, h * 0.5)), (1, 1, 1), 3, alpha=0.7)
    for i in range(12):
        x = (i + 0.5) * w / 12
        soft_disc(ctx, x, h * (0.2 + 0.6 * ((i * 7) % 5) / 4), 10, (1, 1, 1), 0.45)
    ctx.pop_group_to_source()
    fade = cairo.LinearGradient(8, 0, w - 8, 0)
    for t, a in ((0, 0), (0.08, 1), (0.92, 1), (1, 0)):
        fade.add_color_stop_rgba(t, 0, 0, 0, a)
    ctx.mask(fade)
    ctx.restore()


SPRITES = {
    "sjjm_yuandian": (56, 56, point(GOLD, H("#FFF3C4"))),
    "sjjm_huiyuan": (56, 56, point(H("#8E96A3"), H("#5A6478"))),
    "icon_base_health": (100, 100, base_health),
    "travel_portal": (300, 300, portal),
    "timeline_strip": (750, 420, strip),
}


# ---------------------------------------------------------------- travel skeleton (world units, y up)

def _ring(col, r, width):
    def fn(ctx, side):
        stroke(ctx, lambda c: circle(c, 0, 0, r), col, width * 2.2, alpha=0.35)
        stroke(ctx, lambda c: circle(c, 0, 0, r), col, width)
        for i in range(6):
            a0 = i * math.pi / 3
            stroke(ctx, lambda c, a0=a0: spiral(c, 0, 0, r, a0, 0.4, 16), (1, 1, 1), width * 0.45, alpha=0.7)
    return fn


def _disc(col, r, alpha=0.9):
    return lambda ctx, side: soft_disc(ctx, 0, 0, r, col, alpha)


def _core(ctx, side):
    soft_disc(ctx, 0, 0, 0.9, VIOLET, 0.7)
    cel(ctx, WORLD, lambda c: circle(c, 0, 0, 0.55), H("#5A7CF5"), shadow=0.3, line=WORLD.line)
    cel(ctx, WORLD, lambda c: circle(c, 0, 0, 0.36), CYAN, shadow=0.25, line=WORLD.line)
    soft_disc(ctx, 0, 0, 0.3, (1, 1, 1), 0.95)


def _star(col, r):
    def fn(ctx, side):
        soft_disc(ctx, 0, 0, r * 1.8, col, 0.45)
        cel(ctx, WORLD, lambda c: star(c, 0, 0, r, r * 0.4, 5), col, shadow=0.2, line=WORLD.line * 0.7)
    return fn


def _hourglass(ctx, side):
    wood, glass, sand = H("#8A5A2B"), H("#BFE9F5"), GOLD
    cel(ctx, WORLD, lambda c: rrect(c, -0.3, 0.42, 0.6, 0.1, 0.04), wood, line=WORLD.line)
    cel(ctx, WORLD, lambda c: rrect(c, -0.3, -0.52, 0.6, 0.1, 0.04), wood, line=WORLD.line)
    cel(ctx, WORLD, lambda c: poly(c, [(-0.22, 0.42), (0.22, 0.42), (0.04, 0.0), (0.22, -0.42), (-0.22, -0.42), (-0.04, 0.0)]),
        glass, shadow=0.15, line=WORLD.line)
    flat(ctx, WORLD, lambda c: poly(c, [(-0.16, -0.42), (0.16, -0.42), (0.0, -0.2)]), sand)
    flat(ctx, WORLD, lambda c: poly(c, [(-0.12, 0.3), (0.12, 0.3), (0.0, 0.08)]), sand)


def build_travel(res):
    D = 2.4
    rig = Rig("travel")
    rig.bone("fx", "root")
    slots = {}
    bones = {}

    def layer(slot, draw, x=0.0, y=0.0, keys=None, colour=None):
        rig.bone(slot, "fx", x, y)
        rig.part(slot, slot, draw)
        if keys:
            bones[slot] = keys
        if colour:
            slots[slot] = {"color": colour}

    def col(*keys):
        return [{"time": round(t, 4), "color": c} for t, c in keys]

    layer("glow", _disc(VIOLET, 3.2, 0.6), keys={"scale": scale((0, 0.2, 0.2), (0.6, 1.0, 1.0), (D, 1.2, 1.2))},
          colour=col((0, "ffffff00"), (0.4, "ffffffff"), (2.0, "ffffffff"), (D, "ffffff00")))
    layer("ring_outer", _ring(VIOLET, 2.2, 0.12),
          keys={"rotate": rot((0, 0), (D, -300)), "scale": scale((0, 0.1, 0.1), (0.7, 1.0, 1.0), (1.8, 1.1, 1.1), (D, 2.2, 2.2))},
          colour=col((0, "ffffff00"), (0.3, "ffffffff"), (1.9, "ffffffff"), (D, "ffffff00")))
    layer("ring_inner", _ring(CYAN, 1.4, 0.1),
          keys={"rotate": rot((0, 0), (D, 420)), "scale": scale((0, 0.1, 0.1), (0.8, 1.0, 1.0), (1.8, 1.15, 1.15), (D, 2.6, 2.6))},
          colour=col((0, "ffffff00"), (0.45, "ffffffff"), (1.9, "ffffffff"), (D, "ffffff00")))
    layer("core", _core, keys={"scale": scale((0, 0.0, 0.0), (0.6, 1.1, 1.1), (0.8, 0.95, 0.95), (1.7, 1.05, 1.05), (D, 3.0, 3.0))},
          colour=col((0, "ffffffff"), (2.0, "ffffffff"), (D, "ffffff00")))
    # Stars stream in from the edges and vanish into the portal.
    for i in range(10):
        a = i * 2 * math.pi / 10 + 0.2
        r0 = 3.4 + (i % 3) * 0.4
        t0 = 0.3 + (i % 5) * 0.16
        sx, sy = math.cos(a) * r0, math.sin(a) * r0
        layer("star%d" % i, _star(GOLD if i % 2 else (1, 1, 1), 0.16 + 0.04 * (i % 3)),
              keys={"translate": move((0, sx, sy), (t0, sx, sy), (t0 + 1.0, 0, 0)),
                    "rotate": rot((0, 0), (t0 + 1.0, 360)),
                    "scale": scale((0, 1, 1), (t0, 1, 1), (t0 + 1.0, 0.1, 0.1))},
              colour=col((0, "ffffff00"), (t0, "ffffffff"), (t0 + 0.9, "ffffffff"), (t0 + 1.0, "ffffff00")))
    layer("hourglass", _hourglass, keys={"rotate": rot((0, 0), (0.6, 0), (1.6, 540)),
                                         "scale": scale((0, 0.0, 0.0), (0.6, 1.4, 1.4), (1.6, 0.2, 0.2))},
          colour=col((0, "ffffff00"), (0.5, "ffffffff"), (1.5, "ffffffff"), (1.6, "ffffff00")))
    layer("flash", _disc((1, 1, 1), 3.0, 1.0), keys={"scale": scale((0, 0.1, 0.1), (1.7, 0.1, 0.1), (2.0, 1.6, 1.6), (D, 2.4, 2.4))},
          colour=col((0, "ffffff00"), (1.7, "ffffff00"), (1.95, "ffffffff"), (D, "ffffff00")))
    rig.clip("timeline_travel2", D, False, bones, slots)
    rig.size = [7.5, 7.5]
    rig.write(res, "UI")
    return rig
