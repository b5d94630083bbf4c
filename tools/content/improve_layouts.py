"""Writes the layouts of the improve page and its popups (Assets/GameMain/UI/UIForms/*.json).

Run it after changing a layout here; the JSON files are committed. The rune tree's node positions
and links come from the RuneTree table, so the drawn tree always matches the table.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FORMS = os.path.join(ROOT, "Assets", "GameMain", "UI", "UIForms")
TABLES = os.path.join(ROOT, "Assets", "GameMain", "DataTables")

WHITE = [1, 1, 1, 1]
CREAM = [1, 0.96, 0.86, 1]
DARK = [0.1, 0.12, 0.2, 1]
GOLD = [0.96, 0.76, 0.26, 1]
MUTED = [0.72, 0.78, 0.9, 1]


# ---------------------------------------------------------------- node helpers

def rect(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def stretch(left=0, bottom=0, right=0, top=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(bottom + top)]}


def top(x, y, w, h):
    """A rectangle hung from the parent's top edge: y is the distance of its centre below it."""
    return rect(x, -y, w, h, anchor=(0.5, 1), pivot=(0.5, 0.5))


def node(name, r, comps=(), children=(), active=True, **extra):
    n = {"name": name, "active": active, "rect": r, "components": list(comps), "children": list(children)}
    n.update(extra)
    return n


def img(sprite, color=None, sliced=False, raycast=False, **kw):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color is not None:
        c["color"] = color
    if sliced:
        c["imageType"] = "sliced"
    c.update(kw)
    return c


def flat_color(color, raycast=False):
    return img("UIKit/mask_white", color, raycast=raycast)


def text(size=32, color=WHITE, align="center", bold=True, outline=0, outline_color=DARK, auto=True, wrap=True):
    c = {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align, "bold": bold,
         "wordWrap": wrap}
    if outline:
        c["outline"] = outline
        c["outlineColor"] = outline_color
    if auto:
        c["autoSize"] = True
        c["fontSizeMin"] = max(14, int(size * 0.55))
    return c


def word(key):
    return {"type": "ImproveWordLabel", "key": key}


def label(name, r, size=32, color=WHITE, key=None, align="center", outline=3, **kw):
    comps = [text(size, color, align, outline=outline, **kw)]
    if key:
        comps.append(word(key))
    return node(name, r, comps)


def button(name, r, sprite="UIKit/btn_green", children=(), sliced=True, interactable=True):
    return node(name, r, [{"type": "Button", "interactable": interactable}, img(sprite, sliced=sliced, raycast=True)],
                children)


def hit_button(name, r, children=()):
    """An invisible button over its area."""
    return node(name, r, [{"type": "Button", "interactable": True, "transition": "none"},
                          img("UIKit/mask_white", [1, 1, 1, 0], raycast=True)], children)


