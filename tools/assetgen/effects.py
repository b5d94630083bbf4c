"""Effect skeletons: the twelve hit effects (clip "hit"), the morale glow ("skill_02"), the shockwave
ring ("skill_04"), the meteor (clip "fall") and its burst ("hit"), the base break ("hit", shaking
debris and dust) and the corpse ("hit_die"). Each is a handful of drawn sprites animated by scale,
rotation, translation and colour."""
import math

from common import cel, circle, ellipse, flat, hexrgb, poly, shade, soft_disc, star, stroke, ground_shadow
from rig import WORLD, Rig, move, rot, scale

H = hexrgb


def fade(t0, t1, a0="ff", a1="00", rgb="ffffff"):
    return {"color": [{"time": round(t0, 4), "color": rgb + a0}, {"time": round(t1, 4), "color": rgb + a1}]}


def ring(col, r, w):
    def fn(ctx, side):
        stroke(ctx, lambda c: circle(c, 0, 0, r), col, w * 1.8, alpha=0.35)
        stroke(ctx, lambda c: circle(c, 0, 0, r), col, w)
        stroke(ctx, lambda c: circle(c, 0, 0, r), (1, 1, 1), w * 0.35, alpha=0.8)
    return fn


def glow(col, r, alpha=0.9):
    return lambda ctx, side: soft_disc(ctx, 0, 0, r, col, alpha)


def burst(col, r, n=8, inner=0.35):
    def fn(ctx, side):
        soft_disc(ctx, 0, 0, r * 1.1, col, 0.5)
        cel(ctx, WORLD, lambda c: star(c, 0, 0, r, r * inner, n, rot=0.3), col, shadow=0.2, line=WORLD.line * 0.8)
        flat(ctx, WORLD, lambda c: star(c, 0, 0, r * 0.55, r * inner * 0.5, n, rot=0.3), shade(col, 0.6))
    return fn


def spark(col, length):
    def fn(ctx, side):
        stroke(ctx, lambda c: (c.move_to(0, 0), c.line_to(length, 0)), col, length * 0.3, alpha=0.4)
        stroke(ctx, lambda c: (c.move_to(0, 0), c.line_to(length, 0)), shade(col, 0.6), length * 0.12)
    return fn


def puff(col, r):
    def fn(ctx, side):
        for dx, dy, k in ((0, 0, 1.0), (-0.6, -0.2, 0.7), (0.6, -0.15, 0.75), (0.1, 0.45, 0.6)):
            cel(ctx, WORLD, lambda c, dx=dx, dy=dy, k=k: circle(c, dx * r, dy * r, r * k), col, shadow=0.25, line=WORLD.line * 0.7)
    return fn


def simple_effect(name, layers, duration, clip="hit", loop=False, size=1.0):
    """layers: (slot, draw, keys) with keys a dict of bone timelines for that layer's bone, and
    optional slot timelines under "slot"; size scales the whole effect."""
    rig = Rig(name)
    rig.bone("fx", "root", 0, 0, 0, size, size)
    bones, slots = {}, {}
    for i, (slot, draw, keys) in enumerate(layers):
        bx, by = keys.pop("at", (0.0, 0.0))
        rig.bone(slot, "fx", bx, by, keys.pop("setup_rot", 0.0))
        rig.part(slot, slot, draw)
        st = keys.pop("slot", None)
        if st:
            slots[slot] = st
        if keys:
            bones[slot] = keys
    rig.clip(clip, duration, loop, bones, slots)
    rig.size = [0.8 * size, 0.8 * size]
    return rig


HIT_STYLES = {
    # name: (colour, kind)
    "hit_boom": (H("#FF9A2F"), "boom"),
    "hit_die": (H("#E8E4D8"), "die"),
    "hit_magic_1": (H("#B36BFF"), "magic"),
    "hit_magic_2": (H("#3FD6E8"), "magic"),
    "hit_magic_3": (H("#FF5AA0"), "magic"),
    "hit_magic_4": (H("#7CFF6B"), "magic"),
    "hit_rust_1": (H("#FFD35A"), "spark"),
    "hit_rust_2": (H("#C8A27A"), "dust"),
    "hit_wave_1": (H("#5AB8FF"), "wave"),
    "hit_wave_2": (H("#9AFFEA"), "wave"),
    "hit_wave_3": (H("#FFB347"), "wave"),
    "hit_wave_4": (H("#D68CFF"), "wave"),
}


