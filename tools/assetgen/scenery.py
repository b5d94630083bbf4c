"""Battle backgrounds (750 x 1560 layout pixels: sky gradient, far silhouettes in the timeline's
palette, a mid layer, a ground band where the lane reads clearly, a darker foreground) and the bases
of every (timeline, age): a front picture that overlaps the lane and a back picture behind it.

The ground band under the lane (see LAYOUT) is kept lighter and plainer than the units walking on
it."""
import math
import random

import cairo

from common import (PIX, cel, circle, ellipse, flat, hexrgb, hsl, mix, poly, rrect, shade, soft_disc, stroke,
                    ground_shadow)

H = hexrgb
ST = PIX
W, HH = 750, 1560
# Image rows of the horizon and of the lane band. The battle camera (at y = 1.5) shows the picture
# pixel for pixel: its row 930 is world y 0 (the template's pivot puts it there), so the main lane
# (world y -1.1..0.9, edges at -1.0 and 0.7) spans rows 840..1040 with the bases and their health
# bars above it, clear of the counters at the top, and the zombie-rush lane (y -2.9..2.9) rows
# 640..1220. Below the lane a foreground of props with depth runs under the HUD's buttons.
LAYOUT = {"main": (712, 840, 1040), "zombie": (560, 640, 1220)}
ORIGIN_ROW = 930

THEMES = {
    1: dict(sky=(H("#7EC8F0"), H("#F6E3B4")), far=H("#8FA7A0"), mid=H("#6E8B4A"), ground=H("#9BB85A"), lane=H("#D8C08A"),
            fore=H("#6E8B3A"), kind="hills"),
    2: dict(sky=(H("#5FB2F0"), H("#DDF2FA")), far=H("#C9D6DE"), mid=H("#7E9A5A"), ground=H("#C8C08A"), lane=H("#EDE6D6"),
            fore=H("#8EA05A"), kind="temples"),
    3: dict(sky=(H("#C89A6A"), H("#F2D6A8")), far=H("#7A6A5E"), mid=H("#5A4E46"), ground=H("#8A7A62"), lane=H("#C8B498"),
            fore=H("#5E5246"), kind="chimneys"),
    4: dict(sky=(H("#F0A8A0"), H("#FBE6C8")), far=H("#B48A9A"), mid=H("#4F8A6A"), ground=H("#8AB86A"), lane=H("#E2D2B0"),
            fore=H("#4E8A5A"), kind="pagodas"),
    5: dict(sky=(H("#6A4C9A"), H("#E8B8D8")), far=H("#8A6ABA"), mid=H("#3F6F7A"), ground=H("#6A9A7A"), lane=H("#C8C0D8"),
            fore=H("#3E6A5A"), kind="spires"),
    6: dict(sky=(H("#3A7AB8"), H("#BFE8F5")), far=H("#7A96B0"), mid=H("#5A6A7A"), ground=H("#8A96A0"), lane=H("#D4DCE2"),
            fore=H("#4A5A66"), kind="skyline"),
    7: dict(sky=(H("#141A3A"), H("#5A3A7A")), far=H("#3A3A6A"), mid=H("#4A4A6E"), ground=H("#8A88A0"), lane=H("#C8C6D8"),
            fore=H("#4A4860"), kind="space"),
    0: dict(sky=(H("#3A4A2A"), H("#B8C88A")), far=H("#4A5A3A"), mid=H("#3A4A30"), ground=H("#6A7A4A"), lane=H("#B8B08A"),
            fore=H("#3E4A2E"), kind="graves"),
}


def vgrad(ctx, y0, y1, c0, c1, x0=0, x1=W):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *c0)
    g.add_color_stop_rgb(1, *c1)
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.set_source(g)
    ctx.fill()


def silhouette(ctx, kind, base_y, col, rnd, scale=1.0, age=1):
    """A row of far shapes standing on base_y."""
    ctx.save()
    ctx.set_source_rgb(*col)
    if kind in ("hills", "graves"):
        ctx.move_to(0, base_y)
        x = 0
        while x < W + 80:
            w = rnd.uniform(140, 260) * scale
            h = rnd.uniform(60, 150) * scale
            ctx.curve_to(x + w * 0.3, base_y - h, x + w * 0.7, base_y - h, x + w, base_y)
            x += w
        ctx.line_to(W, base_y + 400)
        ctx.line_to(0, base_y + 400)
        ctx.fill()
        if kind == "hills" and age >= 4:
            # Distant keeps on the ridge in later ages.
            for _ in range(2):
                x = rnd.uniform(60, W - 120)
                ctx.rectangle(x, base_y - 140 * scale, 40 * scale, 100 * scale)
                ctx.rectangle(x + 40 * scale, base_y - 110 * scale, 50 * scale, 80 * scale)
                ctx.fill()
    elif kind == "temples":
        hills(ctx, base_y, col, rnd, scale * 0.6)
        for _ in range(3):
            x = rnd.uniform(0, W - 200)
            w = rnd.uniform(140, 220) * scale
            top = base_y - 110 * scale
            ctx.move_to(x - 10, top)
            ctx.line_to(x + w / 2, top - 40 * scale)
            ctx.line_to(x + w + 10, top)
            ctx.fill()
            ctx.rectangle(x, top, w, 14 * scale)
            for i in range(6):
                ctx.rectangle(x + 6 + i * (w - 20) / 5, top + 14 * scale, 10 * scale, 96 * scale)
            ctx.rectangle(x - 6, base_y - 10 * scale, w + 12, 14 * scale)
            ctx.fill()
    elif kind == "chimneys":
        hills(ctx, base_y, col, rnd, scale * 0.4)
        x = -20
        while x < W:
            w = rnd.uniform(70, 140) * scale
            h = rnd.uniform(70, 150) * scale
            ctx.rectangle(x, base_y - h, w, h + 5)
            ctx.move_to(x, base_y - h)
            for k in range(3):
                ctx.line_to(x + w * (k + 0.5) / 3, base_y - h - 20 * scale)
                ctx.line_to(x + w * (k + 1) / 3, base_y - h)
            ctx.close_path()
            ctx.fill()
            if rnd.random() < 0.7:
                cx = x + w * 0.7
                ctx.rectangle(cx, base_y - h - 90 * scale, 16 * scale, 90 * scale)
                ctx.fill()
                for k in range(4):
                    ctx.save()
                    ctx.set_source_rgba(col[0], col[1], col[2], 0.35 - k * 0.07)
                    circle(ctx, cx + 8 + k * 18, base_y - h - 110 * scale - k * 28, (16 + k * 8) * scale)
                    ctx.fill()
                    ctx.restore()
            x += w + rnd.uniform(10, 40)
    elif kind == "pagodas":
        ctx.move_to(0, base_y)
        for x, h in ((0, 120), (120, 260), (260, 160), (420, 300), (560, 180), (750, 240)):
            ctx.line_to(x, base_y - h * scale)
        ctx.line_to(W, base_y + 400)
        ctx.line_to(0, base_y + 400)
        ctx.fill()
        for _ in range(2):
            x = rnd.uniform(80, W - 120)
            for k in range(4):
                w = (90 - k * 16) * scale
                y = base_y - k * 38 * scale
                ctx.move_to(x - w * 0.75, y - 20 * scale)
                ctx.line_to(x + w * 0.75, y - 20 * scale)
                ctx.line_to(x + w * 0.45, y - 34 * scale)
                ctx.line_to(x - w * 0.45, y - 34 * scale)
                ctx.fill()
                ctx.rectangle(x - w * 0.35, y - 20 * scale, w * 0.7, 20 * scale)
                ctx.fill()
    elif kind == "spires":
        hills(ctx, base_y, col, rnd, scale * 0.7)
        for _ in range(7):
            x = rnd.uniform(0, W)
            h = rnd.uniform(120, 280) * scale
            w = rnd.uniform(24, 50) * scale
            ctx.move_to(x - w, base_y)
            ctx.line_to(x, base_y - h)
            ctx.line_to(x + w, base_y)
            ctx.fill()
    elif kind == "skyline":
        x = -10
        while x < W:
            w = rnd.uniform(50, 110) * scale
            h = rnd.uniform(120, 330) * scale
            rrect(ctx, x, base_y - h, w, h + 10, 6)
            ctx.fill()
            if rnd.random() < 0.4:
                ctx.rectangle(x + w / 2 - 2, base_y - h - 40 * scale, 4, 40 * scale)
                ctx.fill()
            x += w + rnd.uniform(4, 16)
    elif kind == "space":
        ctx.move_to(0, base_y)
        x = 0
        while x < W + 60:
            w = rnd.uniform(80, 180)
            h = rnd.uniform(30, 90) * scale
            ctx.line_to(x + w * 0.2, base_y - h)
            ctx.line_to(x + w * 0.8, base_y - h)
            ctx.line_to(x + w, base_y)
            x += w
        ctx.line_to(W, base_y + 400)
        ctx.line_to(0, base_y + 400)
        ctx.fill()
    ctx.restore()


