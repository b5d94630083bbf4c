#!/usr/bin/env python3
"""Writes the layouts of the shop page and the two offer popups (Assets/GameMain/UI/UIForms/).

Positions are given as the centre of a node from its parent's top-left corner, y down, in layout
units; every text is a dictionary key (offer_words.py) or filled by the form's code. The output is
committed; rerun after a change and review the diff.

    python3 tools/content/offer_layouts.py          # write the layouts
    python3 tools/content/offer_layouts.py --check  # only verify that the committed files are current
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FORMS = os.path.join(ROOT, "Assets", "GameMain", "UI", "UIForms")

WHITE = [1, 1, 1, 1]
INK = [0.1, 0.12, 0.2, 1]
CREAM_INK = [0.29, 0.2, 0.12, 1]
GOLD = [0.96, 0.76, 0.26, 1]


def node(name, x=None, y=None, w=0, h=0, comps=(), children=(), active=True, stretch=False):
    n = {"name": name, "active": active, "components": list(comps), "children": list(children)}
    if stretch:
        n["rect"] = {"anchor": "stretch", "sizeDelta": [0, 0]}
    else:
        n["rect"] = {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                     "anchoredPosition": [x, -y], "sizeDelta": [w, h]}
    return n


def image(sprite, color=None, sliced=False, raycast=False):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "sliced"
    return c


def text(key=None, size=32, color=WHITE, align="center", bold=True, outline=0, outline_color=INK, auto=True):
    c = {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align, "bold": bold}
    if outline:
        c["outline"] = outline
        c["outlineColor"] = outline_color
    if auto:
        c["autoSize"] = True
        c["fontSizeMin"] = max(14, size // 2)
    return c


def label(name, x, y, w, h, key=None, **kw):
    comps = [text(key, **kw)]
    if key:
        comps.append({"type": "WordLabel", "key": key})
    return node(name, x, y, w, h, comps)


def button(name, x, y, w, h, sprite, children=()):
    return node(name, x, y, w, h, [{"type": "Button", "interactable": True}, image(sprite, sliced=True, raycast=True)],
                children)


def form_root(name, children):
    return {"name": name, "active": True, "rect": {"anchor": "stretch", "sizeDelta": [0, 0]},
            "components": [{"type": "Canvas", "sortingOrder": 0}, {"type": "CanvasGroup", "alpha": 1},
                           {"type": "UIBehavior"}, {"type": name}],
            "children": children}


def heading(name, x, y, key):
    return node(name, x, y, 460, 72, [image("UIKit/panel_header", sliced=True)],
                [label("text", 230, 27, 420, 44, key, size=30, outline=3)])


# ---- shop page ----------------------------------------------------------------------------

def gem_gift():
    w, h = 690, 250
    return node("UIShopGemGift", 375, 350, w, h,
                [image("UIKit/panel", sliced=True), {"type": "UIBehavior"}, {"type": "UIShopGemGift"}], [
                    node("glow", 150, 128, 230, 230, [image("UIKit/glow", color=[0.25, 0.84, 0.91, 0.35])]),
                    node("icon4", 150, 128, 160, 128, [image("Shop/sd_zuanshidui4")]),
                    label("title", 440, 46, 400, 48, "UIShopGemGift_Title", size=34, color=[0.25, 0.84, 0.91, 1],
                          outline=3),
                    node("gem_icon", 330, 112, 52, 52, [image("UIKit/icon_gem")]),
                    label("gem4Count", 410, 112, 120, 56, size=44, align="left", outline=3),
                    label("desc", 528, 112, 130, 60, "UIShopGemGift_Desc", size=22, color=[0.8, 0.86, 0.96, 1],
                          align="left", bold=False),
                    button("buyBtn4", 470, 190, 250, 84, "UIKit/btn_green", [
                        node("ad_icon", 64, 40, 56, 56, [image("UIKit/video")]),
                        node("adTicket_icon", 64, 40, 64, 44, [image("UIKit/ticket")], active=False),
                        label("gem4Price", 160, 40, 120, 56, size=38, outline=3, outline_color=[0.1, 0.3, 0.12, 1]),
                    ]),
                ])


def coin_cell(name, x, y):
    w, h = 220, 330
    return node(name, x, y, w, h,
                [image("UIKit/panel_light", sliced=True), {"type": "UIBehavior"}, {"type": "UIShopCoinCell"}], [
                    node("glow", 110, 100, 190, 190, [image("UIKit/glow", color=[1, 0.84, 0.35, 0.45])]),
                    node("coinIcon", 110, 100, 150, 150, [image("Optimize1104/icon_newcoin_001", raycast=False)]),
                    node("amount_bg", 110, 204, 190, 50, [image("UIKit/coin_counter_bg", sliced=True)], [
                        node("coin_small", 26, 25, 40, 40, [image("UIKit/icon_coin")]),
                        label("coinNumText", 108, 25, 140, 44, size=32, outline=3),
                    ]),
                    button("buyBtn", 110, 280, 190, 76, "UIKit/btn_yellow", [
                        node("gem_small", 42, 36, 44, 44, [image("UIKit/icon_gem")]),
                        label("gemNumText", 118, 36, 110, 48, size=34, color=[0, 0, 0, 1]),
                    ]),
                ])


def ticket_cell():
    w, h = 690, 230
    return node("UIShopItemCell", 375, 1125, w, h,
                [image("UIKit/panel", sliced=True), {"type": "UIBehavior"}, {"type": "UIShopItemCell"}], [
                    node("glow", 130, 115, 200, 200, [image("UIKit/glow", color=[0.7, 0.42, 1, 0.35])]),
                    node("ticket_icon", 130, 105, 150, 100, [image("UIKit/ticket")]),
                    node("count_bg", 130, 178, 110, 44, [image("UIKit/coin_counter_bg", sliced=True)], [
                        label("itemCount", 55, 22, 90, 40, size=30, outline=3),
                    ]),
                    label("title", 440, 44, 400, 48, "UIShopItemCell_Title", size=32, color=[0.8, 0.62, 1, 1],
                          outline=3),
                    label("desc", 440, 96, 400, 56, "UIShopItemCell_Desc", size=22, color=[0.8, 0.86, 0.96, 1],
                          bold=False),
                    button("buyBtn", 440, 172, 250, 80, "UIKit/btn_green", [
                        label("price", 125, 38, 220, 56, size=36, outline=3, outline_color=[0.1, 0.3, 0.12, 1]),
                    ]),
                    node("free", 440, 172, 390, 92, [image("UIKit/panel", sliced=True, raycast=True)], [
                        label("next_free_time_text", 195, 26, 340, 32, size=22, color=[0.8, 0.86, 0.96, 1],
                              bold=False),
                        label("freeCountDownTime", 195, 62, 340, 40, size=32, color=GOLD, outline=2),
                    ], active=False),
                ])


def ticket_counter(name, count_name, active=True):
    return node(name, 628, 67, 150, 62, [image("UIKit/coin_counter_bg", sliced=True)], [
        node("icon", 32, 31, 60, 42, [image("UIKit/ticket")]),
        label(count_name, 96, 31, 90, 48, size=34, outline=3),
    ], active=active)


def shop_form():
    adapt = node("adapt", stretch=True, children=[
        gem_gift(),
        heading("coins_heading", 375, 530, "UIShopForm_CoinsTitle"),
        coin_cell("UIShopCoinCell50", 140, 745),
        coin_cell("UIShopCoinCell300", 375, 745),
        coin_cell("UIShopCoinCell1800", 610, 745),
        heading("tickets_heading", 375, 965, "UIShopForm_TicketsTitle"),
        ticket_cell(),
        node("ad_not_ready_info", 375, 800, 560, 90, [image("UIKit/panel", sliced=True)], [
            label("ad_not_ready_text", 280, 45, 520, 70, size=26),
        ], active=False),
    ])
    return form_root("UIShopForm", [
        ticket_counter("skipAdTicket", "ticketCount"),
        ticket_counter("skipAdTicketAnim", "ticketAnimCount", active=False),
        adapt,
    ])


# ---- privilege popup ----------------------------------------------------------------------

def privilege_item(name, x, y, active=True, comp="UIPrivilegeItemCell"):
    return node(name, x, y, 104, 104, [{"type": "UIBehavior"}, {"type": comp}], [
        node("rewardBg", 52, 52, 104, 104, [image("UIKit/frame_item", sliced=True)]),
        node("rewardIcon", 52, 46, 64, 64, [image("Icons/icon_baoshi_xiao")]),
        label("rewarNumText", 52, 86, 100, 32, size=24, outline=2),
    ], active=active)


def privilege_cell():
    w, h = 650, 440
    return node("UIPrivilegeCell", 325, 220, w, h,
                [image("Optimize1104/SJ_YK_015", sliced=True), {"type": "UIBehavior"}, {"type": "UIPrivilegeCell"}], [
                    node("Icon", 90, 92, 130, 130, [image("Optimize1104/SJ_YK_004")]),
                    label("titleText", 380, 50, 420, 56, size=40, outline=3),
                    node("descBg", 380, 110, 420, 48, [image("Optimize1104/SJ_YK_018", sliced=True)], [
                        label("descText", 210, 24, 390, 40, size=26, color=CREAM_INK),
                    ]),
                    node("statusBg", 380, 164, 420, 44, [image("Optimize1104/SJ_YK_003", sliced=True)], [
                        label("statusText", 210, 22, 390, 36, size=24),
                    ]),
                    node("rewardInstantBg", 125, 300, 210, 180, [image("Optimize1104/SJ_YK_005", sliced=True)], [
                        label("instantText", 105, 26, 190, 36, size=24, outline=2),
                        privilege_item("UIPrivilegeInstantItemCell", 105, 108, comp="UIPrivilegeItemCell"),
                    ]),
                    label("dailyText", 420, 226, 380, 36, size=26, outline=2),
                    node("dailyRewardList", 420, 300, 380, 110,
                         [{"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter",
                           "childControlWidth": False, "childControlHeight": False,
                           "childForceExpandWidth": False, "childForceExpandHeight": False}]),
                    button("claimBtn", 420, 398, 240, 70, "UIKit/btn_green", [
                        label("claimText", 120, 33, 210, 50, size=32, outline=3, outline_color=[0.1, 0.3, 0.12, 1]),
                    ]),
                    privilege_item("UIPrivilegeItemCell", 0, 0, active=False),
                ], active=False)


def popup_frame(w, h, title_key, children):
    return [
        node("dim", stretch=True, comps=[image("UIKit/mask_white", color=[0, 0, 0, 0.62], raycast=True)]),
        node("popup_bg", 375, 825, w, h, [image("UIKit/panel", sliced=True, raycast=True)], [
            node("header", w / 2, 10, 460, 100, [image("UIKit/panel_header", sliced=True)], [
                label("titleText", 230, 40, 400, 56, title_key, size=40, outline=3),
            ]),
            button("close_btn", w - 20, 20, 84, 84, "UIKit/btn_close"),
        ] + children),
    ]


def privilege_form():
    list_node = node("privilegeList", 345, 560, 650, 920,
                     [{"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}])
    return form_root("UIPrivilegeForm", popup_frame(690, 1070, "UIPrivilegeForm_TitleText", [
        list_node,
        node("templates", 0, 0, 0, 0, children=[privilege_cell()], active=True),
    ]))


# ---- starter-package popup ----------------------------------------------------------------

def starter_slot(name, x):
    return node(name, x, 59, 104, 104, [{"type": "UIBehavior"}, {"type": "UIStarterPackageItemCell"}], [
        node("rewardBg", 52, 52, 104, 104, [image("UIKit/frame_item", sliced=True)]),
        node("iconImg", 52, 46, 68, 68, [image("Icons/icon_baoshi_xiao")]),
        label("rewardNumText", 52, 86, 100, 30, size=24, outline=2),
        node("claimMask", 52, 52, 104, 104, [image("UIKit/panel", color=[1, 1, 1, 0.8], sliced=True)], [
            node("check", 52, 52, 64, 64, [image("UIKit/check")]),
        ], active=False),
        node("redPoint", 94, 10, 30, 30, [image("UIKit/red_dot")], active=False),
    ])


def starter_day(day):
    w, h = 630, 118
    y = 59 + (day - 1) * (h + 8)
    return node("day_%d" % day, 315, y, w, h,
                [image("UIKit/panel_light", sliced=True), {"type": "UIBehavior"}, {"type": "UIStarterPackageCell"}], [
                    node("day_badge", 110, 59, 180, 84, [image("UIKit/panel_header", sliced=True)], [
                        label("dayIndexText", 90, 34, 150, 48, size=32, outline=3),
                    ]),
                    node("rewards", 450, 59, 300, 118, children=[starter_slot("slot_0", 80), starter_slot("slot_1", 220)]),
                ])


def starter_form():
    days = node("dayRewards", 345, 545, 630, 874, children=[starter_day(d) for d in range(1, 8)])
    return form_root("UIStarterPackageForm", popup_frame(690, 1090, "UIStarterPackageForm_TitleText", [
        days,
        button("claimBtn", 345, 1032, 280, 84, "UIKit/btn_green", [
            label("claimText", 140, 40, 250, 56, size=36, outline=3, outline_color=[0.1, 0.3, 0.12, 1]),
        ]),
    ]))


def outputs():
    return {os.path.join(FORMS, n + ".json"): json.dumps(f, ensure_ascii=False, indent=1) + "\n"
            for n, f in (("UIShopForm", shop_form()), ("UIPrivilegeForm", privilege_form()),
                         ("UIStarterPackageForm", starter_form()))}


def main(argv):
    files = outputs()
    if "--check" in argv:
        stale = [p for p, t in files.items() if not os.path.exists(p) or open(p, encoding="utf-8").read() != t]
        for p in stale:
            print("layouts: %s is not what offer_layouts.py writes" % os.path.relpath(p, ROOT), file=sys.stderr)
        return 1 if stale else 0
    for p, t in files.items():
        with open(p, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(t)
    print("wrote %d layouts" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