def slider(name, r, fill="UIKit/progress_fill_green", children=()):
    return node(name, r, [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fillRect": "fill"}],
                [node("bg", stretch(), [img("UIKit/progress_bg", sliced=True)]),
                 node("fill", stretch(), [img(fill, sliced=True)])] + list(children))


def root(form, children, canvas=0):
    return {"name": form, "active": True, "rect": stretch(),
            "components": [{"type": "Canvas", "sortingOrder": canvas}, {"type": "CanvasGroup", "alpha": 1},
                           {"type": "UIBehavior"}, {"type": form}],
            "children": children}


def popup(form, w, h, title_key, body, title_name="title", y=40):
    """A popup: the dimmed background closes it, a panel with a ribbon title and a close button."""
    return root(form, [
        node("default_close_btn", stretch(), [{"type": "Button", "interactable": True, "transition": "none"},
                                              flat_color([0, 0, 0, 0.66], raycast=True)]),
        node("popup_bg", rect(0, y, w, h), [img("UIKit/panel", sliced=True, raycast=True)], [
            node("header", top(0, 0, 440, 100), [img("UIKit/panel_header", sliced=True)], [
                label(title_name, rect(0, 8, 400, 60), 40, key=title_key)]),
            button("close_btn", rect(-10, -10, 80, 80, anchor=(1, 1), pivot=(0.5, 0.5)), "UIKit/btn_close", sliced=False),
        ] + list(body)),
    ])


def currency(name, icon, r, num_name, size=34):
    return node(name, r, [], [
        node("bg", stretch(), [img("UIKit/coin_counter_bg", sliced=True)]),
        node("icon", rect(-r["sizeDelta"][0] / 2 + 32, 0, 56, 56), [img(icon, preserveAspect=True)]),
        label(num_name, rect(22, 0, r["sizeDelta"][0] - 80, 50), size, align="center")])


# ---------------------------------------------------------------- cells

def card_cell_children(w=150, h=200):
    k = h / 200.0
    return [
        node("bg", stretch(), [img("Card/kp_baikuang", sliced=False)]),
        node("icon", top(0, 68 * k, 104 * k, 104 * k), [img("Card/card_01", preserveAspect=True)]),
        label("card_level", top(0, 146 * k, w - 20, 28 * k), int(22 * k), outline=2),
        slider("card_collect_slider", rect(0, 8 + 14 * k, w - 24, 28 * k, anchor=(0.5, 0))),
        node("upgrade_fill", rect(0, 8 + 14 * k, w - 24, 28 * k, anchor=(0.5, 0)), [img("UIKit/progress_fill_green", sliced=True)],
             active=False),
        label("card_collect_text", rect(0, 8 + 14 * k, w - 24, 28 * k, anchor=(0.5, 0)), int(20 * k), outline=2),
        node("upgrade_arrow", rect(-6, -6, 32, 40, anchor=(1, 1), pivot=(1, 1)), [img("UIKit/arrow_up")], active=False),
        hit_button("card_btn", stretch()),
        node("new_text", rect(-8, 10, 80, 30, anchor=(0, 1), pivot=(0, 1)), [img("UIKit/badge_new", sliced=False),
                                                                       text(18, WHITE, outline=2)], active=False),
    ]


def owned_card_cell_template():
    n = node("owned_card_cell_template", rect(0, 0, 150, 200), [{"type": "UIBehavior"}, {"type": "UICardCell"}],
             card_cell_children(), active=False)
    return n


def skill_cell_children(w=150, h=196):
    k = h / 196.0
    return [
        node("bg", stretch(), [img("UIKit/frame_blue", sliced=True)]),
        node("icon", top(0, 62 * k, 92 * k, 92 * k), [img("Icons/icon_skill_01", preserveAspect=True)]),
        node("stars", top(0, 118 * k, 120, 28 * k), [], [
            node("star%d" % (i + 1), rect(-32 + 32 * i, 0, 28 * k, 28 * k), [img("UIKit/star_on")], active=False)
            for i in range(3)]),
        label("skill_level", top(0, 146 * k, w - 16, 26 * k), int(21 * k), outline=2),
        slider("skill_collect_slider", rect(0, 8 + 13 * k, w - 24, 26 * k, anchor=(0.5, 0))),
        node("upgrade_fill", rect(0, 8 + 13 * k, w - 24, 26 * k, anchor=(0.5, 0)), [img("UIKit/progress_fill_green", sliced=True)],
             active=False),
        label("skill_collect_text", rect(0, 8 + 13 * k, w - 24, 26 * k, anchor=(0.5, 0)), int(19 * k), outline=2),
        node("upgrade_arrow", rect(-6, -6, 30, 38, anchor=(1, 1), pivot=(1, 1)), [img("UIKit/arrow_up")], active=False),
        hit_button("skill_btn", stretch()),
        node("equipped_text", rect(0, -4, w - 20, 30, anchor=(0.5, 1), pivot=(0.5, 1)), [img("UIKit/btn_blue", sliced=True),
                                                                                     text(18, WHITE, outline=2)], active=False),
        node("new_text", rect(-8, 10, 80, 30, anchor=(0, 1), pivot=(0, 1)), [img("UIKit/badge_new"), text(18, WHITE, outline=2)],
             active=False),
    ]


def collected_skill_cell_template():
    return node("collected_skill_cell_template", rect(0, 0, 150, 196), [{"type": "UIBehavior"}, {"type": "UISkillCell"}],
                skill_cell_children(), active=False)


def rune_cell_children():
    return [
        node("frame", stretch(), [img("UIKit/rune_slot")]),
        node("icon", rect(0, 4, 84, 84), [img("Icons/icon_rune_01", preserveAspect=True)]),
        node("rune_progress_text", rect(0, -6, 84, 30, anchor=(0.5, 0)),
             [img("UIKit/coin_counter_bg", sliced=True), text(22, WHITE, outline=2)]),
        hit_button("rune_btn", stretch()),
    ]


# ---------------------------------------------------------------- the improve page

def sub_toggle(name, x, locked):
    children = [
        node("Background", stretch(), [img("UIKit/btn_gray", sliced=True, color=[0.55, 0.6, 0.72, 1], raycast=True)], [
            label(name + "_bg_text", rect(0, 4, 200, 56), 34, color=[0.92, 0.94, 1, 1]),
            node("red_point", rect(-14, -14, 30, 30, anchor=(1, 1)), [img("UIKit/red_dot")], active=False)]),
        node(name + "_select_img", stretch(), [img("UIKit/btn_blue", sliced=True)],
             [label(name + "_text", rect(0, 4, 200, 56), 36)], active=False),
    ]
    if locked:
        children.append(node("unlock_mask", stretch(), [img("UIKit/btn_gray", sliced=True, color=[0.25, 0.28, 0.34, 0.96])], [
            node("lock", rect(-64, 4, 34, 40), [img("UIKit/lock")]),
            label("lock_timeline", rect(22, 4, 140, 50), 24)], active=False))
    return node(name, rect(x, 0, 220, 88), [{"type": "Toggle", "isOn": False, "group": "..",
                                            "targetGraphic": "Background", "transition": "none"}], children)


def draw_button(name, x, y, w, h, sprite, caption, price_name, price_icon, extra=()):
    dark = [0.08, 0.3, 0.1, 1] if "green" in sprite else [0.45, 0.3, 0.02, 1] if "yellow" in sprite else [0.1, 0.2, 0.45, 1]
    children = [label(caption, top(0, 40, w - 24, 52), 36, outline=3, outline_color=dark)]
    if price_name:
        children += [node("price_icon", rect(-36, 36, 44, 44, anchor=(0.5, 0)), [img(price_icon, preserveAspect=True)]),
                     label(price_name, rect(24, 36, 80, 44, anchor=(0.5, 0)), 32, outline=3, outline_color=dark, align="left")]
    go_in = node("go_in_btn", stretch(), [], children + list(extra))
    return button(name, rect(x, -y, w, h, anchor=(0.5, 1)), sprite, [go_in])


def rune_tree():
    rows = []
    with open(os.path.join(TABLES, "RuneTree.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            rows.append({"id": int(cells[1]), "row": int(cells[3]), "col": int(cells[4]),
                         "deps": [int(v) for v in cells[5].split(",") if v]})
    last = max(r["row"] for r in rows)
    pitch, cx = 200, {0: -220, 1: 0, 2: 220}
    height = (last + 1) * pitch + 60

    def pos(r):
        return cx[r["col"]], -(height - 130 - r["row"] * pitch)   # root at the bottom

    by_id = {r["id"]: r for r in rows}
    links = []
    import math
    for r in rows:
        for d in r["deps"]:
            if d == 0 or d not in by_id:
                continue
            (x0, y0), (x1, y1) = pos(r), pos(by_id[d])
            length = math.hypot(x1 - x0, y1 - y0)
            angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
            links.append(node("link_%d_%d" % (d, r["id"]), rect((x0 + x1) / 2, (y0 + y1) / 2, length, 12, anchor=(0.5, 1)),
                              [img("UIKit/mask_white", [0.85, 0.3, 0.24, 0.85])], rotation=[0, 0, angle]))
    nodes = [node("rune_node_%d" % r["id"], rect(pos(r)[0], pos(r)[1], 128, 128, anchor=(0.5, 1)),
                  [{"type": "UIBehavior"}, {"type": "UIRuneCell"}], rune_cell_children()) for r in rows]
    return height, [node("runes_links", stretch(), [], links), node("runes_nodes", stretch(), [], nodes)]


def improve_form():
    tree_height, tree_children = rune_tree()
    cards = node("cards_info", stretch(), [], [
        button("gacha_info_btn", top(0, 382, 690, 100), "UIKit/panel_light", [
            node("gacha_level_img", rect(64, 0, 90, 90, anchor=(0, 0.5)), [img("UIKit/btn_round_blue")],
                 [label("gacha_level_text", rect(0, 2, 70, 56), 40)]),
            label("gacha_info_text", rect(130, 24, 380, 40, anchor=(0, 0.5), pivot=(0, 0.5)), 30,
                  key="UIImproveForm_gacha_info_text", align="left"),
            slider("gacha_slider", rect(130, -20, 440, 32, anchor=(0, 0.5), pivot=(0, 0.5)), fill="UIKit/progress_fill_gold",
                   children=[label("gacha_progress", stretch(), 22, outline=2)]),
            node("info", rect(-48, 0, 52, 52, anchor=(1, 0.5)), [img("UIKit/info_mark")]),
        ]),
        draw_button("ad_gacha_btn", -235, 530, 220, 150, "UIKit/btn_yellow", "ad_gacha_text", None, None, extra=[
            node("ad_icon", rect(-36, 36, 50, 50, anchor=(0.5, 0)), [img("UIKit/video", preserveAspect=True)]),
            node("adTicket_icon", rect(-36, 36, 60, 40, anchor=(0.5, 0)), [img("UIKit/ticket", preserveAspect=True)], active=False),
            label("ad_num_text", rect(26, 36, 80, 44, anchor=(0.5, 0)), 32, outline=3, outline_color=[0.45, 0.3, 0.02, 1])]),
        draw_button("single_gacha_btn", 0, 530, 220, 150, "UIKit/btn_blue", "single_gacha_text", "gem_num",
                    "UIKit/icon_gem"),
        draw_button("ten_gacha_btn", 235, 530, 220, 150, "UIKit/btn_green", "ten_gacha_text", "gem_num", "UIKit/icon_gem"),
        label("owned_cards_text", rect(40, -652, 400, 44, anchor=(0, 1), pivot=(0, 0.5)), 32,
              key="UIImproveForm_owned_cards_text", align="left"),
        button("total_boosts_btn", top(220, 652, 250, 62), "UIKit/btn_blue", [
            label("total_boosts_text", rect(0, 3, 230, 50), 28, key="UIImproveForm_total_boosts_text")]),
        label("no_cards_text", top(0, 820, 600, 80), 28, color=MUTED, key="UIImproveForm_no_cards_text", outline=0),
        node("owned_cards", stretch(24, 166, 24, 690), [{"type": "ScrollRect", "content": "Viewport/Content",
                                                         "viewport": "Viewport", "vertical": True, "horizontal": False},
                                                        img("UIKit/panel", sliced=True, color=[1, 1, 1, 0.55])], [
            node("Viewport", stretch(6, 6, 6, 6), [{"type": "RectMask2D"}], [
                node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                     [{"type": "GridLayoutGroup", "cellSize": [150, 200], "spacing": [14, 14], "padding": [16, 16, 14, 14],
                       "childAlignment": "UpperLeft", "constraint": "columns", "constraintCount": 4},
                      {"type": "ContentSizeFitter", "verticalFit": "preferred"}])])]),
    ])
    skills = node("skills_info", stretch(), [], [
        label("equipped_skills_text", rect(40, -356, 400, 44, anchor=(0, 1), pivot=(0, 0.5)), 32,
              key="UIImproveForm_equipped_skills_text", align="left"),
        currency("left_bottles", "UIKit/icon_blue_bottle", top(250, 356, 200, 60), "bottle_num"),
        node("equipped_skills", top(0, 470, 690, 170), [img("UIKit/panel", sliced=True, color=[1, 1, 1, 0.55])], [
            button("equipped_skill%d" % (i + 1), rect(-220 + 220 * i, 0, 140, 140), "UIKit/frame_blue", [
                node("icon", rect(0, 0, 100, 100), [img("Icons/icon_blank_skill", preserveAspect=True)]),
                node("unlock_mask", stretch(), [img("UIKit/frame_item", sliced=True, color=[0.3, 0.32, 0.38, 0.96])], [
                    node("lock", rect(0, 18, 40, 46), [img("UIKit/lock")]),
                    label("lock_timeline", rect(0, -34, 132, 40), 20)], active=False)])
            for i in range(3)]),
        label("collected_skills_text", rect(40, -600, 400, 44, anchor=(0, 1), pivot=(0, 0.5)), 32,
              key="UIImproveForm_collected_skills_text", align="left"),
        label("no_skills_text", top(0, 760, 600, 80), 28, color=MUTED, key="UIImproveForm_no_skills_text", outline=0),
        node("collected_skills", top(0, 840, 690, 420),
             [{"type": "GridLayoutGroup", "cellSize": [150, 196], "spacing": [14, 14], "padding": [10, 10, 6, 6],
               "childAlignment": "UpperCenter", "constraint": "columns", "constraintCount": 4}]),
        draw_button("single_gacha_btn", -170, 1150, 300, 150, "UIKit/btn_blue", "single_gacha_text", "blue_bottle_num",
                    "UIKit/icon_blue_bottle"),
        draw_button("ten_gacha_btn", 170, 1150, 300, 150, "UIKit/btn_green", "ten_gacha_text", "blue_bottle_num",
                    "UIKit/icon_blue_bottle"),
    ])
    runes = node("runes_info", stretch(), [], [
        node("left_red_bottle", top(-230, 356, 220, 60), [], [
            currency("red_bottle", "UIKit/icon_red_bottle", rect(0, 0, 220, 60), "red_bottle_num")]),
        node("runes_tree", stretch(24, 280, 24, 400), [{"type": "ScrollRect", "content": "Viewport/Content",
                                                        "viewport": "Viewport", "vertical": True, "horizontal": False},
                                                       img("UIKit/panel", sliced=True, color=[1, 1, 1, 0.55])], [
            node("Viewport", stretch(6, 6, 6, 6), [{"type": "RectMask2D"}], [
                node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                 "anchoredPosition": [0, 0], "sizeDelta": [0, tree_height]}, [], tree_children)])]),
        button("total_boosts_btn", rect(-170, 214, 300, 96, anchor=(0.5, 0)), "UIKit/btn_blue", [
            label("total_text", rect(0, 4, 270, 60), 32, key="UIImproveForm_rune_total_text")]),
        button("reset_btn", rect(170, 214, 300, 96, anchor=(0.5, 0)), "UIKit/btn_red", [
            label("reset_text", rect(0, 4, 270, 60), 32, key="UIImproveForm_rune_reset_text")]),
    ])
    page = node("adapt", rect(0, 0, 750, 1560), [], [
        node("page_bg", stretch(0, 150, 0, 216), [flat_color([0.1, 0.13, 0.2, 1], raycast=True)]),
        node("improve_toggles", top(0, 282, 690, 88), [{"type": "ToggleGroup", "allowSwitchOff": True}],
             [sub_toggle("cards", -235, False), sub_toggle("skills", 0, True), sub_toggle("runes", 235, True)]),
        cards, skills, runes,
        node("ad_not_ready_info", rect(0, 120, 560, 90), [], [
            node("bg", stretch(), [img("UIKit/panel", sliced=True)]),
            label("ad_not_ready_text", rect(0, 0, 520, 70), 28, key="UIImproveForm_ad_not_ready_info_ad_not_ready_text")],
            active=False),
    ])
    return root("UIImproveForm", [page, owned_card_cell_template(), collected_skill_cell_template()])


