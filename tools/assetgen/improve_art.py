"""UIKit pictures of the improve page: the upgrade arrow, the reveal burst of a new or top-quality
card, the rune tree's node slot and the info mark of the draw-level button."""
import math

from common import PIX, cel, circle, flat, hexrgb, poly, shade, soft_disc, stroke

H = hexrgb
ST = PIX


def arrow_up(ctx, w, h):
    g = H("#4CBF4C")
    cel(ctx, ST, lambda c: poly(c, [(w / 2, 3), (w - 4, h * 0.5), (w * 0.68, h * 0.5), (w * 0.68, h - 4),
                                    (w * 0.32, h - 4), (w * 0.32, h * 0.5), (4, h * 0.5)]), g)


def burst(ctx, w, h):
    cx, cy = w / 2, h / 2
    soft_disc(ctx, cx, cy, w / 2, (1, 0.92, 0.55), 0.9)
    ctx.save()
    for k in range(16):
        a0 = k * 2 * math.pi / 16
        a1 = a0 + math.pi / 32
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a0) * w / 2, cy + math.sin(a0) * h / 2)
        ctx.line_to(cx + math.cos(a1) * w / 2, cy + math.sin(a1) * h / 2)
        ctx.close_path()
    ctx.set_source_rgba(1, 0.96, 0.7, 0.55)
    ctx.fill()
    ctx.restore()


def rune_slot(ctx, w, h):
    cel(ctx, ST, lambda c: circle(c, w / 2, h / 2, w / 2 - 4), H("#3A4A6A"), shadow=0.3)
    flat(ctx, ST, lambda c: circle(c, w / 2, h / 2, w / 2 - 13), H("#1B2436"))
    stroke(ctx, lambda c: circle(c, w / 2, h / 2, w / 2 - 9), H("#D8412F"), 3, alpha=0.8)


def info_mark(ctx, w, h):
    cel(ctx, ST, lambda c: circle(c, w / 2, h / 2, w / 2 - 3), H("#3F8FE8"))
    flat(ctx, ST, lambda c: circle(c, w / 2, h * 0.3, w * 0.07), (1, 1, 1))
    flat(ctx, ST, lambda c: c.rectangle(w * 0.44, h * 0.42, w * 0.12, h * 0.34), (1, 1, 1))


def card_slot(ctx, w, h):
    from common import rrect
    flat(ctx, ST, lambda c: rrect(c, 2, 2, w - 4, h - 4, 16), shade(H("#243046"), -0.25), alpha=0.9)


def sprites():
    """name -> (w, h, draw, border)"""
    return {
        "arrow_up": (40, 48, arrow_up, None),
        "burst": (256, 256, burst, None),
        "rune_slot": (128, 128, rune_slot, None),
        "info_mark": (56, 56, info_mark, None),
        "card_slot": (120, 150, card_slot, (24, 24, 24, 24)),
    }
