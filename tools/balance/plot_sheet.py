#!/usr/bin/env python3
"""Draws the balance sheet's picture: battle length and outcome of every level and strategy.

    python3 tools/balance/plot_sheet.py docs/balance.csv docs/balance.png
"""

import csv
import sys

import cairo

COLOURS = {"steady": (0.18, 0.55, 0.85), "best": (0.95, 0.6, 0.1), "idle": (0.55, 0.55, 0.6)}


def main(src, dst):
    with open(src, newline="", encoding="utf-8") as fh:
        rows = list(csv.DictReader(fh))
    levels = sorted({(int(r["timeline"]), int(r["enemy_age"])) for r in rows})
    top = max([180.0] + [float(r["battle_s"]) for r in rows])
    top = min(600.0, (int(top / 60) + 1) * 60)
    w, h = max(640, 90 + 30 * len(levels)), 420
    left, right, upper, lower = 60, 20, 50, 70
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    c = cairo.Context(surface)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    plot_w, plot_h = w - left - right, h - upper - lower

    def y_of(s):
        return upper + plot_h * (1 - min(s, top) / top)

    # The goal band for steady play, 60 to 180 s.
    c.set_source_rgb(0.88, 0.96, 0.88)
    c.rectangle(left, y_of(180), plot_w, y_of(60) - y_of(180))
    c.fill()
    c.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(11)
    c.set_line_width(1)
    for s in range(0, int(top) + 1, 60):
        c.set_source_rgb(0.85, 0.85, 0.85)
        c.move_to(left, y_of(s))
        c.line_to(w - right, y_of(s))
        c.stroke()
        c.set_source_rgb(0.2, 0.2, 0.2)
        c.move_to(10, y_of(s) + 4)
        c.show_text("%d s" % s)
    slot = plot_w / max(1, len(levels))
    bar = slot / 4
    for i, (t, a) in enumerate(levels):
        x0 = left + i * slot + slot / 8
        for k, strategy in enumerate(("idle", "steady", "best")):
            r = next((r for r in rows if (int(r["timeline"]), int(r["enemy_age"]), r["strategy"]) ==
                      (t, a, strategy)), None)
            if not r:
                continue
            s = float(r["battle_s"])
            x = x0 + k * bar
            rgb = COLOURS[strategy]
            c.rectangle(x + 0.5, y_of(s) + 0.5, bar - 2, y_of(0) - y_of(s) - 1)
            if r["result"] == "won":
                c.set_source_rgb(*rgb)
                c.fill()
            else:
                # A lost battle is a pale bar with a dark outline.
                c.set_source_rgb(*[0.75 + 0.25 * v for v in rgb])
                c.fill_preserve()
                c.set_source_rgb(*[0.5 * v for v in rgb])
                c.set_line_width(1.5)
                c.stroke()
        c.set_source_rgb(0.2, 0.2, 0.2)
        c.move_to(x0, h - lower + 16)
        c.show_text("%d.%d" % (t, a))
    c.set_font_size(14)
    c.move_to(left, 30)
    c.show_text("Battle length per main-line level (timeline.age); pale outlined bars were lost")
    c.set_font_size(11)
    for k, strategy in enumerate(("idle", "steady", "best")):
        x = left + k * 110
        c.set_source_rgb(*COLOURS[strategy])
        c.rectangle(x, h - 28, 14, 12)
        c.fill()
        c.set_source_rgb(0.2, 0.2, 0.2)
        c.move_to(x + 20, h - 18)
        c.show_text(strategy)
    c.move_to(left + 340, h - 18)
    c.show_text("green band: steady goal, 60-180 s")
    surface.write_to_png(dst)


if __name__ == "__main__":
    main(*sys.argv[1:3])