def build_hit(name, res):
    col, kind = HIT_STYLES[name]
    D = 0.4
    if kind == "boom":
        layers = [("glow", glow(H("#FFE08A"), 0.55), {"scale": scale((0, 0.3, 0.3), (0.1, 1.2, 1.2), (D, 1.4, 1.4)), "slot": fade(0.1, D)}),
                  ("smoke", puff(H("#8A8480"), 0.16), {"scale": scale((0, 0.4, 0.4), (D, 1.5, 1.5)), "translate": move((0, 0, 0), (D, 0, 0.15)),
                                                      "slot": fade(0.15, D)}),
                  ("fire", burst(col, 0.3, 9), {"scale": scale((0, 0.2, 0.2), (0.08, 1.1, 1.1), (D, 0.6, 0.6)),
                                                "rotate": rot((0, 0), (D, 40)), "slot": fade(0.12, 0.32)})]
        D = 0.5
    elif kind == "die":
        layers = [("puff", puff(col, 0.14), {"scale": scale((0, 0.5, 0.5), (D, 1.4, 1.4)), "translate": move((0, 0, 0), (D, 0, 0.2)),
                                            "slot": fade(0.1, D)})]
    elif kind == "magic":
        layers = [("glow", glow(col, 0.4), {"scale": scale((0, 0.4, 0.4), (0.1, 1.1, 1.1), (D, 1.3, 1.3)), "slot": fade(0.1, D)}),
                  ("star", burst(col, 0.22, 5, 0.45), {"scale": scale((0, 0.3, 0.3), (0.1, 1.0, 1.0), (D, 0.7, 0.7)),
                                                      "rotate": rot((0, 0), (D, -90)), "slot": fade(0.15, D)}),
                  ("ring", ring(col, 0.2, 0.03), {"scale": scale((0, 0.3, 0.3), (D, 1.8, 1.8)), "slot": fade(0.05, D)})]
    elif kind == "spark":
        layers = [("flash", glow(H("#FFF4C0"), 0.3), {"scale": scale((0, 0.5, 0.5), (0.06, 1.2, 1.2), (0.25, 0.3, 0.3)),
                                                      "slot": fade(0.06, 0.25)})]
        for i in range(5):
            a = -60 + i * 30
            layers.append(("spark%d" % i, spark(col, 0.22), {"setup_rot": a, "scale": scale((0, 0.3, 1), (0.08, 1.2, 1), (D, 0.4, 1)),
                                                            "translate": move((0, 0, 0), (D, 0.12 * math.cos(math.radians(a)),
                                                                                        0.12 * math.sin(math.radians(a)))),
                                                            "slot": fade(0.1, D)}))
    elif kind == "dust":
        layers = [("dust", puff(col, 0.1), {"scale": scale((0, 0.4, 0.4), (D, 1.3, 1.0)), "slot": fade(0.1, D)}),
                  ("chips", burst(shade(col, -0.2), 0.15, 6, 0.3), {"scale": scale((0, 0.3, 0.3), (0.1, 1.0, 1.0), (D, 0.8, 0.8)),
                                                                   "slot": fade(0.15, D)})]
    else:  # wave
        layers = [("ring", ring(col, 0.22, 0.035), {"scale": scale((0, 0.3, 0.3), (D, 1.8, 1.8)), "slot": fade(0.1, D)}),
                  ("ring2", ring(shade(col, 0.4), 0.16, 0.025), {"scale": scale((0, 0.1, 0.1), (0.1, 0.3, 0.3), (D, 1.5, 1.5)),
                                                                "slot": fade(0.15, D)}),
                  ("glow", glow(col, 0.3, 0.7), {"scale": scale((0, 0.5, 0.5), (D, 1.2, 1.2)), "slot": fade(0.05, 0.3)})]
    rig = simple_effect(name, layers, D, size=1.5)
    rig.write(res, "UnitHit")
    return rig


def build_morale(res):
    gold = H("#FFC23A")
    D = 1.2
    layers = [("glow", glow(gold, 0.7, 0.6), {"at": (0, 0.5), "scale": scale((0, 0.5, 0.5), (0.3, 1.1, 1.3), (D, 1.2, 1.4)),
                                              "slot": fade(0.6, D)}),
              ("ring", ring(gold, 0.4, 0.04), {"at": (0, 0.05), "scale": scale((0, 0.3, 0.1), (0.4, 1.2, 0.35), (D, 1.5, 0.45)),
                                               "slot": fade(0.4, D)})]
    for i in range(4):
        x = -0.3 + i * 0.2
        layers.append(("arrow%d" % i, _arrow(gold), {"at": (x, 0.2 + 0.1 * (i % 2)),
                                                     "translate": move((0, 0, 0), (D, 0, 0.7 + 0.1 * i)),
                                                     "slot": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 0.2 + 0.1 * i, "color": "ffffffff"},
                                                                        {"time": D, "color": "ffffff00"}]}}))
    rig = simple_effect("skill_02", layers, D, clip="skill_02")
    rig.write(res, "Skill")
    return rig


