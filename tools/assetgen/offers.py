"""The shop's and offer popups' pictures: coin packs that grow with their size, the video gem pile,
and the privilege cards (week card in blue, month card in violet and gold): card faces, their
icons, strips and reward frames. Every function draws into a w x h box (y down, light from the
upper left), at the size the layouts show it."""
import math

import icons
from common import GEM, GOLD, PIX, cel, circle, flat, hexrgb, poly, rrect, shade, soft_disc, star

H = hexrgb
ST = PIX

WEEK = H("#2F7DE1")
MONTH = H("#8A4FD8")


def coin_pack(k):
    """k = 1, 2, 3: a small stack, a pile, a heap with a sack."""
    def fn(ctx, w, h):
        soft_disc(ctx, w / 2, h * 0.55, w * 0.46, GOLD, 0.25)
        r = min(w, h) * {1: 0.2, 2: 0.17, 3: 0.15}[k]
        spots = {
            1: [(0.34, 0.68), (0.66, 0.68), (0.5, 0.44)],
            2: [(0.26, 0.76), (0.5, 0.78), (0.74, 0.76), (0.38, 0.58), (0.62, 0.58), (0.5, 0.4)],
            3: [(0.18, 0.8), (0.4, 0.82), (0.62, 0.82), (0.84, 0.8), (0.28, 0.64), (0.5, 0.66), (0.72, 0.64),
                (0.38, 0.48), (0.62, 0.48), (0.5, 0.32)],
        }[k]
        if k == 3:
            # A sack behind the heap.
            cel(ctx, ST, lambda c: (c.move_to(w * 0.3, h * 0.62), c.curve_to(w * 0.16, h * 0.3, w * 0.36, h * 0.16, w * 0.5, h * 0.16),
                                    c.curve_to(w * 0.64, h * 0.16, w * 0.84, h * 0.3, w * 0.7, h * 0.62), c.close_path()), H("#A0703C"))
            cel(ctx, ST, lambda c: rrect(c, w * 0.4, h * 0.1, w * 0.2, h * 0.08, 4), H("#7A5230"))
        for x, y in sorted(spots, key=lambda p: p[1]):
            ctx.save()
            ctx.translate(w * x - r * 1.2, h * y - r * 1.2)
            icons.coin(ctx, r * 2.4, r * 2.4)
            ctx.restore()
        if k >= 2:
            flat(ctx, ST, lambda c: star(c, w * 0.82, h * 0.22, w * 0.07, w * 0.03), (1, 1, 0.85), alpha=0.9)
        if k == 3:
            flat(ctx, ST, lambda c: star(c, w * 0.16, h * 0.34, w * 0.05, w * 0.02), (1, 1, 0.85), alpha=0.9)
    return fn


def gem_heap(ctx, w, h):
    soft_disc(ctx, w / 2, h * 0.6, w * 0.45, GEM, 0.3)
    spots = [(0.2, 0.72, 0.34), (0.8, 0.72, 0.34), (0.5, 0.74, 0.4), (0.34, 0.5, 0.38), (0.66, 0.5, 0.38), (0.5, 0.3, 0.42)]
    for x, y, s in spots:
        ctx.save()
        ctx.translate(w * x - w * s / 2, h * y - h * s / 2 * 1.25)
        icons.gem(ctx, w * s, h * s * 1.25)
        ctx.restore()
    flat(ctx, ST, lambda c: star(c, w * 0.84, h * 0.2, w * 0.06, w * 0.025), (1, 1, 1), alpha=0.9)


def card_face(col, trim):
    def fn(ctx, w, h):
        cel(ctx, ST, lambda c: rrect(c, 3, 3, w - 6, h - 6, 26), shade(col, -0.35), shadow=0.15, highlight=False)
        flat(ctx, ST, lambda c: rrect(c, 12, 12, w - 24, h - 24, 20), shade(col, -0.2))
        flat(ctx, ST, lambda c: rrect(c, 12, 12, w - 24, h * 0.42, 20), shade(col, -0.05), alpha=0.55)
        ctx.save()
        rrect(ctx, 12, 12, w - 24, h - 24, 20)
        ctx.set_line_width(3)
        ctx.set_source_rgb(*trim)
        ctx.stroke()
        ctx.restore()
        # Faint stars scattered over the lower right, and a diagonal sheen over the top-left.
        for x, y, r in ((0.9, 0.6, 26), (0.8, 0.82, 16), (0.95, 0.88, 12), (0.62, 0.93, 10)):
            flat(ctx, ST, lambda c, x=x, y=y, r=r: star(c, w * x, h * y, r, r * 0.45), trim, alpha=0.22)
        flat(ctx, ST, lambda c: poly(c, [(40, 12), (150, 12), (60, h * 0.42), (12, h * 0.42), (12, 60)]), (1, 1, 1), alpha=0.06)
    return fn


