"""Unit skeletons: every unit of the Unit table from a small description (timeline palette, age,
slot, weapon and body kind), on one of four rigs: humanoid (most units and the giants), beast (four
legs, optionally ridden), vehicle (hull, wheels or tracks, barrel) and flyer (body and wings).

Each unit faces right (+x, the player's walking direction); the enemy side mirrors it. Team colour
(player blue, enemy red) sits on a sash, a shield face, a plume or a pennant; those parts have a red
twin and the clip "enemy" (played on track 1) swaps them. Heights follow the table's ModelHeight,
which also places the health bar.
"""
import math
import os
import sys

from common import (TEAM, capsule, cel, circle, ellipse, flat, hexrgb, mix, poly, rrect, shade, star,
                    stroke, soft_disc, ground_shadow)
from rig import WORLD, Rig, add, fade_slots, move, rot, scale

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
import content_data  # noqa: E402  the units' weapons live with the tables they come from

H = hexrgb

# ---------------------------------------------------------------- palettes per timeline

PALETTES = {
    1: dict(skin=H("#E8B48A"), cloth=[H("#8B5A2B"), H("#A0703C"), H("#9C3B2E"), H("#6D6F78"), H("#3A5A8C"), H("#5F6B3A")],
            metal=[H("#8D8478"), H("#C08A3E"), H("#9AA1A8"), H("#B8C0C8"), H("#9AA1A8"), H("#5C6650")],
            accent=H("#D9A441"), wood=H("#7A4E2A")),
    2: dict(skin=H("#E9BC90"), cloth=[H("#F2EBDD"), H("#7A5A3A"), H("#B5523B"), H("#A8322A"), H("#E8E2D4"), H("#F5E6B8")],
            metal=[H("#C9903F"), H("#B07C3A"), H("#C9903F"), H("#D4A24C"), H("#E6E1D6"), H("#F0C75E")],
            accent=H("#2C7FB8"), wood=H("#8A6238")),
    3: dict(skin=H("#E2AE85"), cloth=[H("#4A4440"), H("#5B4636"), H("#6B4A2F"), H("#3F4A52"), H("#54483E"), H("#2F3E4F")],
            metal=[H("#B08D57"), H("#C49A52"), H("#D4A94F"), H("#B87333"), H("#C9A35A"), H("#D8B36A")],
            accent=H("#B87333"), wood=H("#6B4A2F")),
    4: dict(skin=H("#EDC39A"), cloth=[H("#6F8F5A"), H("#C77B2E"), H("#7A1F24"), H("#3E8E6E"), H("#5A1E22"), H("#E2B33C")],
            metal=[H("#8E8A7E"), H("#B3A36A"), H("#2E2E34"), H("#4FAE86"), H("#C9A23A"), H("#E8C34A")],
            accent=H("#E0B43C"), wood=H("#8A5A30")),
    5: dict(skin=H("#E8B890"), cloth=[H("#6A4C93"), H("#3F7F5F"), H("#4C7FB0"), H("#8E2F2F"), H("#2F8C8C"), H("#5B2D82")],
            metal=[H("#A9A9B8"), H("#D8D2C0"), H("#BFD8E8"), H("#C0504D"), H("#7FD1C8"), H("#E0C066")],
            accent=H("#F08A3C"), wood=H("#6D4C3A")),
    6: dict(skin=H("#E5B48E"), cloth=[H("#4F5A66"), H("#5E6A78"), H("#6B7785"), H("#DDE4EA"), H("#8A96A3"), H("#E9EEF2")],
            metal=[H("#9AA6B2"), H("#B4BEC8"), H("#C8D0D8"), H("#E4E9EE"), H("#D0D8E0"), H("#F2F5F7")],
            accent=H("#3FD6E8"), wood=H("#4A525C")),
    7: dict(skin=H("#E7B98F"), cloth=[H("#3A3F7A"), H("#4B2E6E"), H("#2E5E7A"), H("#E6E6F0"), H("#302A5A"), H("#F3E9C8")],
            metal=[H("#B8B8D8"), H("#8E7CC3"), H("#7FB8D8"), H("#E0E0F0"), H("#C8A8F0"), H("#F5D76E")],
            accent=H("#FF7AD9"), wood=H("#3A3A5A")),
    99: dict(skin=H("#8FB573"), cloth=[H("#6B5D4F"), H("#5A6B4F"), H("#4F4A5A")], metal=[H("#7A7A72")],
             accent=H("#9BCB4C"), wood=H("#5A4632")),
}

# Headgear and body per (timeline, age).
GEAR = {
    1: [("hair", "fur"), ("cap", "tunic"), ("crest", "mail"), ("helmet", "plate"), ("tricorne", "coat"), ("steel", "fatigues")],
    2: [("crest", "tunic"), ("horns", "fur"), ("helmet", "tunic"), ("crest", "plate"), ("helmet", "plate"), ("laurel", "robe")],
    3: [("flatcap", "coat"), ("tophat", "coat"), ("goggles", "coat"), ("steel", "plate"), ("helmet", "plate"), ("aviator", "coat")],
    4: [("straw", "tunic"), ("bald", "robe"), ("kabuto", "plate"), ("straw", "robe"), ("kabuto", "plate"), ("crown", "robe")],
    5: [("cap", "tunic"), ("helmet", "plate"), ("wizard", "robe"), ("horned", "plate"), ("wizard", "robe"), ("crown", "plate")],
    6: [("visor", "fatigues"), ("visor", "exosuit"), ("visor", "exosuit"), ("visor", "exosuit"), ("visor", "exosuit"), ("visor", "exosuit")],
    7: [("bubble", "exosuit"), ("visor", "exosuit"), ("bubble", "exosuit"), ("visor", "exosuit"), ("bubble", "exosuit"), ("crown", "exosuit")],
}

VEHICLES = ("Chariot", "Cannon", "Tank", "Catapult", "Mortar", "Howitzer", "Cart", "Rover", "Launcher", "Forge")
FLYERS = ("Drone", "Airship", "Harpy", "Phoenix", "Saucer", "Cruiser", "Griffin", "Pegasus", "Imp", "Kite", "Comet",
          "Nebula", "Thunder Dragon", "Celestial Dragon", "Fire Dragon", "Elder Dragon")
BEASTS = ("Mammoth", "Elephant", "Centaur", "Bear", "Fox", "Dragon Knight", "Hydra", "Ox")
GIANTS = ("Minotaur", "Cyclops", "Colossus", "Giant", "Titan", "Golem", "Treant", "Brute", "Mech", "Fortress",
          "Bloater")
RIDERS = ("Mammoth Rider", "Knight", "Dragon Knight", "Pegasus Lancer", "Comet Rider", "Kite Warrior")
SHIELDS = ("Hoplite", "Legionary", "Spartan", "Swordsman", "Templar", "Paladin", "Titan Guard", "Riot", "Shield Bot",
           "Squire", "Galaxy Guard", "Cosmic Warden", "Iron Marine", "Armored")
MAGES = ("Mage", "Witch", "Warlock", "Oracle", "Siren", "Caster", "Sorceress", "Archmage", "Druid", "Pulsar", "Nova")


# Zombie horde: shirt colour, head and how far forward each one lurches.
ZOMBIE_LOOK = {
    990101: ("#6B5D4F", "tuft", -12), 990102: ("#5A6B4F", "bald", -38), 990103: ("#3F6E9A", "cap", -24),
    990104: ("#7A3A2A", "bald", -8), 990105: ("#6A4C7A", "hood", -10), 990106: ("#C8B070", "bald", -4),
    990107: ("#8A2A4A", "long", -14), 990108: ("#6E737C", "helmet", -10), 990109: ("#4A3A2A", "tuft", -6),
}


LIGHTER_HEAD = {"helmet": "cap", "crest": "cap", "kabuto": "straw", "horned": "cap", "steel": "flatcap"}
LIGHTER_BODY = {"plate": "mail", "mail": "tunic"}


def has(name, words):
    return any(w in name for w in words)


def describe(row):
    """The look of one unit from its table row."""
    uid = int(row["Id"])
    name = row["Name"]
    if uid == 110002:
        t, a, k = 1, 1, 1
    elif uid >= 990000:
        t, a, k = 99, 1, int(row["Type"])
    else:
        t, a, k = uid // 10000, uid // 100 % 100, uid % 100
    weapon = "club"
    if uid >= 990000:
        weapon = content_data.ZOMBIES[uid - 990101][2]
    elif uid != 110002:
        weapon = content_data.UNITS[(t, a)][k - 1][2]
    d = dict(id=uid, name=name, t=t, a=a, k=k, weapon=weapon, ranged=row["IsBallistic"] == "1",
             height=float(row["ModelHeight"] or 1.0), pal=PALETTES[t])
    if uid == 110002:
        d["rig"] = "scarecrow"
    elif uid >= 990000:
        d["rig"] = "humanoid"
    elif has(name, FLYERS):
        d["rig"] = "flyer"
    elif has(name, VEHICLES) or name == "Black Hole Cannon":
        d["rig"] = "vehicle"
    elif has(name, BEASTS) or name == "Knight" or name == "Mammoth Rider":
        d["rig"] = "beast"
    else:
        d["rig"] = "humanoid"
    if uid < 990000 and uid != 110002:
        d["head"], d["body"] = GEAR[t][a - 1]
    else:
        d["head"], d["body"] = ("zombie", "rags")
    d["giant"] = has(name, GIANTS) or weapon == "heavy" and d["rig"] == "humanoid"
    d["mage"] = has(name, MAGES) or weapon == "magic"
    if uid < 990000 and uid != 110002 and k == 2:
        # Ranged units of an age dress lighter than its infantry, and casters wear robes and hats,
        # so the slots differ in silhouette as well as in weapon.
        if d["mage"] or weapon in ("ice", "lightning") and t == 5:
            d["head"], d["body"] = ("wizard" if d["head"] != "crown" else "crown"), "robe"
        else:
            d["head"] = LIGHTER_HEAD.get(d["head"], d["head"])
            d["body"] = LIGHTER_BODY.get(d["body"], d["body"])
    d["rider"] = has(name, RIDERS)
    d["shield"] = has(name, SHIELDS)
    d["cloth"] = d["pal"]["cloth"][(a - 1) % len(d["pal"]["cloth"])]
    if uid in ZOMBIE_LOOK:
        cloth, d["zhead"], d["lean"] = ZOMBIE_LOOK[uid]
        d["cloth"] = H(cloth)
        d["belly"] = uid == 990106
    d["metal"] = d["pal"]["metal"][(a - 1) % len(d["pal"]["metal"])]
    d["hue"] = (a * 0.13 + k * 0.31) % 1.0
    return d


def team(side):
    return TEAM[side]


# ---------------------------------------------------------------- weapon drawings (grip at 0, 0; along +y)

def weapon_length(kind, s):
    return {"club": 0.34, "spear": 0.75, "javelin": 0.6, "sword": 0.44, "blade": 0.5, "axe": 0.46, "gun": 0.5,
            "laser": 0.46, "staff": 0.62, "bow": 0.5, "crossbow": 0.34, "rock": 0.0, "sling": 0.3, "bomb": 0.0,
            "shuriken": 0.0, "fire": 0.55, "wave": 0.42, "lightning": 0.6, "ice": 0.6, "hammer": 0.36,
            "punch": 0.0, "claw": 0.0, "bite": 0.0, "heavy": 0.38, "poison": 0.0, "machine": 0.0, "cannon": 0.5}.get(kind, 0.3) * s


