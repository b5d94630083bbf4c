"""Pixel-space sprites: the currency, item, skill, rune, card, shop and age icons, and the small
battle sprites. Every function draws into a w x h box (y down, light from the upper left)."""
import math

from common import (GEM, GOLD, PIX, capsule, cel, circle, ellipse, flat, hexrgb, hsl, poly, rrect, shade,
                    soft_disc, star, stroke, ground_shadow)

H = hexrgb
ST = PIX


def coin(ctx, w, h, col=GOLD, mark=True):
    r = min(w, h) * 0.42
    cx, cy = w / 2, h / 2
    cel(ctx, ST, lambda c: circle(c, cx, cy + r * 0.08, r), shade(col, -0.25), highlight=False)
    cel(ctx, ST, lambda c: circle(c, cx, cy - r * 0.04, r * 0.98), col)
    flat(ctx, ST, lambda c: circle(c, cx, cy - r * 0.04, r * 0.72), shade(col, -0.12))
    if mark:
        cel(ctx, ST, lambda c: star(c, cx, cy - r * 0.04, r * 0.45, r * 0.2), shade(col, 0.25), shadow=0.2, line=max(1.5, r * 0.06))


def gem(ctx, w, h, col=GEM):
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
    top = [(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.75), (cx + r * 0.55, cy - r * 0.75), (cx + r, cy - r * 0.25)]
    bottom = (cx, cy + r * 0.95)
    cel(ctx, ST, lambda c: poly(c, top + [bottom]), col)
    flat(ctx, ST, lambda c: poly(c, [top[0], top[3], bottom]), shade(col, -0.15))
    flat(ctx, ST, lambda c: poly(c, [(cx - r * 0.55, cy - r * 0.25), (cx + r * 0.55, cy - r * 0.25), bottom]), shade(col, 0.15))
    flat(ctx, ST, lambda c: poly(c, [top[1], (cx - r * 0.1, cy - r * 0.75), (cx - r * 0.5, cy - r * 0.25), top[0]]), shade(col, 0.55))
    ctx.save()
    poly(ctx, top + [bottom])
    ctx.set_line_width(ST.line)
    ctx.set_source_rgb(*shade(col, -0.6))
    ctx.stroke()
    ctx.restore()


def bottle(ctx, w, h, col):
    cx = w / 2
    r = min(w, h) * 0.3
    cy = h * 0.6
    body = lambda c: (c.arc(cx, cy, r, -math.pi / 2 + 0.55, -math.pi / 2 - 0.55 + 2 * math.pi),
                      c.line_to(cx - r * 0.35, h * 0.2), c.line_to(cx + r * 0.35, h * 0.2), c.close_path())
    cel(ctx, ST, body, (0.85, 0.92, 0.98), shadow=0.1)
    ctx.save()
    body(ctx)
    ctx.clip()
    flat(ctx, ST, lambda c: rrect(c, 0, cy - r * 0.3, w, h, 0), col)
    flat(ctx, ST, lambda c: ellipse(c, cx - r * 0.4, cy - r * 0.1, r * 0.15, r * 0.35), (1, 1, 1), alpha=0.55)
    ctx.restore()
    ctx.save()
    body(ctx)
    ctx.set_line_width(ST.line)
    ctx.set_source_rgb(*shade(col, -0.6))
    ctx.stroke()
    ctx.restore()
    cel(ctx, ST, lambda c: rrect(c, cx - r * 0.45, h * 0.1, r * 0.9, h * 0.12, 3), H("#A0703C"))


def key(ctx, w, h, col):
    r = min(w, h) * 0.2
    cel(ctx, ST, lambda c: rrect(c, w * 0.42, h * 0.38, w * 0.46, h * 0.13, 3), col)
    cel(ctx, ST, lambda c: rrect(c, w * 0.72, h * 0.48, w * 0.08, h * 0.16, 2), col)
    cel(ctx, ST, lambda c: rrect(c, w * 0.58, h * 0.48, w * 0.08, h * 0.12, 2), col)
    cel(ctx, ST, lambda c: circle(c, w * 0.3, h * 0.45, r * 1.1), col)
    flat(ctx, ST, lambda c: circle(c, w * 0.3, h * 0.45, r * 0.45), shade(col, -0.55))


def ticket(ctx, w, h, col=H("#B36BFF")):
    x0, y0, x1, y1 = w * 0.1, h * 0.22, w * 0.9, h * 0.78
    n = (y1 - y0) * 0.18
    path = lambda c: (c.move_to(x0, y0), c.line_to(x1, y0), c.line_to(x1, h / 2 - n), c.arc_negative(x1, h / 2, n, -math.pi / 2, math.pi / 2),
                      c.line_to(x1, y1), c.line_to(x0, y1), c.line_to(x0, h / 2 + n), c.arc_negative(x0, h / 2, n, math.pi / 2, -math.pi / 2),
                      c.close_path())
    cel(ctx, ST, path, col)
    ctx.save()
    ctx.set_dash([4, 4])
    stroke(ctx, lambda c: (c.move_to(w * 0.66, y0 + 4), c.line_to(w * 0.66, y1 - 4)), shade(col, 0.5), 2.5)
    ctx.restore()
    flat(ctx, ST, lambda c: poly(c, [(w * 0.3, h * 0.38), (w * 0.3, h * 0.62), (w * 0.5, h * 0.5)]), (1, 1, 1))


def drumstick(ctx, w, h):
    meat = H("#C8743A")
    cel(ctx, ST, lambda c: capsule(c, w * 0.55, h * 0.55, w * 0.8, h * 0.82, w * 0.06), H("#F4ECD8"))
    for dx, dy in ((-1, 0), (1, 1)):
        cel(ctx, ST, lambda c, dx=dx, dy=dy: circle(c, w * 0.8 + dx * w * 0.05, h * 0.84 + dy * w * 0.04, w * 0.06), H("#F4ECD8"))
    cel(ctx, ST, lambda c: ellipse(c, w * 0.4, h * 0.4, w * 0.28, h * 0.24), meat)
    flat(ctx, ST, lambda c: ellipse(c, w * 0.32, h * 0.32, w * 0.08, h * 0.05), (1, 1, 1), alpha=0.4)