# ---------------------------------------------------------------- popups

def card_detail():
    return popup("UICardDetailPopupForm", 640, 860, None, title_name="name_text", body=[
        node("card_cell", top(-160, 250, 190, 250), [{"type": "UIBehavior"}, {"type": "UICardCell"}],
             card_cell_children(190, 250)),
        label("quality_text", rect(90, -160, 360, 44, anchor=(0.5, 1)), 34, align="left"),
        label("card_desc", rect(90, -270, 360, 150, anchor=(0.5, 1)), 26, color=CREAM, align="top-left", outline=0),
        node("effect_bg", top(0, 530, 580, 170), [img("UIKit/panel", sliced=True, color=[0.7, 0.78, 1, 1])], [
            label("effect_title", top(0, 26, 540, 36), 26, color=GOLD, key="UICardDetailPopupForm_effect_title"),
            label("card_effect_desc", stretch(20, 12, 20, 48), 30)]),
        button("upgrade_btn", rect(0, 90, 300, 104, anchor=(0.5, 0)), "UIKit/btn_green", [
            label("upgrade_btn_text", rect(0, 4, 270, 64), 38, outline_color=[0.08, 0.3, 0.1, 1])]),
    ])


def card_gacha_cell_template():
    return node("card_gacha_cell_template", rect(0, 0, 128, 170), [{"type": "UIBehavior"}, {"type": "UICardGachaCell"}], [
        node("burst", rect(0, 0, 220, 220), [img("UIKit/burst")], active=False),
        node("content", stretch(), [], [
            node("bg_light", rect(0, 0, 148, 190), [img("Card/kp_huangkuang_bian")], active=False),
            node("bg", stretch(), [img("Card/kp_baikuang")]),
            node("icon", top(0, 70, 96, 96), [img("Card/card_01", preserveAspect=True)]),
            label("card_level", rect(0, 22, 118, 30, anchor=(0.5, 0)), 20, outline=2),
            node("new_text", rect(14, -4, 76, 28, anchor=(0, 1)), [img("UIKit/badge_new"), text(17, WHITE, outline=2)],
                 active=False)]),
    ], active=False)


