"""Shared drawing and output helpers of the art generator: colours, outlined and cel-shaded shapes
(pycairo), sprite atlases and files that are only rewritten when their bytes change."""
import colorsys
import io
import json
import math
import os
import zlib

import cairo

# ---------------------------------------------------------------- files

def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = "%s.%d.tmp" % (path, os.getpid())
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def write_json(path, obj):
    return write_if_changed(path, json.dumps(obj, indent=1, sort_keys=True))


def png_bytes(surface):
    buf = io.BytesIO()
    surface.write_to_png(buf)
    return buf.getvalue()


def write_png(path, surface):
    return write_if_changed(path, png_bytes(surface))

# ---------------------------------------------------------------- colours

def hexrgb(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, k):
    """k < 0 darkens toward a slightly saturated shadow, k > 0 lightens toward white."""
    if k < 0:
        h, l, s = colorsys.rgb_to_hls(*c)
        r, g, b = colorsys.hls_to_rgb(h, max(0.0, l * (1 + k)), min(1.0, s * (1 - 0.3 * k)))
        return (r, g, b)
    return mix(c, (1, 1, 1), k)


def outline_of(c):
    return shade(c, -0.62)


def name_hue(name):
    return (zlib.crc32(name.encode()) % 360) / 360.0


def hsl(h, s, l):
    return colorsys.hls_to_rgb(h % 1.0, l, s)


TEAM = {
    "blue": (hexrgb("#2F7DE1"), hexrgb("#1B4F99")),
    "red": (hexrgb("#D8412F"), hexrgb("#8E2419")),
}
GOLD = hexrgb("#F5C242")
GEM = hexrgb("#3FD6E8")

# ---------------------------------------------------------------- paths (y grows the way the context says)

def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, abs(w) / 2, abs(h) / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-6), max(ry, 1e-6))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def capsule(ctx, x0, y0, x1, y1, r0, r1=None):
    """A limb from (x0, y0) to (x1, y1), radius r0 at the start and r1 at the end."""
    r1 = r0 if r1 is None else r1
    a = math.atan2(y1 - y0, x1 - x0)
    ctx.new_sub_path()
    ctx.arc(x1, y1, r1, a - math.pi / 2, a + math.pi / 2)
    ctx.arc(x0, y0, r0, a + math.pi / 2, a + 1.5 * math.pi)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(ctx, pts)

# ---------------------------------------------------------------- styled fills

class Style:
    """Outline width and the light offset of the context's units (world or pixels); light_dy is the
    y offset toward the light (negative where y points down)."""

    def __init__(self, line, light_dx, light_dy):
        self.line, self.ldx, self.ldy = line, light_dx, light_dy


def cel(ctx, st, path, colour, outline=True, shadow=0.38, highlight=True, line=None, grad=True):
    """Fills the path with a two-tone cel shade (base toward the light, shadow on the far side), a
    thin highlight and a dark outline of the fill's own hue."""
    lw = st.line if line is None else line
    ctx.save()
    path(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.clip()
    if grad and y1 > y0:
        g = cairo.LinearGradient(x0, y0, x0, y1)
        top, bot = (shade(colour, 0.12), shade(colour, -0.06)) if st.ldy < 0 else (shade(colour, -0.06), shade(colour, 0.12))
        g.add_color_stop_rgb(0, *top)
        g.add_color_stop_rgb(1, *bot)
        ctx.set_source(g)
    else:
        ctx.set_source_rgb(*colour)
    ctx.paint()
    if shadow:
        # Shadow tone wherever the shape moved toward the light no longer covers it.
        k = 0.16 * max(x1 - x0, y1 - y0)
        ctx.push_group()
        ctx.set_source_rgb(*shade(colour, -shadow))
        ctx.paint()
        ctx.set_operator(cairo.OPERATOR_DEST_OUT)
        ctx.translate(st.ldx * k, st.ldy * k)
        path(ctx)
        ctx.set_source_rgb(0, 0, 0)
        ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.9)
    if highlight:
        # A thin rim of light just inside the lit edge: the shape's own outline moved away from the
        # light, kept only where it lies inside the shape.
        k = lw * 1.1
        ctx.save()
        ctx.translate(-st.ldx * k, -st.ldy * k)
        path(ctx)
        ctx.restore()
        ctx.set_line_width(lw * 0.6)
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.stroke()
    ctx.restore()
    if outline:
        ctx.save()
        path(ctx)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*outline_of(colour))
        ctx.stroke()
        ctx.restore()


def flat(ctx, st, path, colour, alpha=1.0, outline=False, line=None):
    ctx.save()
    path(ctx)
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    if outline:
        ctx.fill_preserve()
        ctx.set_line_width(st.line if line is None else line)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*outline_of(colour))
        ctx.stroke()
    else:
        ctx.fill()
    ctx.restore()