def draw_weapon(kind, s, d):
    pal = d["pal"]
    metal, wood = d["metal"], pal["wood"]
    glow = pal["accent"] if d["t"] in (5, 6, 7) else H("#FFD35A")

    def fn(ctx, side):
        st = WORLD
        L = weapon_length(kind, s)
        if kind in ("club", "heavy"):
            cel(ctx, st, lambda c: capsule(c, 0, -0.04 * s, 0, L, 0.028 * s, 0.06 * s), wood)
            if d["t"] >= 3 and kind == "club":
                cel(ctx, st, lambda c: rrect(c, -0.07 * s, L - 0.1 * s, 0.14 * s, 0.12 * s, 0.02 * s), metal)
        elif kind == "hammer":
            cel(ctx, st, lambda c: capsule(c, 0, -0.04 * s, 0, L, 0.022 * s), wood)
            cel(ctx, st, lambda c: rrect(c, -0.09 * s, L - 0.06 * s, 0.18 * s, 0.1 * s, 0.02 * s), metal)
        elif kind in ("spear", "javelin"):
            cel(ctx, st, lambda c: capsule(c, 0, -0.18 * s, 0, L - 0.08 * s, 0.018 * s), wood)
            cel(ctx, st, lambda c: poly(c, [(-0.045 * s, L - 0.1 * s), (0, L + 0.06 * s), (0.045 * s, L - 0.1 * s),
                                           (0, L - 0.14 * s)]), metal)
            if kind == "spear":
                flat(ctx, st, lambda c: poly(c, [(0, L - 0.16 * s), (-0.1 * s, L - 0.22 * s), (0, L - 0.28 * s)]),
                     team(side)[0], outline=True)
        elif kind in ("sword", "blade"):
            col = mix(metal, glow, 0.45) if kind == "blade" and d["t"] >= 5 else mix(metal, (1, 1, 1), 0.25)
            cel(ctx, st, lambda c: poly(c, [(-0.03 * s, 0.05 * s), (-0.03 * s, L - 0.06 * s), (0, L),
                                           (0.03 * s, L - 0.06 * s), (0.03 * s, 0.05 * s)]), col)
            cel(ctx, st, lambda c: rrect(c, -0.08 * s, 0.03 * s, 0.16 * s, 0.035 * s, 0.015 * s), pal["accent"])
            cel(ctx, st, lambda c: capsule(c, 0, -0.06 * s, 0, 0.03 * s, 0.02 * s), wood)
            if kind == "blade" and d["t"] >= 5:
                soft_disc(ctx, 0, L * 0.6, 0.16 * s, glow, 0.35)
        elif kind == "axe":
            cel(ctx, st, lambda c: capsule(c, 0, -0.06 * s, 0, L, 0.022 * s), wood)
            cel(ctx, st, lambda c: (c.move_to(0.0, L - 0.02 * s), c.curve_to(0.2 * s, L + 0.02 * s, 0.2 * s, L - 0.22 * s,
                                                                           0.0, L - 0.18 * s), c.close_path()), metal)
        elif kind in ("gun", "cannon"):
            body = mix(pal["wood"], metal, 0.3) if d["t"] in (1, 3) else metal
            cel(ctx, st, lambda c: rrect(c, -0.03 * s, 0.0, 0.06 * s, L, 0.02 * s), shade(metal, -0.25))
            cel(ctx, st, lambda c: poly(c, [(-0.04 * s, -0.04 * s), (0.05 * s, -0.12 * s), (0.06 * s, 0.18 * s),
                                           (-0.04 * s, 0.22 * s)]), body)
        elif kind in ("laser", "wave"):
            cel(ctx, st, lambda c: rrect(c, -0.05 * s, -0.06 * s, 0.1 * s, L, 0.04 * s), metal)
            cel(ctx, st, lambda c: rrect(c, -0.03 * s, L - 0.12 * s, 0.06 * s, 0.14 * s, 0.02 * s), shade(metal, -0.3))
            soft_disc(ctx, 0, L, 0.07 * s, glow, 0.9)
            flat(ctx, st, lambda c: rrect(c, -0.052 * s, 0.1 * s, 0.104 * s, 0.05 * s, 0.02 * s), glow)
        elif kind in ("staff", "fire", "lightning", "ice", "magic"):
            orb = {"fire": H("#FF7A2F"), "lightning": H("#FFE45C"), "ice": H("#9FE8FF")}.get(kind, glow)
            cel(ctx, st, lambda c: capsule(c, 0, -0.2 * s, 0, L, 0.022 * s), wood)
            soft_disc(ctx, 0, L + 0.05 * s, 0.14 * s, orb, 0.55)
            cel(ctx, st, lambda c: circle(c, 0, L + 0.05 * s, 0.055 * s), orb)
        elif kind == "bow":
            stroke(ctx, lambda c: (c.move_to(0.02 * s, -L / 2), c.line_to(0.02 * s, L / 2)), (0.95, 0.92, 0.85), 0.008 * s)
            ctx.save()
            ctx.new_path()
            ctx.move_to(0.02 * s, -L / 2)
            ctx.curve_to(-0.16 * s, -L / 4, -0.16 * s, L / 4, 0.02 * s, L / 2)
            stroke(ctx, lambda c: c.append_path(ctx.copy_path()), outline_dark(wood), 0.05 * s)
            stroke(ctx, lambda c: c.append_path(ctx.copy_path()), wood, 0.028 * s)
            ctx.restore()
        elif kind == "crossbow":
            cel(ctx, st, lambda c: rrect(c, -0.03 * s, -0.04 * s, 0.06 * s, L, 0.02 * s), wood)
            stroke(ctx, lambda c: (c.move_to(-0.15 * s, L - 0.12 * s), c.curve_to(-0.05 * s, L, 0.05 * s, L,
                                                                                0.15 * s, L - 0.12 * s)),
                   shade(metal, -0.4), 0.04 * s)
        elif kind == "sling":
            stroke(ctx, lambda c: (c.move_to(0, 0), c.line_to(0, L)), (0.6, 0.45, 0.3), 0.012 * s)
            cel(ctx, st, lambda c: circle(c, 0, L, 0.045 * s), H("#9A948A"))
        elif kind in ("rock", "bomb", "shuriken", "poison"):
            col = {"rock": H("#9A948A"), "bomb": H("#3A3A40"), "shuriken": H("#B0B4BC"), "poison": H("#7CC24A")}[kind]
            if kind == "shuriken":
                cel(ctx, st, lambda c: star(c, 0, 0.02 * s, 0.07 * s, 0.025 * s, 4), col)
            else:
                cel(ctx, st, lambda c: circle(c, 0, 0.03 * s, 0.065 * s), col)
                if kind == "bomb":
                    stroke(ctx, lambda c: (c.move_to(0.03 * s, 0.09 * s), c.line_to(0.06 * s, 0.13 * s)), H("#C9A36A"), 0.012 * s)
                    soft_disc(ctx, 0.06 * s, 0.14 * s, 0.04 * s, H("#FFD35A"), 0.9)
    return fn


def outline_dark(c):
    return shade(c, -0.62)


# ---------------------------------------------------------------- headgear

def draw_head(d, r, side):
    pal = d["pal"]
    skin = pal["skin"]
    kind = d["head"]
    metal, cloth = d["metal"], d["cloth"]
    tb, _ = team(side)

    def fn(ctx, _side):
        st = WORLD
        cy = r * 0.95
        cel(ctx, st, lambda c: ellipse(c, 0.01, cy, r * 0.98, r), skin)
        # Face toward +x: eye, brow, mouth.
        if kind in ("visor", "bubble") and d["t"] in (6, 7):
            cel(ctx, st, lambda c: rrect(c, -0.1 * r, cy - 0.05 * r, 1.12 * r, 0.42 * r, 0.18 * r), H("#1F2A36"), shadow=0)
            flat(ctx, st, lambda c: rrect(c, 0.25 * r, cy + 0.08 * r, 0.7 * r, 0.14 * r, 0.07 * r), pal["accent"])
        elif kind == "zombie":
            flat(ctx, st, lambda c: circle(c, 0.5 * r, cy + 0.12 * r, 0.18 * r), H("#F4F1C8"))
            flat(ctx, st, lambda c: circle(c, 0.56 * r, cy + 0.12 * r, 0.08 * r), H("#C0392B"))
            flat(ctx, st, lambda c: circle(c, 0.1 * r, cy + 0.5 * r, 0.12 * r), shade(skin, -0.2))
            zh = d.get("zhead", "tuft")
            if d["id"] == 990107:
                flat(ctx, st, lambda c: ellipse(c, 0.62 * r, cy - 0.42 * r, 0.22 * r, 0.3 * r), H("#3A1A1A"), outline=True, line=st.line * 0.6)
            else:
                stroke(ctx, lambda c: (c.move_to(0.35 * r, cy - 0.45 * r), c.line_to(0.85 * r, cy - 0.35 * r)), H("#3B2A22"), 0.06 * r)
            if d["id"] == 990105:
                flat(ctx, st, lambda c: ellipse(c, 0.8 * r, cy - 0.62 * r, 0.08 * r, 0.22 * r), H("#9BE04C"), outline=True, line=st.line * 0.5)
            hair = H("#3A3026")
            if zh == "tuft":
                for k in range(4):
                    stroke(ctx, lambda c, k=k: (c.move_to((-0.4 + 0.25 * k) * r, cy + 0.85 * r),
                                                c.line_to((-0.55 + 0.25 * k) * r, cy + 1.2 * r)), hair, 0.09 * r)
            elif zh == "cap":
                cel(ctx, st, lambda c: (c.arc(0.0, cy + 0.15 * r, r * 1.04, 0.05, math.pi), c.close_path()), H("#C0392B"))
                cel(ctx, st, lambda c: rrect(c, 0.3 * r, cy + 0.12 * r, 1.0 * r, 0.16 * r, 0.06 * r), H("#8E2419"))
            elif zh == "hood":
                cel(ctx, st, lambda c: (c.arc(0.0, cy, r * 1.15, 0.5, math.pi * 1.55), c.close_path()), d["cloth"])
            elif zh == "long":
                cel(ctx, st, lambda c: (c.move_to(0.5 * r, cy + 0.9 * r), c.curve_to(-0.6 * r, cy + 1.4 * r, -1.5 * r, cy + 0.2 * r,
                                                                                   -1.1 * r, cy - 1.6 * r),
                                        c.line_to(-0.6 * r, cy - 0.2 * r), c.curve_to(-0.4 * r, cy + 0.5 * r, 0.2 * r, cy + 0.8 * r, 0.5 * r, cy + 0.9 * r)),
                    H("#4A3A5A"))
            elif zh == "helmet":
                cel(ctx, st, lambda c: (c.arc(0.0, cy + 0.05 * r, r * 1.1, -0.05, math.pi + 0.15), c.close_path()), H("#8E939C"))
                flat(ctx, st, lambda c: circle(c, -0.3 * r, cy + 0.7 * r, 0.1 * r), H("#C8CCD2"))
        elif d.get("cyclops"):
            flat(ctx, st, lambda c: circle(c, 0.45 * r, cy + 0.15 * r, 0.3 * r), (1, 1, 1), outline=True, line=st.line * 0.6)
            flat(ctx, st, lambda c: circle(c, 0.55 * r, cy + 0.15 * r, 0.15 * r), H("#2A2320"))
            stroke(ctx, lambda c: (c.move_to(0.3 * r, cy - 0.45 * r), c.line_to(0.8 * r, cy - 0.4 * r)), shade(skin, -0.6), 0.06 * r)
        elif kind == "bull":
            fur = H("#6B4226")
            cel(ctx, st, lambda c: ellipse(c, 0.05 * r, cy + 0.05 * r, r * 1.05, r * 0.95), fur)
            cel(ctx, st, lambda c: ellipse(c, 0.75 * r, cy - 0.3 * r, r * 0.55, r * 0.42), H("#C89A7A"))
            flat(ctx, st, lambda c: circle(c, 0.95 * r, cy - 0.3 * r, r * 0.08), H("#3A2A22"))
            stroke(ctx, lambda c: c.arc(0.85 * r, cy - 0.6 * r, r * 0.2, 0.3, math.pi - 0.3), H("#F5C242"), 0.06 * r)
            flat(ctx, st, lambda c: circle(c, 0.45 * r, cy + 0.3 * r, 0.13 * r), H("#FFE45C"))
            flat(ctx, st, lambda c: circle(c, 0.5 * r, cy + 0.3 * r, 0.06 * r), H("#2A2320"))
            for sx in (-1, 1):
                cel(ctx, st, lambda c, sx=sx: (c.move_to(sx * 0.5 * r, cy + 0.7 * r),
                                              c.curve_to(sx * 1.4 * r, cy + 0.9 * r, sx * 1.5 * r, cy + 1.5 * r, sx * 1.1 * r, cy + 1.9 * r),
                                              c.curve_to(sx * 1.1 * r, cy + 1.4 * r, sx * 0.9 * r, cy + 1.1 * r, sx * 0.3 * r, cy + 0.95 * r),
                                              c.close_path()), H("#F1E6C8"))
        else:
            eye = 0.2 * r
            flat(ctx, st, lambda c: ellipse(c, 0.52 * r, cy + 0.12 * r, eye * 0.8, eye), (1, 1, 1))
            flat(ctx, st, lambda c: circle(c, 0.6 * r, cy + 0.1 * r, eye * 0.55), H("#2A2320"))
            stroke(ctx, lambda c: (c.move_to(0.32 * r, cy + 0.4 * r), c.line_to(0.8 * r, cy + 0.34 * r)),
                   shade(skin, -0.6), 0.06 * r)
            stroke(ctx, lambda c: (c.move_to(0.5 * r, cy - 0.42 * r), c.line_to(0.78 * r, cy - 0.36 * r)),
                   shade(skin, -0.55), 0.045 * r)
        # Headgear.
        if kind == "hair":
            cel(ctx, st, lambda c: (c.move_to(-r, cy), c.curve_to(-r, cy + 1.3 * r, r * 0.9, cy + 1.4 * r, r * 0.8, cy + 0.5 * r),
                                    c.line_to(0.2 * r, cy + 0.6 * r), c.line_to(-0.2 * r, cy + 0.3 * r), c.close_path()),
                H("#5A3A22"))
        elif kind == "cap":
            cel(ctx, st, lambda c: (c.arc(0.0, cy + 0.1 * r, r * 1.02, 0.05, math.pi - 0.05), c.close_path()), cloth)
        elif kind in ("helmet", "crest", "steel", "horned", "kabuto"):
            col = metal
            cel(ctx, st, lambda c: (c.arc(0.0, cy + 0.05 * r, r * 1.08, -0.05, math.pi + 0.15), c.close_path()), col)
            if kind == "kabuto":
                cel(ctx, st, lambda c: poly(c, [(-1.25 * r, cy), (1.25 * r, cy), (0.9 * r, cy + 0.25 * r), (-0.9 * r, cy + 0.25 * r)]),
                    shade(col, -0.2))
                cel(ctx, st, lambda c: poly(c, [(-0.1 * r, cy + r), (-0.5 * r, cy + 1.6 * r), (0.1 * r, cy + 1.1 * r),
                                               (0.5 * r, cy + 1.6 * r)]), pal["accent"])
            if kind == "crest":
                cel(ctx, st, lambda c: (c.move_to(-0.9 * r, cy + 0.9 * r), c.curve_to(-0.6 * r, cy + 1.9 * r, 0.6 * r, cy + 1.9 * r,
                                                                                    0.7 * r, cy + 1.0 * r), c.close_path()), tb)
            if kind == "horned":
                for sx in (-1, 1):
                    cel(ctx, st, lambda c, sx=sx: poly(c, [(sx * 0.7 * r, cy + 0.7 * r), (sx * 1.4 * r, cy + 1.5 * r),
                                                          (sx * 0.9 * r, cy + 0.5 * r)]), H("#F1E6C8"))
            if kind == "steel":
                cel(ctx, st, lambda c: rrect(c, -1.2 * r, cy - 0.02 * r, 2.4 * r, 0.14 * r, 0.06 * r), shade(col, -0.15))
        elif kind == "horns":
            cel(ctx, st, lambda c: (c.move_to(-0.9 * r, cy + 0.4 * r), c.curve_to(-0.6 * r, cy + 1.4 * r, 0.5 * r, cy + 1.4 * r,
                                                                                0.8 * r, cy + 0.5 * r), c.close_path()), H("#4A3222"))
            for sx in (-0.3, 0.4):
                cel(ctx, st, lambda c, sx=sx: poly(c, [(sx * r, cy + 0.9 * r), (sx * r - 0.3 * r, cy + 1.6 * r),
                                                      (sx * r + 0.25 * r, cy + 1.0 * r)]), H("#E8DCC0"))
        elif kind == "tricorne":
            cel(ctx, st, lambda c: poly(c, [(-1.3 * r, cy + 0.6 * r), (1.3 * r, cy + 0.6 * r), (0.6 * r, cy + 1.5 * r),
                                           (-0.6 * r, cy + 1.5 * r)]), H("#2A2A36"))
            stroke(ctx, lambda c: (c.move_to(-1.2 * r, cy + 0.62 * r), c.line_to(1.2 * r, cy + 0.62 * r)), pal["accent"], 0.08 * r)
        elif kind in ("flatcap", "aviator"):
            cel(ctx, st, lambda c: (c.arc(0.0, cy + 0.15 * r, r * 1.05, 0.0, math.pi), c.close_path()), cloth)
            cel(ctx, st, lambda c: rrect(c, 0.3 * r, cy + 0.1 * r, 1.0 * r, 0.16 * r, 0.06 * r), shade(cloth, -0.2))
        elif kind == "goggles":
            cel(ctx, st, lambda c: (c.arc(0.0, cy + 0.15 * r, r * 1.02, 0.0, math.pi), c.close_path()), H("#5B4636"))
            cel(ctx, st, lambda c: circle(c, 0.45 * r, cy + 0.75 * r, 0.28 * r), metal)
            flat(ctx, st, lambda c: circle(c, 0.45 * r, cy + 0.75 * r, 0.16 * r), H("#9FE0E8"))
        elif kind == "tophat":
            cel(ctx, st, lambda c: rrect(c, -1.2 * r, cy + 0.65 * r, 2.4 * r, 0.18 * r, 0.06 * r), H("#2A2626"))
            cel(ctx, st, lambda c: rrect(c, -0.75 * r, cy + 0.75 * r, 1.5 * r, 1.1 * r, 0.1 * r), H("#2A2626"))
            flat(ctx, st, lambda c: rrect(c, -0.75 * r, cy + 0.85 * r, 1.5 * r, 0.18 * r, 0.02 * r), metal)
        elif kind == "straw":
            cel(ctx, st, lambda c: poly(c, [(-1.6 * r, cy + 0.5 * r), (0, cy + 1.5 * r), (1.6 * r, cy + 0.5 * r)]), H("#D8B36A"))
        elif kind == "laurel":
            for i in range(5):
                a = math.pi * (0.15 + 0.7 * i / 4)
                cel(ctx, st, lambda c, a=a: ellipse(c, math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95, 0.2 * r, 0.12 * r),
                    H("#E8C24A"), shadow=0)
        elif kind == "wizard":
            col = d["cloth"]
            cel(ctx, st, lambda c: (c.move_to(-1.3 * r, cy + 0.55 * r), c.line_to(1.3 * r, cy + 0.55 * r),
                                    c.curve_to(0.6 * r, cy + 0.9 * r, 0.2 * r, cy + 2.0 * r, -0.6 * r, cy + 2.4 * r),
                                    c.curve_to(-0.4 * r, cy + 1.6 * r, -0.6 * r, cy + 0.9 * r, -1.3 * r, cy + 0.55 * r)), col)
            flat(ctx, st, lambda c: star(c, 0.0, cy + 1.1 * r, 0.22 * r, 0.09 * r), pal["accent"])
        elif kind == "crown":
            cel(ctx, st, lambda c: poly(c, [(-0.8 * r, cy + 0.7 * r), (-0.8 * r, cy + 1.35 * r), (-0.4 * r, cy + 1.0 * r),
                                           (0, cy + 1.45 * r), (0.4 * r, cy + 1.0 * r), (0.8 * r, cy + 1.35 * r),
                                           (0.8 * r, cy + 0.7 * r)]), H("#F5C242"))
        elif kind in ("visor", "bubble"):
            cel(ctx, st, lambda c: (c.arc(0.0, cy + 0.05 * r, r * 1.12, -0.2, math.pi + 0.2), c.close_path()), metal)
            cel(ctx, st, lambda c: rrect(c, 0.05 * r, cy - 0.05 * r, 1.1 * r, 0.45 * r, 0.2 * r), H("#1F2A36"), shadow=0)
            flat(ctx, st, lambda c: rrect(c, 0.25 * r, cy + 0.12 * r, 0.8 * r, 0.14 * r, 0.07 * r), pal["accent"])
            flat(ctx, st, lambda c: rrect(c, -0.9 * r, cy + 0.5 * r, 0.5 * r, 0.2 * r, 0.08 * r), tb, outline=True)
            if kind == "bubble":
                ctx.save()
                circle(ctx, 0.05 * r, cy + 0.1 * r, r * 1.45)
                ctx.set_source_rgba(0.75, 0.9, 1.0, 0.22)
                ctx.fill_preserve()
                ctx.set_line_width(WORLD.line * 0.8)
                ctx.set_source_rgba(0.85, 0.95, 1.0, 0.8)
                ctx.stroke()
                ctx.restore()
        elif kind == "bald":
            flat(ctx, st, lambda c: circle(c, -0.2 * r, cy + 0.45 * r, 0.18 * r), (1, 1, 1), alpha=0.35)
    return fn