def _arrow(col):
    def fn(ctx, side):
        cel(ctx, WORLD, lambda c: poly(c, [(-0.05, 0), (0.05, 0), (0.05, 0.08), (0.09, 0.08), (0, 0.17), (-0.09, 0.08), (-0.05, 0.08)]),
            col, shadow=0.25, line=WORLD.line * 0.7)
    return fn


def build_shockwave(res):
    col = H("#7FD8FF")
    D = 0.6
    layers = [("ring", ring(col, 0.35, 0.05), {"at": (0, 0.1), "scale": scale((0, 0.2, 0.08), (D, 2.4, 0.8)), "slot": fade(0.15, D)}),
              ("ring2", ring((1, 1, 1), 0.3, 0.03), {"at": (0, 0.1), "scale": scale((0, 0.1, 0.05), (0.1, 0.2, 0.08), (D, 2.0, 0.6)),
                                                     "slot": fade(0.2, D)}),
              ("flash", glow(col, 0.5, 0.8), {"at": (0, 0.4), "scale": scale((0, 0.3, 0.3), (0.1, 1.2, 1.2), (0.4, 1.5, 1.5)),
                                              "slot": fade(0.1, 0.4)})]
    rig = simple_effect("skill_04", layers, D, clip="skill_04")
    rig.write(res, "Skill")
    return rig


def rock(col, r):
    def fn(ctx, side):
        pts = [(math.cos(a) * r * k, math.sin(a) * r * k) for a, k in
               ((0.0, 1.0), (0.9, 0.85), (1.7, 1.05), (2.6, 0.9), (3.4, 1.0), (4.3, 0.85), (5.2, 1.05))]
        cel(ctx, WORLD, lambda c: poly(c, pts), col)
        for dx, dy in ((-0.3, 0.2), (0.25, -0.3)):
            flat(ctx, WORLD, lambda c, dx=dx, dy=dy: circle(c, dx * r, dy * r, r * 0.18), shade(col, -0.35))
    return fn


def build_meteor(res):
    fire = H("#FF7A2F")
    D = 0.4

    def trail(ctx, side):
        # The trail streams up and back from the rock (it falls down and forward).
        for i, (w, col, a) in enumerate(((0.34, fire, 0.45), (0.22, H("#FFC23A"), 0.7), (0.1, H("#FFF4C0"), 0.9))):
            ctx.save()
            ctx.move_to(-w / 2, 0)
            ctx.line_to(-0.08, 1.2 - i * 0.15)
            ctx.line_to(0.08, 1.2 - i * 0.15)
            ctx.line_to(w / 2, 0)
            ctx.close_path()
            ctx.set_source_rgba(col[0], col[1], col[2], a)
            ctx.fill()
            ctx.restore()

    layers = [("trail", trail, {"setup_rot": 25, "scale": scale((0, 1, 1), (D / 2, 1.1, 0.9), (D, 1, 1))}),
              ("glow", glow(fire, 0.4, 0.8), {"scale": scale((0, 1, 1), (D / 2, 1.15, 1.15), (D, 1, 1))}),
              ("rock", rock(H("#6B5446"), 0.2), {"rotate": rot((0, 0), (D, -90))})]
    rig = simple_effect("meteor", layers, D, clip="fall", loop=True)
    rig.write(res, "Effect")
    D = 0.6
    layers = [("glow", glow(H("#FFE08A"), 0.9), {"scale": scale((0, 0.3, 0.2), (0.1, 1.2, 0.8), (D, 1.5, 1.0)), "slot": fade(0.1, D)}),
              ("smoke", puff(H("#7A706A"), 0.25), {"at": (0, 0.15), "scale": scale((0, 0.4, 0.4), (D, 1.6, 1.4)),
                                                  "translate": move((0, 0, 0), (D, 0, 0.3)), "slot": fade(0.2, D)}),
              ("fire", burst(fire, 0.5, 10), {"at": (0, 0.1), "scale": scale((0, 0.2, 0.2), (0.08, 1.1, 0.9), (D, 0.6, 0.5)),
                                              "slot": fade(0.15, 0.45)})]
    for i in range(4):
        a = 40 + i * 33
        layers.append(("chip%d" % i, rock(H("#6B5446"), 0.06), {"translate": move((0, 0, 0), (D * 0.5, 0.5 * math.cos(math.radians(a)),
                                                                                           0.45 * math.sin(math.radians(a))),
                                                                                (D, 0.7 * math.cos(math.radians(a)), 0.0)),
                                                                "rotate": rot((0, 0), (D, 300)), "slot": fade(0.35, D)}))
    rig = simple_effect("meteor_boom", layers, D)
    rig.write(res, "Effect")


