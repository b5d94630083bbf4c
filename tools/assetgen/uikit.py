"""The "UIKit" atlas: panels, buttons, bars, toggles, frames, badges and icons of the forms, drawn at
1x layout size; nine-slice sprites carry their border [left, bottom, right, top] in pixels."""
import math

import cairo

import icons
import improve_art
from common import GOLD, PIX, capsule, cel, circle, ellipse, flat, hexrgb, poly, rrect, shade, soft_disc, star, stroke

H = hexrgb
ST = PIX


def panel(ctx, w, h, col=H("#243046"), inner=H("#3A4A6A")):
    cel(ctx, ST, lambda c: rrect(c, 2, 2, w - 4, h - 4, 22), col, shadow=0, highlight=False, grad=False)
    ctx.save()
    rrect(ctx, 9, 9, w - 18, h - 18, 16)
    ctx.set_line_width(3)
    ctx.set_source_rgb(*inner)
    ctx.stroke()
    ctx.restore()


def panel_light(ctx, w, h):
    cel(ctx, ST, lambda c: rrect(c, 2, 2, w - 4, h - 4, 20), H("#FFF6E0"), shadow=0, highlight=False)
    flat(ctx, ST, lambda c: rrect(c, 8, h * 0.55, w - 16, h * 0.4, 14), H("#F4E6C4"))


def ribbon(ctx, w, h):
    col = H("#D8412F")
    for sx in (0, 1):
        x = 2 if sx == 0 else w - 44
        cel(ctx, ST, lambda c, x=x, sx=sx: poly(c, [(x, h * 0.3), (x + 42, h * 0.3), (x + 42, h * 0.92), (x + (0 if sx == 0 else 42), h * 0.92),
                                                   (x + (14 if sx == 0 else 28), h * 0.62)]), shade(col, -0.3))
    cel(ctx, ST, lambda c: rrect(c, 22, 4, w - 44, h * 0.72, 10), col)
    flat(ctx, ST, lambda c: rrect(c, 30, 10, w - 60, h * 0.2, 6), (1, 1, 1), alpha=0.2)


def bar(ctx, w, h, col, bg=False):
    r = h / 2 - 1
    if bg:
        cel(ctx, ST, lambda c: rrect(c, 1, 1, w - 2, h - 2, r), H("#1A2232"), shadow=0, highlight=False, grad=False, line=2)
        flat(ctx, ST, lambda c: rrect(c, 3, 3, w - 6, h * 0.35, r * 0.6), (0, 0, 0), alpha=0.3)
    else:
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *shade(col, 0.25))
        g.add_color_stop_rgb(1, *shade(col, -0.2))
        rrect(ctx, 2, 2, w - 4, h - 4, r - 1)
        ctx.set_source(g)
        ctx.fill()
        flat(ctx, ST, lambda c: rrect(c, 5, 3, w - 10, h * 0.3, r * 0.5), (1, 1, 1), alpha=0.35)


def toggle(ctx, w, h, on):
    col = H("#4CBF4C") if on else H("#7A8494")
    cel(ctx, ST, lambda c: rrect(c, 2, 2, w - 4, h - 4, h / 2 - 2), col, shadow=0.2)
    cx = w - h / 2 if on else h / 2
    cel(ctx, ST, lambda c: circle(c, cx, h / 2, h / 2 - 6), (1, 1, 1), shadow=0.15)


def checkbox(ctx, w, h, on):
    cel(ctx, ST, lambda c: rrect(c, 3, 3, w - 6, h - 6, 10), H("#FFF6E0"), shadow=0.15)
    if on:
        check(ctx, w, h)


def check(ctx, w, h):
    pts = [(w * 0.2, h * 0.52), (w * 0.42, h * 0.74), (w * 0.82, h * 0.28)]
    stroke(ctx, lambda c: poly(c, pts, close=False), H("#1E6B2A"), w * 0.2)
    stroke(ctx, lambda c: poly(c, pts, close=False), H("#5BD15B"), w * 0.12)


def round_button(ctx, w, h, col, symbol=None):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    cel(ctx, ST, lambda c: circle(c, cx, cy + 3, r - 1), shade(col, -0.4), highlight=False, shadow=0)
    cel(ctx, ST, lambda c: circle(c, cx, cy - 1, r - 1), col, shadow=0.2)
    flat(ctx, ST, lambda c: ellipse(c, cx, cy - r * 0.45, r * 0.6, r * 0.28), (1, 1, 1), alpha=0.25)
    if symbol:
        symbol(ctx, w, h)


