"""Placeholder object templates, forms and scenes for every asset path of the AssetsPath table that
no authored file provides (authored files under Assets/GameMain/ always win), and the battle
background templates.

Object template JSON: {"name", "active", "position", "scale", "components": [{"type", ...}],
"children": [...]}."""
import json
import os

from common import write_if_changed, write_json


def node(n, comps=(), kids=()):
    return {"name": n, "active": True, "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": list(comps), "children": list(kids)}


def template_for(asset_path):
    name = os.path.splitext(os.path.basename(asset_path))[0]
    if "/UI/UIForms/" in asset_path:
        # The screens' real layouts are authored by hand; this keeps a form openable until then.
        return {"name": name, "active": True, "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 1}],
                "children": []}
    if "/Entities/Ballistic/" in asset_path:
        unit = name.split("_")[-1]
        sprite = {"type": "SpriteRenderer", "atlas": "UnitRemoteAtk", "sprite": "bullet_" + unit}
        start, end = node("start_point"), node("end_point")
        # The picture is 0.64 world units long and points along +x.
        start["position"], end["position"] = [-0.3, 0, 0], [0.3, 0, 0]
        return node(name, (), [node("img", [sprite], [start, end]), node("hit_spine", [{"type": "SkeletonAnimation"}])])
    if name == "CoinUnit":
        return node(name, [{"type": "SpriteRenderer", "atlas": "Battle", "sprite": "coin"}])
    return node(name, [{"type": "SpriteRenderer", "atlas": "UnitRemoteAtk", "sprite": "bullet_1"}])


def background_template(n):
    # The full-size picture is its own texture (43 of them would not fit one atlas); the BattleBg atlas
    # keeps small previews of the same pictures under the same names.
    return {
        "name": n, "active": True, "position": [0, 0, 0], "scale": [1, 1, 1],
        # The pivot puts the picture's row 930 (its lane) on the world origin, which the battle
        # camera shows at layout row 930: the picture then fills the screen.
        "components": [{"type": "SpriteRenderer", "texture": "Assets/GameMain/Res/Textures/BattleBg/%s.png" % n,
                        "size": [7.5, 15.6], "pivot": [0.5, round(1 - 930 / 1560.0, 4)],
                        "sortingLayer": "Background", "sortingOrder": -100}],
        "children": [],
    }


def build_prefabs(res, names):
    for n in names:
        write_json(os.path.join(res, "Prefab", "BattleBg", n + ".json"), background_template(n))


def named_assets(tables_dir):
    """Every asset path of the AssetsPath table, in table order."""
    path = os.path.join(tables_dir, "AssetsPath.txt")
    out = []
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = [c.strip('"') for c in line.split("\t")]
            if len(cells) < 4 or not cells[3]:
                continue
            asset = cells[3]
            if ".." in asset.split("/") or asset.startswith("/"):
                raise SystemExit("AssetsPath.txt: asset path leaves the content root: " + asset)
            out.append(asset)
    return out


def build_named_assets(tables_dir, src_root, out_root, sound_jobs):
    """Writes the placeholder for each named asset not authored by hand; sounds are appended to
    sound_jobs (their synthesis runs in the worker pool). Returns the count written or queued."""
    made = 0
    for asset in named_assets(tables_dir):
        dst = os.path.join(out_root, asset)
        if os.path.exists(os.path.join(src_root, asset)):
            continue  # copied with the authored files
        ext = os.path.splitext(asset)[1]
        if ext == ".wav":
            sound_jobs.append(dst)
        elif ext == ".json":
            write_if_changed(dst, json.dumps(template_for(asset), indent=1, sort_keys=True))
        elif ext == ".scene":
            write_if_changed(dst, json.dumps({"name": os.path.splitext(os.path.basename(asset))[0], "objects": []}, indent=1))
        else:
            continue
        made += 1
    return made