# ---------------------------------------------------------------- humanoid

def build_humanoid(d):
    H0 = d["height"]
    name = d["name"]
    giant = d["giant"]
    zombie = d["t"] == 99
    b = 1.45 if giant else 1.0                      # bulk of limbs and torso
    if zombie and d["id"] in (990106,):
        b = 1.8
    s = H0
    rig = Rig(d["spine"])
    pal = d["pal"]
    skin = pal["skin"]
    cloth = d["cloth"]
    metal = d["metal"]
    if "Golem" in name:
        skin = H("#9A948A") if "Stone" in name else H("#4FAE86")
        cloth = shade(skin, -0.15)
    elif "Treant" in name:
        skin, cloth = H("#7A5A3A"), H("#5E8C3A")
    elif "Mech" in name or "Fortress" in name or "Titan" in name and d["t"] == 6 or "Bot" in name or "Android" in name:
        skin, cloth = metal, shade(metal, -0.2)
    elif "Minotaur" in name or "Satyr" in name:
        skin = H("#9A6A44")
    elif "Cyclops" in name or "Colossus" in name or "Titan Guard" in name:
        skin = H("#D9A679") if "Cyclops" in name else H("#E6E1D6")
    elif "Imp" in name:
        skin = H("#E2573A")
    d["cyclops"] = "Cyclops" in name
    if "Minotaur" in name:
        d = dict(d, head="bull")
    crouch = 0.0
    if d["id"] == 990102:
        crouch = 0.42
    hip_y = 0.38 * s * (1 - crouch)
    thigh, shin = 0.18 * s * (1 - crouch), 0.17 * s * (1 - crouch)
    torso_len = 0.27 * s * (1.05 if giant else 1.0)
    head_r = 0.165 * s * (0.75 if giant else 1.0)
    arm_u, arm_l = 0.16 * s * (1.15 if giant else 1), 0.15 * s * (1.15 if giant else 1)
    lw, aw = 0.062 * s * b, 0.05 * s * b
    tw = 0.15 * s * b

    rig.bone("hip", "root", 0, hip_y)
    d["hip_y"] = hip_y
    lean = d.get("lean", -12) if zombie else (-4 if giant else 0)
    rig.bone("torso", "hip", 0, 0.0, lean)
    rig.bone("head", "torso", 0.02 * s, torso_len, -lean * 0.5)
    rig.bone("upper_b", "torso", -0.02 * s, torso_len * 0.86, 10)
    rig.bone("fore_b", "upper_b", 0, -arm_u, 25)
    rig.bone("thigh_b", "hip", -0.03 * s * b, 0, 0)
    rig.bone("shin_b", "thigh_b", 0, -thigh, 0)
    rig.bone("thigh_f", "hip", 0.03 * s * b, 0, 0)
    rig.bone("shin_f", "thigh_f", 0, -thigh, 0)

    weapon = d["weapon"]
    wkind = {"magic": "staff", "claw": "punch", "bite": "punch", "heavy": "club" if giant else "club",
             "machine": "punch", "punch": "punch", "poison": "poison", "wave": "wave", "fire": "fire",
             "lightning": "lightning", "ice": "ice"}.get(weapon, weapon)
    if d["mage"] and wkind not in ("lightning", "ice", "fire"):
        wkind = "staff"
    if "Golem" in name or "Brute" in name or "Brawler" in name or "Cyborg" in name or zombie and weapon != "club":
        wkind = "punch" if weapon != "poison" else "poison"
    if "Fire Lancer" in name:
        wkind = "spear"
    if "Riveter" in name or "Stoker" in name:
        wkind = "hammer"
    if weapon == "gun" and d["t"] >= 6:
        wkind = "laser"
    if weapon == "cannon" and not giant:
        wkind = "gun"
    if weapon == "cannon" and giant:
        wkind = "cannon"
    ranged = d["ranged"]
    aim = ranged and wkind in ("gun", "laser", "wave", "crossbow", "cannon", "fire", "lightning", "ice", "staff")
    throw = ranged and wkind in ("rock", "bomb", "shuriken", "poison", "sling", "javelin")
    d["throw"] = throw
    if throw:
        # Held up at the shoulder, ready to throw.
        upper_f_rot, fore_f_rot = 45, 95
        weapon_world = -60 if wkind == "javelin" else 0
    elif aim:
        upper_f_rot, fore_f_rot = 75, 15
        weapon_world = -90 if wkind not in ("staff", "fire", "lightning", "ice") else -35
    elif wkind == "bow":
        upper_f_rot, fore_f_rot = 80, 10
        weapon_world = 0
    elif wkind in ("spear", "javelin"):
        upper_f_rot, fore_f_rot = 35, 40
        weapon_world = -80
    elif wkind in ("punch", "poison", "rock", "bomb", "shuriken"):
        upper_f_rot, fore_f_rot = 30, 70
        weapon_world = 0
    else:
        upper_f_rot, fore_f_rot = 25, 45
        weapon_world = -25
    if zombie and wkind == "punch":
        upper_f_rot, fore_f_rot = 80, 5
    rig.bone("upper_f", "torso", 0.03 * s, torso_len * 0.86, upper_f_rot)
    rig.bone("fore_f", "upper_f", 0, -arm_u, fore_f_rot)
    rig.bone("hand_f", "fore_f", 0, -arm_l, 0)
    wrot = weapon_world - (lean + upper_f_rot + fore_f_rot)
    rig.bone("weapon", "hand_f", 0, 0, wrot)
    rig.bone("hand_b", "fore_b", 0, -arm_l, 0)
    wl = weapon_length(wkind, s)
    rig.bone("muzzle", "weapon", 0, wl + 0.02 * s if wl > 0 else 0.04 * s)
    rig.bone("hit_top", "torso", 0, torso_len * 0.6)
    rig.bone("hit_bottom", "root", 0, 0.12 * s)

    limb_col = cloth if d["body"] in ("coat", "fatigues", "exosuit", "robe", "plate", "mail") else skin
    leg_col = shade(cloth, -0.25) if d["body"] != "fur" else skin
    boot = shade(cloth, -0.45) if d["body"] not in ("fur", "rags") else shade(skin, -0.1)
    if d["body"] == "plate":
        leg_col = metal
    if d["body"] == "exosuit":
        leg_col = limb_col = mix(metal, cloth, 0.4)
    sleeve = limb_col

    def limb(length, r0, r1, col, end=None, endcol=None):
        def fn(ctx, side):
            cel(ctx, WORLD, lambda c: capsule(c, 0, 0, 0, -length, r0, r1), col)
            if end == "boot":
                cel(ctx, WORLD, lambda c: rrect(c, -r1 * 1.1, -length - r1 * 1.2, r1 * 3.3, r1 * 1.9, r1 * 0.8), endcol)
            elif end == "hand":
                cel(ctx, WORLD, lambda c: circle(c, 0, -length, r1 * 1.15), endcol)
        return fn

    def torso(ctx, side):
        tb, tsh = team(side)
        top_w, bot_w = tw * 1.05, tw * 0.9
        body_col = {"fur": H("#8B5A2B"), "rags": cloth, "plate": metal, "mail": mix(metal, cloth, 0.3)}.get(d["body"], cloth)
        path = lambda c: (c.move_to(-bot_w, -0.04 * s), c.line_to(bot_w, -0.04 * s),
                          c.curve_to(top_w * 1.2, torso_len * 0.4, top_w * 1.1, torso_len * 0.9, top_w * 0.7, torso_len * 1.02),
                          c.line_to(-top_w * 0.7, torso_len * 1.02),
                          c.curve_to(-top_w * 1.1, torso_len * 0.9, -top_w * 1.2, torso_len * 0.4, -bot_w, -0.04 * s))
        if d["body"] == "robe":
            path = lambda c: (c.move_to(-bot_w * 1.5, -0.2 * s), c.line_to(bot_w * 1.5, -0.2 * s),
                              c.curve_to(top_w, torso_len * 0.4, top_w * 1.1, torso_len * 0.9, top_w * 0.7, torso_len * 1.02),
                              c.line_to(-top_w * 0.7, torso_len * 1.02),
                              c.curve_to(-top_w * 1.1, torso_len * 0.9, -top_w, torso_len * 0.4, -bot_w * 1.5, -0.2 * s))
        if d["body"] == "coat":
            path2 = lambda c: poly(c, [(-bot_w * 1.2, -0.16 * s), (bot_w * 1.2, -0.16 * s), (bot_w, 0.05 * s), (-bot_w, 0.05 * s)])
            cel(ctx, WORLD, path2, shade(body_col, -0.1))
        cel(ctx, WORLD, path, body_col)
        if d.get("belly"):
            cel(ctx, WORLD, lambda c: ellipse(c, tw * 0.35, torso_len * 0.38, tw * 1.25, torso_len * 0.55), shade(skin, 0.05))
            flat(ctx, WORLD, lambda c: circle(c, tw * 0.9, torso_len * 0.3, tw * 0.08), shade(skin, -0.35))
        if d["body"] == "mail":
            for yy in range(3):
                stroke(ctx, lambda c, yy=yy: (c.move_to(-bot_w * 0.9, torso_len * (0.25 + 0.2 * yy)),
                                              c.line_to(bot_w * 0.9, torso_len * (0.25 + 0.2 * yy))), shade(body_col, -0.3), 0.008 * s)
        if d["body"] == "fur":
            for i in range(4):
                x0 = -bot_w + i * bot_w * 0.5
                flat(ctx, WORLD, lambda c, x0=x0: poly(c, [(x0, -0.03 * s), (x0 + bot_w * 0.25, -0.09 * s), (x0 + bot_w * 0.5, -0.03 * s)]),
                     H("#8B5A2B"))
        if d["body"] == "exosuit":
            flat(ctx, WORLD, lambda c: rrect(c, -tw * 0.3, torso_len * 0.55, tw * 0.6, torso_len * 0.18, 0.02 * s), pal["accent"])
        # Team sash across the chest.
        sash = lambda c: poly(c, [(-top_w * 1.1, torso_len * 0.8), (-top_w * 0.3, torso_len * 1.05),
                                  (bot_w * 1.1, torso_len * 0.32), (bot_w * 1.1, -torso_len * 0.02)])
        ctx.save()
        path(ctx)
        ctx.clip()
        cel(ctx, WORLD, sash, tb, shadow=0.3, line=WORLD.line * 0.7)
        ctx.restore()
        # Belt.
        cel(ctx, WORLD, lambda c: rrect(c, -bot_w * 1.02, -0.02 * s, bot_w * 2.04, 0.05 * s, 0.015 * s), shade(cloth, -0.5),
            shadow=0, line=WORLD.line * 0.7)
        flat(ctx, WORLD, lambda c: rrect(c, -0.02 * s, -0.015 * s, 0.04 * s, 0.04 * s, 0.008 * s), pal["accent"])

    def shield(ctx, side):
        tb, tsh = team(side)
        r = 0.16 * s * (1.2 if giant else 1.0)
        if d["t"] in (2,) or "Hoplite" in name:
            cel(ctx, WORLD, lambda c: circle(c, 0.04 * s, 0, r), metal)
            cel(ctx, WORLD, lambda c: circle(c, 0.04 * s, 0, r * 0.75), tb)
            flat(ctx, WORLD, lambda c: star(c, 0.04 * s, 0, r * 0.35, r * 0.15), H("#F5E6B8"))
        elif d["t"] >= 6 or "Riot" in name:
            cel(ctx, WORLD, lambda c: rrect(c, -0.02 * s, -r * 1.4, r * 1.1, r * 2.6, r * 0.3), mix(metal, tb, 0.25))
            flat(ctx, WORLD, lambda c: rrect(c, 0.05 * s, -r * 1.1, r * 0.6, r * 0.35, r * 0.1), tb, outline=True)
        else:
            p = lambda c: (c.move_to(-0.06 * s, r * 1.1), c.line_to(0.18 * s, r * 1.1), c.line_to(0.18 * s, -r * 0.2),
                           c.curve_to(0.18 * s, -r * 0.9, 0.06 * s, -r * 1.3, 0.06 * s, -r * 1.4),
                           c.curve_to(0.06 * s, -r * 1.3, -0.06 * s, -r * 0.9, -0.06 * s, -r * 0.2), c.close_path())
            cel(ctx, WORLD, p, tb)
            stroke(ctx, lambda c: (c.move_to(0.06 * s, r * 0.95), c.line_to(0.06 * s, -r * 1.2)), d["pal"]["accent"], 0.025 * s)
            stroke(ctx, lambda c: (c.move_to(-0.04 * s, r * 0.4), c.line_to(0.16 * s, r * 0.4)), d["pal"]["accent"], 0.025 * s)

    def shadow_part(ctx, side):
        ground_shadow(ctx, 0, 0, 0.3 * s * b, 0.06 * s)

    rig.part("shadow", "root", shadow_part)
    rig.part("upper_b", "upper_b", limb(arm_u, aw, aw * 0.9, shade(sleeve, -0.2)))
    rig.part("fore_b", "fore_b", limb(arm_l, aw * 0.9, aw * 0.8, shade(sleeve if d["body"] in ("exosuit", "plate") else skin, -0.2),
                                      "hand", shade(skin, -0.2)))
    rig.part("thigh_b", "thigh_b", limb(thigh, lw, lw * 0.9, shade(leg_col, -0.2)))
    rig.part("shin_b", "shin_b", limb(shin, lw * 0.9, lw * 0.8, shade(leg_col, -0.2), "boot", shade(boot, -0.2)))
    rig.part("torso", "torso", torso, team=True)
    rig.part("thigh_f", "thigh_f", limb(thigh, lw, lw * 0.9, leg_col))
    rig.part("shin_f", "shin_f", limb(shin, lw * 0.9, lw * 0.8, leg_col, "boot", boot))
    d2 = dict(d)
    d2["pal"] = dict(pal, skin=skin)
    rig.part("head", "head", _team_head(d2, head_r), team=d["head"] in ("crest", "visor", "bubble"))
    if d["shield"]:
        rig.part("shield", "hand_b", shield, team=True)
    if wkind not in ("punch",):
        rig.part("weapon", "weapon", draw_weapon(wkind, s * (1.35 if giant else 1.0), d))
    rig.part("upper_f", "upper_f", limb(arm_u, aw, aw * 0.9, sleeve))
    rig.part("fore_f", "fore_f", limb(arm_l, aw * 0.9, aw * 0.8, sleeve if d["body"] in ("exosuit", "plate") else skin,
                                      "hand", skin if not (zombie or "Golem" in name) else shade(skin, 0.05)))
    rig.point("bullet_pos", "muzzle")
    rig.point("be_hit_point", "hit_top")
    rig.point("be_hit_point_bottom", "hit_bottom")
    rig.size = [0.6 * s * b, s]
    humanoid_clips(rig, d, wkind, aim, s)
    return rig


