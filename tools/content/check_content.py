#!/usr/bin/env python3
"""Checks the game-content tables and dictionaries against the rules the game relies on.

    python3 tools/content/check_content.py     # checks the committed files, exit 1 on a problem

It reads the text tables as the table compiler does (lines starting with '#' and blank lines are
skipped; cell 0 ignored, then Id, then the comment cell where the table has one) and checks ids,
references between tables, schedules and reward texts that parse, unit slot types, skeleton and
sound names that exist, and dictionary keys present in both languages. Standard library only.
"""

import argparse
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assetgen"))
import assetgen  # noqa: E402  the default asset lists live with the generator that writes them

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE_DIR = os.path.join(ROOT, "Assets", "GameMain", "DataTables")
DICTS = {
    "English": os.path.join(ROOT, "Assets", "GameMain", "Localization", "English", "Dictionaries", "Content.json"),
    "Portuguese": os.path.join(ROOT, "Assets", "GameMain", "Localization", "Portuguese", "Dictionaries", "Content.json"),
}

# (comment cell, columns after Id) of every content table, in file order.
SCHEMA = {
    "Level": (True, "Name:s Description:s Timeline:i Age:i AgeIcon:s Units:a Map:s FrontIcon:s BackendIcon:s "
                    "WaveConfig:i InitFood:i UnitFood:a EnemyBaseCoin:i AdFoodMultiple:i"),
    "Wave": (False, "SpawnConfig:s"),
    "DungeonI": (True, "PlayerAge:i FoodProduction:i EnemyUnits:a WaveConfig:a Reward:a BaseHp:i FoodSpeed:i "
                       "SelfHpMultiple:a SelfAtkMultiple:a EnermyHpMultiple:a EnermyAtkMultiple:a"),
    "DungeonII": (True, "Name:s NameKey:s Desc:s PlayerAge:i EnermyAge:i Reward:i WaveConfig:a BaseHp:i FoodSpeed:i "
                        "SelfHpMultiple:a SelfAtkMultiple:a EnermyHpMultiple:a EnermyAtkMultiple:a"),
    "Unit": (True, "Name:s NameKey:s SpriteName:s SpineName:s Type:i IsBallistic:i BallisticEntityId:i "
                   "IgnoreGravity:i Speed:i IsRotating:i RotationSpeed:i ExplodeOnHit:i ImpactExplosionRadius:f "
                   "ImpactExplosionDamageMulti:f MoveSpeed:f Damage:f Hp:i AttackRange:f AttackDuration:f "
                   "HasLoopedAttack:i AttackSfx:i HitSfx:i HitEffect:s HitPosition:i SFXForward:i ModelHeight:f"),
    "Skill": (True, "EnumKey:s Name:s Icon:s PassiveType:i EffectDesc:s"),
    "SkillLevel": (False, "SkillId:i Level:i Count:i Value:f"),
    "SkillPassive": (False, "StatType:i Level:i AscensionLevel1:f AscensionLevel2:f AscensionLevel3:f"),
    "Card": (False, "Name:s Desc:s Icon:s Rarity:i EffectType:a EffectDesc:s"),
    "CardLevel": (False, "Count:i Multiple1:f Multiple2:f Multiple3:f Multiple4:f"),
    "Gacha": (False, "Count:i Chance1:f Chance2:f Chance3:f Chance4:f"),
    "Function": (True, "Function:s Type:i Value:i"),
    "Guide": (True, "Group:i PrevGroup:i GuideType:i ToNext:i FinishMark:i DialogId:i GuideDes:s "
                    "GuideDesPositionY:i RectWidth:i RectHeight:i Form:s FuncId:i DelayTime:f Skip:i FigerOffsetX:i"),
    "Dialogue": (True, "DialogId:i Dialog:s Left:i Right:i"),
    "PiggyBank": (True, "Function:i"),
    "Privilege": (True, "EnumKey:s InstantReward:s DailyReward:s Duration:i"),
    "Rune": (True, "Name:s NameKey:s Icon:s Desc:s Value:a"),
    "RuneTree": (False, "Type:i RowIdx:i ColumnIdx:i RuneDependencies:a"),
    "Shop": (True, "Name:s UITitle:s UITitleKey:s Desc:s Icon:s ItemsId:a ItemsNum:a ProductId:s AdId:s "
                   "Diamond:i PriceShow:s"),
    "StarterPackage": (False, "Reward:s"),
    "Task": (False, "Name:s Desc:s Type:i Value:a Reward:i"),
}

