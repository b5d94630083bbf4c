#!/usr/bin/env python3
"""Writes the game-content data tables and their dictionary entries.

Rows that follow a rule (levels, waves, dungeons, units, skill and card levels, gacha levels) are
computed here; hand-written names and texts live in content_data.py. The output is committed so it
can be read and tuned by hand; rerun this script after changing a rule and review the diff.

    python3 tools/content/gen_tables.py            # write the tables and dictionaries
    python3 tools/content/gen_tables.py --check    # only verify that the committed files are current

Standard library only.
"""

import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_data as cd  # noqa: E402
import offer_words  # noqa: E402
import meta_words  # noqa: E402
import improve_words  # noqa: E402
import battle_screen_words  # noqa: E402
import save_words  # noqa: E402
import screen_words  # noqa: E402
import ui_words  # noqa: E402
import upgrade_words  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE_DIR = os.path.join(ROOT, "Assets", "GameMain", "DataTables")
DICT_PATHS = {
    "English": os.path.join(ROOT, "Assets", "GameMain", "Localization", "English", "Dictionaries", "Content.json"),
    "Portuguese": os.path.join(ROOT, "Assets", "GameMain", "Localization", "Portuguese", "Dictionaries", "Content.json"),
}

# ---------------------------------------------------------------------------------------------
# Sound ids, by name (the Sound table rows the other tables refer to).
SOUND_NAMES = (
    "SailingBGM ui_sound_back ui_sound_forward RewardGet attack_punch_1 attack_throw_1 attack_stab_1 "
    "attack_slash_1 attack_throw_2 attack_hit_1 attack_slash_3 attack_bow_1 attack_wave_1 attack_hit_2 "
    "attack_throw_3 attack_hit_3 attack_gun_1 attack_fire_1 attack_fire_2 attack_slash_4 attack_Laser_1 "
    "attack_Laser_2 attack_punch_3 attack_blowgun attack_stab_2 attack_slash_5 attack_throw_4 attack_hit_4 "
    "attack_slash_6 attack_gun_2 magic_1 magic_3 SpiderBite bat magic_bat magic_5 attack_stab_shoot "
    "attack_slash_2 energy_blast_small_02 attack_hit_5 attack_stab_3 attack_crossbow attack_wave_2 Freeze1 "
    "slime elf_blade attack_bow_2 magic_6 attack_lash fireball_1 attack_hit_6 attack_throw_5 attack_gun_3 "
    "attack_slash_7 machine_1 Push1 attack_hit_electric machine_2 attack_hit_8 poison_bubble "
    "attack_fire_poison attack_slash_8 energy_blast_small_01 attack_throw_boom fireball_3 lightning_1 "
    "WritingBrush magic_blade attack_eva_1 attack_eva_2 attack_gun_4 attack_wave_3 attack_punch_2 "
    "attack_arrow_1 attack_bullet_1 boom_1 boom_2 magic_2 spiderweb magic_4 attack_punch_4 "
    "ice_spell_impact_hit_shard_03 fireball_2 attack_hit_7 attack_stab_4 attack_hit_fan magic_slash "
    "lightning_2 PollaxeKnight z990101_990103_990108 z990102 z990104 z990105 z990106 z990107 z990109 "
    "bgm1 bgm2 battle1 battle2 evolution lvup summon summon_new Buff Decoy Explode Freeze Meteor0 Meteor1 "
    "Morale Push Recover Tap coindrop coincollect basedie"
).split()
SOUND = {name: 101 + i for i, name in enumerate(SOUND_NAMES)}
assert SOUND["basedie"] == 217 and SOUND["bgm1"] == 197

# Skeleton data the preload requests: the only skeleton names a row may use.
SKELETONS = set()
for _t in range(1, 8):
    for _a in range(1, 7):
        for _k in range(1, 4):
            _n = "%d_0%d_0%d" % (_t, _a, _k)
            SKELETONS.add("Unit/%s/%s_SkeletonData" % (_n, _n))
for _i in range(1, 10):
    _n = "99_01_0%d" % _i
    SKELETONS.add("Unit/%s/%s_SkeletonData" % (_n, _n))
HIT_EFFECTS = ["hit_boom", "hit_die", "hit_magic_1", "hit_magic_2", "hit_magic_3", "hit_magic_4", "hit_rust_1",
               "hit_rust_2", "hit_wave_1", "hit_wave_2", "hit_wave_3", "hit_wave_4"]
for _h in HIT_EFFECTS:
    SKELETONS.add("UnitHit/%s/%s_SkeletonData" % (_h, _h))
DECOY_SKELETON = "Skill/skill_06/skill_06_SkeletonData"
SKELETONS.add(DECOY_SKELETON)


def hit_effect(name):
    return "UnitHit/%s/%s_SkeletonData" % (name, name) if name else ""


# Units that fire projectiles (each has an Entity row 200000 + unit id).
BALLISTIC_UNITS = [
    10102, 10202, 10302, 10402, 10501, 10502, 10503, 10602, 10603, 20102, 20202, 20302, 20403, 20602, 20603,
    30103, 30202, 30203, 30302, 30402, 30403, 30502, 30601, 30602, 30603, 40102, 40202, 40302, 50102, 50103,
    50302, 50402, 50403, 50502, 50503, 50602, 50603, 60102, 60103, 60303, 60402, 60403, 60502, 60503, 60602,
    60603, 70102, 70202, 70203, 70301, 70302, 70303, 70402, 70403, 70503, 70603,
]
DECOY_UNIT_ID = 110002
ZOMBIE_IDS = [990101 + i for i in range(9)]
ZOMBIE_SOUND = {990101: "z990101_990103_990108", 990102: "z990102", 990103: "z990101_990103_990108",
                990104: "z990104", 990105: "z990105", 990106: "z990106", 990107: "z990107",
                990108: "z990101_990103_990108", 990109: "z990109"}