def x_mark(ctx, w, h):
    for a, b in (((0.33, 0.33), (0.67, 0.67)), ((0.67, 0.33), (0.33, 0.67))):
        stroke(ctx, lambda c, a=a, b=b: (c.move_to(w * a[0], h * a[1] - 1), c.line_to(w * b[0], h * b[1] - 1)), shade(H("#D8412F"), -0.6), w * 0.16)
        stroke(ctx, lambda c, a=a, b=b: (c.move_to(w * a[0], h * a[1] - 1), c.line_to(w * b[0], h * b[1] - 1)), (1, 1, 1), w * 0.1)


def pause_bars(ctx, w, h):
    for x in (0.36, 0.56):
        cel(ctx, ST, lambda c, x=x: rrect(c, w * x, h * 0.3, w * 0.1, h * 0.38, 3), (1, 1, 1), shadow=0.1, line=2)


def arrow(ctx, w, h, left=True, col=(1, 1, 1)):
    pts = [(0.62, 0.22), (0.3, 0.5), (0.62, 0.78)] if left else [(0.38, 0.22), (0.7, 0.5), (0.38, 0.78)]
    pts = [(w * x, h * y) for x, y in pts]
    stroke(ctx, lambda c: poly(c, pts, close=False), shade(H("#2F7DE1"), -0.6), w * 0.2)
    stroke(ctx, lambda c: poly(c, pts, close=False), col, w * 0.12)


def finger(ctx, w, h):
    skin, cuff = H("#FFE0C2"), H("#2F7DE1")
    cel(ctx, ST, lambda c: capsule(c, w * 0.4, h * 0.12, w * 0.4, h * 0.55, w * 0.1), skin)
    cel(ctx, ST, lambda c: rrect(c, w * 0.26, h * 0.42, w * 0.5, h * 0.38, w * 0.16), skin)
    for i in range(3):
        cel(ctx, ST, lambda c, i=i: capsule(c, w * (0.52 + i * 0.08), h * 0.46, w * (0.52 + i * 0.08), h * 0.56, w * 0.07), skin, line=2.5)
    cel(ctx, ST, lambda c: rrect(c, w * 0.24, h * 0.78, w * 0.54, h * 0.16, 6), cuff)


def clock_hand(ctx, w, h):
    cel(ctx, ST, lambda c: poly(c, [(w / 2 - 4, h - 4), (w / 2, 2), (w / 2 + 4, h - 4)]), H("#D8412F"), shadow=0, line=2)


def speed_up(ctx, w, h):
    round_button(ctx, w, h, H("#F5A623"), lambda c, ww, hh: icons.chevrons(c, ww, hh))


def video(ctx, w, h):
    cel(ctx, ST, lambda c: rrect(c, w * 0.1, h * 0.2, w * 0.8, h * 0.6, 12), H("#D8412F"))
    flat(ctx, ST, lambda c: poly(c, [(w * 0.42, h * 0.34), (w * 0.42, h * 0.66), (w * 0.66, h * 0.5)]), (1, 1, 1))


def lock(ctx, w, h):
    stroke(ctx, lambda c: c.arc(w / 2, h * 0.42, w * 0.22, math.pi, 0), shade(H("#9AA1A8"), -0.6), w * 0.16)
    stroke(ctx, lambda c: c.arc(w / 2, h * 0.42, w * 0.22, math.pi, 0), H("#C8CCD2"), w * 0.09)
    cel(ctx, ST, lambda c: rrect(c, w * 0.18, h * 0.42, w * 0.64, h * 0.48, 8), GOLD)
    flat(ctx, ST, lambda c: circle(c, w / 2, h * 0.62, w * 0.07), shade(GOLD, -0.6))