def strip(col, alpha=1.0, light=False):
    def fn(ctx, w, h):
        r = h / 2 - 2
        if light:
            cel(ctx, ST, lambda c: rrect(c, 2, 2, w - 4, h - 4, r), shade(col, 0.75), shadow=0.1, highlight=False, line=2)
        else:
            flat(ctx, ST, lambda c: rrect(c, 2, 2, w - 4, h - 4, r), shade(col, -0.55), alpha=0.85)
            ctx.save()
            rrect(ctx, 3, 3, w - 6, h - 6, r - 1)
            ctx.set_line_width(2)
            ctx.set_source_rgba(*shade(col, 0.3), 0.6)
            ctx.stroke()
            ctx.restore()
    return fn


def reward_box(col):
    def fn(ctx, w, h):
        cel(ctx, ST, lambda c: rrect(c, 3, 3, w - 6, h - 6, 18), shade(col, -0.45), shadow=0.1, highlight=False, line=2.5)
        flat(ctx, ST, lambda c: rrect(c, 10, 44, w - 20, h - 54, 14), shade(col, -0.6), alpha=0.8)
    return fn


def item_frame(col):
    def fn(ctx, w, h):
        cel(ctx, ST, lambda c: rrect(c, 3, 3, w - 6, h - 6, 16), shade(col, 0.1), shadow=0.2)
        flat(ctx, ST, lambda c: rrect(c, 10, 10, w - 20, h - 20, 11), shade(col, -0.45))
        soft_disc(ctx, w / 2, h * 0.45, w * 0.36, shade(col, 0.5), 0.35)
    return fn


def card_icon(col, month):
    def fn(ctx, w, h):
        soft_disc(ctx, w / 2, h / 2, w * 0.48, shade(col, 0.4), 0.35)
        # A calendar page with a ribbon.
        x, y, cw, ch = w * 0.16, h * 0.2, w * 0.68, h * 0.64
        cel(ctx, ST, lambda c: rrect(c, x, y, cw, ch, 12), H("#FFF6E0"))
        cel(ctx, ST, lambda c: rrect(c, x, y, cw, ch * 0.3, 12), col, highlight=False)
        for i in (0.32, 0.68):
            cel(ctx, ST, lambda c, i=i: rrect(c, x + cw * i - 5, y - 10, 10, 24, 5), H("#8E96A3"), line=2)
        cols, rows = (7, 1) if not month else (6, 3)
        gx, gy = x + cw * 0.1, y + ch * 0.42
        sx, sy = cw * 0.8 / cols, ch * 0.5 / rows
        for r_ in range(rows):
            for c_ in range(cols):
                flat(ctx, ST, lambda c, r_=r_, c_=c_: circle(c, gx + sx * (c_ + 0.5), gy + sy * (r_ + 0.5), min(sx, sy) * 0.3),
                     shade(col, -0.1) if (r_ * cols + c_) % 3 else GOLD)
        if month:
            cel(ctx, ST, lambda c: poly(c, [(w * 0.3, h * 0.16), (w * 0.36, h * 0.02), (w * 0.44, h * 0.12), (w * 0.5, 0 + h * 0.0),
                                            (w * 0.56, h * 0.12), (w * 0.64, h * 0.02), (w * 0.7, h * 0.16)]), GOLD)
        else:
            flat(ctx, ST, lambda c: star(c, w * 0.78, h * 0.22, w * 0.12, w * 0.05), GOLD, outline=True)
    return fn


SPRITES = {
    "icon_newcoin_001": (150, 150, coin_pack(1)),
    "icon_newcoin_002": (150, 150, coin_pack(2)),
    "icon_newcoin_003": (150, 150, coin_pack(3)),
    "sd_zuanshidui4": (160, 128, gem_heap),
    # week card
    "SJ_YK_015": (650, 440, card_face(WEEK, shade(WEEK, 0.45))),
    "SJ_YK_004": (130, 130, card_icon(WEEK, False)),
    "SJ_YK_018": (420, 48, strip(WEEK, light=True)),
    "SJ_YK_003": (420, 44, strip(WEEK)),
    "SJ_YK_005": (210, 180, reward_box(WEEK)),
    "SJ_YK_006": (104, 104, item_frame(WEEK)),
    # month card
    "SJ_YK_016": (650, 440, card_face(MONTH, GOLD)),
    "SJ_YK_011": (130, 130, card_icon(MONTH, True)),
    "SJ_YK_008": (420, 48, strip(MONTH, light=True)),
    "SJ_YK_010": (420, 44, strip(MONTH)),
    "SJ_YK_012": (210, 180, reward_box(MONTH)),
    "SJ_YK_013": (104, 104, item_frame(MONTH)),
}


def sprite(name):
    """(w, h, draw) of a shop or offer picture, or None for a name this module does not draw."""
    return SPRITES.get(name)