# Melee weapons: attack sounds (cycled by age so neighbouring ages sound different).
MELEE_SFX = {
    "club": ["attack_hit_1", "attack_hit_4", "attack_hit_5"],
    "spear": ["attack_stab_1", "attack_stab_2", "attack_stab_3"],
    "sword": ["attack_slash_1", "attack_slash_4", "attack_slash_5"],
    "axe": ["attack_slash_3", "attack_slash_6", "PollaxeKnight"],
    "punch": ["attack_punch_1", "attack_punch_2", "attack_punch_3"],
    "claw": ["attack_slash_2", "attack_lash", "attack_slash_7"],
    "bite": ["SpiderBite", "bat", "slime"],
    "heavy": ["attack_hit_3", "attack_hit_6", "attack_hit_7"],
    "machine": ["machine_1", "machine_2", "attack_hit_8"],
    "blade": ["elf_blade", "magic_blade", "attack_slash_8"],
    "poison": ["poison_bubble", "attack_fire_poison", "slime"],
    "wave": ["attack_wave_2", "attack_eva_1", "attack_eva_2"],
}
# Ranged weapons: (projectile speed, straight flight, spins, spin deg/s, splash, splash radius,
# splash damage factor, aim high, attack sound, hit sound, hit effect).
RANGED = {
    "rock":      (9, 0, 1, 540, 0, 0.0, 0.0, 0, "attack_throw_1", "attack_hit_2", "hit_rust_2"),
    "sling":     (11, 0, 1, 720, 0, 0.0, 0.0, 0, "attack_throw_2", "attack_hit_2", "hit_rust_2"),
    "javelin":   (12, 0, 0, 0, 0, 0.0, 0.0, 1, "attack_throw_4", "attack_stab_shoot", "hit_rust_1"),
    "bow":       (14, 1, 0, 0, 0, 0.0, 0.0, 1, "attack_bow_1", "attack_arrow_1", ""),
    "crossbow":  (16, 1, 0, 0, 0, 0.0, 0.0, 1, "attack_crossbow", "attack_arrow_1", ""),
    "shuriken":  (16, 1, 1, 1080, 0, 0.0, 0.0, 1, "attack_throw_3", "attack_stab_4", ""),
    "gun":       (20, 1, 0, 0, 0, 0.0, 0.0, 1, "attack_gun_1", "attack_bullet_1", "hit_rust_1"),
    "bomb":      (9, 0, 1, 360, 1, 0.8, 0.5, 0, "attack_throw_boom", "boom_1", "hit_boom"),
    "cannon":    (12, 0, 0, 0, 1, 0.8, 0.5, 0, "attack_gun_2", "boom_2", "hit_boom"),
    "magic":     (12, 1, 0, 0, 0, 0.0, 0.0, 1, "magic_1", "magic_2", "hit_magic_1"),
    "fire":      (12, 1, 0, 0, 1, 0.6, 0.4, 1, "fireball_1", "attack_fire_1", "hit_magic_3"),
    "ice":       (12, 1, 0, 0, 0, 0.0, 0.0, 1, "magic_3", "ice_spell_impact_hit_shard_03", "hit_magic_2"),
    "lightning": (18, 1, 0, 0, 1, 0.6, 0.4, 1, "lightning_1", "lightning_2", "hit_wave_2"),
    "laser":     (22, 1, 0, 0, 0, 0.0, 0.0, 1, "attack_Laser_1", "energy_blast_small_01", "hit_wave_1"),
    "wave":      (14, 1, 0, 0, 1, 0.7, 0.5, 1, "attack_wave_1", "attack_wave_3", "hit_wave_3"),
}
# Later timelines get the heavier variants of the same weapons.
RANGED_SFX_LATE = {"gun": "attack_gun_3", "laser": "attack_Laser_2", "magic": "magic_4", "fire": "fireball_2",
                   "bow": "attack_bow_2", "cannon": "attack_gun_4", "wave": "attack_wave_3"}
MAGIC_HITS = ["hit_magic_1", "hit_magic_4", "hit_magic_1", "hit_magic_4"]
WAVE_HITS = ["hit_wave_1", "hit_wave_4"]

# Base stats by battle role: (MoveSpeed, Damage, Hp, AttackRange, AttackDuration, ModelHeight).
# Distances and speeds are in table units (the game scales them by 0.47).
ROLE_STATS = {
    "infantry":  (1.2, 1.0, 12, 0.5, 0.8, 1.0),   # slot 1, melee
    "rifle":     (1.1, 1.0, 8, 3.5, 1.0, 1.0),    # slot 1, ranged
    "ranged":    (1.1, 1.4, 7, 4.0, 1.1, 1.0),    # slot 2, ranged
    "striker":   (1.5, 1.6, 17, 0.6, 0.8, 1.1),   # slot 2, melee
    "heavy":     (0.9, 2.8, 34, 0.7, 1.2, 1.4),   # slot 3, melee
    "artillery": (0.8, 2.6, 20, 5.0, 1.8, 1.2),   # slot 3, ranged
}
# Every main-line unit hits this much harder than its role's figure: the bases' health is fixed by
# formula, and the first battle should fall in one to two minutes of steady sending.
UNIT_DAMAGE = 4.0
# Levels whose steady battles real play found too short: a crowd of troops at the enemy base breaks it
# in well under a minute however many more are sent, so there both sides' troops hit softer.
# (timeline, age) -> factor on the damage.
# Levels where saving for the stronger units won no sooner than sending the cheapest: their second
# and third units hit this much harder. (timeline, age) -> factor.
LEVEL_STRONG = {(1, 5): 2.0, (2, 2): 1.5}
LEVEL_DAMAGE = {(1, 5): 0.425, (2, 3): 0.6, (2, 4): 0.6, (2, 5): 0.6, (2, 6): 0.6, (3, 6): 0.55}
UNIT_FOOD = [3, 5, 7]                 # food cost by unit Type at the first ages (upgrades reset on evolution)
# From the fourth age on, the player's food speed upgrades (bought cheapest first, coins pay ever more of
# them) would let steady sending win in half a minute: the troops cost this much more there. The
# enemy's sends are spaced by the first ages' costs.
AGE_FOOD = [1.0, 1.0, 1.0, 1.3, 2.0, 1.7]


# Levels whose steady battles real play still found too short (or lost): their troops cost this much
# more (or less) again. (timeline, age) -> factor.
LEVEL_FOOD = {(1, 5): 1.3, (2, 3): 1.3, (2, 4): 1.3, (2, 5): 1.3, (2, 6): 1.3, (3, 6): 1.5, (4, 6): 1.1,
              (6, 5): 0.85}


def unit_food(t, a):
    f = AGE_FOOD[a - 1] * LEVEL_FOOD.get((t, a), 1.0)
    return [int(round(c * f)) for c in UNIT_FOOD]


ENEMY_BASE_COIN = [1, 3, 7, 19, 51, 135]   # coins per point of base damage, by enemy age: ~(8/3)^(age-1)
AD_FOOD_MULTIPLE = 150                # the video's extra food is worth 1.5 x in the main line

# Zombie stats: (MoveSpeed, Damage, Hp, AttackRange, AttackDuration, ModelHeight, splash radius, splash factor).
ZOMBIE_STATS = [
    (0.8, 0.9, 8, 0.5, 1.0, 1.0, 0.0, 0.0),
    (0.6, 0.7, 6, 0.4, 0.8, 0.6, 0.0, 0.0),
    (1.6, 0.7, 6, 0.5, 0.8, 1.0, 0.0, 0.0),
    (0.7, 2.4, 30, 0.7, 1.4, 1.4, 0.0, 0.0),
    (0.9, 1.1, 7, 2.5, 1.3, 1.0, 0.0, 0.0),
    (0.6, 1.8, 21, 0.6, 1.3, 1.3, 1.0, 0.8),
    (1.0, 1.2, 10, 1.5, 1.1, 1.0, 0.0, 0.0),
    (0.8, 1.3, 18, 0.5, 1.0, 1.1, 0.0, 0.0),
    (0.6, 3.6, 50, 0.8, 1.6, 1.8, 0.8, 0.5),
]


def level_id(t, a):
    return (t - 1) * 6 + a


def unit_id(t, a, k):
    return t * 10000 + a * 100 + k


def fnum(x):
    """Shortest decimal text that reads back as the same float32 value."""
    if float(x) == int(x):
        return str(int(x))
    f32 = struct.unpack("<f", struct.pack("<f", x))[0]
    for digits in range(1, 10):
        s = "%.*g" % (digits, x)
        if struct.unpack("<f", struct.pack("<f", float(s)))[0] == f32:
            return s
    return repr(x)


def ints(values):
    return ",".join(str(v) for v in values)


# ---------------------------------------------------------------------------------------------
class Dictionary:
    """Keys with their English and Portuguese text; a key is defined once."""

    def __init__(self):
        self.en = {}
        self.pt = {}

    def add(self, key, en, pt):
        if key in self.en:
            if self.en[key] != en or self.pt[key] != pt:
                raise ValueError("dictionary key %s defined twice with different texts" % key)
            return key
        self.en[key] = en
        self.pt[key] = pt
        return key


