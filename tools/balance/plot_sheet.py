#!/usr/bin/env python3
"""Draws the balance sheet's picture: battle length and outcome of every level and strategy.

    python3 tools/balance/plot_sheet.py docs/balance.csv docs/balance.png
"""

import csv
import sys

import cairo

COLOURS = {"steady": (0.18, 0.55, 0.85), "best": (0.95, 0.6, 0.1), "idle": (0.55, 0.55, 0.6),
           "previous": (0.55, 0.3, 0.7)}
DUNGEONS = {"zombie rush": "ZR", "legends": "LG"}
STRATEGIES = ("idle", "steady", "best", "previous")
LEGEND = {"idle": "idle", "steady": "steady", "best": "best", "previous": "steady, age before's profile"}


def key_of(r):
    """Main-line levels sort by (timeline, age); the dungeons' first levels come after them."""
    t = r["timeline"]
    return (100 + list(DUNGEONS).index(t), 1) if t in DUNGEONS else (int(t), int(r["enemy_age"]))


def label_of(k):
    if k[0] >= 100:
        return "%s %d" % (list(DUNGEONS.values())[k[0] - 100], k[1])
    return "%d.%d" % k


def bars(rows):
    """(level key, strategy) -> (seconds, won); 'previous' is the steady replay of the age before's
    profile against this age."""
    out = {}
    for r in rows:
        k = key_of(r)
        out[(k, r["strategy"])] = (float(r["battle_s"]), r["result"] == "won")
        if r["strategy"] == "steady" and r.get("next_age_result"):
            out[((k[0], k[1] + 1), "previous")] = (float(r["next_age_s"]), r["next_age_result"] == "won")
    return out


def main(src, dst):
    with open(src, newline="", encoding="utf-8") as fh:
        rows = list(csv.DictReader(fh))
    levels = sorted({key_of(r) for r in rows})
    found = bars(rows)
    top = max([180.0] + [v[0] for v in found.values()])
    top = min(600.0, (int(top / 60) + 1) * 60)
    w, h = max(760, 90 + 34 * len(levels)), 420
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
    bar = slot / 5
    for i, level in enumerate(levels):
        x0 = left + i * slot + slot / 10
        for k, strategy in enumerate(STRATEGIES):
            if (level, strategy) not in found:
                continue
            s, won = found[(level, strategy)]
            x = x0 + k * bar
            rgb = COLOURS[strategy]
            c.rectangle(x + 0.5, y_of(s) + 0.5, bar - 1.5, y_of(0) - y_of(s) - 1)
            if won:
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
        c.save()
        c.move_to(x0, h - lower + 14)
        c.show_text(label_of(level))
        c.restore()
    c.set_font_size(14)
    c.move_to(left, 30)
    c.show_text("Battle length per level (main line timeline.age, then the dungeons' first levels); "
                "pale outlined bars were lost")
    c.set_font_size(11)
    x = left
    for strategy in STRATEGIES:
        c.set_source_rgb(*COLOURS[strategy])
        c.rectangle(x, h - 28, 14, 12)
        c.fill()
        c.set_source_rgb(0.2, 0.2, 0.2)
        c.move_to(x + 20, h - 18)
        c.show_text(LEGEND[strategy])
        x += 40 + c.text_extents(LEGEND[strategy]).x_advance
    c.move_to(x + 20, h - 18)
    c.show_text("green band: steady goal, 60-180 s")
    surface.write_to_png(dst)


if __name__ == "__main__":
    main(*sys.argv[1:3])