# The framework resource tables: which asset, group and pool settings each scene, sound, form,
# entity and item uses.
RESOURCE_SCHEMA = {
    "AssetsPath": (True, "AssetPath:s ResourceGroupIndexs:s"),
    "Entity": (True, "Name:s AssetId:i EntityGroupId:i"),
    "EntityGroup": (True, "Name:s PoolParamId:i"),
    "Item": (True, "Name:s AssetId:i ItemGroupId:i"),
    "ItemGroup": (True, "Name:s PoolParamId:i"),
    "PoolParam": (True, "GroupName:s InstanceAutoReleaseInterval:f InstanceCapacity:i InstanceExpireTime:f "
                        "InstancePriority:i"),
    "Scene": (True, "Name:s AssetId:i Procedure:s"),
    "Sound": (True, "Name:s AssetId:i SoundGroupId:i SoundPlayParamId:i"),
    "SoundGroup": (True, "Name:s SoundAgentCount:i AvoidBeingReplacedBySamePriority:s Mute:s Volume:f"),
    "SoundPlayParam": (True, "Time:f Mute:s Loop:s Priority:i Volume:f FadeInSeconds:f Pitch:f PanStereo:f "
                             "SpatialBlend:f MaxDistance:f DopplerLevel:f"),
    "UIForm": (True, "Name:s UIGroupId:i AssetId:i AllowMultiInstance:s PauseCoveredUIForm:s"),
    "UIGroup": (True, "Name:s Depth:i"),
}
SCHEMA.update(RESOURCE_SCHEMA)

# (table, column, table it names)
RESOURCE_REFERENCES = [
    ("Entity", "AssetId", "AssetsPath"), ("Entity", "EntityGroupId", "EntityGroup"),
    ("EntityGroup", "PoolParamId", "PoolParam"),
    ("Item", "AssetId", "AssetsPath"), ("Item", "ItemGroupId", "ItemGroup"), ("ItemGroup", "PoolParamId", "PoolParam"),
    ("Scene", "AssetId", "AssetsPath"),
    ("Sound", "AssetId", "AssetsPath"), ("Sound", "SoundGroupId", "SoundGroup"),
    ("Sound", "SoundPlayParamId", "SoundPlayParam"),
    ("UIForm", "AssetId", "AssetsPath"), ("UIForm", "UIGroupId", "UIGroup"),
]


def check_resources(T, content_dir, problems):
    """Ids the resource tables name exist; with a built content tree, every named asset is in it."""
    for src, col, dst in RESOURCE_REFERENCES:
        for row in T.get(src, {}).values():
            if row.get(col) is not None and row[col] not in T.get(dst, {}):
                problems.add(row["_where"], "%s %d is not a row of %s" % (col, row[col], dst))
    if not content_dir:
        return
    for row in T.get("AssetsPath", {}).values():
        if not os.path.isfile(os.path.join(content_dir, row["AssetPath"])):
            problems.add(row["_where"], "asset '%s' is not in the content tree" % row["AssetPath"])
    for p in assetgen.default_assets():
        if not os.path.isfile(os.path.join(content_dir, p)):
            problems.add("preload", "default asset '%s' is not in the content tree" % p)
    check_named_assets(content_dir, problems)