def stroke(ctx, path, colour, width, alpha=1.0, cap=cairo.LINE_CAP_ROUND):
    ctx.save()
    path(ctx)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.stroke()
    ctx.restore()


def soft_disc(ctx, cx, cy, r, colour, alpha=1.0, inner=0.0):
    g = cairo.RadialGradient(cx, cy, r * inner, cx, cy, r)
    g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], alpha)
    g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
    ctx.save()
    ctx.set_source(g)
    circle(ctx, cx, cy, r)
    ctx.fill()
    ctx.restore()


def ground_shadow(ctx, cx, cy, rx, ry, alpha=0.3):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0.2, 0, 0, 1)
    g.add_color_stop_rgba(0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(g)
    circle(ctx, 0, 0, 1)
    ctx.fill()
    ctx.restore()

# ---------------------------------------------------------------- pixel sprites and atlases

PIX = Style(3.0, -1.0, -1.0)   # pixel space, y down, light from the upper left


def sprite(w, h, draw, *args, pad=0):
    """An image of w x h pixels drawn by draw(ctx, w, h, *args) in pixel units (y down), inside a
    transparent margin of pad pixels. Drawing runs on a wider canvas and is then cut to the margin,
    so a drawing that leaves its box shows as pixels on the image's edge (the gallery check fails
    on those) instead of being clipped silently."""
    m = 16
    big = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w) + 2 * m, int(h) + 2 * m)
    ctx = cairo.Context(big)
    ctx.translate(m, m)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    draw(ctx, w, h, *args)
    big.flush()
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w) + 2 * pad, int(h) + 2 * pad)
    c = cairo.Context(surf)
    c.set_source_surface(big, pad - m, pad - m)
    c.paint()
    surf.flush()
    return surf


def pad_image(img, p):
    """The image inside a transparent margin of p pixels, so anti-aliased outlines never touch the
    sprite's frame."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, img.get_width() + 2 * p, img.get_height() + 2 * p)
    ctx = cairo.Context(out)
    ctx.set_source_surface(img, p, p)
    ctx.paint()
    out.flush()
    return out


def pack(images, max_width=2048, pad=2):
    """Shelf packing: images is a list of (name, surface); returns (atlas surface, {name: (x, y, w, h)})."""
    order = sorted(range(len(images)), key=lambda i: (-images[i][1].get_height(), images[i][0]))
    widest = max([im.get_width() for _, im in images] + [1]) + 2 * pad
    width = max(min(max_width, _round_up(int(math.sqrt(sum((im.get_width() + 2 * pad) * (im.get_height() + 2 * pad)
                                                          for _, im in images)) * 1.15), 4)), widest)
    x = y = shelf = 0
    place = {}
    for i in order:
        name, im = images[i]
        w, h = im.get_width() + 2 * pad, im.get_height() + 2 * pad
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        place[name] = (x + pad, y + pad, im.get_width(), im.get_height())
        x += w
        shelf = max(shelf, h)
    height = max(1, y + shelf)
    atlas = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(atlas)
    for name, im in images:
        px, py, _, _ = place[name]
        ctx.set_source_surface(im, px, py)
        ctx.paint()
    atlas.flush()
    return atlas, place


def _round_up(v, k):
    return (v + k - 1) // k * k


def write_atlas(dirpath, name, images, pivots=None, borders=None, page_of=None):
    """Writes <name>.png and <name>.spriteatlas (JSON {"texture", "sprites": {name: {"x", "y", "w",
    "h", "pivot": [px, py], "border": [left, bottom, right, top]?, "texture"?}}}) into dirpath.
    page_of(sprite name) names a page for sprites that are drawn together and seldom with the rest
    (a timeline's bases): each page is an image of its own, <name>_<page>.png, named by its frames'
    "texture", so a screen loads only the pages it draws. None keeps a sprite on <name>.png."""
    pages = {}
    for n, im in images:
        pages.setdefault(page_of(n) if page_of else None, []).append((n, im))
    pages.setdefault(None, [])
    frames = {}
    for page, members in sorted(pages.items(), key=lambda kv: (kv[0] is not None, kv[0] or "")):
        texture = name + ".png" if page is None else "%s_%s.png" % (name, page)
        atlas, place = pack(members)
        for n, (x, y, w, h) in place.items():
            f = {"x": x, "y": y, "w": w, "h": h, "pivot": list((pivots or {}).get(n, (0.5, 0.5)))}
            if borders and n in borders:
                f["border"] = list(borders[n])
            if page is not None:
                f["texture"] = texture
            frames[n] = f
        write_png(os.path.join(dirpath, texture), atlas)
    write_json(os.path.join(dirpath, name + ".spriteatlas"), {"texture": name + ".png", "sprites": frames})
    return frames