def clock(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.44
    cel(ctx, ST, lambda c: circle(c, cx, cy, r), H("#F5C242"))
    flat(ctx, ST, lambda c: circle(c, cx, cy, r * 0.8), H("#FFF8E6"), outline=True, line=2)
    for i in range(12):
        a = i * math.pi / 6
        stroke(ctx, lambda c, a=a: (c.move_to(cx + math.cos(a) * r * 0.66, cy + math.sin(a) * r * 0.66),
                                    c.line_to(cx + math.cos(a) * r * 0.74, cy + math.sin(a) * r * 0.74)), H("#8A6A3A"), 2.5)
    flat(ctx, ST, lambda c: circle(c, cx, cy, r * 0.08), H("#5A3A22"))


def lightning(ctx, w, h, col=H("#FFE45C")):
    cel(ctx, ST, lambda c: poly(c, [(w * 0.55, h * 0.1), (w * 0.25, h * 0.55), (w * 0.48, h * 0.55), (w * 0.38, h * 0.9),
                                   (w * 0.75, h * 0.4), (w * 0.52, h * 0.4), (w * 0.65, h * 0.1)]), col)


def chevrons(ctx, w, h, col=(1, 1, 1)):
    for k in (0.0, 0.25):
        cel(ctx, ST, lambda c, k=k: poly(c, [(w * (0.22 + k), h * 0.25), (w * (0.47 + k), h * 0.5), (w * (0.22 + k), h * 0.75),
                                            (w * (0.34 + k), h * 0.75), (w * (0.59 + k), h * 0.5), (w * (0.34 + k), h * 0.25)]), col,
            shadow=0.15)


def snowflake(ctx, w, h, col=H("#9FE8FF")):
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.36
    for i in range(3):
        a = i * math.pi / 3
        for lw, cc in ((r * 0.3, shade(col, -0.6)), (r * 0.18, col)):
            stroke(ctx, lambda c, a=a: (c.move_to(cx - math.cos(a) * r, cy - math.sin(a) * r), c.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)),
                   cc, lw)
    flat(ctx, ST, lambda c: circle(c, cx, cy, r * 0.22), (1, 1, 1))


def shield_icon(ctx, w, h, col):
    p = lambda c: (c.move_to(w * 0.2, h * 0.18), c.line_to(w * 0.8, h * 0.18), c.line_to(w * 0.8, h * 0.45),
                   c.curve_to(w * 0.8, h * 0.7, w * 0.55, h * 0.85, w * 0.5, h * 0.9),
                   c.curve_to(w * 0.45, h * 0.85, w * 0.2, h * 0.7, w * 0.2, h * 0.45), c.close_path())
    cel(ctx, ST, p, col)
    flat(ctx, ST, lambda c: rrect(c, w * 0.46, h * 0.26, w * 0.08, h * 0.5, 2), shade(col, 0.5))


def sword_icon(ctx, w, h, col=H("#D8DEE6")):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(math.pi / 4)
    L = min(w, h) * 0.42
    cel(ctx, ST, lambda c: poly(c, [(-L * 0.12, L * 0.4), (-L * 0.12, -L * 0.8), (0, -L), (L * 0.12, -L * 0.8), (L * 0.12, L * 0.4)]), col)
    cel(ctx, ST, lambda c: rrect(c, -L * 0.4, L * 0.35, L * 0.8, L * 0.14, 3), GOLD)
    cel(ctx, ST, lambda c: rrect(c, -L * 0.08, L * 0.45, L * 0.16, L * 0.45, 3), H("#7A4E2A"))
    ctx.restore()


def heart(ctx, w, h, col=H("#E84A5F")):
    p = lambda c: (c.move_to(w * 0.5, h * 0.85), c.curve_to(w * 0.1, h * 0.55, w * 0.1, h * 0.2, w * 0.32, h * 0.2),
                   c.curve_to(w * 0.44, h * 0.2, w * 0.5, h * 0.3, w * 0.5, h * 0.36),
                   c.curve_to(w * 0.5, h * 0.3, w * 0.56, h * 0.2, w * 0.68, h * 0.2),
                   c.curve_to(w * 0.9, h * 0.2, w * 0.9, h * 0.55, w * 0.5, h * 0.85))
    cel(ctx, ST, p, col)


def arrow_up(ctx, w, h, col=H("#5BD15B")):
    cel(ctx, ST, lambda c: poly(c, [(w * 0.5, h * 0.12), (w * 0.85, h * 0.5), (w * 0.63, h * 0.5), (w * 0.63, h * 0.88),
                                   (w * 0.37, h * 0.88), (w * 0.37, h * 0.5), (w * 0.15, h * 0.5)]), col)


def eye(ctx, w, h, col=H("#3FD6E8")):
    cel(ctx, ST, lambda c: (c.move_to(w * 0.1, h * 0.5), c.curve_to(w * 0.35, h * 0.15, w * 0.65, h * 0.15, w * 0.9, h * 0.5),
                            c.curve_to(w * 0.65, h * 0.85, w * 0.35, h * 0.85, w * 0.1, h * 0.5)), (1, 1, 1))
    cel(ctx, ST, lambda c: circle(c, w * 0.5, h * 0.5, w * 0.17), col)
    flat(ctx, ST, lambda c: circle(c, w * 0.5, h * 0.5, w * 0.07), H("#1A1A22"))


def skull(ctx, w, h, col=H("#EDE8DC")):
    cel(ctx, ST, lambda c: (c.arc(w * 0.5, h * 0.42, w * 0.3, math.pi * 0.85, math.pi * 2.15), c.line_to(w * 0.62, h * 0.82),
                            c.line_to(w * 0.38, h * 0.82), c.close_path()), col)
    for x in (0.38, 0.62):
        flat(ctx, ST, lambda c, x=x: circle(c, w * x, h * 0.48, w * 0.08), H("#3A3030"))


def crown(ctx, w, h, col=GOLD):
    cel(ctx, ST, lambda c: poly(c, [(w * 0.15, h * 0.75), (w * 0.15, h * 0.3), (w * 0.33, h * 0.5), (w * 0.5, h * 0.22),
                                   (w * 0.67, h * 0.5), (w * 0.85, h * 0.3), (w * 0.85, h * 0.75)]), col)
    flat(ctx, ST, lambda c: circle(c, w * 0.5, h * 0.6, w * 0.06), H("#E84A5F"), outline=True, line=2)