# The skeleton directories preload loads whole (SpineLoadManage::kSkeletonDirectories).
PRELOADED_SKELETON_DIRS = ("Unit", "UnitHit", "Skill", "Effect")
# Where the content's templates and layouts lie; each may name skeletons, sprites and textures.
NAMING_DIRS = ("Assets/GameMain/Entities", "Assets/GameMain/UI", "Assets/GameMain/Res/Prefab")


def check_named_assets(content_dir, problems):
    """Every skeleton, sprite and texture a template or layout names exists in the built content tree,
    and every named skeleton lies where preload loads it."""
    atlases = {}

    def atlas(name):
        if name not in atlases:
            path = os.path.join(content_dir, "Assets", "GameMain", "Res", "Atlas", name + ".spriteatlas")
            try:
                with open(path, encoding="utf-8") as f:
                    atlases[name] = set(json.load(f).get("sprites", {}))
            except (OSError, ValueError):
                atlases[name] = None
        return atlases[name]

    def sprite(where, atlas_name, name):
        names = atlas(atlas_name)
        if names is None:
            problems.add(where, "atlas '%s' is not in the content tree" % atlas_name)
        elif name not in names:
            problems.add(where, "sprite '%s/%s' is not in its atlas" % (atlas_name, name))

    def walk(where, node):
        if isinstance(node, list):
            for v in node:
                walk(where, v)
            return
        if not isinstance(node, dict):
            return
        skel = node.get("skeleton")
        if isinstance(skel, str) and skel:
            if not os.path.isfile(os.path.join(content_dir, "Assets", "GameMain", "Res", "Spine", skel + ".asset")):
                problems.add(where, "skeleton '%s' is not in the content tree" % skel)
            elif skel.split("/")[0] not in PRELOADED_SKELETON_DIRS:
                problems.add(where, "skeleton '%s' lies where preload does not load" % skel)
        spr = node.get("sprite")
        if isinstance(spr, str) and spr:
            if isinstance(node.get("atlas"), str) and node["atlas"]:
                sprite(where, node["atlas"], spr)
            elif "/" in spr and spr.split("/", 1)[1]:  # "Atlas/" alone: the form's code picks the sprite
                sprite(where, *spr.split("/", 1))
        tex = node.get("texture")
        if isinstance(tex, str) and tex and not os.path.isfile(os.path.join(content_dir, tex)):
            problems.add(where, "texture '%s' is not in the content tree" % tex)
        for v in node.values():
            walk(where, v)

    for d in NAMING_DIRS:
        for base, _, files in os.walk(os.path.join(content_dir, d)):
            for f in sorted(files):
                if not f.endswith(".json"):
                    continue
                path = os.path.join(base, f)
                where = os.path.relpath(path, content_dir)
                try:
                    with open(path, encoding="utf-8") as fh:
                        walk(where, json.load(fh))
                except (OSError, ValueError) as e:
                    problems.add(where, "unreadable: %s" % e)


SOUND_IDS = set(range(101, 218))
ITEM_IDS = {1001, 1002, 1003, 1004, 1005, 1006, 1007}
GRANTED_ITEMS = {1001, 1002, 1003, 1005, 1006}   # the item kinds a reward tuple actually grants
HIT_EFFECTS = assetgen.HIT_EFFECTS
BALLISTIC_UNITS = {
    10102, 10202, 10302, 10402, 10501, 10502, 10503, 10602, 10603, 20102, 20202, 20302, 20403, 20602, 20603,
    30103, 30202, 30203, 30302, 30402, 30403, 30502, 30601, 30602, 30603, 40102, 40202, 40302, 50102, 50103,
    50302, 50402, 50403, 50502, 50503, 50602, 50603, 60102, 60103, 60303, 60402, 60403, 60502, 60503, 60602,
    60603, 70102, 70202, 70203, 70301, 70302, 70303, 70402, 70403, 70503, 70603,
}
GUIDE_HANDLERS = {1, 3, 8, 12, 30, 31, 32, 37, 39, 43}


def skeleton_names():
    return set(assetgen.default_spine_names())


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Problems(list):
    def add(self, where, msg):
        self.append("%s: %s" % (where, msg))