def draw_result(form, title_key, grid_name, cell, glow):
    """A draw result: the dimmed screen closes it, the drawn cells appear in a grid of five columns."""
    return root(form, [
        node("dim", stretch(), [flat_color([0.02, 0.03, 0.08, 0.86], raycast=True)]),
        node("rays", rect(0, 150, 700, 700), [img("UIKit/glow", glow)]),
        node("header", rect(0, 420, 440, 100), [img("UIKit/panel_header", sliced=True)], [
            label("title", rect(0, 8, 400, 60), 40, key=title_key)]),
        hit_button("close_btn", stretch()),
        node(grid_name, rect(0, 0, 700, 380), [{"type": "GridLayoutGroup", "cellSize": [128, 170], "spacing": [14, 24],
                                               "childAlignment": "MiddleCenter", "constraint": "columns",
                                               "constraintCount": 5}]),
        label("close_hint", rect(0, -330, 500, 50), 30, color=CREAM, key="UICardGachaResultForm_close_hint"),
        cell,
    ])


def card_gacha_result():
    return draw_result("UICardGachaResultForm", "UICardGachaResultForm_title", "cards", card_gacha_cell_template(),
                       [0.45, 0.6, 1, 0.35])


def card_gacha_info():
    rows = []
    names = [("common", [0.85, 0.86, 0.9, 1]), ("rare", [0.25, 0.66, 0.99, 1]), ("epic", [0.64, 0.35, 1, 1]),
             ("legendary", [1, 0.55, 0.15, 1])]
    for i, (n, col) in enumerate(names):
        rows.append(node(n + "_info", top(0, 250 + 86 * i, 520, 74), [img("UIKit/panel", sliced=True, color=[0.7, 0.78, 1, 1])], [
            label(n + "_text", rect(30, 0, 280, 50, anchor=(0, 0.5), pivot=(0, 0.5)), 30, color=col, align="left"),
            label(n + "_probability", rect(-30, 0, 200, 50, anchor=(1, 0.5), pivot=(1, 0.5)), 30, align="right")]))
    return popup("UICardGachaInfoForm", 620, 700, None, [
        button("last_level_btn", top(-230, 150, 72, 72), "UIKit/btn_round_blue", [
            node("arrow", rect(0, 0, 44, 44), [img("UIKit/arrow_left")])], sliced=False),
        label("level_text", top(0, 150, 340, 60), 36, color=GOLD),
        button("next_level_btn", top(230, 150, 72, 72), "UIKit/btn_round_blue", [
            node("arrow", rect(0, 0, 44, 44), [img("UIKit/arrow_right")])], sliced=False),
        label("hint", rect(0, 50, 540, 60, anchor=(0.5, 0)), 24, color=MUTED, key="UICardGachaInfoForm_hint", outline=0),
    ] + rows)