def hourglass(ctx, w, h, col=H("#3FD6E8")):
    cel(ctx, ST, lambda c: poly(c, [(w * 0.28, h * 0.18), (w * 0.72, h * 0.18), (w * 0.52, h * 0.5), (w * 0.72, h * 0.82),
                                   (w * 0.28, h * 0.82), (w * 0.48, h * 0.5)]), (0.88, 0.95, 1.0))
    flat(ctx, ST, lambda c: poly(c, [(w * 0.36, h * 0.78), (w * 0.64, h * 0.78), (w * 0.5, h * 0.6)]), GOLD)
    for y in (0.16, 0.8):
        cel(ctx, ST, lambda c, y=y: rrect(c, w * 0.22, h * y, w * 0.56, h * 0.07, 3), H("#8A5A30"))


def wheat(ctx, w, h, col=H("#E8C24A")):
    stroke(ctx, lambda c: (c.move_to(w * 0.5, h * 0.9), c.line_to(w * 0.5, h * 0.3)), shade(col, -0.4), 4)
    for i in range(4):
        y = h * (0.25 + i * 0.13)
        for sx in (-1, 1):
            cel(ctx, ST, lambda c, y=y, sx=sx: ellipse(c, w * 0.5 + sx * w * 0.09, y, w * 0.08, h * 0.06), col, shadow=0.25, line=2)


def gift(ctx, w, h, col=H("#E84A5F")):
    cel(ctx, ST, lambda c: rrect(c, w * 0.18, h * 0.4, w * 0.64, h * 0.46, 5), col)
    cel(ctx, ST, lambda c: rrect(c, w * 0.12, h * 0.3, w * 0.76, h * 0.14, 4), shade(col, 0.1))
    flat(ctx, ST, lambda c: rrect(c, w * 0.45, h * 0.3, w * 0.1, h * 0.56, 1), GOLD)
    for sx in (-1, 1):
        cel(ctx, ST, lambda c, sx=sx: ellipse(c, w * 0.5 + sx * w * 0.12, h * 0.24, w * 0.12, h * 0.07), GOLD, shadow=0.2, line=2)


def chest(ctx, w, h, col=H("#A0703C"), big=False):
    cel(ctx, ST, lambda c: rrect(c, w * 0.14, h * 0.42, w * 0.72, h * 0.42, 6), col)
    cel(ctx, ST, lambda c: (c.move_to(w * 0.14, h * 0.44), c.curve_to(w * 0.14, h * 0.16, w * 0.86, h * 0.16, w * 0.86, h * 0.44),
                            c.close_path()), shade(col, 0.08))
    for x in (0.26, 0.7):
        flat(ctx, ST, lambda c, x=x: rrect(c, w * x, h * 0.24, w * 0.06, h * 0.6, 1), GOLD if big else H("#8E8E96"))
    cel(ctx, ST, lambda c: rrect(c, w * 0.44, h * 0.4, w * 0.12, h * 0.14, 3), GOLD)
    if big:
        for i in range(3):
            coin_small(ctx, w * (0.3 + i * 0.2), h * 0.2, w * 0.1)


def coin_small(ctx, cx, cy, r):
    cel(ctx, ST, lambda c: circle(c, cx, cy, r), GOLD, line=2)
    flat(ctx, ST, lambda c: circle(c, cx, cy, r * 0.6), shade(GOLD, -0.12))


def coin_pile(ctx, w, h, n):
    spots = [(0.5, 0.62), (0.32, 0.7), (0.68, 0.7), (0.42, 0.46), (0.6, 0.5), (0.5, 0.3), (0.25, 0.5), (0.75, 0.48)][:n]
    for x, y in sorted(spots, key=lambda p: p[1]):
        coin_small(ctx, w * x, h * y, min(w, h) * 0.16)


def gem_pile(ctx, w, h, n):
    spots = [(0.5, 0.55), (0.3, 0.65), (0.7, 0.65), (0.4, 0.35), (0.62, 0.38)][:n]
    for x, y in sorted(spots, key=lambda p: p[1]):
        ctx.save()
        ctx.translate(w * x - w * 0.2, h * y - h * 0.2)
        gem(ctx, w * 0.4, h * 0.4)
        ctx.restore()


def piggy(ctx, w, h, col=H("#F59AB0")):
    cel(ctx, ST, lambda c: ellipse(c, w * 0.48, h * 0.55, w * 0.34, h * 0.26), col)
    cel(ctx, ST, lambda c: ellipse(c, w * 0.8, h * 0.55, w * 0.08, h * 0.1), shade(col, -0.1))
    flat(ctx, ST, lambda c: circle(c, w * 0.66, h * 0.45, w * 0.03), H("#3A2A2A"))
    cel(ctx, ST, lambda c: poly(c, [(w * 0.55, h * 0.32), (w * 0.62, h * 0.18), (w * 0.68, h * 0.34)]), col)
    flat(ctx, ST, lambda c: rrect(c, w * 0.4, h * 0.3, w * 0.14, h * 0.04, 2), H("#3A2A2A"))
    for x in (0.3, 0.62):
        cel(ctx, ST, lambda c, x=x: rrect(c, w * x, h * 0.72, w * 0.08, h * 0.14, 3), shade(col, -0.1))


def card_back(ctx, w, h, col):
    cel(ctx, ST, lambda c: rrect(c, w * 0.22, h * 0.12, w * 0.56, h * 0.76, 8), col)
    flat(ctx, ST, lambda c: rrect(c, w * 0.3, h * 0.2, w * 0.4, h * 0.6, 5), shade(col, 0.35))
    flat(ctx, ST, lambda c: star(c, w * 0.5, h * 0.5, w * 0.14, w * 0.06), GOLD, outline=True, line=2)