def parse_table(name, text, problems):
    comment, column_text = SCHEMA[name]
    columns = [c.split(":") for c in column_text.split()]
    rows = {}
    for lineno, line in enumerate(text.splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        where = "%s.txt:%d" % (name, lineno)
        cells = [c.strip('"') for c in line.split("\t")]
        first = 3 if comment else 2
        need = first + len(columns)
        if len(cells) < need:
            problems.add(where, "%d cells, %d needed" % (len(cells), need))
            continue
        if any(c != "" for c in cells[need:]):
            problems.add(where, "extra cells after the last column")
        try:
            rid = int(cells[1])
        except ValueError:
            problems.add(where, "Id %r is not an int" % cells[1])
            continue
        row = {"Id": rid, "_where": where}
        for (col, typ), cell in zip(columns, cells[first:need]):
            try:
                if typ == "i":
                    row[col] = int(cell)
                elif typ == "f":
                    row[col] = float(cell)
                elif typ == "a":
                    row[col] = [int(p) for p in cell.split(",")]
                else:
                    row[col] = cell
            except ValueError:
                problems.add(where, "column %s: %r is not %s" % (col, cell, {"i": "an int", "f": "a float",
                                                                             "a": "an int list"}[typ]))
                row[col] = None
        if rid in rows:
            problems.add(where, "duplicate Id %d" % rid)
        rows[rid] = row
    return rows


def parse_schedule(text):
    """The Wave text as (time, count, position) entries; raises ValueError on a malformed one."""
    out = []
    for seg in text.split("|"):
        parts = seg.split("_")
        if len(parts) != 3:
            raise ValueError("segment %r is not time_count_position" % seg)
        out.append((float(parts[0]), int(parts[1]), int(parts[2])))
    return out


def parse_rewards(text):
    out = []
    for seg in text.split("|"):
        parts = seg.split("_")
        if len(parts) != 3:
            raise ValueError("reward %r is not kind_id_count" % seg)
        out.append(tuple(int(p) for p in parts))
    return out


def check(tables, dicts, problems):
    T = tables
    en, pt = dicts.get("English", {}), dicts.get("Portuguese", {})
    skel = skeleton_names()
    keys_used = set()

    def key(where, k):
        keys_used.add(k)
        if k not in en:
            problems.add(where, "key %s has no English text" % k)
        if k not in pt:
            problems.add(where, "key %s has no Portuguese text" % k)

    units, levels, waves = T["Unit"], T["Level"], T["Wave"]

    def check_schedule(where, wave_id, enemy_count):
        w = waves.get(wave_id)
        if w is None:
            problems.add(where, "Wave %d does not exist" % wave_id)
            return
        try:
            entries = parse_schedule(w["SpawnConfig"])
        except ValueError as e:
            problems.add(w["_where"], str(e))
            return
        for time, count, pos in entries:
            if time < 0 or count < 1 or not 1 <= pos <= enemy_count:
                problems.add(w["_where"], "entry %s_%d_%d: time, count or unit position out of range (%d units)"
                             % (time, count, pos, enemy_count))
        return entries

    # Units: slot types, skeletons, sounds, projectiles.
    for uid, u in units.items():
        w = u["_where"]
        key(w, u["NameKey"])
        if u["SpineName"] not in skel:
            problems.add(w, "skeleton %s is not preloaded" % u["SpineName"])
        if u["HitEffect"] and u["HitEffect"] not in skel:
            problems.add(w, "hit effect %s is not preloaded" % u["HitEffect"])
        for col in ("AttackSfx", "HitSfx"):
            if u[col] != 0 and u[col] not in SOUND_IDS:
                problems.add(w, "%s %d is not a Sound id" % (col, u[col]))
        if u["Type"] not in (1, 2, 3):
            problems.add(w, "Type %d is not 1 to 3" % u["Type"])
        ballistic = u["IsBallistic"] == 1
        if ballistic != (uid in BALLISTIC_UNITS):
            problems.add(w, "IsBallistic does not match the projectile entity list")
        if ballistic and (u["BallisticEntityId"] != 200000 + uid or u["Speed"] <= 0):
            problems.add(w, "a ranged unit needs BallisticEntityId %d and a speed" % (200000 + uid))
        if u["Hp"] <= 0 or u["AttackDuration"] <= 0:
            problems.add(w, "Hp and AttackDuration must be positive")
    if 110002 not in units:
        problems.add("Unit.txt", "the decoy unit 110002 is missing")

    # Levels: every (timeline, age), three units in slot order, a schedule that fits them.
    seen = {}
    for lid, lv in levels.items():
        w = lv["_where"]
        key(w, lv["Name"])
        key(w, lv["Description"])
        seen.setdefault((lv["Timeline"], lv["Age"]), lid)
        if len(lv["Units"] or []) != 3 or len(lv["UnitFood"] or []) != 3:
            problems.add(w, "Units and UnitFood need three entries")
            continue
        for k, uid in enumerate(lv["Units"]):
            if uid not in units:
                problems.add(w, "unit %d does not exist" % uid)
            elif units[uid]["Type"] != k + 1:
                problems.add(w, "unit %d in slot %d must have Type %d" % (uid, k + 1, k + 1))
        if lv["Map"] != "BattleBg/bg_%d0%d" % (lv["Timeline"], lv["Age"]):
            problems.add(w, "Map %s is not a preloaded background" % lv["Map"])
        entries = check_schedule(w, lv["WaveConfig"], 3)
        if entries:
            n = sum(c for _, c, _ in entries)
            if 4 * (n // 5) - 4 <= 0:
                problems.add(w, "sends %d enemies; a kill task needs at least 10" % n)
    for t in range(1, 8):
        for a in range(1, 7):
            if (t, a) not in seen:
                problems.add("Level.txt", "no row for timeline %d, age %d" % (t, a))

    for r, row in T["DungeonI"].items():
        w = row["_where"]
        if row["PlayerAge"] not in levels:
            problems.add(w, "PlayerAge %d is not a Level id" % row["PlayerAge"])
        for uid in row["EnemyUnits"]:
            if uid not in units:
                problems.add(w, "enemy unit %d does not exist" % uid)
        if len(row["WaveConfig"]) != 10:
            problems.add(w, "WaveConfig needs ten entries")
        for wid in row["WaveConfig"]:
            check_schedule(w, wid, len(row["EnemyUnits"]))
        for col in ("SelfHpMultiple", "SelfAtkMultiple", "EnermyHpMultiple", "EnermyAtkMultiple"):
            if len(row[col]) != 3:
                problems.add(w, "%s needs three entries" % col)
    for r, row in T["DungeonII"].items():
        w = row["_where"]
        key(w, row["NameKey"])
        key(w, row["Desc"])
        for col in ("PlayerAge", "EnermyAge"):
            if row[col] not in levels:
                problems.add(w, "%s %d is not a Level id" % (col, row[col]))
        if len(row["WaveConfig"]) != 10:
            problems.add(w, "WaveConfig needs ten entries")
        for wid in row["WaveConfig"]:
            check_schedule(w, wid, 3)
        for col in ("SelfHpMultiple", "SelfAtkMultiple", "EnermyHpMultiple", "EnermyAtkMultiple"):
            if len(row[col]) != 3:
                problems.add(w, "%s needs three entries" % col)
    for name in ("DungeonI", "DungeonII"):
        if sorted(T[name]) != list(range(1, 11)):
            problems.add(name + ".txt", "rows 1 to 10 are needed for 100 levels")

    # Skills.
    skills = T["Skill"]
    if sorted(skills) != list(range(1, 9)):
        problems.add("Skill.txt", "skills 1 to 8 are needed")
    lv_pairs = {(r["SkillId"], r["Level"]) for r in T["SkillLevel"].values()}
    ps_pairs = {(r["StatType"], r["Level"]) for r in T["SkillPassive"].values()}
    for sid, s in skills.items():
        key(s["_where"], s["Name"])
        key(s["_where"], s["EffectDesc"])
        if not 1 <= s["PassiveType"] <= 11:
            problems.add(s["_where"], "PassiveType %d is not an EffectType" % s["PassiveType"])
        for lv in range(1, 21):
            if (sid, lv) not in lv_pairs:
                problems.add("SkillLevel.txt", "no row for skill %d level %d" % (sid, lv))
            if (s["PassiveType"], lv) not in ps_pairs:
                problems.add("SkillPassive.txt", "no row for passive %d level %d" % (s["PassiveType"], lv))

    # Cards, card levels, draw levels.
    cards = T["Card"]
    for cid, c in cards.items():
        w = c["_where"]
        for col in ("Name", "Desc", "EffectDesc"):
            key(w, c[col])
        if c["Rarity"] not in (1, 2, 3, 4):
            problems.add(w, "Rarity %d is not a quality" % c["Rarity"])
        effects = c["EffectType"] or []
        if len(set(effects)) != len(effects) or any(not 1 <= e <= 5 for e in effects):
            problems.add(w, "EffectType must name types 1 to 5, each once")
    if sorted(T["CardLevel"]) != list(range(1, 101)):
        problems.add("CardLevel.txt", "card levels 1 to 100 are needed")
    gacha = T["Gacha"]
    if sorted(gacha) != list(range(1, 21)):
        problems.add("Gacha.txt", "draw levels 1 to 20 are needed")
    for g in gacha.values():
        total = 0
        for q in range(1, 5):
            total += int(f32(g["Chance%d" % q]) * 10000.0)
        if total != 10000:
            problems.add(g["_where"], "draw thresholds end at %d, not 10000" % total)

    # Runes and the rune tree.
    runes = T["Rune"]
    if sorted(runes) != list(range(1, 16)):
        problems.add("Rune.txt", "runes 1 to 15 are needed")
    for r in runes.values():
        key(r["_where"], r["NameKey"])
        key(r["_where"], r["Desc"])
    tree = T["RuneTree"]
    roots = 0
    for n in tree.values():
        if n["Type"] not in runes:
            problems.add(n["_where"], "rune %d does not exist" % n["Type"])
        deps = n["RuneDependencies"]
        if deps == [0]:
            roots += 1
        elif any(dep not in tree for dep in deps):
            problems.add(n["_where"], "depends on a node that does not exist")
    if roots == 0:
        problems.add("RuneTree.txt", "no root node")

    # Features, offers and rewards.
    if sorted(T["Function"]) != list(range(1, 59)):
        problems.add("Function.txt", "feature rows 1 to 58 are needed")
    shop = T["Shop"]
    if sorted(shop) != list(range(1, 29)):
        problems.add("Shop.txt", "shop rows 1 to 28 are needed")
    for s in shop.values():
        key(s["_where"], s["UITitleKey"])
        if not s["ItemsNum"]:
            problems.add(s["_where"], "ItemsNum needs an entry")
    if shop.get(13, {}).get("ProductId", "x") != "":
        problems.add("Shop.txt", "row 13 (the free ticket) must have an empty ProductId")

    def check_rewards(where, text):
        try:
            for kind, rid, count in parse_rewards(text):
                if kind == 1 and rid not in GRANTED_ITEMS:
                    problems.add(where, "item %d is not granted by a reward" % rid)
                elif kind == 2 and rid not in cards:
                    problems.add(where, "card %d does not exist" % rid)
                elif kind not in (1, 2) or count <= 0:
                    problems.add(where, "reward %d_%d_%d is not a grant" % (kind, rid, count))
        except ValueError as e:
            problems.add(where, str(e))

    for p in T["Privilege"].values():
        check_rewards(p["_where"], p["InstantReward"])
        check_rewards(p["_where"], p["DailyReward"])
        if p["Duration"] < 86400:
            problems.add(p["_where"], "Duration is less than a day")
    for s in T["StarterPackage"].values():
        check_rewards(s["_where"], s["Reward"])

    tasks = T["Task"]
    candidates = 0
    for t in tasks.values():
        key(t["_where"], t["Desc"])
        if t["Type"] not in (1, 2, 3, 4, 5):
            problems.add(t["_where"], "task kind %d does not exist" % t["Type"])
        if t["Type"] == 5 and (len(t["Value"]) < 2 or t["Value"][1] not in (-1, 1, 2, 3)):
            problems.add(t["_where"], "a troops task needs Value[1] of -1 or a slot 1 to 3")
        if t["Type"] in (1, 2, 3, 4) or (t["Type"] == 5 and t["Value"][1] in (-1, 1)):
            candidates += 1
    if candidates < 5:
        problems.add("Task.txt", "fewer than five tasks a new player can draw")

    # Tutorial and dialogues.
    for g in T["Guide"].values():
        if g["GuideType"] != 1 and g["FuncId"] not in GUIDE_HANDLERS:
            problems.add(g["_where"], "FuncId %d has no handler" % g["FuncId"])
    dialog_ids = {d["DialogId"] for d in T["Dialogue"].values()}
    for g in T["Guide"].values():
        if g["GuideType"] == 1 and g["DialogId"] not in dialog_ids:
            problems.add(g["_where"], "dialogue %d does not exist" % g["DialogId"])
    for d in T["Dialogue"].values():
        key(d["_where"], d["Dialog"])

    # Both dictionaries hold the same keys.
    for k in sorted(set(en) ^ set(pt)):
        problems.add("dictionaries", "key %s is only in one language" % k)
    return problems


def read_dicts(texts, problems):
    out = {}
    for lang, path in DICTS.items():
        text = texts.get(path)
        if text is None:
            problems.add(os.path.relpath(path, ROOT), "missing")
            continue
        try:
            entries = json.loads(text)
        except ValueError as e:
            problems.add(os.path.relpath(path, ROOT), "not JSON: %s" % e)
            continue
        merged = {}
        for entry in entries:
            if entry.get("language") != lang:
                problems.add(os.path.relpath(path, ROOT), "entry for %s in the %s file" % (entry.get("language"), lang))
            merged.update(entry.get("dic", {}))
        out[lang] = merged
    return out


def check_texts(texts, content_dir=None):
    """texts: path -> file text, for the content tables and both dictionaries."""
    problems = Problems()
    tables = {}
    for name in SCHEMA:
        path = os.path.join(TABLE_DIR, name + ".txt")
        if path not in texts:
            if name not in RESOURCE_SCHEMA:  # the generator checks only what it writes
                problems.add(name + ".txt", "missing")
            tables[name] = {}
            continue
        tables[name] = parse_table(name, texts[path], problems)
    if problems:
        return problems
    check_resources(tables, content_dir, problems)
    return check(tables, read_dicts(texts, problems), problems)


def main():
    ap = argparse.ArgumentParser(description="Checks the content tables, and with --content the built content tree.")
    ap.add_argument("--content", help="the build's content root")
    ap.add_argument("--named-assets", action="store_true",
                    help="check only that the assets templates and layouts name exist (the build runs this)")
    args = ap.parse_args()
    if args.named_assets:
        problems = Problems()
        check_named_assets(args.content, problems)
        for p in problems:
            print("content: " + p, file=sys.stderr)
        return 1 if problems else 0
    texts = {}
    for name in SCHEMA:
        p = os.path.join(TABLE_DIR, name + ".txt")
        if os.path.exists(p):
            texts[p] = open(p, encoding="utf-8").read()
    for p in DICTS.values():
        if os.path.exists(p):
            texts[p] = open(p, encoding="utf-8").read()
    problems = check_texts(texts, args.content)
    for p in problems:
        print("content: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