def hills(ctx, base_y, col, rnd, scale):
    ctx.move_to(0, base_y)
    x = 0
    while x < W + 80:
        w = rnd.uniform(200, 320)
        h = rnd.uniform(40, 110) * scale
        ctx.curve_to(x + w * 0.3, base_y - h, x + w * 0.7, base_y - h, x + w, base_y)
        x += w
    ctx.line_to(W, base_y + 400)
    ctx.line_to(0, base_y + 400)
    ctx.fill()

# One landmark per age on the far layer, so neighbouring maps of a timeline read differently.
LANDMARKS = {
    1: ["volcano", "huts", "aqueduct", "castle", "windmill", "factory"],
    2: ["temple", "volcano", "colosseum", "lighthouse", "statue", "clouds_palace"],
    3: ["factory", "bridge", "clocktower", "factory", "windmill", "balloon"],
    4: ["torii", "pagoda", "wall", "pagoda", "torii", "clouds_palace"],
    5: ["wizard_tower", "huge_tree", "crystal", "volcano", "floating_island", "wizard_tower"],
    6: ["antenna", "dome", "antenna", "tower", "dome", "floating_island"],
    7: ["dome", "planet", "antenna", "planet", "floating_island", "planet"],
    0: ["graves", "graves", "graves", "graves", "graves", "graves"],
}