def skull_zombie(ctx, w, h):
    cel(ctx, ST, lambda c: circle(c, w * 0.5, h * 0.48, w * 0.32), H("#8FB573"))
    for x in (0.38, 0.62):
        flat(ctx, ST, lambda c, x=x: circle(c, w * x, h * 0.44, w * 0.08), H("#F4F1C8"))
        flat(ctx, ST, lambda c, x=x: circle(c, w * x, h * 0.44, w * 0.035), H("#C0392B"))
    stroke(ctx, lambda c: (c.move_to(w * 0.36, h * 0.64), c.line_to(w * 0.64, h * 0.62)), H("#3B2A22"), 4)


# ---------------------------------------------------------------- badges

def badge(ctx, w, h, col, inner=None):
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
    cel(ctx, ST, lambda c: circle(c, cx, cy, r), shade(col, -0.1))
    g_col = shade(col, 0.15)
    flat(ctx, ST, lambda c: circle(c, cx, cy, r * 0.82), g_col)
    flat(ctx, ST, lambda c: ellipse(c, cx - r * 0.2, cy - r * 0.45, r * 0.5, r * 0.22), (1, 1, 1), alpha=0.25)
    if inner:
        ctx.save()
        ctx.translate(w * 0.18, h * 0.18)
        inner(ctx, w * 0.64, h * 0.64)
        ctx.restore()


def skill_symbol(i):
    """The bold symbol of skill i (1-8: freeze, morale, buff, shockwave, recover, decoy, push, meteors)."""
    def freeze(c, w, h):
        snowflake(c, w, h, (1, 1, 1))

    def morale(c, w, h):
        sword_icon(c, w, h, (1, 1, 1))
        flat(c, ST, lambda cc: star(cc, w * 0.78, h * 0.22, w * 0.16, w * 0.07), GOLD, outline=True, line=2)

    def buff(c, w, h):
        arrow_up(c, w, h, (1, 1, 1))

    def shock(c, w, h):
        for k, a in ((0.42, 1.0), (0.3, 0.8), (0.18, 0.6)):
            stroke(c, lambda cc, k=k: cc.arc(w / 2, h / 2, w * k, 0, 2 * math.pi), (1, 1, 1), w * 0.07, alpha=a)

    def recover(c, w, h):
        stroke(c, lambda cc: cc.arc(w / 2, h / 2, w * 0.32, math.pi * 0.2, math.pi * 1.7), shade((1, 1, 1), -0.3), w * 0.14)
        stroke(c, lambda cc: cc.arc(w / 2, h / 2, w * 0.32, math.pi * 0.2, math.pi * 1.7), (1, 1, 1), w * 0.09)
        flat(c, ST, lambda cc: poly(cc, [(w * 0.62, h * 0.08), (w * 0.9, h * 0.28), (w * 0.58, h * 0.38)]), (1, 1, 1), outline=True, line=2)

    def decoy(c, w, h):
        cel(c, ST, lambda cc: rrect(cc, w * 0.46, h * 0.45, w * 0.08, h * 0.5, 2), H("#8A6238"))
        cel(c, ST, lambda cc: rrect(cc, w * 0.15, h * 0.45, w * 0.7, h * 0.09, 3), H("#8A6238"))
        cel(c, ST, lambda cc: circle(cc, w * 0.5, h * 0.32, w * 0.17), H("#E8D9A8"))
        cel(c, ST, lambda cc: poly(cc, [(w * 0.22, h * 0.22), (w * 0.78, h * 0.22), (w * 0.5, h * 0.02)]), H("#E2C15A"))

    def push(c, w, h):
        chevrons(c, w, h)

    def meteors(c, w, h):
        # Two rocks falling down-left, each with a tapered flame trail behind it.
        for x, y, k in ((0.62, 0.3, 0.7), (0.36, 0.62, 1.0)):
            cx, cy, r = w * x, h * y, w * 0.14 * k
            for width, col, alpha in ((1.0, H("#FF7A2F"), 0.9), (0.6, H("#FFE08A"), 1.0)):
                flat(c, ST, lambda cc, cx=cx, cy=cy, r=r, width=width: poly(cc, [
                    (cx - r * 0.8 * width, cy - r * 0.5 * width), (cx + r * 3.2, cy - r * 3.2),
                    (cx + r * 0.5 * width, cy + r * 0.8 * width)]), col, alpha=alpha)
            cel(c, ST, lambda cc, cx=cx, cy=cy, r=r: circle(cc, cx, cy, r), H("#7A5A4A"), line=2.5)
            flat(c, ST, lambda cc, cx=cx, cy=cy, r=r: circle(cc, cx - r * 0.3, cy + r * 0.25, r * 0.25), H("#4A3630"))
    return [freeze, morale, buff, shock, recover, decoy, push, meteors][i - 1]


SKILL_COLOURS = [H("#3FA9E8"), H("#F5A623"), H("#4CBF4C"), H("#7A5AE0"), H("#2EC4B6"), H("#C8913A"), H("#E0603C"), H("#D8412F")]


def skill_badge(i):
    return lambda ctx, w, h: badge(ctx, w, h, SKILL_COLOURS[i - 1], skill_symbol(i))


RUNE_SYMBOLS = [  # rune 1..15
    lambda c, w, h: shield_icon(c, w, h, H("#9AA1A8")), lambda c, w, h: coin(c, w, h), lambda c, w, h: wheat(c, w, h),
    lambda c, w, h: eye(c, w, h), lambda c, w, h: sword_icon(c, w, h, H("#FF8A7A")), lambda c, w, h: shield_icon(c, w, h, H("#5AB8FF")),
    lambda c, w, h: sword_icon(c, w, h), lambda c, w, h: heart(c, w, h), lambda c, w, h: star_icon(c, w, h),
    lambda c, w, h: coin_pile(c, w, h, 4), lambda c, w, h: drumstick(c, w, h), lambda c, w, h: hourglass(c, w, h),
    lambda c, w, h: skull_zombie(c, w, h), lambda c, w, h: crown(c, w, h), lambda c, w, h: hourglass(c, w, h, GOLD),
]


def star_icon(ctx, w, h, col=GOLD):
    cel(ctx, ST, lambda c: star(c, w / 2, h * 0.53, min(w, h) * 0.42, min(w, h) * 0.18), col)


