"""Pictures of the settings popup and the legends battle: the switch tracks and knob and the
language flags (atlas "Community"), and the legends background (a golden-dusk arena, so a legends
battle never looks like a main-line map)."""
import math

from common import PIX, cel, circle, flat, hexrgb, poly, rrect, shade, soft_disc, star

H = hexrgb
ST = PIX


def switch_track(on):
    col = H("#43B04A") if on else H("#D8412F")

    def draw(ctx, w, h):
        r = (h - 6) / 2
        cel(ctx, ST, lambda c: rrect(c, 3, 3, w - 6, h - 6, r), col, shadow=0.25)
        # A recessed groove the knob slides in.
        flat(ctx, ST, lambda c: rrect(c, 12, h * 0.42, w - 24, h * 0.16, h * 0.08), shade(col, -0.35), alpha=0.55)
    return draw


def knob(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
    flat(ctx, ST, lambda c: circle(c, cx + 2, cy + 3, r), (0, 0, 0), alpha=0.25)
    cel(ctx, ST, lambda c: circle(c, cx, cy, r), H("#F4F6FA"), shadow=0.3)
    soft_disc(ctx, cx - r * 0.3, cy - r * 0.35, r * 0.45, (1, 1, 1), 0.8)


def flag_en(ctx, w, h):
    """A blue field with a red cross edged in white: the game's English flag."""
    def field(c):
        rrect(c, 3, 3, w - 6, h - 6, 8)
    cel(ctx, ST, field, H("#1F4FA8"), shadow=0.15)
    ctx.save()
    field(ctx)
    ctx.clip()
    for k, col in ((h * 0.16, (1, 1, 1)), (h * 0.09, H("#D8412F"))):
        for a in (math.atan2(h, w), -math.atan2(h, w)):
            ctx.save()
            ctx.translate(w / 2, h / 2)
            ctx.rotate(a)
            ctx.rectangle(-w, -k / 2, 2 * w, k)
            ctx.set_source_rgb(*col)
            ctx.fill()
            ctx.restore()
    flat(ctx, ST, lambda c: (c.rectangle(w / 2 - h * 0.16, 0, h * 0.32, h), c.rectangle(0, h / 2 - h * 0.16, w, h * 0.32)),
         (1, 1, 1))
    flat(ctx, ST, lambda c: (c.rectangle(w / 2 - h * 0.09, 0, h * 0.18, h), c.rectangle(0, h / 2 - h * 0.09, w, h * 0.18)),
         H("#D8412F"))
    ctx.restore()
    ctx.save()
    field(ctx)
    ctx.set_line_width(3)
    ctx.set_source_rgb(*shade(H("#1F4FA8"), -0.5))
    ctx.stroke()
    ctx.restore()


def flag_pt(ctx, w, h):
    """A green field with a yellow rhombus and a blue globe: the game's Portuguese flag."""
    def field(c):
        rrect(c, 3, 3, w - 6, h - 6, 8)
    cel(ctx, ST, field, H("#1E9A4A"), shadow=0.15)
    cel(ctx, ST, lambda c: poly(c, [(w / 2, 9), (w - 11, h / 2), (w / 2, h - 9), (11, h / 2)]), H("#F5D130"), shadow=0.2)
    cel(ctx, ST, lambda c: circle(c, w / 2, h / 2, h * 0.2), H("#23408E"), shadow=0.25)
    flat(ctx, ST, lambda c: star(c, w / 2, h / 2 - 1, h * 0.07, h * 0.03), (1, 1, 1))


def community_sprite(n):
    """(w, h, draw) of a sprite of the "Community" atlas."""
    if n == "sz_boniu_knob":
        return 64, 64, knob
    if n == "flag_10":
        return 96, 64, flag_en
    if n == "flag_28":
        return 96, 64, flag_pt
    return 170, 74, switch_track("lvdi" in n)


# The legends arena: dusk purple to gold, marble temples and a colosseum on the horizon.
LEGENDS_THEME = 8


def register_legends_theme(scenery):
    scenery.THEMES[LEGENDS_THEME] = dict(
        sky=(H("#3B2A6A"), H("#F2B35E")), far=H("#7A5A86"), mid=H("#3F4A3A"), ground=H("#9A8A5E"), lane=H("#E6D4A0"),
        fore=H("#5E4E34"), kind="temples", accent=H("#F5C242"))
    scenery.LANDMARKS[LEGENDS_THEME] = ["colosseum"] * 6