def build_base_break(res):
    D = 1.0
    wood, stone = H("#8A6238"), H("#9A948A")
    layers = [("dust", puff(H("#C8BCA8"), 0.35), {"at": (0, 0.3), "scale": scale((0, 0.3, 0.3), (0.3, 1.4, 1.2), (D, 1.9, 1.5)),
                                                 "translate": move((0, 0, 0), (D, 0, 0.3)), "slot": fade(0.4, D)}),
              ("flash", glow(H("#FFE08A"), 0.9, 0.8), {"at": (0, 0.8), "scale": scale((0, 0.3, 0.3), (0.1, 1.3, 1.3), (0.4, 1.6, 1.6)),
                                                      "slot": fade(0.1, 0.4)})]
    for i in range(7):
        a = 35 + i * 18
        col = stone if i % 2 else wood

        def block(ctx, side, col=col, i=i):
            w, h = 0.12 + 0.03 * (i % 3), 0.08 + 0.02 * (i % 2)
            cel(ctx, WORLD, lambda c: poly(c, [(-w, -h), (w, -h * 0.8), (w * 0.8, h), (-w * 0.9, h * 0.9)]), col)
        dx, dy = 1.0 * math.cos(math.radians(a)), 1.3 * math.sin(math.radians(a))
        layers.append(("debris%d" % i, block, {"at": (0, 0.8), "translate": move((0, 0, 0), (D * 0.4, dx * 0.7, dy), (D, dx, -0.8)),
                                                "rotate": rot((0, 0), (D, 240 * (1 if i % 2 else -1))), "slot": fade(0.7, D)}))
    rig = simple_effect("base_break", layers, D)
    rig.write(res, "Effect")


def build_corpse(res):
    """A small grave and a soul wisp rising from it: the fallen unit's marker on the lane."""
    D = 2.0
    stone = H("#B8B4AA")

    def grave(ctx, side):
        ground_shadow(ctx, 0, 0, 0.26, 0.05)
        flat(ctx, WORLD, lambda c: ellipse(c, 0, 0.02, 0.24, 0.05), H("#7A5A3A"), outline=True)
        cel(ctx, WORLD, lambda c: (c.move_to(-0.1, 0.02), c.line_to(-0.1, 0.22), c.arc(0, 0.22, 0.1, math.pi, 2 * math.pi),
                                   c.line_to(0.1, 0.02), c.close_path()), stone)
        stroke(ctx, lambda c: (c.move_to(0, 0.1), c.line_to(0, 0.25)), shade(stone, -0.4), 0.02)
        stroke(ctx, lambda c: (c.move_to(-0.05, 0.2), c.line_to(0.05, 0.2)), shade(stone, -0.4), 0.02)

    def soul(ctx, side):
        soft_disc(ctx, 0, 0, 0.14, (0.85, 0.95, 1.0), 0.7)
        cel(ctx, WORLD, lambda c: (c.move_to(0, 0.08), c.curve_to(0.1, 0.08, 0.08, -0.06, 0.02, -0.12),
                                   c.curve_to(-0.04, -0.06, -0.1, 0.06, 0, 0.08)), (0.92, 0.97, 1.0), shadow=0.15, line=WORLD.line * 0.6)
    layers = [("grave", grave, {"scale": scale((0, 0.2, 0.2), (0.15, 1.1, 1.1), (0.25, 1, 1), (D, 1, 1))}),
              ("soul", soul, {"at": (0, 0.3), "translate": move((0, 0, 0), (D, 0.05, 0.8)),
                              "slot": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 0.3, "color": "ffffffff"},
                                                 {"time": 1.2, "color": "ffffff00"}]}})]
    rig = simple_effect("corpse", layers, D, clip="hit_die", size=1.6)
    rig.write(res, "Effect")


def build_all(res):
    for n in HIT_STYLES:
        build_hit(n, res)
    build_morale(res)
    build_shockwave(res)
    build_meteor(res)
    build_base_break(res)
    build_corpse(res)