def rune_icon(i):
    col = hsl(i / 15.0, 0.45, 0.42)

    def fn(ctx, w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
        cel(ctx, ST, lambda c: poly(c, [(cx, cy - r), (cx + r * 0.87, cy - r * 0.5), (cx + r * 0.87, cy + r * 0.5), (cx, cy + r),
                                       (cx - r * 0.87, cy + r * 0.5), (cx - r * 0.87, cy - r * 0.5)]), col)
        ctx.save()
        ctx.translate(w * 0.2, h * 0.2)
        RUNE_SYMBOLS[i - 1](ctx, w * 0.6, h * 0.6)
        ctx.restore()
    return fn


# ---------------------------------------------------------------- named sprites

def named_sprite(atlas, name):
    """(w, h, draw) for a sprite named by a table or atlases.json, drawn as what its name means."""
    n = name
    if n == "":
        return 4, 4, lambda ctx, w, h: None
    if atlas in ("Optimize1104", "Shop"):
        import offers
        if offers.sprite(n):
            return offers.sprite(n)
    if atlas == "Icons" or atlas == "Optimize1104":
        if n.startswith("icon_baoshi"):
            return (48, 48, gem) if n.endswith("xiao") else (96, 96, gem)
        if n.startswith("icon_jinbi"):
            return (48, 48, coin) if n.endswith("xiao") else (96, 96, coin)
        if n == "icon_lanping":
            return 96, 96, lambda c, w, h: bottle(c, w, h, H("#2F7DE1"))
        if n == "icon_hongping":
            return 96, 96, lambda c, w, h: bottle(c, w, h, H("#D8412F"))
        if n == "dljm_lvyaoshi":
            return 96, 96, lambda c, w, h: key(c, w, h, H("#4CBF4C"))
        if n == "dljm_hongyaoshi":
            return 96, 96, lambda c, w, h: key(c, w, h, H("#D8412F"))
        if n.startswith("icon_guanggaoquan"):
            return 64, 64, ticket
        if n == "icon_blank_skill":
            return 96, 96, lambda c, w, h: badge(c, w, h, H("#8E96A3"))
        if n.startswith("icon_skill_"):
            return 96, 96, skill_badge(int(n[-2:]))
        if n.startswith("icon_rune_"):
            return 96, 96, rune_icon(int(n[-2:]))
        if n.startswith("icon_newcoin_"):
            k = int(n[-3:])
            return 96, 96, lambda c, w, h: coin_pile(c, w, h, 2 + 3 * (k - 1))
    if atlas == "Skill":
        return 96, 96, skill_badge(int(n[-2:]))
    if atlas == "Community":
        if "anniu" in n:  # the improve page's equip buttons
            col = H("#43A047") if "lvanniu" in n else H("#E53935")
            if n.endswith("dianji"):  # the pressed look sits darker under the button
                col = shade(col, -0.35)
            return 160, 64, lambda c, w, h: cel(c, ST, lambda cc: rrect(cc, 3, 3, w - 6, h - 6, (h - 6) / 2), col)
        import meta_art
        return meta_art.community_sprite(n)
    if atlas == "UpgradeForm":
        import upgrade_art
        if n in upgrade_art.SPRITES:
            return upgrade_art.SPRITES[n]
        col = H("#D8412F") if "hong" in n else H("#4CBF4C")
        pressed = n.endswith("dianji")
        return (200, 88, lambda c, w, h: button(c, w, h, col, pressed)) if "hong" in n else (160, 72, lambda c, w, h: button(c, w, h, col, pressed))
    if atlas == "SevenDaysLogin":
        k = int(n[-1])
        draw = [lambda c, w, h: coin_pile(c, w, h, 5), lambda c, w, h: gem_pile(c, w, h, 3), lambda c, w, h: chest(c, w, h),
                lambda c, w, h: chest(c, w, h, H("#7A1F24"), True)][k - 1]
        return 128, 128, draw
    if atlas == "DungeonForm":
        return 320, 180, (zombie_banner if "zombie" in n else legends_banner)
    if atlas == "Shop":
        return 128, 128, shop_icon(int(n[-2:]))
    if atlas == "Card":
        if n.startswith("kp_"):
            col = {"bai": H("#E8E8EE"), "huang": GOLD, "lan": H("#3FA9E8"), "zi": H("#A45AE0")}[n[3:].split("kuang")[0]]
            if n.endswith("_bian"):
                return 160, 200, lambda c, w, h: frame(c, w, h, col, edge=True)
            return 160, 200, lambda c, w, h: frame(c, w, h, col)
        return 128, 128, card_art(int(n[-2:]), n)
    if atlas == "AgeIcon":
        return 96, 96, age_icon(n)
    if atlas == "UnitRemoteAtk":
        return 64, 32, bullet_generic(int(n.split("_")[1]))
    # Anything else a table names: a neutral rounded tile with a star, never a bare blob.
    return 96, 96, lambda c, w, h: badge(c, w, h, hsl(len(n) * 0.07, 0.4, 0.5), star_icon)


def button(ctx, w, h, col, pressed=False, radius=None):
    r = radius if radius is not None else min(24, h * 0.35)
    off = 6 if not pressed else 2
    cel(ctx, ST, lambda c: rrect(c, 3, off + 1, w - 6, h - off - 4, r), shade(col, -0.35), highlight=False, grad=False, shadow=0)
    top = lambda c: rrect(c, 3, 3 + (4 if pressed else 0), w - 6, h - off - 6, r)
    ctx.save()
    top(ctx)
    import cairo
    g = cairo.LinearGradient(0, 0, 0, h)
    c0 = shade(col, 0.18 if not pressed else 0.0)
    c1 = shade(col, -0.2 if not pressed else -0.3)
    g.add_color_stop_rgb(0, *c0)
    g.add_color_stop_rgb(1, *c1)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    flat(ctx, ST, lambda c: rrect(c, 10, 7 + (4 if pressed else 0), w - 20, (h - off) * 0.3, r * 0.6), (1, 1, 1), alpha=0.22)
    ctx.save()
    rrect(ctx, 3, 3, w - 6, h - 7, r)
    ctx.set_line_width(3)
    ctx.set_source_rgb(*shade(col, -0.6))
    ctx.stroke()
    ctx.restore()


def frame(ctx, w, h, col, edge=False):
    cel(ctx, ST, lambda c: rrect(c, 3, 3, w - 6, h - 6, 14), col, shadow=0.25)
    if not edge:
        flat(ctx, ST, lambda c: rrect(c, 12, 12, w - 24, h - 24, 9), shade(col, -0.45))
        flat(ctx, ST, lambda c: rrect(c, 12, 12, w - 24, (h - 24) * 0.45, 9), shade(col, -0.3))
    else:
        ctx.save()
        rrect(ctx, 12, 12, w - 24, h - 24, 9)
        ctx.set_operator(__import__("cairo").OPERATOR_CLEAR)
        ctx.fill()
        ctx.restore()
        flat(ctx, ST, lambda c: star(c, w / 2, 8, 8, 3.5), (1, 1, 1))


CARD_INFO = {}   # card icon name -> (effect types, rarity), filled from the Card table
EFFECT_SYMBOLS = {1: lambda c, w, h: heart(c, w, h), 2: lambda c, w, h: sword_icon(c, w, h),
                  3: lambda c, w, h: shield_icon(c, w, h, H("#9AA1A8")), 4: lambda c, w, h: coin(c, w, h),
                  5: lambda c, w, h: drumstick(c, w, h)}
RARITY_COLOURS = {1: H("#8E96A3"), 2: H("#3FA9E8"), 3: H("#A45AE0"), 4: GOLD}


def card_art(i, name=None):
    effects, rarity = CARD_INFO.get(name, ([(i - 1) % 5 + 1], min(4, (i - 1) // 6 + 1)))
    col = RARITY_COLOURS.get(rarity, RARITY_COLOURS[1])
    main = EFFECT_SYMBOLS.get(effects[0], EFFECT_SYMBOLS[1])

    def fn(ctx, w, h):
        cel(ctx, ST, lambda c: rrect(c, 4, 4, w - 8, h - 8, 14), shade(col, -0.2))
        # Each card its own backdrop: rays in a hue of its own behind the symbol.
        ray = hsl(i * 0.137, 0.55, 0.62)
        ctx.save()
        rrect(ctx, 8, 8, w - 16, h - 16, 10)
        ctx.clip()
        n = 6 + i % 5
        for k in range(n):
            a0 = (k + 0.5 * (i % 2)) * 2 * math.pi / n
            flat(ctx, ST, lambda c, a0=a0: poly(c, [(w / 2, h / 2), (w / 2 + math.cos(a0) * w, h / 2 + math.sin(a0) * w),
                                                   (w / 2 + math.cos(a0 + math.pi / n) * w, h / 2 + math.sin(a0 + math.pi / n) * w)]),
                 ray, alpha=0.35)
        ctx.restore()
        soft_disc(ctx, w / 2, h / 2, w * 0.45, shade(col, 0.5), 0.7)
        for k in range(rarity):
            flat(ctx, ST, lambda c, k=k: star(c, w * 0.2 + k * w * 0.12, h * 0.16, w * 0.05, w * 0.022), GOLD, outline=True, line=1.5)
        ctx.save()
        ctx.translate(w * 0.15, h * 0.17)
        main(ctx, w * 0.7, h * 0.7)
        ctx.restore()
        if len(effects) > 1:
            second = EFFECT_SYMBOLS.get(effects[1], EFFECT_SYMBOLS[1])
            cel(ctx, ST, lambda c: circle(c, w * 0.76, h * 0.76, w * 0.17), shade(col, 0.1), line=2.5)
            ctx.save()
            ctx.translate(w * 0.64, h * 0.64)
            second(ctx, w * 0.24, h * 0.24)
            ctx.restore()
    return fn


def shop_icon(i):
    def fn(ctx, w, h):
        soft_disc(ctx, w / 2, h / 2, w * 0.46, (1, 1, 1), 0.35)
        if i in (2, 3, 4, 5):
            gem_pile(ctx, w, h, {2: 2, 3: 3, 4: 5, 5: 1}[i])
        elif i in (19, 20, 21):
            coin_pile(ctx, w, h, {19: 3, 20: 5, 21: 8}[i]) if i != 21 else chest(ctx, w, h, H("#8A5A30"), True)
        elif i in (13, 14, 15, 16):
            n = {13: 1, 14: 2, 15: 3, 16: 4}[i]
            for k in range(n):
                ctx.save()
                ctx.translate(w * 0.1 + (k - (n - 1) / 2) * w * 0.07, h * 0.1 + ((n - 1) / 2 - k) * h * 0.09)
                ticket(ctx, w * 0.8, h * 0.8)
                ctx.restore()
        elif i in (1, 10):
            badge(ctx, w, h, H("#3FA9E8"), chevrons)
        elif i == 8:
            # Double coins: two big coins, one behind the other, and a rising arrow.
            ctx.save()
            ctx.translate(w * 0.14, h * 0.1)
            coin(ctx, w * 0.62, h * 0.62)
            ctx.translate(w * 0.16, h * 0.2)
            coin(ctx, w * 0.62, h * 0.62)
            ctx.restore()
            ctx.save()
            ctx.translate(w * 0.6, 0)
            arrow_up(ctx, w * 0.38, h * 0.42)
            ctx.restore()
        elif i == 9:
            drumstick(ctx, w, h)
        elif i == 17:
            skull_zombie(ctx, w, h)
        elif i == 18:
            crown(ctx, w, h)
        elif i in (22, 23):
            card_back(ctx, w, h, H("#3FA9E8") if i == 22 else H("#A45AE0"))
        elif i == 24:
            gift(ctx, w, h, H("#4CBF4C"))
        elif i == 25:
            piggy(ctx, w, h)
        elif i == 26:
            card_back(ctx, w, h, GOLD)
        elif i == 27:
            wheat(ctx, w, h)
            arrow_up(ctx, w * 0.5, h * 0.5)
        elif i == 28:
            heart(ctx, w, h)
            arrow_up(ctx, w * 0.5, h * 0.5)
        else:
            gift(ctx, w, h, {6: H("#E84A5F"), 7: H("#3FA9E8"), 11: H("#F5A623"), 12: H("#A45AE0")}.get(i, H("#E84A5F")))
        if i in (5, 8, 9, 10, 13, 17, 18, 26, 27, 28):
            # Video rows carry a small play badge.
            flat(ctx, ST, lambda c: circle(c, w * 0.8, h * 0.8, w * 0.14), H("#D8412F"), outline=True)
            flat(ctx, ST, lambda c: poly(c, [(w * 0.76, h * 0.73), (w * 0.76, h * 0.87), (w * 0.88, h * 0.8)]), (1, 1, 1))
    return fn


TIMELINE_BADGE = {1: H("#8B5A2B"), 2: H("#2C7FB8"), 3: H("#B87333"), 4: H("#B5323A"), 5: H("#6A4C93"), 6: H("#3F8FA8"), 7: H("#3A3F7A"), 0: H("#5A6B7A")}


def age_icon(n):
    code = n.split("_")[1]
    if len(code) == 1:
        t, a = 0, int(code)
    else:
        t, a = int(code[0]), int(code[1:])

    def fn(ctx, w, h):
        col = TIMELINE_BADGE[t]

        def sym(c, ww, hh):
            if a == 1:
                cel(c, ST, lambda cc: capsule(cc, ww * 0.3, hh * 0.8, ww * 0.7, hh * 0.2, ww * 0.06, ww * 0.14), H("#A0703C"))
            elif a == 2:
                stroke(c, lambda cc: (cc.move_to(ww * 0.25, hh * 0.85), cc.line_to(ww * 0.7, hh * 0.3)), H("#7A4E2A"), ww * 0.08)
                cel(c, ST, lambda cc: poly(cc, [(ww * 0.62, hh * 0.3), (ww * 0.85, hh * 0.12), (ww * 0.72, hh * 0.4)]), H("#D8DEE6"))
            elif a == 3:
                sword_icon(c, ww, hh)
            elif a == 4:
                cel(c, ST, lambda cc: poly(cc, [(ww * 0.2, hh * 0.85), (ww * 0.2, hh * 0.3), (ww * 0.32, hh * 0.3), (ww * 0.32, hh * 0.4),
                                               (ww * 0.44, hh * 0.4), (ww * 0.44, hh * 0.3), (ww * 0.56, hh * 0.3), (ww * 0.56, hh * 0.4),
                                               (ww * 0.68, hh * 0.4), (ww * 0.68, hh * 0.3), (ww * 0.8, hh * 0.3), (ww * 0.8, hh * 0.85)]),
                    H("#B8B4AA"))
                flat(c, ST, lambda cc: (cc.arc(ww * 0.5, hh * 0.7, ww * 0.1, math.pi, 0), cc.line_to(ww * 0.6, hh * 0.85),
                                        cc.line_to(ww * 0.4, hh * 0.85)), H("#5A4632"))
            elif a == 5:
                cel(c, ST, lambda cc: circle(cc, ww / 2, hh / 2, ww * 0.3), GOLD)
                for k in range(8):
                    an = k * math.pi / 4
                    cel(c, ST, lambda cc, an=an: rrect(cc, ww / 2 + math.cos(an) * ww * 0.32 - ww * 0.06, hh / 2 + math.sin(an) * hh * 0.32 - hh * 0.06,
                                                       ww * 0.12, hh * 0.12, 2), GOLD, line=2)
                flat(c, ST, lambda cc: circle(cc, ww / 2, hh / 2, ww * 0.12), shade(GOLD, -0.5))
            else:
                star_icon(c, ww, hh, H("#3FD6E8"))
        badge(ctx, w, h, col, sym)
    return fn


def bullet_generic(k):
    kinds = ["rock", "arrow", "bullet", "cannonball", "spell", "laser", "fireball"]
    return lambda ctx, w, h: draw_projectile(ctx, w, h, kinds[(k - 1) % len(kinds)])


def draw_projectile(ctx, w, h, kind, col=None):
    """A projectile drawn pointing right (+x), centred, with room for its glow inside the frame."""
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(0.84, 0.84)
    ctx.translate(-w / 2, -h / 2)
    _projectile(ctx, w, h, kind, col)
    ctx.restore()


def _projectile(ctx, w, h, kind, col=None):
    cy = h / 2
    if kind == "arrow":
        stroke(ctx, lambda c: (c.move_to(w * 0.08, cy), c.line_to(w * 0.8, cy)), H("#5A3A22"), h * 0.16)
        stroke(ctx, lambda c: (c.move_to(w * 0.08, cy), c.line_to(w * 0.8, cy)), H("#B08A5A"), h * 0.08)
        cel(ctx, ST, lambda c: poly(c, [(w * 0.76, cy - h * 0.22), (w * 0.96, cy), (w * 0.76, cy + h * 0.22)]), H("#C8CCD2"), line=2)
        for s in (-1, 1):
            flat(ctx, ST, lambda c, s=s: poly(c, [(w * 0.06, cy), (w * 0.22, cy), (w * 0.12, cy + s * h * 0.3)]), col or H("#E8E4D8"),
                 outline=True, line=1.5)
    elif kind == "spear":
        stroke(ctx, lambda c: (c.move_to(w * 0.04, cy), c.line_to(w * 0.8, cy)), H("#5A3A22"), h * 0.18)
        stroke(ctx, lambda c: (c.move_to(w * 0.04, cy), c.line_to(w * 0.8, cy)), H("#A0703C"), h * 0.1)
        cel(ctx, ST, lambda c: poly(c, [(w * 0.74, cy - h * 0.2), (w * 0.98, cy), (w * 0.74, cy + h * 0.2)]), H("#C8CCD2"), line=2)
    elif kind in ("rock", "cannonball", "bomb"):
        r = min(w, h) * 0.4
        colr = {"rock": H("#9A948A"), "cannonball": H("#3A3A40"), "bomb": H("#3A3A40")}[kind]
        cel(ctx, ST, lambda c: circle(c, w / 2, cy, r), colr, line=2.5)
        if kind == "bomb":
            soft_disc(ctx, w / 2 + r * 0.7, cy - r * 0.7, r * 0.5, H("#FFD35A"), 0.9)
    elif kind == "bullet":
        stroke(ctx, lambda c: (c.move_to(w * 0.1, cy), c.line_to(w * 0.7, cy)), H("#FFE08A"), h * 0.22, alpha=0.5)
        cel(ctx, ST, lambda c: capsule(c, w * 0.55, cy, w * 0.85, cy, h * 0.14), H("#D4A94F"), line=2)
    elif kind in ("laser", "spell", "fireball", "ice", "poison", "wave", "lightning"):
        c0 = col or {"laser": H("#3FD6E8"), "spell": H("#B36BFF"), "fireball": H("#FF7A2F"), "ice": H("#9FE8FF"),
                     "poison": H("#7CC24A"), "wave": H("#7FD8FF"), "lightning": H("#FFE45C")}[kind]
        if kind == "laser":
            stroke(ctx, lambda c: (c.move_to(w * 0.08, cy), c.line_to(w * 0.92, cy)), c0, h * 0.5, alpha=0.35)
            stroke(ctx, lambda c: (c.move_to(w * 0.08, cy), c.line_to(w * 0.92, cy)), shade(c0, 0.6), h * 0.2)
        elif kind == "wave":
            for k in range(3):
                stroke(ctx, lambda c, k=k: c.arc(w * (0.3 + 0.2 * k), cy, h * 0.38, -0.9, 0.9), c0, h * 0.12, alpha=0.5 + 0.2 * k)
        elif kind == "lightning":
            pts = [(w * 0.05, cy), (w * 0.3, cy - h * 0.3), (w * 0.45, cy + h * 0.2), (w * 0.7, cy - h * 0.25), (w * 0.95, cy)]
            stroke(ctx, lambda c: poly(c, pts, close=False), c0, h * 0.3, alpha=0.4)
            stroke(ctx, lambda c: poly(c, pts, close=False), (1, 1, 1), h * 0.1)
        else:
            soft_disc(ctx, w * 0.62, cy, h * 0.5, c0, 0.6)
            flat(ctx, ST, lambda c: (c.move_to(w * 0.08, cy), c.curve_to(w * 0.3, cy - h * 0.3, w * 0.5, cy - h * 0.32, w * 0.62, cy - h * 0.28),
                                     c.arc(w * 0.62, cy, h * 0.28, -math.pi / 2, math.pi / 2),
                                     c.curve_to(w * 0.5, cy + h * 0.32, w * 0.3, cy + h * 0.3, w * 0.08, cy)), c0, alpha=0.85)
            flat(ctx, ST, lambda c: circle(c, w * 0.64, cy, h * 0.16), shade(c0, 0.7))
    elif kind == "shuriken":
        cel(ctx, ST, lambda c: star(c, w / 2, cy, min(w, h) * 0.42, min(w, h) * 0.14, 4), H("#B0B4BC"), line=2)
    elif kind == "javelin":
        _projectile(ctx, w, h, "spear")


def zombie_banner(ctx, w, h):
    import cairo
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *H("#2E3A2A"))
    g.add_color_stop_rgb(1, *H("#5A7A3A"))
    rrect(ctx, 3, 3, w - 6, h - 6, 16)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*H("#1A2218"))
    ctx.stroke()
    soft_disc(ctx, w * 0.8, h * 0.25, h * 0.2, H("#E8F0C0"), 0.8)
    for i, x in enumerate((0.2, 0.42, 0.64)):
        ctx.save()
        ctx.translate(w * x - h * 0.25, h * 0.3)
        skull_zombie(ctx, h * 0.55, h * 0.55)
        ctx.restore()


def legends_banner(ctx, w, h):
    import cairo
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *H("#3A2A6A"))
    g.add_color_stop_rgb(1, *H("#B5523B"))
    rrect(ctx, 3, 3, w - 6, h - 6, 16)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*H("#1A1430"))
    ctx.stroke()
    ctx.save()
    ctx.translate(w * 0.5 - h * 0.35, h * 0.12)
    crown(ctx, h * 0.7, h * 0.7)
    ctx.restore()
    for x in (0.18, 0.82):
        ctx.save()
        ctx.translate(w * x - h * 0.22, h * 0.3)
        sword_icon(ctx, h * 0.45, h * 0.45)
        ctx.restore()