def landmark(ctx, kind, x, base_y, col, accent):
    """A large far shape standing on base_y around x, in the far layer's colour with one accent."""
    dark = shade(col, -0.15)
    if kind == "volcano":
        flat(ctx, ST, lambda c: poly(c, [(x - 220, base_y), (x - 50, base_y - 250), (x + 40, base_y - 250), (x + 220, base_y)]), dark)
        soft_disc(ctx, x - 5, base_y - 270, 60, H("#FF9A2F"), 0.5)
        for k in range(3):
            flat(ctx, ST, lambda c, k=k: circle(c, x - 10 + k * 24, base_y - 300 - k * 40, 26 + k * 10), (0.55, 0.52, 0.5), alpha=0.35)
    elif kind == "huts":
        for i in range(4):
            hx = x - 150 + i * 90
            flat(ctx, ST, lambda c, hx=hx: rrect(c, hx - 30, base_y - 50, 60, 50, 4), dark)
            flat(ctx, ST, lambda c, hx=hx: poly(c, [(hx - 44, base_y - 46), (hx, base_y - 100), (hx + 44, base_y - 46)]), shade(dark, -0.1))
    elif kind == "aqueduct":
        flat(ctx, ST, lambda c: rrect(c, x - 260, base_y - 150, 520, 26, 2), dark)
        for i in range(6):
            ax = x - 250 + i * 86
            flat(ctx, ST, lambda c, ax=ax: (c.rectangle(ax, base_y - 126, 86, 126)), dark)
        for i in range(6):
            ax = x - 250 + i * 86
            flat(ctx, ST, lambda c, ax=ax: (c.move_to(ax + 14, base_y), c.line_to(ax + 14, base_y - 80),
                                            c.arc(ax + 43, base_y - 80, 29, math.pi, 0), c.line_to(ax + 72, base_y)), shade(col, 0.25))
    elif kind in ("castle", "clocktower", "wizard_tower", "tower", "lighthouse"):
        hgt = {"castle": 220, "clocktower": 280, "wizard_tower": 300, "tower": 340, "lighthouse": 260}[kind]
        wid = {"castle": 70, "clocktower": 60, "wizard_tower": 50, "tower": 44, "lighthouse": 46}[kind]
        if kind == "castle":
            flat(ctx, ST, lambda c: rrect(c, x - 160, base_y - 120, 320, 120, 2), dark)
            for i in range(9):
                flat(ctx, ST, lambda c, i=i: c.rectangle(x - 160 + i * 38, base_y - 138, 22, 20), dark)
        flat(ctx, ST, lambda c: poly(c, [(x - wid, base_y), (x - wid * 0.8, base_y - hgt), (x + wid * 0.8, base_y - hgt), (x + wid, base_y)]), dark)
        if kind in ("castle", "wizard_tower"):
            flat(ctx, ST, lambda c: poly(c, [(x - wid, base_y - hgt), (x, base_y - hgt - 90), (x + wid, base_y - hgt)]), shade(accent, -0.2))
        elif kind == "clocktower":
            flat(ctx, ST, lambda c: circle(c, x, base_y - hgt + 40, 26), shade(col, 0.4))
            flat(ctx, ST, lambda c: poly(c, [(x - wid, base_y - hgt), (x, base_y - hgt - 60), (x + wid, base_y - hgt)]), dark)
        elif kind == "lighthouse":
            soft_disc(ctx, x, base_y - hgt - 20, 70, H("#FFE08A"), 0.7)
        else:
            flat(ctx, ST, lambda c: rrect(c, x - 3, base_y - hgt - 70, 6, 70, 2), dark)
            soft_disc(ctx, x, base_y - hgt - 70, 16, accent, 0.9)
    elif kind == "windmill":
        flat(ctx, ST, lambda c: poly(c, [(x - 40, base_y), (x - 24, base_y - 170), (x + 24, base_y - 170), (x + 40, base_y)]), dark)
        for k in range(4):
            a = k * math.pi / 2 + 0.4
            flat(ctx, ST, lambda c, a=a: poly(c, [(x, base_y - 170), (x + math.cos(a) * 130 - math.sin(a) * 18, base_y - 170 + math.sin(a) * 130 + math.cos(a) * 18),
                                                 (x + math.cos(a) * 130, base_y - 170 + math.sin(a) * 130)]), shade(col, 0.2))
    elif kind == "factory":
        flat(ctx, ST, lambda c: rrect(c, x - 180, base_y - 110, 360, 110, 2), dark)
        for i in range(3):
            flat(ctx, ST, lambda c, i=i: c.rectangle(x - 150 + i * 110, base_y - 230, 26, 130), dark)
            for k in range(3):
                flat(ctx, ST, lambda c, i=i, k=k: circle(c, x - 137 + i * 110 + k * 16, base_y - 250 - k * 30, 18 + k * 8), (0.55, 0.52, 0.5), alpha=0.3)
    elif kind in ("temple", "colosseum"):
        if kind == "colosseum":
            flat(ctx, ST, lambda c: rrect(c, x - 200, base_y - 150, 400, 150, 20), dark)
            for row in range(3):
                for i in range(9):
                    flat(ctx, ST, lambda c, row=row, i=i: rrect(c, x - 186 + i * 42, base_y - 140 + row * 46, 26, 32, 12), shade(col, 0.2))
        else:
            flat(ctx, ST, lambda c: poly(c, [(x - 190, base_y - 160), (x, base_y - 230), (x + 190, base_y - 160)]), dark)
            for i in range(8):
                flat(ctx, ST, lambda c, i=i: c.rectangle(x - 170 + i * 46, base_y - 160, 20, 160), dark)
    elif kind == "statue":
        flat(ctx, ST, lambda c: rrect(c, x - 60, base_y - 60, 120, 60, 4), dark)
        flat(ctx, ST, lambda c: capsule_path(c, x, base_y - 60, x, base_y - 250, 34), dark)
        flat(ctx, ST, lambda c: circle(c, x, base_y - 280, 30), dark)
        flat(ctx, ST, lambda c: poly(c, [(x + 20, base_y - 200), (x + 90, base_y - 330), (x + 100, base_y - 325), (x + 36, base_y - 190)]), dark)
    elif kind == "clouds_palace":
        for k in range(5):
            flat(ctx, ST, lambda c, k=k: ellipse(c, x - 160 + k * 80, base_y - 230 + (k % 2) * 14, 80, 36), (1, 1, 1), alpha=0.8)
        flat(ctx, ST, lambda c: rrect(c, x - 90, base_y - 360, 180, 120, 6), shade(col, 0.3))
        flat(ctx, ST, lambda c: poly(c, [(x - 110, base_y - 360), (x, base_y - 420), (x + 110, base_y - 360)]), H("#F5C242"))
    elif kind == "bridge":
        flat(ctx, ST, lambda c: rrect(c, x - 280, base_y - 120, 560, 18, 2), dark)
        for px in (x - 160, x + 160):
            flat(ctx, ST, lambda c, px=px: rrect(c, px - 18, base_y - 220, 36, 220, 3), dark)
        stroke(ctx, lambda c: (c.move_to(x - 280, base_y - 130), c.curve_to(x - 200, base_y - 220, x - 160, base_y - 220, x - 160, base_y - 220),
                               c.curve_to(x - 40, base_y - 110, x + 40, base_y - 110, x + 160, base_y - 220),
                               c.curve_to(x + 200, base_y - 160, x + 260, base_y - 140, x + 280, base_y - 130)), dark, 6)
    elif kind == "balloon":
        for bx, by, r in ((x - 120, base_y - 300, 50), (x + 140, base_y - 380, 36)):
            flat(ctx, ST, lambda c, bx=bx, by=by, r=r: ellipse(c, bx, by, r, r * 1.2), shade(accent, 0.1), outline=True)
            flat(ctx, ST, lambda c, bx=bx, by=by, r=r: rrect(c, bx - r * 0.3, by + r * 1.4, r * 0.6, r * 0.4, 3), dark)
    elif kind == "torii":
        red = H("#C8433A")
        for px in (x - 90, x + 90):
            flat(ctx, ST, lambda c, px=px: rrect(c, px - 12, base_y - 200, 24, 200, 3), red)
        flat(ctx, ST, lambda c: poly(c, [(x - 150, base_y - 214), (x + 150, base_y - 214), (x + 130, base_y - 194), (x - 130, base_y - 194)]), shade(red, -0.2))
        flat(ctx, ST, lambda c: rrect(c, x - 120, base_y - 170, 240, 16, 2), red)
    elif kind == "pagoda":
        for k in range(5):
            w = 120 - k * 20
            y = base_y - k * 56
            flat(ctx, ST, lambda c, w=w, y=y: rrect(c, x - w * 0.45, y - 50, w * 0.9, 50, 2), dark)
            flat(ctx, ST, lambda c, w=w, y=y: poly(c, [(x - w, y - 44), (x + w, y - 44), (x + w * 0.6, y - 64), (x - w * 0.6, y - 64)]), shade(accent, -0.3))
    elif kind == "wall":
        flat(ctx, ST, lambda c: (c.move_to(x - 380, base_y - 60), c.curve_to(x - 200, base_y - 140, x, base_y - 30, x + 380, base_y - 110),
                                 c.line_to(x + 380, base_y), c.line_to(x - 380, base_y)), dark)
        for k in range(3):
            px = x - 260 + k * 260
            flat(ctx, ST, lambda c, px=px: rrect(c, px - 30, base_y - 170 + k * 20, 60, 110, 2), dark)
    elif kind == "huge_tree":
        flat(ctx, ST, lambda c: poly(c, [(x - 40, base_y), (x - 20, base_y - 200), (x + 20, base_y - 200), (x + 40, base_y)]), shade(col, -0.3))
        for dx, dy, r in ((0, -260, 120), (-110, -210, 80), (110, -210, 80), (0, -340, 80)):
            flat(ctx, ST, lambda c, dx=dx, dy=dy, r=r: circle(c, x + dx, base_y + dy, r), dark)
    elif kind == "crystal":
        for dx, h, wd in ((-60, 220, 40), (0, 320, 56), (70, 240, 44)):
            flat(ctx, ST, lambda c, dx=dx, h=h, wd=wd: poly(c, [(x + dx - wd, base_y), (x + dx - wd * 0.7, base_y - h * 0.8), (x + dx, base_y - h),
                                                              (x + dx + wd * 0.7, base_y - h * 0.8), (x + dx + wd, base_y)]), shade(accent, 0.2), alpha=0.85)
    elif kind == "floating_island":
        flat(ctx, ST, lambda c: (c.move_to(x - 150, base_y - 300), c.line_to(x + 150, base_y - 300), c.line_to(x + 40, base_y - 200),
                                 c.line_to(x - 30, base_y - 180), c.close_path()), dark)
        flat(ctx, ST, lambda c: ellipse(c, x, base_y - 300, 150, 18), shade(col, 0.2))
        flat(ctx, ST, lambda c: rrect(c, x - 30, base_y - 380, 60, 80, 6), dark)
    elif kind == "dome":
        flat(ctx, ST, lambda c: (c.arc(x, base_y, 170, math.pi, 0), c.close_path()), shade(col, 0.15), alpha=0.9)
        stroke(ctx, lambda c: c.arc(x, base_y, 170, math.pi, 0), shade(col, 0.45), 4)
        for i in range(3):
            flat(ctx, ST, lambda c, i=i: rrect(c, x - 90 + i * 60, base_y - 140 + abs(i - 1) * 30, 24, 140, 4), dark)
    elif kind == "antenna":
        flat(ctx, ST, lambda c: poly(c, [(x - 50, base_y), (x - 6, base_y - 330), (x + 6, base_y - 330), (x + 50, base_y)]), dark)
        for k in range(4):
            stroke(ctx, lambda c, k=k: (c.move_to(x - 40 + k * 8, base_y - 40 - k * 70), c.line_to(x + 40 - k * 8, base_y - 40 - k * 70)), dark, 5)
        soft_disc(ctx, x, base_y - 335, 22, accent, 1.0)
    elif kind == "planet":
        pass  # the sky already has its planet
    elif kind == "graves":
        for i in range(7):
            gx = x - 300 + i * 100
            flat(ctx, ST, lambda c, gx=gx: (c.move_to(gx - 16, base_y), c.line_to(gx - 16, base_y - 40), c.arc(gx, base_y - 40, 16, math.pi, 0),
                                            c.line_to(gx + 16, base_y)), dark)