def boosts_popup(form, empty_key):
    return popup(form, 600, 640, None, [
        node("boosts_lines", stretch(40, 50, 40, 120), [{"type": "VerticalLayoutGroup", "spacing": 12,
                                                         "childAlignment": "UpperCenter", "childControlWidth": True,
                                                         "childControlHeight": False, "childForceExpandWidth": True,
                                                         "childForceExpandHeight": False}]),
        label("empty_text", rect(0, -60, 500, 60), 28, color=MUTED, key=empty_key, outline=0),
        node("boosts_line_template", rect(0, 0, 520, 64), [img("UIKit/panel", sliced=True, color=[0.7, 0.78, 1, 1])], [
            label("text", stretch(20, 0, 20, 0), 30, align="left")], active=False),
    ])


def skill_detail():
    return popup("UISkillDetailPopupForm", 640, 900, None, title_name="name_text", body=[
        node("skill_cell", top(-170, 230, 170, 220), [{"type": "UIBehavior"}, {"type": "UISkillCell"}],
             skill_cell_children(170, 220)),
        label("skill_desc", rect(80, -230, 360, 190, anchor=(0.5, 1)), 28, color=CREAM, align="top-left", outline=0),
        node("passive_info", top(0, 470, 580, 110), [img("UIKit/panel", sliced=True, color=[0.7, 0.78, 1, 1])], [
            label("passive_title", rect(24, 24, 300, 36, anchor=(0, 0.5), pivot=(0, 0.5)), 26, color=GOLD, align="left",
                  key="UISkillDetailPopupForm_passive_title"),
            label("passive_effect_desc", rect(24, -18, 470, 44, anchor=(0, 0.5), pivot=(0, 0.5)), 28, align="left"),
            button("tip_btn", rect(-40, 0, 56, 56, anchor=(1, 0.5)), "UIKit/info_mark", sliced=False),
            node("tip_popup", rect(0, -140, 560, 130), [img("UIKit/panel", sliced=True)], [
                label("tip_text", stretch(20, 10, 20, 10), 24, outline=0)], active=False)], active=False),
        button("upgrade_btn", rect(-150, 90, 260, 100, anchor=(0.5, 0)), "UIKit/btn_green", [
            label("upgrade_btn_text", rect(0, 4, 230, 60), 36, outline_color=[0.08, 0.3, 0.1, 1])]),
        button("ascend_btn", rect(-150, 90, 260, 100, anchor=(0.5, 0)), "UIKit/btn_yellow", [
            label("ascend_btn_text", rect(0, 4, 230, 60), 36, outline_color=[0.45, 0.3, 0.02, 1])], ),
        node("equip_btn", rect(150, 90, 260, 100, anchor=(0.5, 0)), [{"type": "Button", "interactable": True,
                                                                     "targetGraphic": "btn_img"}], [
            node("btn_bg", stretch(0, -6, 0, 6), [img("Community/ui_lvanniu_xiao_dianji", raycast=False)]),
            node("btn_img", stretch(), [img("Community/ui_lvanniu_xiao", raycast=True)]),
            label("equip_btn_text", rect(0, 4, 230, 60), 36)]),
    ])