def _team_head(d, r):
    def fn(ctx, side):
        draw_head(d, r, side)(ctx, side)
    return fn


def cycle_times(d):
    dur = 0.8
    try:
        dur = float(d.get("atk_duration", 0.8))
    except ValueError:
        pass
    dur = max(0.4, min(dur, 2.0))
    return round(dur * 0.3, 3), round(dur * 0.35, 3), round(dur * 0.35, 3)


def humanoid_clips(rig, d, wkind, aim, s):
    zombie = d["t"] == 99
    T = 0.7 if d["giant"] else 0.6
    if zombie:
        T = 0.8
    if d["id"] == 990103:
        T = 0.45
    q = T / 4
    sw = 25 if not d["giant"] else 18
    bones = {}
    add(bones, "thigh_f", "rotate", rot((0, sw), (2 * q, -sw), (4 * q, sw)))
    add(bones, "thigh_b", "rotate", rot((0, -sw), (2 * q, sw), (4 * q, -sw)))
    add(bones, "shin_f", "rotate", rot((0, 0), (q, 0), (2 * q, 30), (3 * q, 10), (4 * q, 0)))
    add(bones, "shin_b", "rotate", rot((0, 30), (q, 10), (2 * q, 0), (3 * q, 0), (4 * q, 30)))
    add(bones, "hip", "translate", move((0, 0, 0), (q, 0, 0.025 * s), (2 * q, 0, 0), (3 * q, 0, 0.025 * s), (4 * q, 0, 0)))
    add(bones, "upper_b", "rotate", rot((0, 20), (2 * q, -20), (4 * q, 20)))
    if not aim and wkind != "bow":
        add(bones, "upper_f", "rotate", rot((0, -12), (2 * q, 12), (4 * q, -12)))
    add(bones, "torso", "rotate", rot((0, 0), (q, -2), (2 * q, 0), (3 * q, -2), (4 * q, 0)))
    add(bones, "head", "rotate", rot((0, 0), (q, 2), (2 * q, 0), (3 * q, 2), (4 * q, 0)))
    rig.clip("move", T, True, bones)

    ta, tk, tr = cycle_times(d)
    if aim:
        # Raise, steady, fire with a small recoil.
        rig.clip("anticipation", ta, False, {"upper_f": {"rotate": rot((0, 0), (ta, 8))},
                                              "torso": {"rotate": rot((0, 0), (ta, 3))}})
        hit = min(0.08, tk * 0.3)
        rig.clip("atk", tk, False, {"upper_f": {"rotate": rot((0, 8), (hit, 8), (hit + 0.06, 22), (tk, 8))},
                                     "weapon": {"translate": move((0, 0, 0), (hit, 0, 0), (hit + 0.05, 0, -0.05 * s), (tk, 0, 0))},
                                     "torso": {"rotate": rot((0, 3), (hit + 0.05, 7), (tk, 3))}},
                 events=[{"name": "atk", "time": round(hit, 4)}])
        rig.clip("recovery", tr, False, {"upper_f": {"rotate": rot((0, 8), (tr, 0))}, "torso": {"rotate": rot((0, 3), (tr, 0))}})
    elif wkind == "bow":
        rig.clip("anticipation", ta, False, {"upper_b": {"rotate": rot((0, 0), (ta, 70))}, "fore_b": {"rotate": rot((0, 0), (ta, 50))}})
        hit = min(0.06, tk * 0.3)
        rig.clip("atk", tk, False, {"upper_b": {"rotate": rot((0, 70), (hit, 70), (hit + 0.04, 40), (tk, 40))},
                                     "fore_b": {"rotate": rot((0, 50), (hit, 50), (hit + 0.04, 10), (tk, 10))}},
                 events=[{"name": "atk", "time": round(hit, 4)}])
        rig.clip("recovery", tr, False, {"upper_b": {"rotate": rot((0, 40), (tr, 0))}, "fore_b": {"rotate": rot((0, 10), (tr, 0))}})
    elif d.get("throw"):
        # Overhand throw from the shoulder: wind back, whip forward, release at the top of the swing.
        rig.clip("anticipation", ta, False, {"upper_f": {"rotate": rot((0, 0), (ta, 70))},
                                              "fore_f": {"rotate": rot((0, 0), (ta, 10))},
                                              "torso": {"rotate": rot((0, 0), (ta, 10))}})
        hit = tk * 0.35
        rig.clip("atk", tk, False, {"upper_f": {"rotate": rot((0, 70), (hit, -10), (tk, -25))},
                                     "fore_f": {"rotate": rot((0, 10), (hit, -50), (tk, -40))},
                                     "torso": {"rotate": rot((0, 10), (hit, -10), (tk, -6))}},
                 events=[{"name": "atk", "time": round(hit, 4)}])
        rig.clip("recovery", tr, False, {"upper_f": {"rotate": rot((0, -25), (tr, 0))}, "fore_f": {"rotate": rot((0, -40), (tr, 0))},
                                         "torso": {"rotate": rot((0, -6), (tr, 0))}})
    elif wkind in ("spear", "javelin"):
        rig.clip("anticipation", ta, False, {"upper_f": {"rotate": rot((0, 0), (ta, -25))},
                                              "fore_f": {"rotate": rot((0, 0), (ta, 20))},
                                              "torso": {"rotate": rot((0, 0), (ta, 6))}})
        hit = tk * 0.35
        rig.clip("atk", tk, False, {"upper_f": {"rotate": rot((0, -25), (hit, 45), (tk, 30))},
                                     "fore_f": {"rotate": rot((0, 20), (hit, -35), (tk, -25))},
                                     "torso": {"rotate": rot((0, 6), (hit, -10), (tk, -6))},
                                     "hip": {"translate": move((0, 0, 0), (hit, 0.05 * s, 0), (tk, 0.03 * s, 0))}},
                 events=[{"name": "atk", "time": round(hit, 4)}])
        rig.clip("recovery", tr, False, {"upper_f": {"rotate": rot((0, 30), (tr, 0))}, "fore_f": {"rotate": rot((0, -25), (tr, 0))},
                                         "torso": {"rotate": rot((0, -6), (tr, 0))},
                                         "hip": {"translate": move((0, 0.03 * s, 0), (tr, 0, 0))}})
    elif wkind in ("punch", "poison"):
        rig.clip("anticipation", ta, False, {"upper_f": {"rotate": rot((0, 0), (ta, -30))},
                                              "fore_f": {"rotate": rot((0, 0), (ta, 30))},
                                              "torso": {"rotate": rot((0, 0), (ta, 8))}})
        hit = tk * 0.3
        rig.clip("atk", tk, False, {"upper_f": {"rotate": rot((0, -30), (hit, 60), (tk, 45))},
                                     "fore_f": {"rotate": rot((0, 30), (hit, -65), (tk, -50))},
                                     "torso": {"rotate": rot((0, 8), (hit, -12), (tk, -8))}},
                 events=[{"name": "atk", "time": round(hit, 4)}])
        rig.clip("recovery", tr, False, {"upper_f": {"rotate": rot((0, 45), (tr, 0))}, "fore_f": {"rotate": rot((0, -50), (tr, 0))},
                                         "torso": {"rotate": rot((0, -8), (tr, 0))}})
    else:
        # Overhead swing: raise behind the head, strike down in front.
        rig.clip("anticipation", ta, False, {"upper_f": {"rotate": rot((0, 0), (ta, 125))},
                                              "fore_f": {"rotate": rot((0, 0), (ta, -10))},
                                              "torso": {"rotate": rot((0, 0), (ta, 10))}})
        hit = tk * 0.3
        rig.clip("atk", tk, False, {"upper_f": {"rotate": rot((0, 125), (hit, 10), (tk, 0))},
                                     "fore_f": {"rotate": rot((0, -10), (hit, -25), (tk, -20))},
                                     "torso": {"rotate": rot((0, 10), (hit, -14), (tk, -10))}},
                 events=[{"name": "atk", "time": round(hit, 4)}])
        rig.clip("recovery", tr, False, {"upper_f": {"rotate": rot((0, 0), (tr, 0))}, "fore_f": {"rotate": rot((0, -20), (tr, 0))},
                                         "torso": {"rotate": rot((0, -10), (tr, 0))}})
    die(rig, s, "hip", d["hip_y"])