def capsule_path(c, x0, y0, x1, y1, r):
    c.move_to(x0 - r, y0)
    c.line_to(x1 - r, y1)
    c.arc(x1, y1, r, math.pi, 0)
    c.line_to(x0 + r, y0)
    c.close_path()


def mid_layer(ctx, t, th, rnd, age, horizon):
    col = th["mid"]
    kind = th["kind"]
    for i in range(9):
        x = rnd.uniform(-20, W + 20)
        y = horizon + rnd.uniform(-10, 40)
        if kind in ("hills", "temples", "pagodas", "graves"):
            if kind == "temples":
                # Cypress.
                cel(ctx, ST, lambda c, x=x, y=y: ellipse(c, x, y - 60, 18, 64), shade(col, -0.1), shadow=0.3)
            elif kind == "graves":
                stroke(ctx, lambda c, x=x, y=y: (c.move_to(x, y), c.line_to(x + 6, y - 90), c.move_to(x + 4, y - 50), c.line_to(x + 30, y - 80),
                                                 c.move_to(x + 5, y - 70), c.line_to(x - 20, y - 96)), H("#2A2A22"), 7)
            else:
                cel(ctx, ST, lambda c, x=x, y=y: rrect(c, x - 5, y - 40, 10, 40, 3), H("#6B4A2F"), shadow=0)
                r = rnd.uniform(26, 40)
                cel(ctx, ST, lambda c, x=x, y=y, r=r: (circle(c, x, y - 50 - r * 0.4, r), circle(c, x - r * 0.7, y - 40, r * 0.7),
                                                       circle(c, x + r * 0.7, y - 40, r * 0.7)),
                    col if kind != "pagodas" else H("#E89AB0") if i % 3 == 0 else col, shadow=0.3)
        elif kind == "chimneys":
            cel(ctx, ST, lambda c, x=x, y=y: rrect(c, x, y - 70, 60, 70, 4), shade(col, 0.1), shadow=0.25)
            flat(ctx, ST, lambda c, x=x, y=y: rrect(c, x + 12, y - 54, 14, 18, 2), H("#F5C26A"))
        elif kind == "spires":
            cel(ctx, ST, lambda c, x=x, y=y: poly(c, [(x - 12, y), (x, y - 70), (x + 12, y)]), H("#9FE8E8") if i % 2 else H("#C8A8F0"), shadow=0.3)
        elif kind == "skyline":
            cel(ctx, ST, lambda c, x=x, y=y: rrect(c, x, y - 90, 46, 90, 4), shade(col, 0.1), shadow=0.25)
            for k in range(3):
                flat(ctx, ST, lambda c, x=x, y=y, k=k: rrect(c, x + 8, y - 80 + k * 24, 30, 6, 2), H("#9FEFFF"), alpha=0.8)
        elif kind == "space":
            cel(ctx, ST, lambda c, x=x, y=y: (poly(c, [(x - 30, y), (x - 20, y - 30), (x + 22, y - 36), (x + 34, y)])), shade(col, 0.1), shadow=0.3)