# ---------------------------------------------------------------- battle sprites (atlas "Battle")

def freeze_overlay(ctx, w, h):
    """Icy block with crystals, drawn over a unit while it is frozen."""
    ice = H("#9FE8FF")
    body = lambda c: rrect(c, w * 0.1, h * 0.08, w * 0.8, h * 0.88, w * 0.18)
    ctx.save()
    body(ctx)
    ctx.set_source_rgba(ice[0], ice[1], ice[2], 0.45)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(0.55, 0.85, 1.0, 0.9)
    ctx.stroke()
    ctx.restore()
    for x, y, s in ((0.2, 0.2, 1.0), (0.78, 0.35, 0.8), (0.3, 0.75, 0.7), (0.7, 0.82, 0.9)):
        cel(ctx, ST, lambda c, x=x, y=y, s=s: poly(c, [(w * x, h * y - h * 0.1 * s), (w * x + w * 0.06 * s, h * y), (w * x, h * y + h * 0.08 * s),
                                                      (w * x - w * 0.06 * s, h * y)]), (0.88, 0.97, 1.0), shadow=0.2, line=2)
    flat(ctx, ST, lambda c: rrect(c, w * 0.2, h * 0.14, w * 0.12, h * 0.5, w * 0.06), (1, 1, 1), alpha=0.35)


def battle_sprites():
    return {
        "freeze": (120, 150, freeze_overlay),
        "unit_shadow": (96, 32, lambda c, w, h: ground_shadow(c, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 0.4)),
        "meteor_shadow": (128, 40, lambda c, w, h: ground_shadow(c, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 0.5)),
        "coin": (40, 40, coin),
        "hp_bar_bg": (64, 12, lambda c, w, h: flat(c, ST, lambda cc: rrect(cc, 1, 1, w - 2, h - 2, 4), H("#1A1E26"), alpha=0.85)),
        "hp_bar_green": (64, 12, lambda c, w, h: flat(c, ST, lambda cc: rrect(cc, 2, 2, w - 4, h - 4, 3), H("#5BD15B"))),
        "hp_bar_red": (64, 12, lambda c, w, h: flat(c, ST, lambda cc: rrect(cc, 2, 2, w - 4, h - 4, 3), H("#E8503A"))),
    }