def page_icon(kind):
    def fn(ctx, w, h):
        ctx.save()
        ctx.translate(w * 0.1, h * 0.1)
        ww, hh = w * 0.8, h * 0.8
        if kind == "dungeon":
            cel(ctx, ST, lambda c: (c.move_to(ww * 0.15, hh * 0.9), c.line_to(ww * 0.15, hh * 0.4), c.arc(ww * 0.5, hh * 0.4, ww * 0.35, math.pi, 0),
                                    c.line_to(ww * 0.85, hh * 0.9), c.close_path()), H("#8E8A7E"))
            flat(ctx, ST, lambda c: (c.move_to(ww * 0.32, hh * 0.9), c.line_to(ww * 0.32, hh * 0.5), c.arc(ww * 0.5, hh * 0.5, ww * 0.18, math.pi, 0),
                                     c.line_to(ww * 0.68, hh * 0.9), c.close_path()), H("#2A2030"))
        elif kind == "upgrade":
            icons.arrow_up(ctx, ww, hh)
        elif kind == "battle":
            icons.sword_icon(ctx, ww, hh)
            ctx.save()
            ctx.translate(ww, 0)
            ctx.scale(-1, 1)
            icons.sword_icon(ctx, ww, hh, H("#F5C242"))
            ctx.restore()
        elif kind == "improve":
            icons.card_back(ctx, ww, hh, H("#A45AE0"))
        elif kind == "shop":
            cel(ctx, ST, lambda c: poly(c, [(ww * 0.15, hh * 0.35), (ww * 0.85, hh * 0.35), (ww * 0.78, hh * 0.9), (ww * 0.22, hh * 0.9)]), H("#F5A623"))
            stroke(ctx, lambda c: c.arc(ww * 0.5, hh * 0.35, ww * 0.2, math.pi, 0), shade(H("#F5A623"), -0.6), ww * 0.07)
            icons.coin_small(ctx, ww * 0.5, hh * 0.62, ww * 0.13)
        ctx.restore()
    return fn


def logo(ctx, w, h):
    """Title emblem, no text: a shield with a star over crossed swords, in a laurel wreath, above a
    ribbon."""
    cx, cy = w / 2, h * 0.46
    R = h * 0.4
    soft_disc(ctx, cx, cy, h * 0.55, H("#FFD35A"), 0.45)
    leaf = H("#5BBF4A")
    for sx in (-1, 1):
        for i in range(7):
            a = math.pi / 2 + sx * (0.3 + i * 0.33)
            px, py = cx + math.cos(a) * R, cy + math.sin(a) * R
            ctx.save()
            ctx.translate(px, py)
            ctx.rotate(a + sx * 2.2)
            cel(ctx, ST, lambda c: ellipse(c, 0, 0, h * 0.075, h * 0.035), leaf, shadow=0.25, line=2.5)
            ctx.restore()
    ctx.save()
    ctx.translate(cx - h * 0.56, cy - h * 0.6)
    icons.sword_icon(ctx, h * 1.12, h * 1.12)
    ctx.translate(h * 1.12, 0)
    ctx.scale(-1, 1)
    icons.sword_icon(ctx, h * 1.12, h * 1.12, H("#F5C242"))
    ctx.restore()
    sh = lambda c: (c.move_to(cx - h * 0.2, cy - h * 0.2), c.line_to(cx + h * 0.2, cy - h * 0.2), c.line_to(cx + h * 0.2, cy + h * 0.02),
                    c.curve_to(cx + h * 0.2, cy + h * 0.16, cx + h * 0.06, cy + h * 0.26, cx, cy + h * 0.3),
                    c.curve_to(cx - h * 0.06, cy + h * 0.26, cx - h * 0.2, cy + h * 0.16, cx - h * 0.2, cy + h * 0.02), c.close_path())
    cel(ctx, ST, sh, GOLD)
    ctx.save()
    ctx.translate(cx, cy + h * 0.03)
    ctx.scale(0.82, 0.82)
    ctx.translate(-cx, -cy - h * 0.03)
    cel(ctx, ST, sh, H("#2F7DE1"))
    ctx.restore()
    cel(ctx, ST, lambda c: star(c, cx, cy + h * 0.02, h * 0.1, h * 0.045), GOLD, line=2.5)
    # Ribbon below.
    red = H("#D8412F")
    for sx in (-1, 1):
        cel(ctx, ST, lambda c, sx=sx: poly(c, [(cx + sx * w * 0.3, cy + h * 0.3), (cx + sx * w * 0.44, cy + h * 0.3),
                                              (cx + sx * w * 0.4, cy + h * 0.37), (cx + sx * w * 0.44, cy + h * 0.44),
                                              (cx + sx * w * 0.3, cy + h * 0.44)]), shade(red, -0.3))
    cel(ctx, ST, lambda c: (c.move_to(cx - w * 0.33, cy + h * 0.27), c.curve_to(cx - w * 0.1, cy + h * 0.33, cx + w * 0.1, cy + h * 0.33,
                                                                            cx + w * 0.33, cy + h * 0.27),
                            c.line_to(cx + w * 0.33, cy + h * 0.41), c.curve_to(cx + w * 0.1, cy + h * 0.47, cx - w * 0.1, cy + h * 0.47,
                                                                               cx - w * 0.33, cy + h * 0.41), c.close_path()), red)