def draw_background(ctx, t, a):
    horizon, lane_top, lane_bottom = LAYOUT["zombie" if t == 0 else "main"]
    th = THEMES[t]
    rnd = random.Random(t * 100 + a)
    top, bottom = th["sky"]
    # Later ages of a timeline shift the sky a little, so neighbouring maps differ.
    top = mix(top, hsl((t * 0.13 + a * 0.05) % 1, 0.5, 0.45), 0.12 * (a - 1) / 5)
    vgrad(ctx, 0, horizon, top, bottom)
    if th["kind"] == "space":
        for _ in range(160):
            x, y = rnd.uniform(0, W), rnd.uniform(0, horizon - 80)
            soft_disc(ctx, x, y, rnd.uniform(1.5, 4), (1, 1, 1), rnd.uniform(0.5, 1))
        pc = hsl(rnd.random(), 0.5, 0.6)
        cel(ctx, ST, lambda c: circle(c, 560, 220, 90), pc, shadow=0.5)
        stroke(ctx, lambda c: ellipse(c, 560, 220, 150, 26), shade(pc, 0.3), 6, alpha=0.7)
    else:
        sun = (W * (0.2 + 0.12 * a), 200 + 30 * (a % 3))
        soft_disc(ctx, sun[0], sun[1], 130, (1, 0.97, 0.85), 0.55)
        flat(ctx, ST, lambda c: circle(c, sun[0], sun[1], 46), (1, 0.98, 0.9), alpha=0.9)
        for _ in range(4):
            cx, cy = rnd.uniform(0, W), rnd.uniform(80, 420)
            for k in range(4):
                flat(ctx, ST, lambda c, k=k, cx=cx, cy=cy: ellipse(c, cx + k * 36 - 54, cy - (k % 2) * 14, 46, 26), (1, 1, 1), alpha=0.7)
    far2 = mix(th["far"], bottom, 0.45)
    silhouette(ctx, th["kind"], horizon - 30, far2, rnd, 0.8, a)
    lx = W * (0.7 if a % 2 else 0.3)
    landmark(ctx, LANDMARKS[t][a - 1], lx, horizon - 10, mix(far2, th["far"], 0.5), th.get("accent") or THEMES[t]["lane"] if t == 0 else th.get("accent") or
             {1: H("#D9A441"), 2: H("#2C7FB8"), 3: H("#B87333"), 4: H("#E0B43C"), 5: H("#2FC4B4"), 6: H("#3FD6E8"),
              7: H("#FF7AD9")}[t])
    silhouette(ctx, th["kind"], horizon + 10, th["far"], rnd, 1.0, a)
    # Ground: mid field up to the lane, the lane band, then the darker foreground.
    vgrad(ctx, horizon, lane_top + 10, shade(th["ground"], -0.08), th["ground"])
    mid_layer(ctx, t, th, rnd, a, horizon)
    vgrad(ctx, lane_top, lane_bottom, th["lane"], shade(th["lane"], -0.08))
    # Soft edges and a few flat stones keep the lane readable without noise.
    vgrad(ctx, lane_top - 6, lane_top + 8, shade(th["ground"], -0.2), th["lane"])
    for _ in range(14):
        x, y = rnd.uniform(0, W), rnd.uniform(lane_top + 20, lane_bottom - 20)
        flat(ctx, ST, lambda c, x=x, y=y: ellipse(c, x, y, rnd.uniform(10, 26), rnd.uniform(4, 8)), shade(th["lane"], -0.1), alpha=0.6)
    vgrad(ctx, lane_bottom, lane_bottom + 14, shade(th["lane"], -0.15), th["fore"])
    vgrad(ctx, lane_bottom + 14, HH, th["fore"], shade(th["fore"], -0.35))
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(lane_bottom + 30, HH - 20)
        k = 0.6 + (y - lane_bottom) / (HH - lane_bottom)
        if th["kind"] in ("hills", "temples", "pagodas", "graves", "spires"):
            for dx in (-8, 0, 8):
                stroke(ctx, lambda c, x=x, y=y, dx=dx: (c.move_to(x, y), c.line_to(x + dx * k, y - 18 * k)), shade(th["fore"], 0.15), 4 * k)
        else:
            flat(ctx, ST, lambda c, x=x, y=y: ellipse(c, x, y, 18 * k, 7 * k), shade(th["fore"], -0.15), alpha=0.8)
    # The props stand where the player sees them: between the lane and the HUD (from row 1300).
    foreground_props(ctx, th, rnd, lane_bottom + 50, min(HH - 40, 1290))


PROPS = {"hills": ("bush", "rock", "flowers"), "temples": ("rock", "column", "bush"), "chimneys": ("crate", "barrel", "rock"),
         "pagodas": ("bamboo", "lantern", "rock"), "spires": ("crystal", "mushroom", "bush"), "skyline": ("crate", "pipe", "rock"),
         "space": ("crater", "rock", "crystal"), "graves": ("tomb", "stump", "rock")}


def foreground_props(ctx, th, rnd, y0, y1):
    """A few cel-shaded props on the field below the lane, larger toward the viewer, kept to the
    sides so the middle stays calm."""
    kinds = PROPS[th["kind"]]
    spots = []
    for i in range(9):
        side = -1 if i % 2 else 1
        x = W / 2 + side * rnd.uniform(150, 360)
        y = y0 + (y1 - y0) * (i + rnd.random()) / 9
        spots.append((y, x, kinds[rnd.randrange(len(kinds))]))
    for y, x, kind in sorted(spots):
        k = 0.7 + 0.9 * (y - y0) / max(1, y1 - y0)
        ground_shadow(ctx, x, y, 40 * k, 9 * k, 0.25)
        prop(ctx, kind, x, y, k, th)