def die(rig, s, pivot, height=None, angle=85):
    """Falls backwards about the pivot bone (the shadow stays on the ground) and fades."""
    D = 0.8
    h = height if height is not None else 0.4 * s
    bones = {pivot: {"rotate": rot((0, 0), (0.1, 12), (0.45, angle), (D, angle)),
                     "translate": move((0, 0, 0), (0.1, -0.03 * s, 0.03 * s), (0.45, -0.12 * s, -h + 0.08 * s),
                                       (D, -0.12 * s, -h + 0.08 * s))}}
    rig.clip("hit_die", D, False, bones, fade_slots(rig, 0.45, D))


# ---------------------------------------------------------------- beast

def build_beast(d):
    s = d["height"]
    name = d["name"]
    rig = Rig(d["spine"])
    pal = d["pal"]
    kind = ("mammoth" if "Mammoth" in name else "elephant" if "Elephant" in name else "horse" if name in ("Knight",) else
            "centaur" if "Centaur" in name else "bear" if "Bear" in name else "fox" if "Fox" in name else
            "lizard" if "Dragon" in name else "hydra" if "Hydra" in name else "ox")
    col = {"mammoth": H("#7A5236"), "elephant": H("#8E8E96"), "horse": H("#F2EFE8"), "centaur": H("#A0703C"),
           "bear": H("#C49A52"), "fox": H("#F2A04A"), "lizard": H("#3E8E6E"), "hydra": H("#4C9A6A"), "ox": H("#8A6238")}[kind]
    if kind == "bear":
        col = d["metal"]
    big = kind in ("mammoth", "elephant", "hydra")
    bl = 0.75 * s if big else 0.6 * s          # body length
    bh = 0.36 * s if big else 0.26 * s
    leg = 0.3 * s if big else 0.32 * s
    lr = 0.075 * s if big else 0.05 * s
    body_y = leg + bh * 0.45
    rig.bone("body", "root", 0, body_y)
    rig.bone("head", "body", bl * 0.5, bh * 0.25)
    for nm, x in (("leg_fb", bl * 0.32), ("leg_bb", -bl * 0.32), ("leg_ff", bl * 0.38), ("leg_bf", -bl * 0.26)):
        rig.bone(nm, "body", x, -bh * 0.2)
    rig.bone("tail", "body", -bl * 0.5, bh * 0.2)
    rig.bone("muzzle", "head", 0.2 * s, 0.05 * s)
    rig.bone("hit_top", "body", 0, bh * 0.3)
    rig.bone("hit_bottom", "root", 0, 0.15 * s)

    def leg_fn(c0):
        def fn(ctx, side):
            cel(ctx, WORLD, lambda c: capsule(c, 0, 0, 0, -leg - bh * 0.25 + lr, lr * 1.2, lr), c0)
            cel(ctx, WORLD, lambda c: rrect(c, -lr * 1.15, -leg - bh * 0.25, lr * 2.4, lr * 1.1, lr * 0.4), shade(c0, -0.35))
        return fn

    def body_fn(ctx, side):
        tb, _ = team(side)
        ground_shadow(ctx, 0, -body_y, bl * 0.65, 0.07 * s)
        cel(ctx, WORLD, lambda c: ellipse(c, 0, 0, bl * 0.55, bh * 0.55), col)
        if kind == "mammoth":
            for i in range(5):
                x = -bl * 0.4 + i * bl * 0.2
                stroke(ctx, lambda c, x=x: (c.move_to(x, -bh * 0.3), c.line_to(x - 0.03 * s, -bh * 0.62)), shade(col, -0.35), 0.02 * s)
        # Saddle cloth in the team colour.
        cel(ctx, WORLD, lambda c: (c.move_to(-bl * 0.22, bh * 0.5), c.line_to(bl * 0.22, bh * 0.5), c.line_to(bl * 0.18, -bh * 0.2),
                                   c.curve_to(0, -bh * 0.3, 0, -bh * 0.3, -bl * 0.18, -bh * 0.2), c.close_path()), tb)
        flat(ctx, WORLD, lambda c: rrect(c, -bl * 0.2, -bh * 0.18, bl * 0.4, 0.03 * s, 0.01 * s), pal["accent"])

    def head_fn(ctx, side):
        r = 0.16 * s if big else 0.12 * s
        if kind in ("mammoth", "elephant"):
            stroke(ctx, lambda c: (c.move_to(r * 0.7, -0.1 * r), c.curve_to(r * 1.5, -r * 0.6, r * 1.1, -r * 2.0, r * 1.5, -r * 2.5)),
                   shade(col, -0.62), r * 0.62)
            stroke(ctx, lambda c: (c.move_to(r * 0.7, -0.1 * r), c.curve_to(r * 1.5, -r * 0.6, r * 1.1, -r * 2.0, r * 1.5, -r * 2.5)),
                   col, r * 0.48)
            cel(ctx, WORLD, lambda c: ellipse(c, r * 0.3, 0, r * 1.05, r), col)
            cel(ctx, WORLD, lambda c: (c.move_to(r * 0.8, -r * 0.5), c.curve_to(r * 1.8, -r * 0.9, r * 2.0, -r * 0.1, r * 1.9, r * 0.3),
                                       c.curve_to(r * 1.6, -r * 0.4, r * 1.2, -r * 0.5, r * 0.8, -r * 0.25)), H("#F4ECD8"))
            cel(ctx, WORLD, lambda c: ellipse(c, -r * 0.4, 0.1 * r, r * 0.55, r * 0.75), shade(col, -0.12))
            flat(ctx, WORLD, lambda c: circle(c, r * 0.75, r * 0.25, r * 0.12), H("#2A2320"))
        elif kind == "centaur":
            # Human torso on the horse body: drawn by the rider parts.
            pass
        elif kind == "hydra":
            for i, (dx, dy) in enumerate(((0.0, 0.0), (-0.15 * s, 0.18 * s), (0.12 * s, 0.28 * s))):
                stroke(ctx, lambda c, dx=dx, dy=dy: (c.move_to(-0.2 * s, -0.1 * s), c.curve_to(dx - 0.1 * s, dy, dx, dy - 0.1 * s, dx + 0.05 * s, dy + 0.1 * s)),
                       shade(col, -0.62), 0.1 * s)
                stroke(ctx, lambda c, dx=dx, dy=dy: (c.move_to(-0.2 * s, -0.1 * s), c.curve_to(dx - 0.1 * s, dy, dx, dy - 0.1 * s, dx + 0.05 * s, dy + 0.1 * s)),
                       col, 0.075 * s)
                cel(ctx, WORLD, lambda c, dx=dx, dy=dy: ellipse(c, dx + 0.1 * s, dy + 0.12 * s, 0.1 * s, 0.065 * s), col)
                flat(ctx, WORLD, lambda c, dx=dx, dy=dy: circle(c, dx + 0.13 * s, dy + 0.15 * s, 0.015 * s), H("#FFE45C"))
        else:
            snout = {"horse": 1.4, "fox": 1.3, "lizard": 1.5, "bear": 0.9, "ox": 1.1}[kind]
            cel(ctx, WORLD, lambda c: (c.move_to(-r * 0.6, -r * 0.7), c.curve_to(-r * 0.9, r * 0.4, -r * 0.2, r * 1.0, r * 0.3, r * 0.8),
                                       c.curve_to(r * snout, r * 0.5, r * (snout + 0.5), -r * 0.2, r * (snout + 0.3), -r * 0.6),
                                       c.close_path()), col)
            if kind in ("horse", "fox", "bear", "ox"):
                cel(ctx, WORLD, lambda c: poly(c, [(-r * 0.3, r * 0.75), (-r * 0.15, r * 1.35), (r * 0.15, r * 0.8)]), col)
            if kind == "ox":
                cel(ctx, WORLD, lambda c: (c.move_to(-r * 0.1, r * 0.7), c.curve_to(r * 0.2, r * 1.4, r * 0.8, r * 1.3, r * 0.9, r * 1.6),
                                           c.curve_to(r * 0.4, r * 1.0, r * 0.3, r * 0.8, r * 0.2, r * 0.6)), H("#F1E6C8"))
            if kind == "horse":
                cel(ctx, WORLD, lambda c: rrect(c, -r * 0.9, -r * 0.4, r * 1.8, r * 0.3, r * 0.1), d["metal"])
            flat(ctx, WORLD, lambda c: circle(c, r * 0.45, r * 0.35, r * 0.13), H("#2A2320"))
            if kind == "lizard":
                cel(ctx, WORLD, lambda c: poly(c, [(-r * 0.4, r * 0.6), (-r * 1.1, r * 1.2), (-r * 0.1, r * 0.85)]), H("#E8DCC0"))

    def tail_fn(ctx, side):
        stroke(ctx, lambda c: (c.move_to(0, 0), c.curve_to(-0.12 * s, 0.0, -0.16 * s, -0.12 * s, -0.18 * s, -0.2 * s)),
               shade(col, -0.62), 0.05 * s if kind in ("fox", "lizard") else 0.03 * s)
        stroke(ctx, lambda c: (c.move_to(0, 0), c.curve_to(-0.12 * s, 0.0, -0.16 * s, -0.12 * s, -0.18 * s, -0.2 * s)),
               col if kind != "horse" else H("#C8B89A"), 0.032 * s if kind in ("fox", "lizard") else 0.016 * s)

    rig.part("tail", "tail", tail_fn)
    rig.part("leg_bb", "leg_bb", leg_fn(shade(col, -0.2)))
    rig.part("leg_fb", "leg_fb", leg_fn(shade(col, -0.2)))
    rig.part("body", "body", body_fn, team=True)
    rig.part("leg_bf", "leg_bf", leg_fn(col))
    rig.part("leg_ff", "leg_ff", leg_fn(col))
    rig.part("head", "head", head_fn)
    if d["rider"] or kind == "centaur":
        add_rider(rig, d, s, "body", (0.0 if kind != "centaur" else bl * 0.42), bh * (0.45 if kind != "centaur" else 0.2))
    rig.point("bullet_pos", "muzzle")
    rig.point("be_hit_point", "hit_top")
    rig.point("be_hit_point_bottom", "hit_bottom")
    rig.size = [bl * 1.3, body_y + bh + (0.4 * s if d["rider"] else 0)]

    T = 0.8 if big else 0.6
    q = T / 4
    bones = {}
    for nm, ph in (("leg_ff", 0), ("leg_bb", 0), ("leg_fb", 2), ("leg_bf", 2)):
        a = 22
        keys = [(0, a), (2 * q, -a), (4 * q, a)] if ph == 0 else [(0, -a), (2 * q, a), (4 * q, -a)]
        add(bones, nm, "rotate", rot(*keys))
    add(bones, "body", "translate", move((0, 0, 0), (q, 0, 0.02 * s), (2 * q, 0, 0), (3 * q, 0, 0.02 * s), (4 * q, 0, 0)))
    add(bones, "head", "rotate", rot((0, 0), (q, -4), (2 * q, 0), (3 * q, -4), (4 * q, 0)))
    add(bones, "tail", "rotate", rot((0, 10), (2 * q, -10), (4 * q, 10)))
    if rig_has(rig, "r_upper"):
        add(bones, "r_upper", "rotate", rot((0, 0), (2 * q, 6), (4 * q, 0)))
    rig.clip("move", T, True, bones)
    ta, tk, tr = cycle_times(d)
    hit = tk * 0.35
    ab = {"body": {"rotate": rot((0, 0), (ta, 8))}, "head": {"rotate": rot((0, 0), (ta, 18))}}
    kb = {"body": {"rotate": rot((0, 8), (hit, -8), (tk, -4)), "translate": move((0, 0, 0), (hit, 0.08 * s, 0), (tk, 0.04 * s, 0))},
          "head": {"rotate": rot((0, 18), (hit, -25), (tk, -12))}}
    rb = {"body": {"rotate": rot((0, -4), (tr, 0)), "translate": move((0, 0.04 * s, 0), (tr, 0, 0))},
          "head": {"rotate": rot((0, -12), (tr, 0))}}
    if rig_has(rig, "r_upper"):
        ab["r_upper"] = {"rotate": rot((0, 0), (ta, 110 if not d["ranged"] else 10))}
        kb["r_upper"] = {"rotate": rot((0, 110 if not d["ranged"] else 10), (hit, 0), (tk, 0))}
    rig.clip("anticipation", ta, False, ab)
    rig.clip("atk", tk, False, kb, events=[{"name": "atk", "time": round(hit, 4)}])
    rig.clip("recovery", tr, False, rb)
    die(rig, s, "body", body_y * 0.25, 28)
    return rig