def quality_frame(col):
    def fn(ctx, w, h):
        cel(ctx, ST, lambda c: rrect(c, 2, 2, w - 4, h - 4, 16), col, shadow=0.3)
        flat(ctx, ST, lambda c: rrect(c, 10, 10, w - 20, h - 20, 10), shade(col, -0.5))
        flat(ctx, ST, lambda c: rrect(c, 10, 10, w - 20, (h - 20) * 0.45, 10), shade(col, -0.35))
    return fn


def ring_frame(col):
    """A frame with a hollow centre, for icons that must show through it."""
    def fn(ctx, w, h):
        def ring(c):
            c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
            rrect(c, 2, 2, w - 4, h - 4, 18)
            rrect(c, 12, 12, w - 24, h - 24, 10)
        cel(ctx, ST, ring, col, shadow=0.3)
    return fn


def sprites():
    """name -> (w, h, draw, border or None, pivot or None)"""
    B = lambda col, pressed: (lambda c, w, h: icons.button(c, w, h, col, pressed))
    green, blue, red, yellow, gray = H("#4CBF4C"), H("#3F8FE8"), H("#E0503C"), H("#F5B82E"), H("#8E96A3")
    out = {
        "panel": (96, 96, panel, (32, 32, 32, 32)),
        "panel_light": (96, 96, panel_light, (30, 30, 30, 30)),
        "panel_header": (320, 80, ribbon, (60, 24, 60, 24)),
        "btn_green": (200, 88, B(green, False), (30, 30, 30, 30)),
        "btn_green_pressed": (200, 88, B(green, True), (30, 30, 30, 30)),
        "btn_blue": (200, 88, B(blue, False), (30, 30, 30, 30)),
        "btn_blue_pressed": (200, 88, B(blue, True), (30, 30, 30, 30)),
        "btn_red": (200, 88, B(red, False), (30, 30, 30, 30)),
        "btn_red_pressed": (200, 88, B(red, True), (30, 30, 30, 30)),
        "btn_yellow": (200, 88, B(yellow, False), (30, 30, 30, 30)),
        "btn_yellow_pressed": (200, 88, B(yellow, True), (30, 30, 30, 30)),
        "btn_gray": (200, 88, B(gray, False), (30, 30, 30, 30)),
        "btn_round_blue": (96, 96, lambda c, w, h: round_button(c, w, h, blue), None),
        "btn_close": (72, 72, lambda c, w, h: round_button(c, w, h, red, x_mark), None),
        "btn_pause": (80, 80, lambda c, w, h: round_button(c, w, h, blue, pause_bars), None),
        "btn_back_arrow": (80, 80, lambda c, w, h: round_button(c, w, h, blue, lambda cc, ww, hh: arrow(cc, ww, hh, True)), None),
        "arrow_left": (64, 64, lambda c, w, h: arrow(c, w, h, True), None),
        "arrow_right": (64, 64, lambda c, w, h: arrow(c, w, h, False), None),
        "tab_bg": (96, 120, lambda c, w, h: (flat(c, ST, lambda cc: rrect(cc, 0, 0, w, h, 0), H("#1B2436")),
                                             flat(c, ST, lambda cc: rrect(cc, 0, 0, w, 4, 0), H("#3A4A6A"))), (20, 20, 20, 20)),
        "tab_selected": (140, 140, lambda c, w, h: (cel(c, ST, lambda cc: rrect(cc, 3, 3, w - 6, h + 20, 24), H("#3F8FE8"), shadow=0.2),
                                                    soft_disc(c, w / 2, h * 0.45, w * 0.45, (1, 1, 1), 0.25)), (32, 20, 32, 32)),
        "toggle_on": (110, 56, lambda c, w, h: toggle(c, w, h, True), None),
        "toggle_off": (110, 56, lambda c, w, h: toggle(c, w, h, False), None),
        "checkbox_on": (56, 56, lambda c, w, h: checkbox(c, w, h, True), None),
        "checkbox_off": (56, 56, lambda c, w, h: checkbox(c, w, h, False), None),
        "slider_bg": (120, 28, lambda c, w, h: bar(c, w, h, None, True), (14, 14, 14, 14)),
        "slider_fill": (120, 28, lambda c, w, h: bar(c, w, h, H("#3F8FE8")), (14, 14, 14, 14)),
        "progress_bg": (120, 32, lambda c, w, h: bar(c, w, h, None, True), (16, 16, 16, 16)),
        "progress_fill_green": (120, 32, lambda c, w, h: bar(c, w, h, H("#4CBF4C")), (16, 16, 16, 16)),
        "progress_fill_gold": (120, 32, lambda c, w, h: bar(c, w, h, GOLD), (16, 16, 16, 16)),
        "hp_bar_bg": (64, 12, lambda c, w, h: bar(c, w, h, None, True), (6, 6, 6, 6)),
        "hp_bar_green": (64, 12, lambda c, w, h: bar(c, w, h, H("#5BD15B")), (6, 6, 6, 6)),
        "hp_bar_red": (64, 12, lambda c, w, h: bar(c, w, h, H("#E8503A")), (6, 6, 6, 6)),
        "red_dot": (28, 28, lambda c, w, h: cel(c, ST, lambda cc: circle(cc, w / 2, h / 2, w / 2 - 3), H("#E8302A"), line=2.5), None),
        "badge_new": (72, 36, lambda c, w, h: (cel(c, ST, lambda cc: rrect(cc, 2, 2, w - 4, h - 4, 14), H("#E8302A"), line=2.5),
                                               flat(c, ST, lambda cc: star(cc, w / 2, h / 2, h * 0.3, h * 0.13), (1, 1, 1))), None),
        "mask_white": (8, 8, lambda c, w, h: (c.set_source_rgb(1, 1, 1), c.paint()), None),
        "glow": (128, 128, lambda c, w, h: soft_disc(c, w / 2, h / 2, w / 2, (1, 1, 1), 1.0), None),
        "star_on": (64, 64, lambda c, w, h: icons.star_icon(c, w, h), None),
        "star_off": (64, 64, lambda c, w, h: icons.star_icon(c, w, h, H("#5A6478")), None),
        "lock": (56, 64, lock, None),
        "check": (56, 56, check, None),
        "frame_item": (120, 120, quality_frame(H("#8E96A3")), (28, 28, 28, 28)),
        "frame_gold": (120, 120, quality_frame(GOLD), (28, 28, 28, 28)),
        "ring_gold": (120, 120, ring_frame(GOLD), (20, 20, 20, 20)),
        "frame_purple": (120, 120, quality_frame(H("#A45AE0")), (28, 28, 28, 28)),
        "frame_blue": (120, 120, quality_frame(H("#3FA9E8")), (28, 28, 28, 28)),
        "frame_white": (120, 120, quality_frame(H("#E8E8EE")), (28, 28, 28, 28)),
        "finger": (96, 112, finger, None),
        "food_clock": (120, 120, icons.clock, None),
        "food_clock_hand": (16, 52, clock_hand, None),
        "coin_counter_bg": (200, 56, lambda c, w, h: (flat(c, ST, lambda cc: rrect(cc, 2, 2, w - 4, h - 4, h / 2 - 2), H("#0E1420"), alpha=0.7),
                                                      c.save(), rrect(c, 3, 3, w - 6, h - 6, h / 2 - 3), c.set_line_width(2.5),
                                                      c.set_source_rgba(1, 1, 1, 0.25), c.stroke(), c.restore()), (28, 28, 28, 28)),
        "speed_up": (80, 80, speed_up, None),
        "video": (80, 80, video, None),
        "ticket": (96, 64, icons.ticket, None),
        "page_dungeon": (96, 96, page_icon("dungeon"), None),
        "page_upgrade": (96, 96, page_icon("upgrade"), None),
        "page_battle": (96, 96, page_icon("battle"), None),
        "page_improve": (96, 96, page_icon("improve"), None),
        "page_shop": (96, 96, page_icon("shop"), None),
        "icon_coin": (72, 72, icons.coin, None),
        "icon_gem": (72, 72, icons.gem, None),
        "icon_blue_bottle": (72, 72, lambda c, w, h: icons.bottle(c, w, h, H("#2F7DE1")), None),
        "icon_red_bottle": (72, 72, lambda c, w, h: icons.bottle(c, w, h, H("#D8412F")), None),
        "icon_green_key": (72, 72, lambda c, w, h: icons.key(c, w, h, H("#4CBF4C")), None),
        "icon_red_key": (72, 72, lambda c, w, h: icons.key(c, w, h, H("#D8412F")), None),
        "icon_food": (72, 72, icons.drumstick, None),
        "icon_ticket": (72, 72, icons.ticket, None),
        "logo": (400, 260, logo, None),
    }
    for i in range(1, 9):
        out["skill_%d" % i] = (96, 96, icons.skill_badge(i), None)
    out.update(improve_art.sprites())
    return out


PIVOTS = {"food_clock_hand": (0.5, 0.1), "finger": (0.42, 0.95)}
