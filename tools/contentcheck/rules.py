"""What the content check knows about the tables: column lists, cross-table references and the
default assets that preload requests. Extend REFERENCES and EXTRA_CHECKS as tables are added."""
import json
import os

# Columns after Id (and after the comment cell), in file order; keep in step with the row classes.
COLUMNS = {
    "AssetsPath": ["AssetPath", "ResourceGroupIndexs"],
    "Entity": ["Name", "AssetId", "EntityGroupId"],
    "EntityGroup": ["Name", "PoolParamId"],
    "Item": ["Name", "AssetId", "ItemGroupId"],
    "ItemGroup": ["Name", "PoolParamId"],
    "PoolParam": ["GroupName", "InstanceAutoReleaseInterval", "InstanceCapacity", "InstanceExpireTime", "InstancePriority"],
    "Scene": ["Name", "AssetId", "Procedure"],
    "Sound": ["Name", "AssetId", "SoundGroupId", "SoundPlayParamId"],
    "SoundGroup": ["Name", "SoundAgentCount", "AvoidBeingReplacedBySamePriority", "Mute", "Volume"],
    "SoundPlayParam": ["Time", "Mute", "Loop", "Priority", "Volume", "FadeInSeconds", "Pitch", "PanStereo",
                       "SpatialBlend", "MaxDistance", "DopplerLevel"],
    "UIForm": ["Name", "UIGroupId", "AssetId", "AllowMultiInstance", "PauseCoveredUIForm"],
    "UIGroup": ["Name", "Depth"],
}
COMMENT_CELL = {}  # table -> has a comment cell (default True)

# (table, column, referenced table, "one" | "list")
REFERENCES = [
    ("Entity", "AssetId", "AssetsPath", "one"),
    ("Entity", "EntityGroupId", "EntityGroup", "one"),
    ("EntityGroup", "PoolParamId", "PoolParam", "one"),
    ("Item", "AssetId", "AssetsPath", "one"),
    ("Item", "ItemGroupId", "ItemGroup", "one"),
    ("ItemGroup", "PoolParamId", "PoolParam", "one"),
    ("Scene", "AssetId", "AssetsPath", "one"),
    ("Sound", "AssetId", "AssetsPath", "one"),
    ("Sound", "SoundGroupId", "SoundGroup", "one"),
    ("Sound", "SoundPlayParamId", "SoundPlayParam", "one"),
    ("UIForm", "AssetId", "AssetsPath", "one"),
    ("UIForm", "UIGroupId", "UIGroup", "one"),
]
ZERO_MEANS_NONE = {}  # (table, column) -> ids that mean "none"

ATLASES = ["AgeIcon", "Base", "BattleBg", "Card", "Community", "DungeonForm", "Icons", "Shop", "Skill", "UnitIcon",
           "UnitRemoteAtk", "UpgradeForm", "Optimize1104", "SevenDaysLogin"]


def default_assets():
    """The assets the four preload caches request."""
    out = ["Assets/GameMain/Res/Atlas/%s.spriteatlas" % a for a in ATLASES]
    out.append("Assets/GameMain/Res/Materials/UI/UIGray.mat")
    units = ["%d_0%d_0%d" % (i, j, k) for i in range(1, 8) for j in range(1, 7) for k in range(1, 4)]
    units += ["99_01_0%d" % i for i in range(1, 10)]
    spine = ["Unit/%s/%s_SkeletonData" % (n, n) for n in units]
    spine += ["UnitHit/%s/%s_SkeletonData" % (n, n) for n in
              ["hit_boom", "hit_die", "hit_magic_1", "hit_magic_2", "hit_magic_3", "hit_magic_4", "hit_rust_1",
               "hit_rust_2", "hit_wave_1", "hit_wave_2", "hit_wave_3", "hit_wave_4"]]
    spine.append("Skill/skill_06/skill_06_SkeletonData")
    out += ["Assets/GameMain/Res/Spine/%s.asset" % s for s in spine]
    bgs = ["BattleBg/bg_%d0%d" % (i, j) for i in range(1, 8) for j in range(1, 7)] + ["BattleBg/bg_zombie_rush"]
    out += ["Assets/GameMain/Res/Prefab/%s.json" % b for b in bgs]
    return out


def check_dictionaries(table, args):
    """Every localization dictionary holds the same keys in every language."""
    problems = []
    base = os.path.join(args.content, "Assets", "GameMain", "Localization")
    if not os.path.isdir(base):
        return problems
    keys = {}
    for dirpath, _, files in os.walk(base):
        for fn in files:
            if not fn.endswith(".json"):
                continue
            full = os.path.join(dirpath, fn)
            try:
                doc = json.load(open(full, encoding="utf-8"))
            except ValueError as e:
                problems.append("dictionary '%s' is not JSON: %s" % (full, e))
                continue
            if not isinstance(doc, list):
                continue
            for entry in doc:
                if isinstance(entry, dict) and isinstance(entry.get("dic"), dict):
                    keys.setdefault(entry.get("language"), set()).update(entry["dic"].keys())
    if len(keys) > 1:
        union = set().union(*keys.values())
        for lang, ks in sorted(keys.items(), key=lambda kv: str(kv[0])):
            for k in sorted(union - ks):
                problems.append("dictionary language %s lacks key '%s'" % (lang, k))
    return problems


EXTRA_CHECKS = [check_dictionaries]