def prop(ctx, kind, x, y, k, th):
    fore = th["fore"]
    if kind == "bush":
        col = shade(fore, 0.25)
        cel(ctx, ST, lambda c: (circle(c, x - 18 * k, y - 16 * k, 20 * k), circle(c, x + 16 * k, y - 16 * k, 18 * k),
                                circle(c, x, y - 30 * k, 24 * k)), col)
    elif kind == "rock":
        cel(ctx, ST, lambda c: poly(c, [(x - 30 * k, y), (x - 22 * k, y - 26 * k), (x + 4 * k, y - 34 * k), (x + 28 * k, y - 18 * k),
                                       (x + 32 * k, y)]), mix(H("#9A948A"), fore, 0.25))
    elif kind == "flowers":
        for i, dx in enumerate((-16, 0, 16)):
            stroke(ctx, lambda c, dx=dx: (c.move_to(x + dx * k, y), c.line_to(x + dx * k, y - 24 * k)), shade(fore, -0.2), 3 * k)
            cel(ctx, ST, lambda c, dx=dx: circle(c, x + dx * k, y - 26 * k, 7 * k), (H("#F5C242"), H("#E84A5F"), H("#FFFFFF"))[i],
                shadow=0.2, line=2)
    elif kind == "column":
        cel(ctx, ST, lambda c: rrect(c, x - 14 * k, y - 60 * k, 28 * k, 60 * k, 3), H("#E8E2D4"))
        cel(ctx, ST, lambda c: rrect(c, x - 20 * k, y - 66 * k, 40 * k, 10 * k, 3), H("#F2EDE2"))
    elif kind in ("crate", "pipe"):
        if kind == "crate":
            cel(ctx, ST, lambda c: rrect(c, x - 24 * k, y - 44 * k, 48 * k, 44 * k, 3), mix(H("#A0703C"), fore, 0.3))
            stroke(ctx, lambda c: (c.move_to(x - 20 * k, y - 40 * k), c.line_to(x + 20 * k, y - 4 * k)), shade(H("#A0703C"), -0.4), 3 * k)
        else:
            cel(ctx, ST, lambda c: rrect(c, x - 40 * k, y - 22 * k, 80 * k, 20 * k, 9 * k), mix(H("#9AA6B2"), fore, 0.3))
            cel(ctx, ST, lambda c: rrect(c, x + 26 * k, y - 26 * k, 12 * k, 28 * k, 4), shade(H("#9AA6B2"), -0.1))
    elif kind == "barrel":
        cel(ctx, ST, lambda c: rrect(c, x - 18 * k, y - 46 * k, 36 * k, 46 * k, 10 * k), H("#8A5A30"))
        for yy in (0.3, 0.7):
            stroke(ctx, lambda c, yy=yy: (c.move_to(x - 17 * k, y - 46 * k * yy), c.line_to(x + 17 * k, y - 46 * k * yy)), H("#5A5A62"), 3 * k)
    elif kind == "bamboo":
        for dx, h in ((-12, 90), (0, 110), (12, 80)):
            cel(ctx, ST, lambda c, dx=dx, h=h: rrect(c, x + dx * k - 5 * k, y - h * k, 10 * k, h * k, 4), H("#7FB85A"), line=2)
    elif kind == "lantern":
        stroke(ctx, lambda c: (c.move_to(x, y), c.line_to(x, y - 60 * k)), H("#5A3A22"), 4 * k)
        soft_disc(ctx, x, y - 70 * k, 26 * k, H("#FFB347"), 0.6)
        cel(ctx, ST, lambda c: ellipse(c, x, y - 70 * k, 14 * k, 18 * k), H("#D8412F"))
    elif kind == "crystal":
        cel(ctx, ST, lambda c: poly(c, [(x - 14 * k, y), (x - 8 * k, y - 46 * k), (x, y - 60 * k), (x + 8 * k, y - 46 * k), (x + 14 * k, y)]),
            H("#9FE8E8") if th["kind"] == "spires" else H("#C8A8F0"))
    elif kind == "mushroom":
        cel(ctx, ST, lambda c: rrect(c, x - 6 * k, y - 26 * k, 12 * k, 26 * k, 4), H("#F2EDE2"))
        cel(ctx, ST, lambda c: (c.arc(x, y - 26 * k, 22 * k, math.pi, 0), c.close_path()), H("#B36BFF"))
    elif kind == "crater":
        flat(ctx, ST, lambda c: ellipse(c, x, y - 6 * k, 40 * k, 12 * k), shade(fore, -0.25), outline=True)
        flat(ctx, ST, lambda c: ellipse(c, x, y - 4 * k, 30 * k, 7 * k), shade(fore, -0.45))
    elif kind == "tomb":
        cel(ctx, ST, lambda c: (c.move_to(x - 18 * k, y), c.line_to(x - 18 * k, y - 40 * k), c.arc(x, y - 40 * k, 18 * k, math.pi, 0),
                                c.line_to(x + 18 * k, y), c.close_path()), H("#9A9AA2"))
    elif kind == "stump":
        cel(ctx, ST, lambda c: rrect(c, x - 18 * k, y - 30 * k, 36 * k, 30 * k, 4), H("#6B4A2F"))
        flat(ctx, ST, lambda c: ellipse(c, x, y - 30 * k, 18 * k, 6 * k), H("#A0703C"), outline=True)


def background(t, a):
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W, HH)
    ctx = cairo.Context(surf)
    draw_background(ctx, t, a)
    surf.flush()
    return surf