def rig_has(rig, bone):
    return any(b["name"] == bone for b in rig.bones)


def add_rider(rig, d, s, parent, x, y):
    """A rider's torso, head and weapon arm on top of a mount."""
    pal = d["pal"]
    r = 0.11 * s
    rig.bone("r_torso", parent, x, y)
    rig.bone("r_head", "r_torso", 0.01 * s, 0.22 * s)
    wk = {"heavy": "spear", "bow": "bow"}.get(d["weapon"], d["weapon"])
    if wk in ("magic",):
        wk = "staff"
    if wk in ("claw", "bite", "punch", "machine"):
        wk = "sword"
    rig.bone("r_upper", "r_torso", 0.03 * s, 0.19 * s, 40)
    rig.bone("r_fore", "r_upper", 0, -0.12 * s, 40)
    rig.bone("r_hand", "r_fore", 0, -0.11 * s, 0)
    ww = -80 if wk in ("spear", "javelin", "gun", "laser") else (0 if wk == "bow" else -25)
    rig.bone("r_weapon", "r_hand", 0, 0, ww - 80)

    def torso(ctx, side):
        tb, _ = team(side)
        cel(ctx, WORLD, lambda c: rrect(c, -0.08 * s, 0, 0.16 * s, 0.24 * s, 0.06 * s), d["metal"] if d["body"] == "plate" else d["cloth"])
        cel(ctx, WORLD, lambda c: poly(c, [(-0.08 * s, 0.2 * s), (-0.04 * s, 0.24 * s), (0.08 * s, 0.05 * s), (0.08 * s, 0.0)]),
            tb, shadow=0.3, line=WORLD.line * 0.7)

    def arm(ctx, side):
        cel(ctx, WORLD, lambda c: capsule(c, 0, 0, 0, -0.12 * s, 0.03 * s, 0.027 * s), d["cloth"])

    def fore(ctx, side):
        cel(ctx, WORLD, lambda c: capsule(c, 0, 0, 0, -0.11 * s, 0.027 * s, 0.024 * s), pal["skin"])
        cel(ctx, WORLD, lambda c: circle(c, 0, -0.11 * s, 0.03 * s), pal["skin"])

    rig.part("r_torso", "r_torso", torso, team=True)
    rig.part("r_head", "r_head", _team_head(d, r), team=d["head"] in ("crest", "visor", "bubble"))
    rig.part("r_weapon", "r_weapon", draw_weapon(wk, s * 0.9, d))
    rig.part("r_upper", "r_upper", arm)
    rig.part("r_fore", "r_fore", fore)
    if d["ranged"]:
        # Ranged riders shoot from the weapon's tip.
        rig.bones = [b for b in rig.bones if b["name"] != "muzzle"]
        rig._bone_set.discard("muzzle")
        rig.bone("muzzle", "r_weapon", 0, weapon_length(wk, s * 0.9) + 0.02)


# ---------------------------------------------------------------- vehicle

def build_vehicle(d):
    s = d["height"]
    name = d["name"]
    rig = Rig(d["spine"])
    pal = d["pal"]
    metal = d["metal"]
    kind = ("chariot" if "Chariot" in name else "cart" if "Cart" in name else "catapult" if "Catapult" in name or "Meteor Launcher" in name
            else "mortar" if "Mortar" in name else "tank" if "Tank" in name else "rover" if "Rover" in name else
            "forge" if "Forge" in name else "cannon")
    hover = "Hover" in name or kind == "forge" or "Black Hole" in name
    hull_col = {1: pal["wood"], 2: pal["wood"], 3: mix(metal, H("#3A3A3A"), 0.3), 4: H("#7A1F24")}.get(d["t"], metal)
    if kind == "tank" and d["t"] == 1:
        hull_col = H("#6B7A4A")
    L = 0.9 * s
    wheel_r = 0.14 * s if kind in ("chariot", "cart", "cannon", "catapult", "mortar") else 0.09 * s
    hull_y = wheel_r * 1.2 if not hover else 0.28 * s
    rig.bone("hull", "root", 0, hull_y)
    wheels = [(-L * 0.28, 0), (L * 0.28, 0)] if kind not in ("tank", "rover") else [(-L * 0.36, 0), (-L * 0.12, 0), (L * 0.12, 0), (L * 0.36, 0)]
    if kind in ("chariot", "cart"):
        wheels = [(-L * 0.1, 0)]
    if hover:
        wheels = []
    for i, (x, _) in enumerate(wheels):
        rig.bone("wheel%d" % i, "hull", x, -hull_y + wheel_r)
    turret_y = 0.32 * s if kind in ("tank",) else 0.22 * s
    barrel_rot = {"mortar": 50, "catapult": 0, "cannon": 10, "tank": 0, "rover": 5, "forge": 0}.get(kind, 0)
    rig.bone("turret", "hull", L * 0.05, turret_y)
    rig.bone("barrel", "turret", 0.05 * s, 0.0, barrel_rot)
    blen = {"mortar": 0.3, "cannon": 0.5, "tank": 0.55, "rover": 0.35, "forge": 0.45, "catapult": 0.5, "chariot": 0.5, "cart": 0.4}[kind] * s
    rig.bone("muzzle", "barrel", blen + 0.04 * s, 0)
    rig.bone("hit_top", "hull", 0, 0.2 * s)
    rig.bone("hit_bottom", "root", 0, 0.12 * s)

    def shadow(ctx, side):
        ground_shadow(ctx, 0, 0, L * 0.6, 0.07 * s, 0.35 if not hover else 0.22)

    def hull(ctx, side):
        tb, _ = team(side)
        if kind in ("chariot", "cart"):
            cel(ctx, WORLD, lambda c: poly(c, [(-L * 0.4, -0.02 * s), (L * 0.3, -0.02 * s), (L * 0.42, 0.22 * s), (-L * 0.35, 0.2 * s)]), hull_col)
            cel(ctx, WORLD, lambda c: rrect(c, -L * 0.3, 0.04 * s, L * 0.5, 0.1 * s, 0.03 * s), tb, shadow=0.3)
            # Draught animal ahead of the cart.
            an = H("#8A6238") if kind == "cart" else H("#F2EFE8")
            cel(ctx, WORLD, lambda c: ellipse(c, L * 0.78, 0.12 * s, 0.24 * s, 0.13 * s), an)
            cel(ctx, WORLD, lambda c: (c.move_to(L * 0.9, 0.15 * s), c.curve_to(L * 1.0, 0.45 * s, L * 1.15, 0.4 * s, L * 1.2, 0.25 * s),
                                       c.line_to(L * 1.05, 0.12 * s), c.close_path()), an)
            for lx in (L * 0.62, L * 0.92):
                cel(ctx, WORLD, lambda c, lx=lx: capsule(c, lx, 0.05 * s, lx, -hull_y + 0.02 * s, 0.035 * s, 0.03 * s), shade(an, -0.15))
            stroke(ctx, lambda c: (c.move_to(L * 0.3, 0.08 * s), c.line_to(L * 0.62, 0.1 * s)), pal["wood"], 0.025 * s)
            flat(ctx, WORLD, lambda c: circle(c, L * 1.1, 0.3 * s, 0.02 * s), H("#2A2320"))
        elif kind in ("cannon", "mortar", "catapult"):
            cel(ctx, WORLD, lambda c: poly(c, [(-L * 0.45, -0.02 * s), (L * 0.3, -0.02 * s), (L * 0.1, 0.16 * s), (-L * 0.3, 0.14 * s)]), hull_col)
            flat(ctx, WORLD, lambda c: poly(c, [(-L * 0.3, 0.02 * s), (0, 0.02 * s), (-0.06 * s, 0.1 * s), (-L * 0.28, 0.1 * s)]),
                 tb, outline=True)
        else:
            body = lambda c: (rrect(c, -L * 0.5, -0.06 * s, L, 0.26 * s, 0.08 * s))
            if hover:
                soft_disc(ctx, 0, -0.12 * s, 0.3 * s, pal["accent"], 0.6)
                cel(ctx, WORLD, lambda c: ellipse(c, 0, 0.04 * s, L * 0.52, 0.14 * s), hull_col)
            else:
                cel(ctx, WORLD, body, hull_col)
                if kind == "tank":
                    cel(ctx, WORLD, lambda c: rrect(c, -L * 0.52, -hull_y, L * 1.04, wheel_r * 2.3, wheel_r * 1.1), H("#3A3A40"))
            flat(ctx, WORLD, lambda c: rrect(c, -L * 0.3, 0.06 * s, L * 0.45, 0.07 * s, 0.03 * s), tb, outline=True)
            if d["t"] >= 6:
                flat(ctx, WORLD, lambda c: rrect(c, L * 0.22, 0.08 * s, L * 0.18, 0.04 * s, 0.02 * s), pal["accent"])

    def wheel(ctx, side):
        r = wheel_r
        if kind == "tank" or kind == "rover":
            cel(ctx, WORLD, lambda c: circle(c, 0, 0, r * 0.85), H("#5A5A62"), highlight=False)
            flat(ctx, WORLD, lambda c: circle(c, 0, 0, r * 0.3), H("#9A9AA2"))
            stroke(ctx, lambda c: (c.move_to(-r * 0.6, 0), c.line_to(r * 0.6, 0)), H("#3A3A40"), r * 0.15)
            return
        cel(ctx, WORLD, lambda c: circle(c, 0, 0, r), pal["wood"], shadow=0.2)
        flat(ctx, WORLD, lambda c: circle(c, 0, 0, r * 0.72), shade(pal["wood"], 0.2))
        for i in range(6):
            a = i * math.pi / 3
            stroke(ctx, lambda c, a=a: (c.move_to(0, 0), c.line_to(math.cos(a) * r * 0.8, math.sin(a) * r * 0.8)),
                   shade(pal["wood"], -0.4), r * 0.12)
        flat(ctx, WORLD, lambda c: circle(c, 0, 0, r * 0.2), d["metal"], outline=True)

    def turret(ctx, side):
        tb, _ = team(side)
        if kind == "tank":
            cel(ctx, WORLD, lambda c: (c.move_to(-0.24 * s, -0.04 * s), c.line_to(0.2 * s, -0.04 * s), c.curve_to(0.2 * s, 0.16 * s, -0.2 * s, 0.18 * s,
                                                                                                       -0.24 * s, -0.04 * s)), shade(hull_col, 0.08))
            flat(ctx, WORLD, lambda c: star(c, -0.04 * s, 0.05 * s, 0.05 * s, 0.02 * s), tb, outline=True)
        elif kind == "rover":
            cel(ctx, WORLD, lambda c: rrect(c, -0.16 * s, -0.04 * s, 0.24 * s, 0.16 * s, 0.04 * s), shade(hull_col, 0.1))
            cel(ctx, WORLD, lambda c: circle(c, -0.05 * s, 0.2 * s, 0.09 * s), H("#BFE4F2"))
        elif kind == "forge":
            soft_disc(ctx, 0, 0.1 * s, 0.3 * s, H("#FFB347"), 0.7)
            cel(ctx, WORLD, lambda c: circle(c, 0, 0.1 * s, 0.16 * s), H("#FFD35A"))
        elif kind in ("chariot", "cart"):
            # The driver.
            cel(ctx, WORLD, lambda c: rrect(c, -0.16 * s, -0.05 * s, 0.14 * s, 0.2 * s, 0.05 * s), d["cloth"])
            cel(ctx, WORLD, lambda c: circle(c, -0.09 * s, 0.24 * s, 0.09 * s), pal["skin"])
            cel(ctx, WORLD, lambda c: (c.arc(-0.09 * s, 0.25 * s, 0.1 * s, 0, math.pi), c.close_path()), d["metal"])
            flat(ctx, WORLD, lambda c: circle(c, -0.04 * s, 0.25 * s, 0.015 * s), H("#2A2320"))

    def barrel(ctx, side):
        if kind == "catapult":
            cel(ctx, WORLD, lambda c: capsule(c, -0.05 * s, 0, blen, 0.0, 0.025 * s), pal["wood"])
            cel(ctx, WORLD, lambda c: (c.arc(blen, 0.05 * s, 0.08 * s, math.pi, 2 * math.pi), c.close_path()), shade(pal["wood"], -0.1))
            cel(ctx, WORLD, lambda c: circle(c, blen, 0.07 * s, 0.06 * s), H("#9A948A") if d["t"] != 7 else H("#8E6A4A"))
            return
        if kind in ("chariot", "cart"):
            cel(ctx, WORLD, lambda c: capsule(c, 0, 0, blen, 0, 0.014 * s), pal["wood"])
            cel(ctx, WORLD, lambda c: poly(c, [(blen, 0.04 * s), (blen + 0.09 * s, 0), (blen, -0.04 * s)]), d["metal"])
            return
        bw = {"mortar": 0.09, "cannon": 0.07, "tank": 0.045, "rover": 0.035, "forge": 0.06}.get(kind, 0.05) * s
        col = shade(metal, -0.25) if d["t"] < 6 else metal
        if d["t"] == 1 and kind == "cannon":
            col = H("#3A3A40")
        cel(ctx, WORLD, lambda c: (c.move_to(-0.05 * s, -bw), c.line_to(blen, -bw * 0.8), c.line_to(blen, bw * 0.8), c.line_to(-0.05 * s, bw),
                                   c.close_path()), col)
        cel(ctx, WORLD, lambda c: rrect(c, blen - 0.05 * s, -bw * 1.15, 0.06 * s, bw * 2.3, bw * 0.3), shade(col, 0.15))
        if d["t"] >= 6 or kind == "forge" or "Black Hole" in name:
            soft_disc(ctx, blen + 0.02 * s, 0, 0.08 * s, pal["accent"] if "Black" not in name else H("#B36BFF"), 0.9)

    rig.part("shadow", "root", shadow)
    if kind in ("chariot", "cart", "cannon", "catapult", "mortar"):
        rig.part("barrel", "barrel", barrel)
        rig.part("hull", "hull", hull, team=True)
        rig.part("turret", "turret", turret)
    else:
        rig.part("hull", "hull", hull, team=True)
        rig.part("turret", "turret", turret, team=kind == "tank")
        rig.part("barrel", "barrel", barrel)
    for i in range(len(wheels)):
        rig.part("wheel%d" % i, "wheel%d" % i, wheel)
    rig.point("bullet_pos", "muzzle")
    rig.point("be_hit_point", "hit_top")
    rig.point("be_hit_point_bottom", "hit_bottom")
    rig.size = [L * 1.2, hull_y + 0.5 * s]

    T = 0.6
    bones = {}
    for i in range(len(wheels)):
        add(bones, "wheel%d" % i, "rotate", rot((0, 0), (T / 2, -180), (T, -360)))
    add(bones, "hull", "translate", move((0, 0, 0), (T / 4, 0, 0.012 * s), (T / 2, 0, 0), (3 * T / 4, 0, 0.012 * s), (T, 0, 0)))
    if hover:
        add(bones, "hull", "translate", move((0, 0, 0), (T / 2, 0, 0.04 * s), (T, 0, 0)))
    rig.clip("move", T, True, bones)
    ta, tk, tr = cycle_times(d)
    hit = min(0.06, tk * 0.3)
    if kind == "catapult":
        rig.clip("anticipation", ta, False, {"barrel": {"rotate": rot((0, 0), (ta, -25))}})
        rig.clip("atk", tk, False, {"barrel": {"rotate": rot((0, -25), (tk * 0.35, 75), (tk, 70))}},
                 events=[{"name": "atk", "time": round(tk * 0.35, 4)}])
        rig.clip("recovery", tr, False, {"barrel": {"rotate": rot((0, 70), (tr, 0))}})
    else:
        rig.clip("anticipation", ta, False, {"barrel": {"rotate": rot((0, 0), (ta, 6))}})
        rig.clip("atk", tk, False, {"barrel": {"rotate": rot((0, 6), (tk, 6)),
                                               "translate": move((0, 0, 0), (hit, 0, 0), (hit + 0.05, -0.08 * s, 0), (tk, 0, 0))},
                                    "hull": {"translate": move((0, 0, 0), (hit, 0, 0), (hit + 0.05, -0.03 * s, 0), (tk, 0, 0))}},
                 events=[{"name": "atk", "time": round(hit, 4)}])
        rig.clip("recovery", tr, False, {"barrel": {"rotate": rot((0, 6), (tr, 0))}})
    D = 0.8
    rig.clip("hit_die", D, False, {"hull": {"rotate": rot((0, 0), (0.15, 10), (0.4, -6), (D, -6)),
                                            "translate": move((0, 0, 0), (0.15, 0, 0.12 * s), (0.4, 0, 0), (D, 0, 0))},
                                   "turret": {"translate": move((0, 0, 0), (0.15, 0, 0.2 * s), (0.5, -0.1 * s, -0.05 * s), (D, -0.1 * s, -0.05 * s))}},
             fade_slots(rig, 0.4, D))
    return rig