def skill_ascend():
    return popup("UISkillAscendForm", 600, 560, "UISkillAscendForm_title", [
        label("ascend_text", top(0, 190, 520, 120), 28, color=CREAM, outline=0),
        label("passive_text", top(0, 290, 520, 44), 28, color=GOLD),
        label("passive_effect_desc", top(0, 350, 520, 50), 30),
        button("ascend_btn", rect(0, 80, 300, 100, anchor=(0.5, 0)), "UIKit/btn_yellow", [
            label("ascend_btn_text", rect(0, 4, 270, 60), 38, outline_color=[0.45, 0.3, 0.02, 1])]),
    ])


def skill_gacha_result():
    cell = node("skill_gacha_cell_template", rect(0, 0, 128, 170), [{"type": "UIBehavior"}, {"type": "UISkillGachaCell"}], [
        node("burst", rect(0, 10, 220, 220), [img("UIKit/burst")], active=False),
        node("content", stretch(), [], [
            node("bg", stretch(), [img("UIKit/frame_blue", sliced=True)]),
            node("icon", top(0, 66, 96, 96), [img("Icons/icon_skill_01", preserveAspect=True)]),
            label("name_text", rect(0, 24, 120, 36, anchor=(0.5, 0)), 20, outline=2),
            node("new_text", rect(14, -4, 76, 28, anchor=(0, 1)), [img("UIKit/badge_new"), text(17, WHITE, outline=2)],
                 active=False)])], active=False)
    return draw_result("UISkillGachaResultForm", "UISkillGachaResultForm_title", "skills", cell, [0.4, 0.8, 1, 0.3])


