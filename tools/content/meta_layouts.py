"""Writes the layouts of the settings, daily-task and rating popups and of the dungeon page with its
two prepare screens (Assets/GameMain/UI/UIForms/<Form>.json, committed output; --check keeps them
current). Texts are word keys the forms fill in; the sample texts only show the size of a label."""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "Assets", "GameMain", "UI", "UIForms")

WHITE = [1, 1, 1, 1]
CREAM = [1, 0.96, 0.86, 1]
DARK = [0.1, 0.12, 0.2, 1]
GOLD = [0.96, 0.76, 0.26, 1]


def rect(pos=(0, 0), size=(100, 100), anchor=None):
    if anchor == "stretch":
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                "sizeDelta": [0, 0]}
    if anchor == "top":   # from the screen's top edge, y down is negative
        return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5], "anchoredPosition": list(pos),
                "sizeDelta": list(size)}
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def node(name, pos=(0, 0), size=(100, 100), comps=(), children=(), active=True, anchor=None):
    return {"name": name, "active": active, "components": list(comps), "children": list(children),
            "rect": rect(pos, size, anchor)}


def image(sprite, raycast=False, sliced=False, color=None, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "sliced"
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(sample, size=32, color=WHITE, align="center", outline=3, outline_color=DARK, bold=True, auto=True,
         wrap=True):
    # The forms write every label from the dictionaries; the sample only names what goes there.
    del sample
    c = {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align, "bold": bold}
    if outline:
        c["outline"] = outline
        c["outlineColor"] = outline_color
    if auto:
        c["autoSize"] = True
        c["fontSizeMin"] = max(14, int(size * 0.55))
    if not wrap:
        c["wordWrap"] = False
    return c


def label(name, sample, pos, size, font=32, **kw):
    return node(name, pos, size, [text(sample, font, **kw)])


def button(name, sprite, pos, size, children=(), sliced=True):
    return node(name, pos, size, [{"type": "Button", "interactable": True}, image(sprite, True, sliced)], children)


def form(name, children, extra=()):
    return {"name": name, "active": True, "rect": rect(anchor="stretch"),
            "components": [{"type": "Canvas", "sortingOrder": 0}, {"type": "CanvasGroup", "alpha": 1},
                           {"type": "UIBehavior"}, {"type": name}] + list(extra),
            "children": children}


def dim(name="dim"):
    return node(name, comps=[image("UIKit/mask_white", True, color=[0, 0, 0, 0.62])], anchor="stretch")


def header(title_name, sample, y):
    return node("header", (0, y), (440, 100), [image("UIKit/panel_header", sliced=True)],
                [label(title_name, sample, (0, 8), (390, 60), 40)])


def close(pos):
    return button("close_btn", "UIKit/btn_close", pos, (84, 84), sliced=False)


def banner(name, text_name, y):
    """The video-not-ready banner (hidden; the form raises it)."""
    return node(name, (0, y), (560, 90), [{"type": "AdNotReadyInfo"}],
                [node("bg", comps=[image("UIKit/panel", sliced=True, color=[0.1, 0.12, 0.18, 0.92])], anchor="stretch"),
                 label(text_name, "The video is not ready yet.", (0, 0), (520, 70), 28)], active=False)


# ---------------------------------------------------------------------------------------- settings

def switch(prefix, y, caption_name, caption):
    """A caption and a switch whose knob sits at local x 0 when on and -70 when off."""
    knob_root = node("knob_root", (35, 0), (0, 0), children=[
        node(prefix + "_btn_img", (0, 0), (60, 60), [image("Community/sz_boniu_knob")])])
    hit = {"type": "Button", "interactable": True}
    return [
        label(caption_name, "Sound effects", (-110, y), (300, 60), 36, align="left"),
        node(prefix + "_switich_btn", (170, y), (170, 74),
             [hit, image("UIKit/mask_white", True, color=[1, 1, 1, 0])],
             [node(prefix + "_btn_bg", (0, 0), (170, 74), [image("Community/sz_boniu_lvdi")]), knob_root]),
    ]


def setting_form():
    card = node("popup_bg", (0, 30), (640, 740), [image("UIKit/panel", True, True)], [
        header("title_text", "Settings", 350),
        node("rows_bg", (0, 150), (560, 230), [image("UIKit/panel", sliced=True, color=[0.75, 0.82, 1, 0.35])]),
        *switch("ambinence", 205, "music_text", "Music"),
        *switch("sound_effect", 95, "sound_effect_text", "Sound effects"),
        label("language_text", "Language", (0, -30), (520, 56), 36),
        node("language_bg", (0, -120), (560, 110), [image("UIKit/panel", sliced=True, color=[0.75, 0.82, 1, 0.35])], [
            button("left_btn", "UIKit/arrow_left", (-220, 0), (80, 90), sliced=False),
            node("language_flag", (-120, 0), (96, 64), [image("Community/flag_10")]),
            label("language_name", "Português", (50, 0), (230, 64), 36, align="center"),
            button("right_btn", "UIKit/arrow_right", (220, 0), (80, 90), sliced=False),
        ]),
        button("rate_us_btn", "UIKit/btn_blue", (-140, -275), (250, 96),
               [label("rate_us_btn_text", "Rate us", (0, 4), (220, 64), 34)]),
        button("privacy_btn", "UIKit/btn_blue", (140, -275), (250, 96),
               [label("privacy_btn_text", "Privacy", (0, 4), (220, 64), 34)]),
        close((285, 335)),
    ])
    return form("UISettingForm", [dim(), card])


# ---------------------------------------------------------------------------------------- daily task

def daily_task_form():
    root = node("Root", (0, -1050), (660, 170), [{"type": "Animator",
                                                   "effects": {"jump": {"kind": "pulse", "duration": 0.9,
                                                                        "scale": 1.04}}}], [
        node("bg_normal", comps=[image("UIKit/panel", True, True)], anchor="stretch"),
        node("bg_highLight", comps=[image("UIKit/panel", True, True, color=[1, 0.93, 0.7, 1])], anchor="stretch",
             active=False, children=[node("frame", comps=[image("UIKit/frame_gold", sliced=True)],
                                          anchor="stretch")]),
        label("taskTitle", "Daily task 1/5", (-95, 44), (420, 44), 30, color=GOLD, align="left"),
        label("taskDesc", "Defeat enemies 30/100", (-95, -20), (420, 76), 30, color=CREAM, align="left"),
        node("reward", (165, 40), (140, 56), [], [
            node("rewardIcon", (-34, 0), (52, 52), [image("Icons/icon_baoshi_xiao")]),
            label("rewardCount", "25", (30, 0), (80, 48), 32, align="left"),
        ]),
        node("FlyOriginPoint", (131, 40), (10, 10)),
        button("receiveBtn", "UIKit/btn_green", (200, -28), (190, 80),
               [label("receive_text", "Claim", (0, 4), (170, 56), 32, outline_color=[0.08, 0.3, 0.1, 1])]),
    ], anchor="top")
    return form("UIDailyTaskForm", [root])


# ---------------------------------------------------------------------------------------- rating

def rating_form():
    stars = []
    for i in range(5):
        stars.append(node("star_%d" % i, (-200 + 100 * i, 10), (92, 92),
                          [{"type": "Toggle", "isOn": False, "graphic": "on"}, image("UIKit/star_off", True)],
                          [node("on", comps=[image("UIKit/star_on")], anchor="stretch")]))
    card = node("popup_bg", (0, 40), (620, 600), [image("UIKit/panel", True, True)], [
        header("title", "Rate the game", 270),
        label("ratingText", "Enjoying the battles?", (0, 150), (540, 130), 34, color=CREAM),
        node("stars", (0, 0), (560, 120), [], stars),
        button("submitBtn", "UIKit/btn_green", (0, -190), (300, 100),
               [label("submitText", "Submit", (0, 4), (260, 70), 38, outline_color=[0.08, 0.3, 0.1, 1])]),
        close((272, 262)),
    ])
    return form("UIRatingForm", [dim(), card])


# ---------------------------------------------------------------------------------------- dungeons

def key_face(key_icon, ad_icon, ticket_icon, num_name, key_sprite, pos):
    return node("key_face", pos, (200, 60), [], [
        node(key_icon, (-44, 0), (56, 56), [image(key_sprite)]),
        node(ad_icon, (-44, 0), (60, 60), [image("UIKit/video")], active=False),
        node(ticket_icon, (-44, 0), (64, 44), [image("UIKit/icon_ticket")], active=False),
        label(num_name, "2/2", (30, 0), (100, 52), 34, align="left"),
    ])


def dungeon_entry(mode, title, banner_sprite, key_sprite, y, key_icon, ad_icon, ticket_icon, num):
    entry = node(mode, (0, y), (660, 400), [image("UIKit/panel", True, True)], [
        node("banner", (0, 22), (540, 200), [image(banner_sprite)]),
        label(mode + "_name", title, (0, 158), (560, 64), 44, outline=4),
        key_face(key_icon, ad_icon, ticket_icon, num, key_sprite, (-170, -135)),
        button(mode + "_enter_btn", "UIKit/btn_green", (160, -135), (260, 96),
               [label(mode + "_enter_btn_text", "Enter", (0, 4), (230, 66), 38,
                      outline_color=[0.08, 0.3, 0.1, 1])]),
    ])
    lock = node(mode + "_lock", (0, y), (660, 400), [image("UIKit/panel", True, True, color=[0.6, 0.62, 0.7, 1])], [
        node("banner", (0, 22), (540, 200), [image(banner_sprite, material="UIGray", color=[0.8, 0.8, 0.8, 1])]),
        label("lock_name", title, (0, 158), (560, 64), 44, outline=4),
        node("lock_icon", (-230, -135), (56, 64), [image("UIKit/lock")]),
        label(mode + "_timeline_text", "Reach enemy age 3 to unlock", (30, -135), (480, 70), 30, color=CREAM),
    ], active=False)
    return [entry, lock]


def dungeons_form():
    adapt = node("adapt", anchor="stretch", children=[
        *dungeon_entry("zombie_rush", "Zombie Rush", "DungeonForm/dungeon_zombie_rush", "Icons/dljm_lvyaoshi",
                       -515, "keyIconZombic", "adIconZombic", "ticketIconZombic", "green_key_num"),
        *dungeon_entry("legends", "Legends", "DungeonForm/dungeon_legends", "Icons/dljm_hongyaoshi",
                       -940, "keyIconLegends", "adIconLegends", "ticketIconLegends", "red_key_num"),
        node("ticket_badge", (300, -290), (140, 56), [image("UIKit/coin_counter_bg", sliced=True)], [
            node("ticket_icon", (-38, 0), (58, 40), [image("UIKit/icon_ticket")]),
            label("ticketCount", "3", (22, 0), (70, 44), 30, align="left"),
        ]),
        node("info_bg", (0, -1235), (680, 150), [image("UIKit/panel", sliced=True, color=[0.55, 0.6, 0.75, 0.8])], [
            label("dungeon_keys_info", "Keys refill every day.", (0, 25), (620, 80), 28, color=CREAM),
            label("coming_soon_word", "More dungeons coming soon", (0, -45), (620, 44), 28, color=GOLD),
        ]),
    ])
    for n in adapt["children"]:
        n["rect"] = rect(n["rect"]["anchoredPosition"], n["rect"]["sizeDelta"], "top")
    return form("UIDungeonsForm", [adapt])


def prepare_form(name, legends):
    key_sprite = "Icons/dljm_hongyaoshi" if legends else "Icons/dljm_lvyaoshi"
    key_icon, key_num = ("red_key_icon", "red_key_num") if legends else ("green_key_icon", "green_key_num")
    reward_icon = "Icons/icon_hongping" if legends else "Icons/icon_baoshi_xiao"
    reward_num = "red_bottle_num" if legends else "gem_num"
    banner_sprite = "DungeonForm/dungeon_legends" if legends else "DungeonForm/dungeon_zombie_rush"
    # Rows are placed from the card's top; the zombie-rush card has no description line.
    height = 920 if legends else 850
    lift = 0 if legends else 70

    def at(t, rows=True):
        return height / 2 - t + (lift if rows else 0)
    body = [
        header("title", "Zombie Rush", at(40, False)),
        node("banner", (0, at(210, False)), (560, 233), [image(banner_sprite)]),
    ]
    if legends:
        body.append(label("legends_desc", "The first hunters meet the heroes of myth.", (0, at(375)), (560, 80), 28,
                          color=CREAM))
    body += [
        label("level_caption", "Level", (0, at(445)), (300, 44), 28, color=GOLD),
        node("level_row", (0, at(505)), (560, 100), [image("UIKit/panel", sliced=True, color=[0.75, 0.82, 1, 0.35])], [
            button("last_battle_btn", "UIKit/arrow_left", (-230, 0), (80, 90), sliced=False),
            label("current_level", "10 - 10", (0, 0), (300, 80), 54, outline=4),
            button("next_battle_btn", "UIKit/arrow_right", (230, 0), (80, 90), sliced=False),
        ]),
        node("reward", (0, at(600)), (400, 64), [], [
            label("reward_text", "Reward", (-70, 0), (220, 56), 32, color=CREAM, align="right"),
            node("reward_icon", (70, 0), (56, 56), [image(reward_icon)]),
            label(reward_num, "99", (140, 0), (100, 56), 36, align="left"),
        ]),
        button("battle_btn", "UIKit/btn_green", (0, at(720)), (320, 120),
               [label("battle_btn_text", "Auto\nComplete", (0, 4), (280, 100), 44,
                      outline_color=[0.08, 0.3, 0.1, 1])]),
        node("key_face", (0, at(822)), (220, 60), [], [
            node(key_icon, (-40, 0), (56, 56), [image(key_sprite)]),
            node("ad_icon", (-40, 0), (60, 60), [image("UIKit/video")], active=False),
            node("skipAdTicket", (-40, 0), (64, 44), [], [
                node("adTicket_icon", comps=[image("UIKit/icon_ticket")], anchor="stretch"),
                node("badge", (30, 20), (40, 34), [image("UIKit/red_dot")],
                     [label("ticketCount", "3", (0, 1), (36, 30), 20, outline=2)]),
            ], active=False),
            label(key_num, "2/2", (34, 0), (110, 52), 34, align="left"),
        ]),
    ]
    if legends:
        body.append(node("complete_text", (0, at(720)), (400, 90),
                         [text("Completed", 48, color=[0.55, 0.95, 0.55, 1], outline=4)], active=False))
    body.append(close((300, at(55, False))))
    card = node("popup_bg", (0, 10), (680, height), [image("UIKit/panel", True, True)], body)
    return form(name, [dim(), card, banner("ad_not_ready_info", "ad_not_ready_text", 0)])


FORMS = {
    "UISettingForm": setting_form,
    "UIDailyTaskForm": daily_task_form,
    "UIRatingForm": rating_form,
    "UIDungeonsForm": dungeons_form,
    "UIZombieRushPrepareForm": lambda: prepare_form("UIZombieRushPrepareForm", False),
    "UILegendsPrepareForm": lambda: prepare_form("UILegendsPrepareForm", True),
}


def main(argv):
    stale = []
    for name, build in FORMS.items():
        path = os.path.join(OUT, name + ".json")
        out = json.dumps(build(), indent=1, ensure_ascii=False) + "\n"
        if "--check" in argv:
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != out:
                stale.append(path)
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(out)
    for p in stale:
        print("layout: %s is not what %s writes" % (os.path.relpath(p, ROOT), os.path.basename(__file__)),
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