# ---------------------------------------------------------------- flyer

def build_flyer(d):
    s = d["height"]
    name = d["name"]
    rig = Rig(d["spine"])
    pal = d["pal"]
    kind = ("dragon" if "Dragon" in name else "bird" if has(name, ("Phoenix", "Griffin", "Harpy", "Pegasus", "Comet")) else
            "imp" if has(name, ("Imp", "Nebula", "Kite")) else "machine")
    col = {"Thunder Dragon": H("#3A6FB0"), "Celestial Dragon": H("#F2D27A"), "Fire Dragon": H("#C8432E"),
           "Elder Dragon": H("#5B2D82"), "Phoenix": H("#F08A3C"), "Griffin": H("#C49A52"), "Harpy": H("#8A6A9A"),
           "Pegasus Lancer": H("#F2EFE8"), "Comet Rider": H("#7FB8D8"), "Fire Imp": H("#E2573A"),
           "Nebula Spirit": H("#B36BFF"), "Kite Warrior": H("#E2B33C")}.get(name, d["metal"])
    fly_y = 0.62 * s
    bl = 0.55 * s
    rig.bone("body", "root", 0, fly_y)
    rig.bone("wing_b", "body", -0.02 * s, 0.08 * s, 0)
    rig.bone("wing_f", "body", 0.02 * s, 0.06 * s, 0)
    rig.bone("head", "body", bl * 0.45, 0.1 * s)
    rig.bone("tail", "body", -bl * 0.45, 0)
    rig.bone("muzzle", "head", 0.16 * s, 0.0)
    rig.bone("hit_top", "body", 0, 0.05 * s)
    rig.bone("hit_bottom", "root", 0, fly_y - 0.12 * s)

    def shadow(ctx, side):
        ground_shadow(ctx, 0, 0, 0.3 * s, 0.05 * s, 0.22)

    def wing(c0):
        def fn(ctx, side):
            if kind == "machine":
                if "Drone" in name or "Saucer" in name:
                    k = 1.5 if "Drone" in name else 1.0
                    cel(ctx, WORLD, lambda c: rrect(c, -0.24 * s * k, 0.06 * s, 0.48 * s * k, 0.04 * s, 0.02 * s), shade(c0, -0.2))
                    flat(ctx, WORLD, lambda c: ellipse(c, 0, 0.12 * s, 0.28 * s * k, 0.025 * s), (0.85, 0.92, 1.0), alpha=0.5)
                elif "Airship" in name:
                    # A propeller behind the cabin.
                    cel(ctx, WORLD, lambda c: ellipse(c, -0.2 * s, -0.08 * s, 0.03 * s, 0.12 * s), shade(c0, -0.1), line=WORLD.line * 0.8)
                else:
                    cel(ctx, WORLD, lambda c: poly(c, [(0.12 * s, 0.0), (-0.3 * s, 0.0), (-0.42 * s, -0.16 * s), (-0.1 * s, -0.06 * s)]), c0)
                return
            if kind == "imp" and "Kite" in name:
                cel(ctx, WORLD, lambda c: poly(c, [(0, 0), (-0.1 * s, 0.45 * s), (0.3 * s, 0.3 * s)]), c0)
                return
            feather = kind == "bird"
            p = lambda c: (c.move_to(-0.05 * s, 0), c.curve_to(-0.1 * s, 0.25 * s, -0.3 * s, 0.42 * s, -0.45 * s, 0.48 * s),
                           c.curve_to(-0.38 * s, 0.3 * s, -0.42 * s, 0.18 * s, -0.36 * s, 0.1 * s),
                           c.curve_to(-0.3 * s, 0.05 * s, -0.2 * s, -0.02 * s, 0.08 * s, -0.02 * s), c.close_path())
            cel(ctx, WORLD, p, c0)
            if not feather:
                for i in range(3):
                    stroke(ctx, lambda c, i=i: (c.move_to(-0.04 * s, 0), c.line_to(-0.42 * s + i * 0.08 * s, 0.12 * s + i * 0.1 * s)),
                           shade(c0, -0.4), 0.012 * s)
            else:
                for i in range(3):
                    flat(ctx, WORLD, lambda c, i=i: ellipse(c, -0.3 * s + i * 0.08 * s, 0.2 * s + i * 0.05 * s, 0.06 * s, 0.02 * s),
                         shade(c0, 0.25))
        return fn

    def body(ctx, side):
        tb, _ = team(side)
        if kind == "machine":
            if "Saucer" in name:
                cel(ctx, WORLD, lambda c: circle(c, 0, 0.07 * s, 0.13 * s), H("#BFE4F2"))
                cel(ctx, WORLD, lambda c: ellipse(c, 0, 0, 0.36 * s, 0.09 * s), col)
                for i in range(5):
                    flat(ctx, WORLD, lambda c, i=i: circle(c, -0.24 * s + i * 0.12 * s, -0.02 * s, 0.02 * s), pal["accent"])
                flat(ctx, WORLD, lambda c: rrect(c, -0.2 * s, 0.02 * s, 0.4 * s, 0.03 * s, 0.015 * s), tb, outline=True)
            elif "Airship" in name:
                flat(ctx, WORLD, lambda c: poly(c, [(-0.38 * s, 0.12 * s), (-0.56 * s, 0.3 * s), (-0.56 * s, -0.06 * s)]), tb, outline=True)
                cel(ctx, WORLD, lambda c: ellipse(c, 0, 0.12 * s, 0.45 * s, 0.17 * s), H("#C9A35A"))
                for i in range(3):
                    stroke(ctx, lambda c, i=i: (c.move_to(-0.35 * s + i * 0.35 * s, 0.0), c.line_to(-0.3 * s + i * 0.3 * s, 0.28 * s)),
                           shade(H("#C9A35A"), -0.35), 0.012 * s)
                cel(ctx, WORLD, lambda c: rrect(c, -0.14 * s, -0.14 * s, 0.28 * s, 0.1 * s, 0.03 * s), H("#6B4A2F"))
            elif "Cruiser" in name:
                cel(ctx, WORLD, lambda c: poly(c, [(-0.45 * s, -0.06 * s), (0.45 * s, -0.02 * s), (0.3 * s, 0.08 * s), (-0.4 * s, 0.12 * s)]), col)
                flat(ctx, WORLD, lambda c: rrect(c, -0.3 * s, 0.0, 0.35 * s, 0.05 * s, 0.02 * s), tb, outline=True)
                soft_disc(ctx, -0.47 * s, 0.03 * s, 0.1 * s, pal["accent"], 0.9)
            else:
                cel(ctx, WORLD, lambda c: rrect(c, -0.25 * s, -0.12 * s, 0.5 * s, 0.24 * s, 0.1 * s), col)
                flat(ctx, WORLD, lambda c: circle(c, 0.14 * s, -0.01 * s, 0.06 * s), H("#1F2A36"), outline=True)
                flat(ctx, WORLD, lambda c: circle(c, 0.14 * s, -0.01 * s, 0.03 * s), pal["accent"])
                flat(ctx, WORLD, lambda c: rrect(c, -0.2 * s, 0.01 * s, 0.24 * s, 0.05 * s, 0.02 * s), tb, outline=True)
            return
        # Creatures: body, belly and a team-coloured band or saddle.
        cel(ctx, WORLD, lambda c: ellipse(c, 0, 0, bl * 0.48, 0.12 * s), col)
        flat(ctx, WORLD, lambda c: ellipse(c, 0.03 * s, -0.05 * s, bl * 0.32, 0.05 * s), shade(col, 0.3))
        cel(ctx, WORLD, lambda c: rrect(c, -0.08 * s, -0.11 * s, 0.1 * s, 0.23 * s, 0.03 * s), tb, shadow=0.3, line=WORLD.line * 0.7)
        for lx in (-0.06 * s, 0.1 * s):
            cel(ctx, WORLD, lambda c, lx=lx: capsule(c, lx, -0.08 * s, lx + 0.03 * s, -0.2 * s, 0.03 * s, 0.022 * s), shade(col, -0.1))

    def head(ctx, side):
        if kind == "machine":
            if "Drone" in name:
                cel(ctx, WORLD, lambda c: rrect(c, -0.12 * s, -0.05 * s, 0.12 * s, 0.06 * s, 0.02 * s), shade(col, -0.3))
            elif "Cruiser" in name or "Saucer" in name:
                cel(ctx, WORLD, lambda c: rrect(c, -0.12 * s, -0.1 * s, 0.18 * s, 0.05 * s, 0.02 * s), shade(col, -0.3))
            return
        r = 0.1 * s
        if kind == "dragon":
            cel(ctx, WORLD, lambda c: (c.move_to(-r, -r * 0.6), c.curve_to(-r * 0.8, r * 0.9, r * 0.6, r * 1.0, r * 1.8, r * 0.1),
                                       c.line_to(r * 1.8, -r * 0.4), c.curve_to(r * 0.6, -r * 0.8, 0, -r * 0.9, -r, -r * 0.6)), col)
            cel(ctx, WORLD, lambda c: poly(c, [(-r * 0.3, r * 0.7), (-r * 1.3, r * 1.5), (-r * 0.1, r * 0.95)]), H("#F1E6C8"))
            flat(ctx, WORLD, lambda c: circle(c, r * 0.5, r * 0.35, r * 0.15), H("#FFE45C"))
        elif kind == "bird":
            cel(ctx, WORLD, lambda c: circle(c, 0, 0, r), col)
            cel(ctx, WORLD, lambda c: poly(c, [(r * 0.6, r * 0.3), (r * 1.6, -r * 0.1), (r * 0.6, -r * 0.4)]), H("#F5C242"))
            flat(ctx, WORLD, lambda c: circle(c, r * 0.35, r * 0.3, r * 0.16), H("#2A2320"))
            if "Phoenix" in name:
                for i in range(3):
                    cel(ctx, WORLD, lambda c, i=i: ellipse(c, -r * 0.6 - i * r * 0.3, r * (0.8 + i * 0.25), r * 0.4, r * 0.12), H("#FFD35A"), shadow=0)
        else:
            cel(ctx, WORLD, lambda c: circle(c, 0, 0, r * 1.1), d["pal"]["skin"] if "Kite" in name else col)
            flat(ctx, WORLD, lambda c: circle(c, r * 0.45, r * 0.2, r * 0.18), (1, 1, 1))
            flat(ctx, WORLD, lambda c: circle(c, r * 0.52, r * 0.2, r * 0.09), H("#2A2320"))
            if "Imp" in name:
                for sx in (-0.5, 0.3):
                    cel(ctx, WORLD, lambda c, sx=sx: poly(c, [(sx * r, r * 0.8), (sx * r - 0.2 * r, r * 1.6), (sx * r + 0.3 * r, r * 0.9)]), H("#3A2222"))

    def tail(ctx, side):
        if kind == "machine":
            return
        c0 = col
        w = 0.05 * s if kind == "dragon" else 0.035 * s
        stroke(ctx, lambda c: (c.move_to(0, 0), c.curve_to(-0.12 * s, 0.02 * s, -0.2 * s, -0.1 * s, -0.3 * s, -0.05 * s)), shade(c0, -0.62), w + 0.02 * s)
        stroke(ctx, lambda c: (c.move_to(0, 0), c.curve_to(-0.12 * s, 0.02 * s, -0.2 * s, -0.1 * s, -0.3 * s, -0.05 * s)), c0, w)
        if kind == "dragon":
            cel(ctx, WORLD, lambda c: poly(c, [(-0.28 * s, -0.02 * s), (-0.38 * s, 0.03 * s), (-0.34 * s, -0.1 * s)]), shade(c0, -0.1))

    rig.part("shadow", "root", shadow)
    rig.part("wing_b", "wing_b", wing(shade(col, -0.25)))
    rig.part("tail", "tail", tail)
    rig.part("body", "body", body, team=True)
    rig.part("head", "head", head)
    if d["rider"]:
        add_rider(rig, d, s * 0.85, "body", -0.02 * s, 0.08 * s)
    rig.part("wing_f", "wing_f", wing(col))
    rig.point("bullet_pos", "muzzle")
    rig.point("be_hit_point", "hit_top")
    rig.point("be_hit_point_bottom", "hit_bottom")
    rig.size = [bl * 1.4, fly_y + 0.4 * s]

    T = 0.6
    q = T / 4
    bones = {}
    flap = 40 if kind != "machine" else 0
    if kind == "machine":
        add(bones, "wing_f", "scale", scale((0, 1, 1), (q, -1, 1), (2 * q, 1, 1), (3 * q, -1, 1), (4 * q, 1, 1)))
        add(bones, "wing_b", "scale", scale((0, -1, 1), (q, 1, 1), (2 * q, -1, 1), (3 * q, 1, 1), (4 * q, -1, 1)))
    else:
        add(bones, "wing_f", "rotate", rot((0, flap), (2 * q, -flap * 0.8), (4 * q, flap)))
        add(bones, "wing_b", "rotate", rot((0, flap * 0.8), (2 * q, -flap), (4 * q, flap * 0.8)))
    add(bones, "body", "translate", move((0, 0, 0), (2 * q, 0, 0.05 * s), (4 * q, 0, 0)))
    add(bones, "tail", "rotate", rot((0, 8), (2 * q, -8), (4 * q, 8)))
    rig.clip("move", T, True, bones)
    ta, tk, tr = cycle_times(d)
    hit = tk * 0.3 if not d["ranged"] else min(0.06, tk * 0.3)
    rig.clip("anticipation", ta, False, {"body": {"rotate": rot((0, 0), (ta, 12)), "translate": move((0, 0, 0), (ta, -0.06 * s, 0.04 * s))},
                                          "head": {"rotate": rot((0, 0), (ta, 15))}})
    rig.clip("atk", tk, False, {"body": {"rotate": rot((0, 12), (hit, -12), (tk, -6)),
                                         "translate": move((0, -0.06 * s, 0.04 * s), (hit, 0.1 * s, -0.04 * s), (tk, 0.05 * s, 0))},
                                "head": {"rotate": rot((0, 15), (hit, -20), (tk, -10))}},
             events=[{"name": "atk", "time": round(hit, 4)}])
    rig.clip("recovery", tr, False, {"body": {"rotate": rot((0, -6), (tr, 0)), "translate": move((0, 0.05 * s, 0), (tr, 0, 0))},
                                     "head": {"rotate": rot((0, -10), (tr, 0))}})
    D = 0.8
    rig.clip("hit_die", D, False, {"body": {"rotate": rot((0, 0), (0.5, 30), (D, 40)),
                                            "translate": move((0, 0, 0), (0.5, -0.1 * s, -fly_y + 0.12 * s), (D, -0.12 * s, -fly_y + 0.1 * s))}},
             fade_slots(rig, 0.4, D))
    return rig