def rune_detail():
    return popup("UIRuneDetailPopupForm", 600, 620, None, title_name="name_text", body=[
        node("rune_cell", top(0, 170, 150, 150), [{"type": "UIBehavior"}, {"type": "UIRuneCell"}], rune_cell_children()),
        label("rune_desc", top(0, 320, 520, 110), 32, color=CREAM),
        button("enhance_btn", rect(0, 80, 300, 104, anchor=(0.5, 0)), "UIKit/btn_green", [
            node("go_in_btn", stretch(), [], [
                label("go_in_btn_text", top(0, 34, 270, 46), 34, outline_color=[0.08, 0.3, 0.1, 1]),
                node("red_bottle", rect(0, 28, 120, 40, anchor=(0.5, 0)), [], [
                    node("icon", rect(-26, 0, 40, 40), [img("UIKit/icon_red_bottle", preserveAspect=True)]),
                    label("cost", rect(20, 0, 50, 40), 28, align="left")]),
                label("max_text", rect(0, 28, 200, 40, anchor=(0.5, 0)), 28, color=GOLD)])]),
    ])


def rune_reset():
    return popup("UIRuneResetForm", 600, 540, None, [
        label("desc", top(0, 210, 520, 160), 30, color=CREAM, outline=0),
        button("reset_btn", rect(0, 80, 300, 110, anchor=(0.5, 0)), "UIKit/btn_red", [
            label("go_in_btn_text", top(0, 36, 270, 48), 34, outline_color=[0.35, 0.05, 0.04, 1]),
            node("price", rect(0, 30, 140, 40, anchor=(0.5, 0)), [], [
                node("icon", rect(-30, 0, 40, 40), [img("UIKit/icon_gem", preserveAspect=True)]),
                label("gem_num", rect(20, 0, 60, 40), 28, align="left")])]),
    ])


def layouts():
    return {
        "UIImproveForm": improve_form(),
        "UICardDetailPopupForm": card_detail(),
        "UICardGachaResultForm": card_gacha_result(),
        "UICardGachaInfoForm": card_gacha_info(),
        "UICardTotalBoostsForm": boosts_popup("UICardTotalBoostsForm", "UICardTotalBoostsForm_empty"),
        "UISkillDetailPopupForm": skill_detail(),
        "UISkillAscendForm": skill_ascend(),
        "UISkillGachaResultForm": skill_gacha_result(),
        "UIRuneDetailPopupForm": rune_detail(),
        "UIRuneTotalBoostsForm": boosts_popup("UIRuneTotalBoostsForm", "UIRuneTotalBoostsForm_empty"),
        "UIRuneResetForm": rune_reset(),
    }


def main(argv):
    check = "--check" in argv
    stale = []
    for name, layout in layouts().items():
        path = os.path.join(FORMS, name + ".json")
        data = json.dumps(layout, indent=1, ensure_ascii=False) + "\n"
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != data:
            stale.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(data)
    if check and stale:
        print("stale layouts: " + ", ".join(stale))
        return 1
    print("%s %d layouts" % ("checked" if check else "wrote", len(layouts())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