class Table:
    def __init__(self, name, columns, comment):
        self.name = name
        self.columns = columns
        self.comment = comment
        self.rows = []
        self.ids = set()

    def add(self, row_id, comment, *cells):
        if len(cells) != len(self.columns):
            raise ValueError("%s row %d: %d cells for %d columns" % (self.name, row_id, len(cells), len(self.columns)))
        if row_id in self.ids:
            raise ValueError("%s: duplicate id %d" % (self.name, row_id))
        self.ids.add(row_id)
        for c in cells:
            if "\t" in str(c) or "\n" in str(c):
                raise ValueError("%s row %d: cell with a tab or line break" % (self.name, row_id))
        self.rows.append((row_id, comment, [str(c) for c in cells]))

    def text(self, title, notes):
        head = ["Id"] + (["Comment"] if self.comment else []) + [c for c, _ in self.columns]
        types = ["int"] + (["string"] if self.comment else []) + [t for _, t in self.columns]
        lines = ["#\t%s: %s" % (self.name, title)]
        lines += ["#\t" + n for n in notes]
        lines.append("#\t" + "\t".join(head))
        lines.append("#\t" + "\t".join(types))
        for row_id, comment, cells in self.rows:
            pre = [str(row_id)] + ([comment] if self.comment else [])
            lines.append("\t" + "\t".join(pre + cells))
        return "\n".join(lines) + "\n"


def cols(text):
    out = []
    for item in text.split():
        name, typ = item.split(":")
        out.append((name, typ))
    return out


# ---------------------------------------------------------------------------------------------
def build_units(d):
    table = Table("Unit", cols(
        "Name:string NameKey:string SpriteName:string SpineName:string Type:int IsBallistic:int "
        "BallisticEntityId:int IgnoreGravity:int Speed:int IsRotating:int RotationSpeed:int ExplodeOnHit:int "
        "ImpactExplosionRadius:float ImpactExplosionDamageMulti:float MoveSpeed:float Damage:float Hp:int "
        "AttackRange:float AttackDuration:float HasLoopedAttack:int AttackSfx:int HitSfx:int HitEffect:string "
        "HitPosition:int SFXForward:int ModelHeight:float"), True)
    ballistic = set(BALLISTIC_UNITS)
    projectiles = []
    for t in range(1, 8):
        for a in range(1, 7):
            for k in range(1, 4):
                uid = unit_id(t, a, k)
                en, pt, weapon = cd.UNITS[(t, a)][k - 1]
                is_ranged = uid in ballistic
                if is_ranged != (weapon in RANGED):
                    raise ValueError("unit %d (%s): weapon %s does not fit its attack kind" % (uid, en, weapon))
                role = {1: "rifle" if is_ranged else "infantry",
                        2: "ranged" if is_ranged else "striker",
                        3: "artillery" if is_ranged else "heavy"}[k]
                ms, dmg, hp, rng, dur, height = ROLE_STATS[role]
                dmg = round(dmg * UNIT_DAMAGE * LEVEL_DAMAGE.get((t, a), 1.0) *
                            (LEVEL_STRONG.get((t, a), 1.0) if k > 1 else 1.0), 3)
                # Small per-age flavour: later ages of a timeline trade a little speed for reach.
                ms = round(ms * (1.0 - 0.02 * (a - 1)), 3)
                rng = round(rng * (1.0 + 0.02 * (a - 1)), 3)
                skel = "%d_0%d_0%d" % (t, a, k)
                key = d.add("Unit_Name_%d" % uid, en, pt)
                if is_ranged:
                    (speed, straight, spin, spin_speed, splash, radius, multi, high,
                     atk_sfx, hit_sfx, effect) = RANGED[weapon]
                    if t >= 5 and weapon in RANGED_SFX_LATE:
                        atk_sfx = RANGED_SFX_LATE[weapon]
                    if weapon == "magic":
                        effect = MAGIC_HITS[(t + a) % len(MAGIC_HITS)]
                    if weapon == "laser":
                        effect = WAVE_HITS[(t + a) % len(WAVE_HITS)]
                    if role == "artillery" and not splash:
                        splash, radius, multi = 1, 0.6, 0.4
                    table.add(uid, "%s (%s)" % (en, TIMELINE_EN(t, a)), en, key, "unit_%d" % uid,
                              "Unit/%s/%s_SkeletonData" % (skel, skel), k, 1, 200000 + uid, straight, speed,
                              spin, spin_speed, splash, fnum(radius), fnum(multi), fnum(ms), fnum(dmg), hp,
                              fnum(rng), fnum(dur), 0, SOUND[atk_sfx], SOUND[hit_sfx], hit_effect(effect), high, 1,
                              fnum(height))
                    projectiles.append((200000 + uid, uid, en, weapon, effect))
                else:
                    sfx = MELEE_SFX[weapon][(a - 1) % 3]
                    splash, radius, multi = (1, 0.5, 0.3) if role == "heavy" and a >= 4 else (0, 0.0, 0.0)
                    table.add(uid, "%s (%s)" % (en, TIMELINE_EN(t, a)), en, key, "unit_%d" % uid,
                              "Unit/%s/%s_SkeletonData" % (skel, skel), k, 0, 0, 0, 0, 0, 0, splash, fnum(radius),
                              fnum(multi), fnum(ms), fnum(dmg), hp, fnum(rng), fnum(dur), 0, SOUND[sfx], 0, "", 0,
                              2 if role == "heavy" else 1, fnum(height))
    for i, uid in enumerate(ZOMBIE_IDS):
        en, pt, weapon, typ = cd.ZOMBIES[i]
        ms, dmg, hp, rng, dur, height, radius, multi = ZOMBIE_STATS[i]
        skel = "99_01_0%d" % (i + 1)
        key = d.add("Unit_Name_%d" % uid, en, pt)
        table.add(uid, "zombie: " + en, en, key, "unit_%d" % uid, "Unit/%s/%s_SkeletonData" % (skel, skel), typ,
                  0, 0, 0, 0, 0, 0, 1 if radius > 0 else 0, fnum(radius), fnum(multi), fnum(ms), fnum(dmg), hp,
                  fnum(rng), fnum(dur), 0, SOUND[ZOMBIE_SOUND[uid]], 0, "", 0, 1, fnum(height))
    key = d.add("Unit_Name_%d" % DECOY_UNIT_ID, cd.DECOY[0], cd.DECOY[1])
    # The decoy's health and damage come from the skill; its row gives looks, pace and reach only.
    table.add(DECOY_UNIT_ID, "decoy of the decoy skill", cd.DECOY[0], key, "unit_%d" % DECOY_UNIT_ID,
              DECOY_SKELETON, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, fnum(0.6), 0, 1, fnum(0.3), 1, 0, SOUND["Decoy"], 0,
              "", 0, 0, fnum(1.0))
    return table, projectiles


def TIMELINE_EN(t, a):
    return "%s, %s" % (cd.TIMELINES[t - 1][0], cd.TIMELINES[t - 1][2][a - 1][0])


# ---------------------------------------------------------------------------------------------
def schedule_text(entries):
    parts = []
    for time, count, pos in entries:
        parts.append("%s_%d_%d" % (fnum(round(time, 1)), count, pos))
    return "|".join(parts)


# Where the player's upgrades run ahead of the enemy's spending (battles won steady in under a
# minute by real play), the enemy spends this much more: (timeline, enemy age) -> factor.
LATE_AGE_SPEND = {(1, 5): 1.6, (1, 6): 1.5, (2, 3): 1.25, (2, 4): 1.25, (2, 5): 1.4, (2, 6): 1.4, (3, 4): 1.25,
                  (3, 5): 1.3, (3, 6): 1.6, (4, 4): 1.1, (4, 5): 1.25, (4, 6): 1.25, (5, 5): 1.1, (5, 6): 1.1}