# ---------------------------------------------------------------- scarecrow (the decoy)

def build_scarecrow(d):
    s = d["height"]
    rig = Rig(d["spine"])
    straw, wood, cloth = H("#E2C15A"), H("#8A6238"), H("#B5523B")
    rig.bone("pole", "root", 0, 0.0)
    rig.bone("body", "pole", 0, 0.5 * s)
    rig.bone("head", "body", 0, 0.32 * s)
    rig.bone("arm_b", "body", -0.02 * s, 0.26 * s, 0)
    rig.bone("arm_f", "body", 0.02 * s, 0.26 * s, 0)
    rig.bone("muzzle", "arm_f", 0.3 * s, 0)
    rig.bone("hit_top", "body", 0, 0.15 * s)
    rig.bone("hit_bottom", "root", 0, 0.12 * s)

    def pole(ctx, side):
        ground_shadow(ctx, 0, 0, 0.22 * s, 0.05 * s)
        cel(ctx, WORLD, lambda c: rrect(c, -0.025 * s, 0, 0.05 * s, 0.8 * s, 0.02 * s), wood)
        flat(ctx, WORLD, lambda c: ellipse(c, 0, 0.02 * s, 0.12 * s, 0.03 * s), H("#6B8E3A"))

    def body(ctx, side):
        tb, _ = team(side)
        cel(ctx, WORLD, lambda c: poly(c, [(-0.14 * s, -0.05 * s), (0.14 * s, -0.05 * s), (0.11 * s, 0.3 * s), (-0.11 * s, 0.3 * s)]), tb)
        for i in range(5):
            x = -0.12 * s + i * 0.06 * s
            cel(ctx, WORLD, lambda c, x=x: poly(c, [(x - 0.02 * s, -0.04 * s), (x + 0.01 * s, -0.13 * s), (x + 0.03 * s, -0.04 * s)]),
                straw, shadow=0, line=WORLD.line * 0.6)
        flat(ctx, WORLD, lambda c: rrect(c, -0.06 * s, 0.1 * s, 0.06 * s, 0.06 * s, 0.01 * s), cloth, outline=True)

    def arm(c0):
        def fn(ctx, side):
            cel(ctx, WORLD, lambda c: rrect(c, -0.3 * s, -0.03 * s, 0.6 * s, 0.06 * s, 0.02 * s), c0)
            for sx in (-1, 1):
                cel(ctx, WORLD, lambda c, sx=sx: poly(c, [(sx * 0.3 * s, 0.03 * s), (sx * 0.38 * s, 0.0), (sx * 0.3 * s, -0.04 * s)]),
                    straw, shadow=0, line=WORLD.line * 0.6)
        return fn

    def head(ctx, side):
        cel(ctx, WORLD, lambda c: circle(c, 0, 0.1 * s, 0.12 * s), H("#E8D9A8"))
        stroke(ctx, lambda c: (c.move_to(0.0, 0.04 * s), c.line_to(0.1 * s, 0.05 * s)), H("#3B2A22"), 0.015 * s)
        for x in (-0.02 * s, 0.06 * s):
            stroke(ctx, lambda c, x=x: (c.move_to(x - 0.015 * s, 0.13 * s), c.line_to(x + 0.015 * s, 0.16 * s)), H("#3B2A22"), 0.012 * s)
            stroke(ctx, lambda c, x=x: (c.move_to(x - 0.015 * s, 0.16 * s), c.line_to(x + 0.015 * s, 0.13 * s)), H("#3B2A22"), 0.012 * s)
        cel(ctx, WORLD, lambda c: poly(c, [(-0.22 * s, 0.17 * s), (0.22 * s, 0.17 * s), (0.05 * s, 0.36 * s), (-0.08 * s, 0.34 * s)]), straw)

    rig.part("arm_b", "arm_b", arm(shade(wood, -0.2)))
    rig.part("pole", "pole", pole)
    rig.part("body", "body", body, team=True)
    rig.part("head", "head", head)
    rig.part("arm_f", "arm_f", arm(wood))
    rig.point("bullet_pos", "muzzle")
    rig.point("be_hit_point", "hit_top")
    rig.point("be_hit_point_bottom", "hit_bottom")
    rig.size = [0.7 * s, s]
    T = 1.2
    rig.clip("move", T, True, {"body": {"rotate": rot((0, 3), (T / 2, -3), (T, 3))},
                               "head": {"rotate": rot((0, -4), (T / 2, 4), (T, -4))}})
    ta, tk, tr = cycle_times(d)
    rig.clip("anticipation", ta, False, {"body": {"rotate": rot((0, 0), (ta, 10))}})
    rig.clip("atk", tk, False, {"body": {"rotate": rot((0, 10), (tk * 0.3, -12), (tk, -6))},
                                "arm_f": {"rotate": rot((0, 0), (tk * 0.3, -20), (tk, -10))}},
             events=[{"name": "atk", "time": round(tk * 0.3, 4)}])
    rig.clip("recovery", tr, False, {"body": {"rotate": rot((0, -6), (tr, 0))}, "arm_f": {"rotate": rot((0, -10), (tr, 0))}})
    rig.clip("hit_die", 0.8, False, {"body": {"rotate": rot((0, 0), (0.45, 80), (0.8, 85))}}, fade_slots(rig, 0.4, 0.8))
    return rig


BUILDERS = {"humanoid": build_humanoid, "beast": build_beast, "vehicle": build_vehicle, "flyer": build_flyer,
            "scarecrow": build_scarecrow}


def build_unit(row, spine, res, directory="Unit"):
    d = describe(row)
    d["spine"] = spine
    d["atk_duration"] = row.get("AttackDuration", "0.8")
    rig = BUILDERS[d["rig"]](d)
    return rig.write(res, directory), d