def thumbnail(surf, w=150):
    h = int(round(w * HH / W))
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.scale(w / W, h / HH)
    ctx.set_source_surface(surf, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    out.flush()
    return out


# ---------------------------------------------------------------- bases

BASE_W, BASE_H = 240, 300


def base_palette(t, a):
    wood = {1: H("#8A5A30"), 2: H("#A07048"), 3: H("#6B4A2F"), 4: H("#8A3A2A"), 5: H("#6A4C7A"), 6: H("#5A6470"), 7: H("#4A4A6A")}[t]
    stone = {1: H("#A8A294"), 2: H("#E8E2D4"), 3: H("#8A7A6A"), 4: H("#B8A890"), 5: H("#9A8AB8"), 6: H("#B8C4CE"), 7: H("#9A9AB8")}[t]
    accent = {1: H("#D9A441"), 2: H("#2C7FB8"), 3: H("#B87333"), 4: H("#E0B43C"), 5: H("#2FC4B4"), 6: H("#3FD6E8"), 7: H("#FF7AD9")}[t]
    roof = {1: H("#7A4E2A"), 2: H("#C0503A"), 3: H("#4A4440"), 4: H("#7A1F24"), 5: H("#5B2D82"), 6: H("#3A4A5A"), 7: H("#302A5A")}[t]
    return wood, stone, accent, roof


def flag(ctx, x, y, col, h=60):
    stroke(ctx, lambda c: (c.move_to(x, y), c.line_to(x, y - h)), H("#3A2A1A"), 4)
    cel(ctx, ST, lambda c: (c.move_to(x + 2, y - h), c.curve_to(x + 22, y - h - 6, x + 30, y - h + 8, x + 44, y - h + 2),
                            c.line_to(x + 40, y - h + 16), c.line_to(x + 44, y - h + 30),
                            c.curve_to(x + 30, y - h + 34, x + 22, y - h + 22, x + 2, y - h + 26), c.close_path()), col, line=2.5)


def roof_shape(ctx, x0, x1, y, height, col, t):
    """A pointed roof, or for the eastern timeline a pagoda roof with upturned eaves."""
    if t == 4:
        xm = (x0 + x1) / 2
        cel(ctx, ST, lambda c: (c.move_to(x0 - 10, y - 6), c.curve_to(x0 + 6, y - 4, xm - 12, y - height * 0.55, xm, y - height),
                                c.curve_to(xm + 12, y - height * 0.55, x1 - 6, y - 4, x1 + 10, y - 6),
                                c.line_to(x1 - 4, y + 4), c.line_to(x0 + 4, y + 4), c.close_path()), col)
        stroke(ctx, lambda c: (c.move_to(xm, y - height), c.line_to(xm, y - height - 14)), H("#E0B43C"), 4)
    else:
        cel(ctx, ST, lambda c: poly(c, [(x0, y), ((x0 + x1) / 2, y - height), (x1, y)]), col)


def base_style(t, a):
    if t in (6, 7):
        return ("bunker", "tower", "tower", "tower", "tower", "tower")[a - 1]
    return ("tent", "palisade", "fort", "castle", "bastion", "bunker")[a - 1]


def draw_base_back(ctx, w, h, t, a):
    wood, stone, accent, roof = base_palette(t, a)
    style = base_style(t, a)
    g = h - 18
    if style == "tent":
        cel(ctx, ST, lambda c: poly(c, [(w * 0.15, g - 40), (w * 0.48, g - 210), (w * 0.82, g - 40)]), H("#B08A5A"))
        for k in range(3):
            stroke(ctx, lambda c, k=k: (c.move_to(w * 0.48, g - 210), c.line_to(w * (0.25 + k * 0.23), g - 40)), shade(H("#B08A5A"), -0.35), 3)
        for dx in (-14, 0, 14):
            stroke(ctx, lambda c, dx=dx: (c.move_to(w * 0.48, g - 210), c.line_to(w * 0.48 + dx, g - 240)), wood, 6)
        flag(ctx, w * 0.48, g - 236, accent, 40)
    elif style in ("palisade", "fort", "castle", "bastion"):
        col = wood if style == "palisade" else stone
        tw = w * (0.34 if style != "castle" else 0.4)
        th_ = {"palisade": 190, "fort": 210, "castle": 190, "bastion": 200}[style]
        x0 = w * 0.5 - tw / 2
        if style == "castle":
            # Two flanking turrets with pointed roofs behind the keep.
            for tx in (w * 0.16, w * 0.84):
                cel(ctx, ST, lambda c, tx=tx: rrect(c, tx - 22, g - 150, 44, 150, 3), shade(col, -0.08))
                roof_shape(ctx, tx - 30, tx + 30, g - 150, 65, roof, t)
                flat(ctx, ST, lambda c, tx=tx: rrect(c, tx - 5, g - 120, 10, 20, 5), H("#2A2030"))
        if style == "bastion":
            # A squat round tower with gun ports instead of a tall keep.
            cel(ctx, ST, lambda c: (c.move_to(w * 0.18, g), c.line_to(w * 0.2, g - 150), c.curve_to(w * 0.35, g - 172, w * 0.65, g - 172,
                                                                                                  w * 0.8, g - 150),
                                    c.line_to(w * 0.82, g), c.close_path()), col)
            for k in range(5):
                cel(ctx, ST, lambda c, k=k: rrect(c, w * (0.2 + k * 0.125), g - 186, w * 0.09, 24, 3), shade(col, 0.05), line=2.5)
            for px in (w * 0.36, w * 0.64):
                flat(ctx, ST, lambda c, px=px: circle(c, px, g - 110, 12), H("#2A2030"))
            flag(ctx, w * 0.5, g - 186, accent, 50)
            return
        cel(ctx, ST, lambda c: rrect(c, x0, g - th_, tw, th_, 4), col)
        if style != "palisade":
            for i in range(4):
                cel(ctx, ST, lambda c, i=i: rrect(c, x0 - 6 + i * (tw + 12) / 4, g - th_ - 22, (tw + 12) / 4 - 8, 26, 3), shade(col, 0.05), line=2.5)
            for y in range(int(g - th_ + 30), int(g), 34):
                stroke(ctx, lambda c, y=y: (c.move_to(x0 + 4, y), c.line_to(x0 + tw - 4, y)), shade(col, -0.25), 2)
        else:
            roof_shape(ctx, x0 - 14, x0 + tw + 14, g - th_, 60, roof, t)
        flat(ctx, ST, lambda c: rrect(c, w * 0.5 - 10, g - th_ + 40, 20, 34, 8), H("#2A2030"))
        if style == "castle":
            roof_shape(ctx, x0 - 10, x0 + tw + 10, g - th_ - 22, 58, roof, t)
        flag(ctx, w * 0.5, g - th_ - (80 if style == "castle" else 22 if style != "palisade" else 60), accent, 50)
    elif style == "bunker":
        cel(ctx, ST, lambda c: rrect(c, w * 0.3, g - 190, w * 0.4, 190, 6), shade(stone, -0.1))
        cel(ctx, ST, lambda c: (c.arc(w * 0.5, g - 190, w * 0.2, math.pi, 0), c.close_path()), stone)
        stroke(ctx, lambda c: (c.move_to(w * 0.5, g - 236), c.line_to(w * 0.5, g - 290)), H("#4A4A52"), 5)
        flat(ctx, ST, lambda c: circle(c, w * 0.5, g - 292, 7), H("#E8302A"))
    else:  # tower: taller, wider and with more lights in later ages
        top = 170 + 18 * a
        half = 0.12 + 0.015 * a
        cel(ctx, ST, lambda c: poly(c, [(w * (0.5 - half - 0.06), g), (w * (0.5 - half * 0.6), g - top), (w * (0.5 + half * 0.6), g - top),
                                       (w * (0.5 + half + 0.06), g)]), stone)
        if a >= 4:
            for sx in (-1, 1):
                cel(ctx, ST, lambda c, sx=sx: poly(c, [(w * (0.5 + sx * 0.3), g), (w * (0.5 + sx * 0.27), g - top * 0.55),
                                                      (w * (0.5 + sx * 0.2), g - top * 0.55), (w * (0.5 + sx * 0.18), g)]), shade(stone, -0.12))
        for k in range(a - 1):
            flat(ctx, ST, lambda c, k=k: rrect(c, w * 0.44, g - top + 30 + k * 36, w * 0.12, 10, 4), accent)
        soft_disc(ctx, w * 0.5, g - top - 12, 34, accent, 0.9)
        cel(ctx, ST, lambda c: circle(c, w * 0.5, g - top - 12, 10 + 2 * a), shade(accent, 0.4), shadow=0.2)


def campfire(ctx, x, y):
    """Crossed logs with a two-tone flame and its glow, in front of the camp."""
    soft_disc(ctx, x, y - 20, 38, H("#FFB347"), 0.45)
    for x0, x1 in ((-20, 16), (20, -16)):
        stroke(ctx, lambda c, x0=x0, x1=x1: (c.move_to(x + x0, y), c.line_to(x + x1, y - 12)), H("#6B4A2F"), 8)

    def flame(c, r, top):
        c.move_to(x - r, y - 8)
        c.curve_to(x - r, y - 8 - top * 0.45, x - r * 0.2, y - 8 - top * 0.7, x, y - 8 - top)
        c.curve_to(x + r * 0.3, y - 8 - top * 0.6, x + r, y - 8 - top * 0.45, x + r, y - 8)
        c.close_path()
    cel(ctx, ST, lambda c: flame(c, 15, 44), H("#FF7A2F"), shadow=0.25, line=2.5)
    flat(ctx, ST, lambda c: flame(c, 8, 26), H("#FFD25A"))


def draw_base_front(ctx, w, h, t, a):
    wood, stone, accent, roof = base_palette(t, a)
    style = base_style(t, a)
    g = h - 18
    ground_shadow(ctx, w * 0.5, g, w * 0.48, 14, 0.35)
    if style in ("tent", "palisade"):
        n = 7 if style == "palisade" else 5
        for i in range(n):
            x = w * 0.08 + i * (w * 0.84 / n)
            hh = (110 if style == "palisade" else 70) + (i % 2) * 12
            cel(ctx, ST, lambda c, x=x, hh=hh: poly(c, [(x, g), (x, g - hh), (x + w * 0.06, g - hh - 20), (x + w * 0.12, g - hh), (x + w * 0.12, g)]),
                wood, line=2.5)
        stroke(ctx, lambda c: (c.move_to(w * 0.06, g - 40), c.line_to(w * 0.94, g - 44)), shade(wood, -0.4), 6)
        if style == "tent":
            campfire(ctx, w * 0.78, g - 4)
    elif style in ("fort", "castle", "bastion"):
        col = stone
        wall_h = {"fort": 110, "castle": 130, "bastion": 100}[style]
        cel(ctx, ST, lambda c: rrect(c, w * 0.05, g - wall_h, w * 0.9, wall_h, 4), col)
        for i in range(6):
            cel(ctx, ST, lambda c, i=i: rrect(c, w * 0.05 + i * w * 0.155, g - wall_h - 20, w * 0.11, 24, 3), shade(col, 0.05), line=2.5)
        for y in range(int(g - wall_h + 26), int(g), 28):
            stroke(ctx, lambda c, y=y: (c.move_to(w * 0.07, y), c.line_to(w * 0.93, y)), shade(col, -0.25), 2)
        # Gate on the lane side (right).
        gate = lambda c: (c.move_to(w * 0.56, g), c.line_to(w * 0.56, g - wall_h * 0.55), c.arc(w * 0.7, g - wall_h * 0.55, w * 0.14, math.pi, 0),
                          c.line_to(w * 0.84, g), c.close_path())
        cel(ctx, ST, gate, shade(wood, -0.1))
        for k in range(4):
            stroke(ctx, lambda c, k=k: (c.move_to(w * (0.59 + k * 0.07), g - 4), c.line_to(w * (0.59 + k * 0.07), g - wall_h * 0.6)), shade(wood, -0.45), 3)
        if style == "bastion":
            cel(ctx, ST, lambda c: rrect(c, w * 0.18, g - wall_h - 8, w * 0.2, 16, 8), H("#3A3A40"))
            flat(ctx, ST, lambda c: circle(c, w * 0.38, g - wall_h, 6), H("#1A1A20"))
        flat(ctx, ST, lambda c: rrect(c, w * 0.16, g - wall_h * 0.7, w * 0.2, 30, 4), accent, outline=True)
    elif style == "bunker":
        cel(ctx, ST, lambda c: (c.move_to(w * 0.04, g), c.line_to(w * 0.1, g - 100), c.curve_to(w * 0.3, g - 130, w * 0.7, g - 130, w * 0.9, g - 100),
                                c.line_to(w * 0.96, g), c.close_path()), H("#8A9068") if t < 6 else stone)
        flat(ctx, ST, lambda c: rrect(c, w * 0.5, g - 96, w * 0.32, 20, 8), H("#1A1E22"))
        for k in range(5):
            cel(ctx, ST, lambda c, k=k: ellipse(c, w * (0.12 + k * 0.19), g - 8, 26, 14), H("#C8B07A"), line=2.5)
    else:  # tower gate
        cel(ctx, ST, lambda c: poly(c, [(w * 0.04, g), (w * 0.12, g - 120), (w * 0.88, g - 120), (w * 0.96, g)]), shade(stone, -0.05))
        soft_disc(ctx, w * 0.68, g - 60, 46, accent, 0.6)
        cel(ctx, ST, lambda c: rrect(c, w * 0.58, g - 100, w * 0.2, 100, 10), H("#1E2A36"), shadow=0)
        flat(ctx, ST, lambda c: rrect(c, w * 0.6, g - 94, w * 0.16, 88, 8), accent, alpha=0.45)
        for k in range(3):
            flat(ctx, ST, lambda c, k=k: rrect(c, w * (0.14 + k * 0.12), g - 90, w * 0.08, 12, 4), accent)


def fitted(draw, ctx, w, h, t, a):
    """Draws a base picture scaled about its bottom centre so flags and roofs stay inside the frame."""
    ctx.save()
    ctx.translate(w / 2, h)
    ctx.scale(0.86, 0.86)
    ctx.translate(-w / 2, -h)
    draw(ctx, w, h, t, a)
    ctx.restore()


def base_sprites():
    """name -> (w, h, draw): base_<t><0a>_front/_back of every level and the base_<t>_0<a> thumbnails."""
    out = {}
    for t in range(1, 8):
        for a in range(1, 7):
            code = "%d0%d" % (t, a)
            out["base_%s_back" % code] = (BASE_W, BASE_H, lambda c, w, h, t=t, a=a: fitted(draw_base_back, c, w, h, t, a))
            out["base_%s_front" % code] = (BASE_W, BASE_H, lambda c, w, h, t=t, a=a: fitted(draw_base_front, c, w, h, t, a))

            def both(c, w, h, t=t, a=a):
                c.save()
                c.scale(w / BASE_W, h / BASE_H)
                fitted(draw_base_back, c, BASE_W, BASE_H, t, a)
                fitted(draw_base_front, c, BASE_W, BASE_H, t, a)
                c.restore()
            out["base_%d_0%d" % (t, a)] = (96, 120, both)
    return out