def first_send(t, a):
    """Seconds to the enemy's first send; a later timeline's first ages wait for the player's troops."""
    if t == 1:
        return 20.0
    return 34.0 + (6.0 * (t - 1) if a <= 3 else 0.0)


def main_line_entries(t, a):
    """Enemy sends of the main-line level (table timeline t, enemy age a).

    The enemy 'spends' food at a steady rate on the unit pattern of its age, then makes a final
    push. At enemy age 1 of the first timeline it spends well below what a new player earns (0.1
    against 0.18 food/s), sends only its first unit and never two at once, so steady sending wins
    and sending nothing loses."""
    first_battle = t == 1 and a == 1
    # The player's own bases fall to a single blow, so the enemy must not outspend steady sending
    # (0.18 food/s and more): it stays near 0.1 food/s and mixes in stronger units slowly.
    # Later timelines' enemies are 1.2 times stronger each (by formula), so they send that much less.
    # From the third age on, the player's food speed upgrades outgrow the enemy: it spends more.
    # The first ages of a later timeline are fought with nothing bought (travelling resets the
    # upgrades) by troops 1.2 times weaker each timeline than the enemy's: there it sends that much
    # less again, and later.
    age_rate = [1.0, 1.08, 1.3, 1.5, 2.2, 2.0][a - 1] * LATE_AGE_SPEND.get((t, a), 1.0)
    fresh = 1.2 ** (t - 1) if a <= 2 else 1.1 ** (t - 1) if a == 3 else 1.0
    rate = 0.1 if first_battle else 0.1 * age_rate / (1.2 ** (t - 1)) / fresh
    if first_battle:
        pattern = [1]
    elif a <= 2:
        pattern = [1, 1, 1, 2]
    elif a == 3:
        pattern = [1, 1, 2]
    else:
        pattern = [1, 1, 2, 1, 1, 3]
    first = 22.0 if first_battle else first_send(t, a)
    end = 202.0 if first_battle else 170.0 + 12.0 * (a - 1)
    entries = []
    time, k = first, 0
    while time <= end or len(entries) < 7:  # enough sends for the kill tasks
        unit = pattern[k % len(pattern)]
        count = 1 if rate < 0.3 else 2 if unit == 1 else 1
        entries.append((time, count, unit))
        time += count * UNIT_FOOD[unit - 1] / rate
        k += 1
    push = time
    if a <= 2:
        # Early ages end with a short stream instead of a crowd.
        for i in range(2 + a):
            entries.append((push + 8.0 * i, 1, 1 if i % 2 == 0 or first_battle else 2))
    else:
        entries.append((push, 2 + a // 2, 1))
        entries.append((push, 1 + a // 3, 2))
        entries.append((push + 6.0, 1 + (a - 3) // 2, 3))
    return entries


def dungeon_entries(total, units, rate, first=6.0):
    """A horde: groups of two or three sent until `total` enemies are on their way."""
    pattern = [1, 1, 2, 1, 3, 2] if units >= 3 else [1, 1, 2]
    entries, sent, time, k = [], 0, first, 0
    while sent < total:
        pos = pattern[k % len(pattern)]
        count = min(2 + (k % 2), total - sent)
        entries.append((time, count, pos))
        sent += count
        time += count * UNIT_FOOD[pos - 1] / rate
        k += 1
    return entries


def build_levels(d, waves):
    table = Table("Level", cols(
        "Name:string Description:string Timeline:int Age:int AgeIcon:string Units:int[] Map:string "
        "FrontIcon:string BackendIcon:string WaveConfig:int InitFood:int UnitFood:int[] EnemyBaseCoin:int "
        "AdFoodMultiple:int"), True)
    for t in range(1, 8):
        for a in range(1, 7):
            lid = level_id(t, a)
            en, pt, den, dpt = cd.TIMELINES[t - 1][2][a - 1]
            name = d.add("Level_Name_%d" % lid, en, pt)
            desc = d.add("Level_Desc_%d" % lid, den, dpt)
            tag = "%d0%d" % (t, a)
            waves.add(lid, "main line %s" % TIMELINE_EN(t, a), schedule_text(main_line_entries(t, a)))
            table.add(lid, TIMELINE_EN(t, a), name, desc, t, a, "age_" + tag,
                      ints(unit_id(t, a, k) for k in range(1, 4)), "BattleBg/bg_" + tag, "base_%s_front" % tag,
                      "base_%s_back" % tag, lid, unit_food(t, a)[0] - 3, ints(unit_food(t, a)), ENEMY_BASE_COIN[a - 1],
                      AD_FOOD_MULTIPLE)
    return table


def percent_row(base, growth, row):
    v = int(round(base * (growth ** (row - 1))))
    return [v, v, v]


# The hordes' food per second: below the player's own (1 a second) so that steady sending holds them.
ZOMBIE_SPEND = 0.6
LEGENDS_SPEND = 0.45


def build_dungeons(d, waves):
    zombie = Table("DungeonI", cols(
        "PlayerAge:int FoodProduction:int EnemyUnits:int[] WaveConfig:int[] Reward:int[] BaseHp:int FoodSpeed:int "
        "SelfHpMultiple:int[] SelfAtkMultiple:int[] EnermyHpMultiple:int[] EnermyAtkMultiple:int[]"), True)
    legends = Table("DungeonII", cols(
        "Name:string NameKey:string Desc:string PlayerAge:int EnermyAge:int Reward:int WaveConfig:int[] BaseHp:int "
        "FoodSpeed:int SelfHpMultiple:int[] SelfAtkMultiple:int[] EnermyHpMultiple:int[] EnermyAtkMultiple:int[]"),
        True)
    # Zombie rush: the player fields the ages of the first timeline, then the last ages of later ones;
    # the horde brings in its tougher kinds chapter by chapter.
    player_rows = [1, 2, 3, 4, 5, 6, 12, 18, 24, 30]
    horde = [(1, 2, 3), (1, 3, 4), (2, 3, 5), (3, 5, 4), (1, 7, 6), (3, 8, 4), (5, 7, 6), (7, 8, 9), (8, 6, 9),
             (7, 8, 9)]
    for r in range(1, 11):
        ids = []
        for s in range(1, 11):
            wid = 1000 + (r - 1) * 10 + s
            total = 12 + 2 * (s - 1) + 2 * (r - 1)
            waves.add(wid, "zombie rush %d - %d" % (r, s), schedule_text(dungeon_entries(total, 3, ZOMBIE_SPEND)))
            ids.append(wid)
        enemies = [ZOMBIE_IDS[i - 1] for i in horde[r - 1]]
        zombie.add(r, "zombie rush chapter %d" % r, player_rows[r - 1], 0, ints(enemies), ints(ids), "0",
                   20 + 4 * (r - 1), 1, ints(percent_row(100, 1.05, r)), ints(percent_row(100, 1.05, r)),
                   ints(percent_row(100, 1.25, r)), ints(percent_row(100, 1.18, r)))
    for r in range(1, 11):
        pl, en_row, ten, tpt, den, dpt = cd.LEGENDS[r - 1]
        ids = []
        for s in range(1, 11):
            wid = 2000 + (r - 1) * 10 + s
            total = 10 + 2 * (s - 1) + 2 * (r - 1)
            waves.add(wid, "legends %d - %d" % (r, s), schedule_text(dungeon_entries(total, 3, LEGENDS_SPEND, 8.0)))
            ids.append(wid)
        name = d.add("Legends_Name_%d" % r, ten, tpt)
        desc = d.add("Legends_Desc_%d" % r, den, dpt)
        legends.add(r, "legends chapter %d" % r, ten, name, desc, pl, en_row, 1, ints(ids), 20 + 5 * (r - 1), 1,
                    ints(percent_row(100, 1.05, r)), ints(percent_row(100, 1.05, r)),
                    ints(percent_row(100, 1.25, r)), ints(percent_row(100, 1.18, r)))
    return zombie, legends


# ---------------------------------------------------------------------------------------------
# Copies needed to reach skill level L (1..20).
SKILL_COUNTS = [0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 19, 22, 25, 28, 32, 36, 40, 45]
# Strength of each skill at level 1 and its gain per level (see the Skill table's notes).
SKILL_VALUES = {1: (3.0, 0.15), 2: (1.2, 0.02), 3: (2.0, 0.1), 4: (1.5, 0.1), 5: (0.5, 0.025), 6: (1.0, 0.1),
                7: (1.0, 0.1), 8: (0.5, 0.05)}
# The passive bonus of each skill (an EffectType) and its gain per step of progress.
SKILL_PASSIVE = {1: 1, 2: 2, 3: 7, 4: 6, 5: 5, 6: 3, 7: 8, 8: 4}
PASSIVE_STEP = {1: 0.005, 2: 0.005, 3: 0.005, 4: 0.005, 5: 0.005, 6: 0.001, 7: 0.01, 8: 0.001}


def build_skills(d):
    skill = Table("Skill", cols("EnumKey:string Name:string Icon:string PassiveType:int EffectDesc:string"), True)
    level = Table("SkillLevel", cols("SkillId:int Level:int Count:int Value:float"), False)
    passive = Table("SkillPassive", cols(
        "StatType:int Level:int AscensionLevel1:float AscensionLevel2:float AscensionLevel3:float"), False)
    for sid, (enum_key, en, pt, den, dpt) in enumerate(cd.SKILLS, start=1):
        name = d.add("Skill_Name_%d" % sid, en, pt)
        desc = d.add("Skill_Desc_%d" % sid, den, dpt)
        skill.add(sid, enum_key, enum_key, name, "icon_skill_%02d" % sid, SKILL_PASSIVE[sid], desc)
        base, step = SKILL_VALUES[sid]
        for lv in range(1, 21):
            level.add(sid * 100 + lv, "", sid, lv, SKILL_COUNTS[lv - 1], fnum(round(base + step * (lv - 1), 4)))
    for stat in sorted(set(SKILL_PASSIVE.values())):
        step = PASSIVE_STEP[stat]
        for lv in range(1, 21):
            stars = [fnum(round(1.0 + step * (20 * (s - 1) + lv), 4)) for s in (1, 2, 3)]
            passive.add(stat * 100 + lv, "", stat, lv, *stars)
    return skill, level, passive


# Card unit-stat factor per level by quality: 1 + step x level.
CARD_STEP = [0.02, 0.03, 0.05, 0.08]


def build_cards(d):
    card = Table("Card", cols("Name:string Desc:string Icon:string Rarity:int EffectType:int[] EffectDesc:string"),
                 False)
    level = Table("CardLevel", cols("Count:int Multiple1:float Multiple2:float Multiple3:float Multiple4:float"),
                  False)
    # The detail popup writes each value with its sign ("+5%").
    effect_text = {1: ("Unit health {%d}", "Vida das unidades {%d}"),
                   2: ("Unit damage {%d}", "Dano das unidades {%d}"),
                   3: ("Base health {%d}", "Vida da base {%d}"),
                   4: ("Coins gained {%d}", "Moedas ganhas {%d}"),
                   5: ("Food production {%d}", "Produção de comida {%d}")}
    for cid, (en, pt, den, dpt, rarity, effects) in enumerate(cd.CARDS, start=1):
        if len(set(effects)) != len(effects) or any(e not in effect_text for e in effects):
            raise ValueError("card %d: effect types %s" % (cid, effects))
        name = d.add("Card_Name_%d" % cid, en, pt)
        desc = d.add("Card_Desc_%d" % cid, den, dpt)
        eff_en = "|".join(effect_text[e][0] % i for i, e in enumerate(effects))
        eff_pt = "|".join(effect_text[e][1] % i for i, e in enumerate(effects))
        eff = d.add("Card_Effect_%d" % cid, eff_en, eff_pt)
        card.add(cid, "", name, desc, "card_%02d" % cid, rarity, ints(effects), eff)
    for lv in range(1, 101):
        count = 0 if lv == 1 else (lv - 1) + (lv - 1) ** 2 // 20
        level.add(lv, "", count, *[fnum(round(1.0 + s * lv, 4)) for s in CARD_STEP])
    return card, level


def gacha_chances(lv):
    """Draw chances by quality at draw level lv (1..20), each a float32 whose x10000 is whole or above."""
    f = (lv - 1) / 19.0
    targets = [0.80 - 0.40 * f, 0.17 + 0.18 * f, 0.03 + 0.15 * f, 0.0 + 0.07 * f]
    steps = [int(round(x * 10000)) for x in targets[1:]]
    steps = [10000 - sum(steps)] + steps
    out = []
    for s in steps:
        v = s / 10000.0
        f32 = struct.unpack("<f", struct.pack("<f", v))[0]
        if math.floor(f32 * 10000.0) != s:
            # The nearest float is a hair below: write the next float up so the draw threshold stays whole.
            bits = struct.unpack("<I", struct.pack("<f", v))[0] + 1
            f32 = struct.unpack("<f", struct.pack("<I", bits))[0]
            text = "%.9g" % f32
        else:
            text = fnum(v)
        out.append(text)
    return out


GACHA_COUNTS = [0, 10, 20, 35, 50, 70, 90, 115, 140, 170, 200, 235, 270, 310, 350, 400, 450, 510, 570, 640]


def build_gacha():
    table = Table("Gacha", cols("Count:int Chance1:float Chance2:float Chance3:float Chance4:float"), False)
    for lv in range(1, 21):
        table.add(lv, "", GACHA_COUNTS[lv - 1], *gacha_chances(lv))
    return table


def build_runes(d):
    rune = Table("Rune", cols("Name:string NameKey:string Icon:string Desc:string Value:int[]"), True)
    for rid, (name, en, pt, den, dpt, values) in enumerate(cd.RUNES, start=1):
        key = d.add("Rune_Name_%d" % rid, en, pt)
        desc = d.add("Rune_Desc_%d" % rid, den, dpt)
        rune.add(rid, en, name, key, "icon_rune_%02d" % rid, desc, ints(values))
    tree = Table("RuneTree", cols("Type:int RowIdx:int ColumnIdx:int RuneDependencies:int[]"), False)
    # (node, rune, row, column, dependencies): one root, branches that meet again at the top.
    nodes = [
        (1, 7, 0, 1, [0]),
        (2, 8, 1, 0, [1]), (3, 2, 1, 2, [1]),
        (4, 1, 2, 0, [2]), (5, 3, 2, 2, [3]),
        (6, 4, 3, 0, [4]), (7, 12, 3, 1, [4, 5]), (8, 10, 3, 2, [5]),
        (9, 5, 4, 0, [6]), (10, 13, 4, 1, [7]), (11, 6, 4, 2, [8]),
        (12, 7, 5, 0, [9]), (13, 11, 5, 1, [10]), (14, 9, 5, 2, [11]),
        (15, 14, 6, 1, [12, 13]), (16, 8, 6, 2, [14]),
        (17, 15, 7, 1, [15, 16]),
    ]
    for nid, rtype, row, column, deps in nodes:
        tree.add(nid, "", rtype, row, column, ints(deps))
    return rune, tree


# ---------------------------------------------------------------------------------------------
FUNCTIONS = [
    # (id, name, type, value): 1 newest enemy age reached (any age from timeline 2), 2 timeline,
    # 3 main-line battles settled, 0 never (features this version does not have).
    (1, "Battle_Show", 3, 0), (2, "Battle_Unlock", 3, 0), (3, "Upgrade_Show", 3, 0), (4, "Upgrade_Unlock", 3, 1),
    (5, "Evolution_Show", 3, 2), (6, "Evolution_Unlock", 1, 2), (7, "DailyTask_Show", 3, 3),
    (8, "DailyTask_Unlock", 3, 3), (9, "Card_Show", 3, 4), (10, "Gacha_Show", 1, 3), (11, "Skill_Show", 1, 4),
    (12, "Runes_Show", 1, 5), (13, "Card_Unlock", 1, 3), (14, "Gacha_Unlock", 1, 3), (15, "Skill_Unlock", 1, 4),
    (16, "SecondSkill_Show", 1, 5), (17, "ThirdSkill_Show", 1, 6), (18, "SecondSkill_Unlock", 2, 2),
    (19, "ThirdSkill_Unlock", 2, 3), (20, "Runes_Unlock", 1, 6), (21, "Event_Show", 0, 0),
    (22, "Event_Unlock", 0, 0), (23, "Shop_Show", 3, 2), (24, "Shop_Unlock", 3, 2), (25, "Dungeon_Show", 1, 3),
    (26, "DungeonZombie_Show", 1, 3), (27, "DungeonStories_Show", 1, 4), (28, "Dungeon_Unlock", 1, 3),
    (29, "DungeonZombie_Unlock", 1, 3), (30, "DungeonStories_Unlock", 1, 5), (31, "DungeonBosses_Show", 0, 0),
    (32, "DungeonBosses_Unlock", 0, 0), (33, "Companions_Show", 0, 0), (34, "Companions_Unlock", 0, 0),
    (35, "Mission_Show", 0, 0), (36, "Mission_Unlock", 0, 0), (37, "HeadSlot_Show", 0, 0),
    (38, "NecklacSlot_Show", 0, 0), (39, "RingSlot_Show", 0, 0), (40, "SwordSlot_Show", 0, 0),
    (41, "HeadSlot_Unlock", 0, 0), (42, "NecklacSlot_Unlock", 0, 0), (43, "RingSlot_Unlock", 0, 0),
    (44, "SwordSlot_Unlock", 0, 0), (45, "AdFood_Show", 3, 2), (46, "AdFood_Unlock", 3, 2),
    (47, "Pauses_Show", 3, 1), (48, "Pauses_Unlock", 3, 1), (49, "DailyLogin_Show", 3, 3),
    (50, "DailyLogin_Unlock", 3, 3), (51, "Slot_Show", 0, 0), (52, "Slot_Unlock", 0, 0),
    (53, "StarterPackage_Show", 3, 5), (54, "StarterPackage_Unlock", 3, 5), (55, "PrivilegeCard_Show", 3, 8),
    (56, "PrivilegeCard_Unlock", 3, 8), (57, "Rate_Show", 1, 3), (58, "Rate_Unlock", 1, 3),
]


def build_functions():
    table = Table("Function", cols("Function:string Type:int Value:int"), True)
    for fid, name, typ, value in FUNCTIONS:
        table.add(fid, name, name, typ, value)
    assert [f[0] for f in FUNCTIONS] == list(range(1, 59))
    return table


def build_guides(d):
    guide = Table("Guide", cols(
        "Group:int PrevGroup:int GuideType:int ToNext:int FinishMark:int DialogId:int GuideDes:string "
        "GuideDesPositionY:int RectWidth:int RectHeight:int Form:string FuncId:int DelayTime:float Skip:int "
        "FigerOffsetX:int"), True)
    # Group g: (previous group, steps (guide type, dialogue, hint, handler, delay, finish mark)).
    groups = {
        1: (0, [(1, 1, "", 0, 0.5, 0), (2, 0, "Tap Battle to start", 1, 0.0, 1)]),
        2: (1, [(1, 2, "", 0, 0.5, 0), (2, 0, "Upgrade your food production", 3, 0.0, 1)]),
        3: (2, [(1, 3, "", 0, 0.5, 0), (2, 0, "Evolve to the next age", 8, 0.0, 1)]),
        4: (3, [(1, 4, "", 0, 0.5, 0), (2, 0, "Draw your first cards", 12, 0.0, 1)]),
    }
    for g, (prev, steps) in groups.items():
        for i, (gtype, dialog, hint, func, delay, finish) in enumerate(steps, start=1):
            gid = g * 100 + i
            guide.add(gid, "group %d step %d" % (g, i), g, prev, gtype, 1, finish, dialog, hint, 0, 200, 200,
                      "UIGuideMainForm", func, fnum(delay), 0, 0)
    dialogue = Table("Dialogue", cols("DialogId:int Dialog:string Left:int Right:int"), True)
    for did, lines in cd.DIALOGUES.items():
        for i, (en, pt) in enumerate(lines, start=1):
            key = d.add("Dialogue_%d_%d" % (did, i), en, pt)
            dialogue.add(did * 100 + i, "dialogue %d line %d" % (did, i), did, key, 1 if i % 2 else 0,
                         0 if i % 2 else 1)
    return guide, dialogue


# ---------------------------------------------------------------------------------------------
GEM, COIN, BLUE, GREEN_KEY, TICKET, RED, RED_KEY = 1001, 1002, 1003, 1004, 1005, 1006, 1007

SHOP = [
    # (id, enum name, title en, title pt, items, amounts, product id, ad id, gem price, price text)
    (1, "SpeedUpForever", "Speed Up Forever", "Acelerar para Sempre", [0], [1], "quillo.speedup_forever", "", 0, "$4.99"),
    (2, "Gem1000", "Pile of Gems", "Pilha de Gemas", [GEM], [1000], "quillo.gem_1000", "", 0, "$0.99"),
    (3, "Gem3050", "Bag of Gems", "Saco de Gemas", [GEM], [3050], "quillo.gem_3050", "", 0, "$2.99"),
    (4, "Gem9500", "Chest of Gems", "Baú de Gemas", [GEM], [9500], "quillo.gem_9500", "", 0, "$8.99"),
    (5, "AdGem100", "Free Gems", "Gemas Grátis", [GEM], [100], "ad_gem_100", "ad_gem_100", 0, ""),
    (6, "Shop_Name_6", "Offer", "Oferta", [0], [0], "quillo.offer_6", "", 0, ""),
    (7, "Shop_Name_7", "Offer", "Oferta", [0], [0], "quillo.offer_7", "", 0, ""),
    (8, "AdDoubleCoin", "Double Coins", "Moedas em Dobro", [COIN], [2], "ad_double_coin", "ad_double_coin", 0, ""),
    (9, "AdExtraFood", "Extra Food", "Comida Extra", [0], [1], "ad_extra_food", "ad_extra_food", 0, ""),
    (10, "AdSpeedUp", "Speed Up x1.5", "Acelerar x1,5", [0], [300], "ad_speed_up", "ad_speed_up", 0, ""),
    (11, "SmallEventEffect", "Event", "Evento", [0], [0], "quillo.event_small", "", 0, ""),
    (12, "BigEventOffer", "Event Offer", "Oferta de Evento", [0], [0], "quillo.event_big", "", 0, ""),
    (13, "AdTicket1", "Free Ticket", "Bilhete Grátis", [TICKET], [1], "", "", 0, ""),
    (14, "AdTicket15", "15 Tickets", "15 Bilhetes", [TICKET], [15], "quillo.ticket_15", "", 0, "$1.99"),
    (15, "AdTicket30", "30 Tickets", "30 Bilhetes", [TICKET], [30], "quillo.ticket_30", "", 0, "$2.99"),
    (16, "AdTicket70", "70 Tickets", "70 Bilhetes", [TICKET], [70], "quillo.ticket_70", "", 0, "$5.99"),
    (17, "AdZombieEnter", "Zombie Rush Entry", "Entrada na Horda", [GREEN_KEY], [1], "ad_zombie_enter", "ad_zombie_enter", 0, ""),
    (18, "AdStoryEnter", "Legends Entry", "Entrada nas Lendas", [RED_KEY], [1], "ad_story_enter", "ad_story_enter", 0, ""),
    # Coin offers: amount is the factor of the coin formula (100 = one early battle's kills, roughly).
    (19, "Gold50", "Handful of Coins", "Punhado de Moedas", [COIN], [800], "Gold50", "", 50, ""),
    (20, "Gold300", "Sack of Coins", "Saco de Moedas", [COIN], [5200], "Gold300", "", 300, ""),
    (21, "Gold1800", "Vault of Coins", "Cofre de Moedas", [COIN], [33600], "Gold1800", "", 1800, ""),
    (22, "WeekCard", "Week Card", "Cartão Semanal", [GEM], [0], "quillo.week_card", "", 0, "$2.99"),
    (23, "MonthCard", "Month Card", "Cartão Mensal", [GEM], [0], "quillo.month_card", "", 0, "$7.99"),
    (24, "StarterPackage", "Starter Package", "Pacote Inicial", [GEM], [0], "quillo.starter_package", "", 0, "$1.99"),
    (25, "PiggyBank", "Piggy Bank", "Cofrinho", [GEM], [0], "quillo.piggy_bank", "", 0, "$3.99"),
    (26, "AdSummonCard", "Free Card Draw", "Carta Grátis", [0], [1], "ad_summon_card", "ad_summon_card", 0, ""),
    (27, "AdFoodUpgrade", "Free Food Upgrade", "Melhoria de Comida Grátis", [0], [1], "ad_food_upgrade", "ad_food_upgrade", 0, ""),
    (28, "AdHpUpgrade", "Free Health Upgrade", "Melhoria de Vida Grátis", [0], [1], "ad_hp_upgrade", "ad_hp_upgrade", 0, ""),
]


def build_offers(d):
    shop = Table("Shop", cols(
        "Name:string UITitle:string UITitleKey:string Desc:string Icon:string ItemsId:int[] ItemsNum:int[] "
        "ProductId:string AdId:string Diamond:int PriceShow:string"), True)
    for sid, name, ten, tpt, items, nums, product, ad, diamond, price in SHOP:
        key = d.add("Shop_Title_%d" % sid, ten, tpt)
        shop.add(sid, name, name, ten, key, ten, "icon_shop_%02d" % sid, ints(items), ints(nums), product, ad,
                 diamond, price)
    assert [s[0] for s in SHOP] == list(range(1, 29))
    privilege = Table("Privilege", cols("EnumKey:string InstantReward:string DailyReward:string Duration:int"), True)
    privilege.add(1, "week card", "WeekCard", "1_%d_300" % GEM, "1_%d_100|1_%d_1" % (GEM, TICKET), 7 * 86400)
    privilege.add(2, "month card", "MonthCard", "1_%d_1000" % GEM,
                  "1_%d_150|1_%d_2|1_%d_5" % (GEM, TICKET, BLUE), 30 * 86400)
    starter = Table("StarterPackage", cols("Reward:string"), False)
    days = [
        "1_%d_200|2_1_1" % GEM,
        "1_%d_3|1_%d_10" % (TICKET, BLUE),
        "1_%d_300|2_9_1" % GEM,
        "1_%d_15|1_%d_1" % (BLUE, RED),
        "1_%d_400|1_%d_1" % (GEM, RED),
        "1_%d_5|2_16_1" % TICKET,
        "1_%d_800|2_22_1" % GEM,
    ]
    for day, reward in enumerate(days, start=1):
        starter.add(day, "", reward)
    piggy = Table("PiggyBank", cols("Function:int"), True)
    piggy.add(1, "piggy bank", 0)
    task = Table("Task", cols("Name:string Desc:string Type:int Value:int[] Reward:int"), False)
    tasks = [
        # (name, en, pt, kind, values, gems)
        ("CoinsSmall", "Collect coins in battle {0}", "Colete moedas em batalha {0}", 1, [100], 10),
        ("CoinsBig", "Collect coins in battle {0}", "Colete moedas em batalha {0}", 1, [200], 20),
        ("KillSmall", "Defeat enemies {0}", "Derrote inimigos {0}", 2, [100], 10),
        ("KillBig", "Defeat enemies {0}", "Derrote inimigos {0}", 2, [200], 20),
        ("Food", "Produce food {0}", "Produza comida {0}", 3, [300], 10),
        ("FoodBig", "Produce food {0}", "Produza comida {0}", 3, [500], 15),
        ("Video", "Watch a video {0}", "Assista a um vídeo {0}", 4, [1], 15),
        ("Videos", "Watch videos {0}", "Assista a vídeos {0}", 4, [2], 25),
        ("TroopsAny", "Send troops {0}", "Envie tropas {0}", 5, [100, -1], 10),
        ("TroopsFirst", "Send {1} {0}", "Envie {1} {0}", 5, [100, 1], 10),
        ("TroopsSecond", "Send {1} {0}", "Envie {1} {0}", 5, [80, 2], 15),
        ("TroopsThird", "Send {1} {0}", "Envie {1} {0}", 5, [60, 3], 20),
    ]
    for tid, (name, en, pt, kind, values, gems) in enumerate(tasks, start=1):
        key = d.add("Task_Desc_%d" % tid, en, pt)
        task.add(tid, "", name, key, kind, ints(values), gems)
    return shop, privilege, starter, piggy, task


# ---------------------------------------------------------------------------------------------
NOTES = {
    "Level": ["One row per (timeline 1-7, age 1-6); id = (timeline - 1) x 6 + age. Generated by tools/content/gen_tables.py."],
    "Wave": ["Send schedules: time_count_position|...; ids 1-42 main line (= Level id), 1001-1100 zombie rush, 2001-2100 legends. Generated."],
    "DungeonI": ["Zombie rush, ten levels per row; WaveConfig entry (level - 1) mod 10. Generated."],
    "DungeonII": ["Legends, ten levels per row; PlayerAge and EnermyAge are Level ids. Generated."],
    "Unit": ["Unit id = timeline x 10000 + age x 100 + slot; Type = slot. Zombies 990101-990109, decoy 110002. Generated."],
    "Skill": ["The eight battle skills in EnumSkill order. Generated."],
    "SkillLevel": ["Row id = skill x 100 + level; Count = copies to reach the level. Generated."],
    "SkillPassive": ["Row id = EffectType x 100 + level; factor 1 + step x (20 x (star - 1) + level). Generated."],
    "Card": ["Cards; effect types limited to 1-5 (the others carry no card value). Generated from content_data.py."],
    "CardLevel": ["Card level 1-100; Multiple q = 1 + step(q) x level. Generated."],
    "Gacha": ["Draw level 1-20; chances sum to 1. Generated."],
    "Function": ["Feature gates: Type 1 newest enemy age, 2 timeline, 3 battles settled, 0 never. Generated."],
    "Guide": ["Tutorial groups; steps of a group run by ascending id. Generated."],
    "Dialogue": ["Dialogue lines (keys of the framework dictionary). Generated."],
    "PiggyBank": ["Generated."],
    "Privilege": ["Reward tuples kind_id_count (kind 1 item, 2 card) joined by |. Generated."],
    "Rune": ["Rune levels in thousandths. Generated from content_data.py."],
    "RuneTree": ["Node dependencies: the single entry 0 marks a root. Generated."],
    "Shop": ["Every EnumShop id 1-28. Generated."],
    "StarterPackage": ["One row per login day. Generated."],
    "Task": ["Daily-task pool; Value[0] target factor, Value[1] unit slot (kind 5). Generated."],
}


def build_all():
    d = Dictionary()
    waves = Table("Wave", cols("SpawnConfig:string"), False)
    tables = {}
    tables["Unit"], projectiles = build_units(d)
    tables["Level"] = build_levels(d, waves)
    tables["DungeonI"], tables["DungeonII"] = build_dungeons(d, waves)
    tables["Wave"] = waves
    tables["Skill"], tables["SkillLevel"], tables["SkillPassive"] = build_skills(d)
    tables["Card"], tables["CardLevel"] = build_cards(d)
    tables["Gacha"] = build_gacha()
    tables["Rune"], tables["RuneTree"] = build_runes(d)
    tables["Function"] = build_functions()
    tables["Guide"], tables["Dialogue"] = build_guides(d)
    (tables["Shop"], tables["Privilege"], tables["StarterPackage"], tables["PiggyBank"],
     tables["Task"]) = build_offers(d)
    for key, en, pt in cd.EFFECT_NAMES:
        d.add(key, en, pt)
    for key, en, pt in cd.QUALITY_NAMES:
        d.add(key, en, pt)
    for key, en, pt in (screen_words.SCREEN_WORDS + meta_words.META_WORDS + improve_words.IMPROVE_WORDS +
                        battle_screen_words.BATTLE_SCREEN_WORDS + save_words.SAVE_WORDS):
        d.add(key, en, pt)
    return tables, d, projectiles


def outputs():
    tables, d, projectiles = build_all()
    files = {}
    for name, table in tables.items():
        title = {"Wave": "enemy send schedules"}.get(name, name)
        files[os.path.join(TABLE_DIR, name + ".txt")] = table.text(title, NOTES.get(name, []))
    ids = {}
    for word_id, name, en, pt in ui_words.UI_WORDS + upgrade_words.UPGRADE_WORDS:
        d.add(name, en, pt)
        if word_id is not None:
            ids[str(word_id)] = name
    offer_words.add(d, ids)
    for lang, path in DICT_PATHS.items():
        dic = d.en if lang == "English" else d.pt
        files[path] = json.dumps([{"language": lang, "dic": dic, "ids": ids}], ensure_ascii=False, indent=1) + "\n"
    return files, tables, d, projectiles


def needs_text(tables, projectiles):
    """What the content rows name that other tables and the art must provide (markdown)."""
    units = tables["Unit"].rows
    lines = ["# Assets and rows the content tables name", ""]
    lines.append("## Entity rows: one projectile per ranged unit (id 200000 + unit id)")
    lines.append("Each needs an object template with child `img` (with `img/start_point` and `img/end_point` on "
                 "the picture's axis) and `hit_spine`. Id, unit, weapon (the look of the shot), hit effect:")
    lines.append("")
    for eid, uid, en, weapon, effect in projectiles:
        lines.append("- %d: Ballistic_%d, %s, %s, %s" % (eid, uid, en, weapon, effect or "none"))
    lines.append("")
    lines.append("## Sound rows (Sound table id and name) used as AttackSfx / HitSfx")
    used = sorted({int(r[2][20]) for r in units} | {int(r[2][21]) for r in units} - {0})
    names = {v: k for k, v in SOUND.items()}
    lines.append(", ".join("%d %s" % (i, names[i]) for i in used))
    lines.append("")
    lines.append("## Skeleton data (all in the preload list)")
    lines.append("- units: `Unit/{t}_0{a}_0{k}/{t}_0{a}_0{k}_SkeletonData` for every timeline 1-7, age 1-6, slot 1-3; "
                 "zombies `Unit/99_01_0{1..9}/...`; the decoy uses `%s`." % DECOY_SKELETON)
    lines.append("- every unit skeleton needs the clips `move`, `anticipation`, `atk` (with an `atk` event), "
                 "`recovery`, and the slot `bullet_pos` for ranged units.")
    lines.append("- hit effects used: " + ", ".join(sorted({r[2][22] for r in units if r[2][22]})) +
                 " (each needs a `hit` clip).")
    lines.append("")
    lines.append("## Sprites")
    lines.append("- atlas `UnitIcon`: `unit_{unit id}` for every Unit row (126 age units, 990101-990109, 110002).")
    lines.append("- atlas `AgeIcon`: `age_{t}0{a}` (age_101 .. age_706).")
    lines.append("- atlas `Base`: `base_{t}0{a}_front` and `base_{t}0{a}_back` (t 1-7, a 1-6).")
    lines.append("- atlas `Icons`: `icon_skill_01` .. `icon_skill_08`, `icon_rune_01` .. `icon_rune_15`.")
    lines.append("- atlas `Card`: `card_01` .. `card_%02d`." % len(tables["Card"].rows))
    lines.append("- Shop `Icon` cells (`icon_shop_01` .. `icon_shop_28`) are not read.")
    lines.append("")
    lines.append("## Backgrounds")
    lines.append("- object templates `BattleBg/bg_{t}0{a}` (the preload list) and `BattleBg/bg_zombie_rush`.")
    lines.append("")
    lines.append("## Scene geometry the balance assumes")
    lines.append("- the `our_base` / `enemy_base` anchors (where units spawn) lie about 0.3 world units in front "
                 "of their base's front edge, toward the lane centre (spawn x = +-2.5, front edges +-2.8 in the "
                 "lane simulation). Units pick the nearest target with ties going to the base: if fresh enemy "
                 "spawns appeared behind the edge, units sieging the base would never turn to them and the "
                 "first battle could not be won.")
    lines.append("- a unit's capsule is about 0.4 wide; the lane runs between x = -3 and +3.")
    lines.append("")
    lines.append("## Dictionaries")
    lines.append("- `Assets/GameMain/Localization/English/Dictionaries/Content.json` and "
                 "`.../Portuguese/Dictionaries/Content.json`: every key the content rows name, plus the "
                 "EffectType member names and quality names the skill and card screens use as word ids.")
    return "\n".join(lines) + "\n"


def main(argv):
    files, tables, d, projectiles = outputs()
    if "--needs" in argv:
        sys.stdout.write(needs_text(tables, projectiles))
        return 0
    import check_content  # noqa: E402
    problems = check_content.check_texts(files)
    for p in problems:
        print("content: " + p, file=sys.stderr)
    if problems:
        return 1
    if "--check" in argv:
        stale = [p for p, text in files.items()
                 if not os.path.exists(p) or open(p, encoding="utf-8").read() != text]
        for p in stale:
            print("content: %s is not what the generator writes; rerun tools/content/gen_tables.py"
                  % os.path.relpath(p, ROOT), file=sys.stderr)
        return 1 if stale else 0
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(text)
    print("wrote %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
