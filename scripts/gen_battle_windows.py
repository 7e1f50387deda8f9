#!/usr/bin/env python3
"""Writes the battle window templates and their sprite atlases.

Output (committed):
  assets/Prefab/Tarvane/UI/BattleMain/*.json   main window, centre windows, banners, controller,
                                                settle windows, debug windows
  assets/Prefab/Tarvane/UI/Common/CommonItem.json, Common_MiniCard.json   item widgets
  assets/Prefab/Tarvane/UI/Guide/Guide_Finger.json                         tutorial finger
  assets/Sprite/Atlas/*.spriteatlas             icon and card-frame atlases (pictures of the art table)

Layout is for the portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a
node is anchored to an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_battle_windows.py
"""
import json

from art import icons as art
from windows.blocks import (ITEM_SIZE, ROOT, BLUE, GOLD, GREEN, GREY, PANEL, PANEL_LIGHT, RED, UI, WHITE, button,
                            close_button, guide_finger_parts, icon, image, label, mini_card, node,
                            stretch, text_comp, window, write, write_atlas)

# ---- main window and card panel ----

def card_slot(name, x, caption):
    return node(name, (x, 0), (300, 280), children=[
        node("Content", (0, 0), (280, 260),
             [{"Type": "Image", "Color": PANEL_LIGHT}, {"Type": "Button", "TargetGraphic": "@self"}], [
                 image("Icon", "#ffffffff", (0, 0), (140, 140)),
                 label("Name", "", (0, -100), (270, 50), 30, WHITE),
                 label("Kind", caption, (0, 108), (270, 40), 26, GOLD),
             ]),
        node("SelectGroup", (0, 0), (300, 280), children=[
            image("selected", "#ffd24a80", (0, -138), (280, 10), active=False),
            image("unselected", "#00000000", (0, -138), (280, 10)),
        ]),
    ])


def main_window():
    panel = node("PlayerControlPanel", (0, 170), (1040, 300), [{"Type": "Image", "Color": PANEL}], [
        node("EnergyGroup", (-400, 30), (200, 180), [{"Type": "Image", "Color": "#2a4f8cff"}], [
            label("Title", "Energy", (0, 55), (200, 50), 30, GOLD),
            label("EnergyText", "0", (0, -10), (200, 100), 64, WHITE, bold=True),
        ]),
        node("CardGroup", (110, 0), (800, 300), children=[
            node("Content", (0, 0), (700, 280), children=[
                card_slot("Card_Tower", -170, "Tower"),
                card_slot("Card_Hero", 170, "Hero"),
            ]),
            node("Progress", (-510, -105), (200, 40),
                 [{"Type": "Slider", "Interactable": False, "MinValue": 0, "MaxValue": 1, "Value": 0,
                   "FillRect": "@child:Fill Area/Fill"}], [
                     image("Background", "#0b0f18ff", (0, 0), (200, 40)),
                     node("Fill Area", (0, 0), (0, 0), anchor=((0, 0), (1, 1)), children=[
                         node("Fill", (0, 0), (0, 0), [{"Type": "Image", "Color": "#3fd0ffff", "RaycastTarget": False}],
                              anchor=((0, 0), (0, 1))),
                     ]),
                     label("EnergyText", "0/0", (0, 0), (200, 40), 28, WHITE, bold=True),
                 ]),
        ]),
    ], anchor=((0.5, 0), (0.5, 0)))
    content = stretch("Content", children=[
        panel,
        node("BattleInfoText", (20, -300), (400, 300), [text_comp("", 28, WHITE, "UpperLeft")],
             anchor=((0, 1), (0, 1)), pivot=(0, 1)),
    ])
    return window("BattleMain", [content])


def guide_finger():
    return {"Name": "Guide_Finger", "Layer": 5, "Rect": {"SizeDelta": [120, 120], "AnchoredPosition": [0, 0]},
            "Children": guide_finger_parts()}


# ---- centre windows ----

def hp_cells(name, pos, count=3):
    cells = [icon(f"cell_{i}", "hp", (-50 + 50 * i, 0), (40, 40)) for i in range(count)]
    return node(name, pos, (160, 50), children=cells)


def pve_center():
    center = node("center", (0, -120), (1040, 200), [{"Type": "Image", "Color": PANEL}], [
        label("nametext", "", (-360, 50), (300, 60), 34, WHITE, "MiddleLeft", bold=True),
        hp_cells("hp", (-410, -30)),
        label("wave_text", "Ready", (0, 20), (360, 90), 56, GOLD, bold=True),
        # The count starts to the right of its icon.
        node("gemgroup", (0, -60), (300, 60), children=[
            icon("gemicon", "stone", (-60, 0), (44, 44)),
            label("gemText", "0", (50, 0), (160, 60), 34, WHITE, "MiddleLeft"),
        ]),
        node("collocationgroup", (380, 40), (240, 90), children=[
            button("collocationclose", "Auto", GREY, (0, 0), (220, 80), 32),
            button("collocationopen", "Auto On", GREEN, (0, 0), (220, 80), 32, active=False),
        ]),
    ], anchor=((0.5, 1), (0.5, 1)))
    # In the top bar's lower right corner (anchored to it), off the monster routes along the
    # field's edges.
    pause_button = button("pausebutton", "II", BLUE, (-70, -170), (80, 80), 38)
    pause_button["Rect"].update({"AnchorMin": [1, 1], "AnchorMax": [1, 1]})
    pause = stretch("pause", children=[
        stretch("pausemask", [{"Type": "Image", "Color": "#00000099"}], active=False),
        node("pausegroup", (0, 0), (0, 0), anchor=((0, 0), (1, 1)), children=[
            pause_button,
            node("bottomgroup", (0, 0), (700, 400), [{"Type": "Image", "Color": PANEL}], [
                label("title", "Paused", (0, 120), (600, 90), 56, GOLD, bold=True),
                button("playbutton", "Resume", GREEN, (-160, -60), (280, 110), 40),
                button("exitbutton", "Exit", RED, (160, -60), (280, 110), 40),
            ], active=False),
        ]),
    ])
    underway = node("collocationunderway", (0, -260), (600, 60), [{"Type": "Image", "Color": "#3c9a4acc"}],
                    [label("Text", "Auto play", (0, 0), (600, 60), 32, WHITE)], active=False,
                    anchor=((0.5, 1), (0.5, 1)))
    return window("BattleMain_Center_PVE", [center, underway, pause])


def pvp_status(name, pos, colour, align):
    return node(name, pos, (340, 140), children=[
        # The name in its camp's colour; the hearts are the lives left.
        label("nametext", "", (0, 30), (340, 60), 34, colour, align, bold=True),
        hp_cells("hp", (0, -30)),
    ])


def pvp_center():
    center = node("center", (0, -120), (1040, 200), [{"Type": "Image", "Color": PANEL}], [
        pvp_status("playerinformation", (-330, 0), "#5a9aff", "MiddleLeft"),
        pvp_status("Rivalinformation", (330, 0), "#ff8a7a", "MiddleRight"),
        node("inputtext", (0, -50), (400, 70), children=[
            label("playertext", "0", (-90, 0), (160, 70), 48, "#8fc0ffff", bold=True),
            label("vs", ":", (0, 0), (30, 70), 48, WHITE),
            label("Rivaltext", "0", (90, 0), (160, 70), 48, "#ff9a9aff", bold=True),
        ]),
        label("timetext", "Ready", (0, 40), (300, 70), 48, GOLD, bold=True),
        # Between the score and the opponent's bar, clear of the opponent's name.
        button("helpbutton", "?", GREY, (205, -50), (60, 60), 36),
    ], anchor=((0.5, 1), (0.5, 1)))
    return window("BattleMain_Center_PVP", [center])


def count_box(name, x, colour, caption, text_name, width=160, height=80):
    """A count with its caption above it, so the number says what it counts."""
    return node(name, (x, 0), (width, height), [{"Type": "Image", "Color": colour}], [
        label("Caption", caption, (0, height * 0.25), (width - 8, height * 0.45), 22, "#e8ecf4ff"),
        label(text_name, "x0", (0, -height * 0.18), (width, height * 0.55), 30, WHITE, bold=True),
    ])


def counts_group(y):
    return node("playerinfogroup", (0, y), (700, 90), children=[
        count_box("monstericon", -280, "#8a5a3aff", "Kills", "monsterText"),
        count_box("cardicon", -100, "#3a6a8aff", "Cards", "cardText"),
        count_box("arriveicon", 80, "#5a8a3aff", "Arrived", "arriveText"),
        label("inputtext", "0", (290, 0), (210, 80), 36, GOLD, bold=True),
    ])


def ruler_player(name, y):
    return node(name, (0, y), (800, 180), [{"Type": "Image", "Color": PANEL_LIGHT}], [
        label("name", "", (0, 55), (700, 60), 34, WHITE, bold=True),
        counts_group(-30),
    ])


def pvp_ruler():
    content = node("Content", (0, 0), (900, 1000), [{"Type": "Image", "Color": PANEL}], [
        label("title", "Score", (0, 430), (800, 80), 52, GOLD, bold=True),
        node("rulergroup", (0, 250), (800, 200), children=[
            node("formulagroup", (0, 0), (800, 120), children=[
                count_box("monstericon", -250, "#8a5a3aff", "Kills", "monsterText", 220, 100),
                count_box("cardicon", 0, "#3a6a8aff", "Cards", "cardText", 220, 100),
                count_box("arriveicon", 250, "#5a8a3aff", "Arrived", "arriveText", 220, 100),
            ]),
        ]),
        ruler_player("p1", 20),
        ruler_player("p2", -200),
        node("Bottom", (0, -400), (800, 120), children=[
            button("ConfirmButton", "Confirm", GREEN, (0, 0), (300, 100)),
        ]),
    ])
    return window("Battle_PVPScoreDetail", [content], dim="#00000080")


def banner(name, y, colour):
    return node(name, (0, y), (900, 200), [{"Type": "Image", "Color": colour}], [
        label("Name", "", (-100, 0), (600, 80), 48, WHITE, "MiddleLeft", bold=True),
        node("Medal", (320, 0), (200, 80), [{"Type": "Image", "Color": "#00000060"}], [
            label("Text", "0", (0, 0), (200, 80), 40, GOLD, bold=True),
        ]),
    ])


def ready_window():
    content = node("Content", (0, 0), (1000, 700), children=[
        banner("Banner_1", 160, "#8a2a2aee"),
        label("vs", "VS", (0, 0), (300, 100), 72, GOLD, bold=True),
        banner("Banner_2", -160, "#2a4a9aee"),
    ])
    return window("BattleMain_Ready", [content], [{"Type": "Animator", "States": [
        {"Name": "Show", "Length": 2.0}]}])


def waiting_window():
    return window("BattleMain_Waiting", [
        node("Content", (0, 0), (900, 260), [{"Type": "Image", "Color": PANEL}, text_comp("", 40, WHITE)]),
    ], dim="#00000080")


def controller():
    # One row, low enough for the strip between the map's mid line (and its blocks) and the first
    # tower row, narrow enough for the room between the centre path and the side path.
    def cell(name, x, caption):
        return node(name, (x, 0), (108, 100), children=[
            button("button", caption, BLUE, (0, 14), (104, 56), 24),
            label("energy_text", "0", (0, -32), (104, 30), 24, GOLD, bold=True),
        ])
    return {"Name": "BattleMain_PlayerController", "Layer": 5, "Rect": {"SizeDelta": [300, 100]},
            "Components": [{"Type": "Image", "Color": PANEL, "RaycastTarget": False}], "Children": [
                node("energy_group", (-112, 0), (70, 60), children=[
                    label("energy_text", "0", (0, 0), (70, 60), 28, WHITE, bold=True)]),
                node("controller_group", (38, 0), (220, 100), children=[
                    cell("tower", -56, "Tower"), cell("producer", 56, "Hero")]),
            ]}


# ---- settle windows ----

def common_item():
    return {"Name": "CommonItem", "Layer": 5, "Rect": {"SizeDelta": [ITEM_SIZE, ITEM_SIZE]},
            "Components": [{"Type": "Image", "Color": "#00000000"}], "Children": [
                image("content", "#ffffffff", (0, 0), (ITEM_SIZE - 10, ITEM_SIZE - 10)),
                # Shown where the item stands for a count of the resource (a reward).
                label("Amount", "", (0, -62), (140, 40), 30, WHITE, bold=True, active=False),
            ]}




def card_row(name, y, count=4):
    return node(name, (0, y), (700, 180), children=[mini_card(f"Card_{i}", (-240 + 160 * i, 0)) for i in range(count)])


def banner_stat(name, pos, caption, value, colour, width, height, font):
    """A banner value with its caption in the same box ("Medals 12", "Win rate 40%")."""
    caption_width = width * 0.52
    return node(name, pos, (width, height), [{"Type": "Image", "Color": "#00000060"}], [
        label("Caption", caption, (-width / 2 + 10 + caption_width / 2, 0), (caption_width, height), font - 8,
              "#c8d0e0ff", "MiddleLeft"),
        label("Text", value, (width / 2 - 10 - (width - caption_width - 20) / 2, 0),
              (width - caption_width - 20, height), font, colour, "MiddleRight", bold=True),
    ])


def settle_banner(y):
    return node("Banner", (0, y), (860, 160), [{"Type": "Image", "Color": "#2a4a9aee"}], [
        icon("Avatar", "avatar", (-372, 0), (100, 100)),
        label("Title", "", (-90, 30), (420, 70), 44, WHITE, "MiddleLeft", bold=True),
        banner_stat("Medal", (-180, -40), "Medals", "0", GOLD, 240, 60, 34),
        banner_stat("Rate", (80, -40), "Win rate", "0%", WHITE, 240, 60, 34),
        node("Background", (320, 0), (200, 120), [{"Type": "Image", "Color": "#8a2a2aff"}],
             [label("Text", "", (0, 0), (200, 120), 40, WHITE, bold=True)]),
    ])


def reward_item(name, pos, active=True, icon_art=None):
    # A cell that only ever shows a count keeps the art table's icon of what it counts.
    picture = icon("Icon", icon_art, (-70, 0), (90, 90)) if icon_art else image("Icon", "#ffffffff", (-70, 0), (90, 90))
    return node(name, pos, (240, 130), [{"Type": "Image", "Color": PANEL_LIGHT}], [
        picture,
        node("Box", (50, 0), (140, 120), children=[
            label("Amount", "x0", (0, 20), (140, 60), 40, WHITE, bold=True),
            label("Increase", "", (-20, -35), (100, 40), 28, "#7fff7fff", active=False),
            icon("Video", "video", (50, -35), (40, 40), active=False),
        ]),
    ], active)


def settle_pve():
    content = stretch("Content", children=[
        label("Title", "Result", (0, 700), (800, 120), 72, GOLD, bold=True),
        node("CardBox", (0, 220), (900, 780), [{"Type": "Image", "Color": PANEL}], [
            settle_banner(270),
            node("Content", (0, -120), (860, 420), children=[
                card_row("Tower", 100), card_row("Producer", -100)]),
        ]),
        node("RewardBox", (0, -330), (900, 200), [{"Type": "Image", "Color": PANEL},
                                                 {"Type": "HorizontalLayoutGroup", "Spacing": 20,
                                                  "ChildAlignment": "MiddleCenter"}], [
            reward_item("RewardItem", (0, 0)),
        ]),
        button("ExitButton", "Continue", GREEN, (0, -620), (400, 130), 48),
    ])
    return window("BattleMain_SettlePVE", [content], dim="#000000c0")


def settle_player(name, y, colour, avatar):
    return node(name, (0, y), (900, 600), [{"Type": "Image", "Color": PANEL}], [
        node("Banner", (0, 220), (860, 140), [{"Type": "Image", "Color": colour}], [
            icon("Avatar", avatar, (-372, 0), (100, 100)),
            label("Title", "", (-30, 25), (500, 70), 42, WHITE, "MiddleLeft", bold=True),
            banner_stat("Medal", (-180, -40), "Medals", "0", GOLD, 240, 50, 30),
            banner_stat("Rate", (90, -40), "Win rate", "0%", WHITE, 280, 50, 30),
        ]),
        counts_group(95),
        # The two rows of cards with a gap between them, below the counts.
        node("Content", (0, -125), (860, 350), children=[
            card_row("Tower", 90, 4), card_row("Producer", -90, 4)]),
    ])


def settle_reward(name, x, icon_art, caption):
    """A reward of the PVP result: its icon, the count and what it is."""
    return node(name, (x, 0), (270, 300), [{"Type": "Image", "Color": PANEL_LIGHT}], [
        icon("Icon", icon_art, (0, 70), (110, 110)),
        node("Box", (0, -40), (250, 80), children=[
            label("Amount", "x0", (0, 0), (250, 80), 56, WHITE, bold=True),
            label("Increase", "", (-20, -50), (100, 40), 28, "#7fff7fff", active=False),
            icon("Video", "video", (60, -50), (40, 40), active=False),
        ]),
        label("Caption", caption, (0, -115), (250, 50), 32, "#c8d0e0ff"),
    ])


def settle_pvp():
    # Two pages. The result: the outcome's caption, the medal change and the rewards, and
    # "Continue"; then the battle's summary: both players' scores and decks, and "Exit". The
    # animation states turn the pages (the template shows every part, so a window whose states
    # never play still shows all of it).
    content = stretch("Content", children=[
        node("Result", (0, 790), (1000, 170), children=[
            label("Win", "Victory", (0, 0), (1000, 170), 110, GOLD, bold=True, active=False),
            label("Lose", "Defeat", (0, 0), (1000, 170), 110, "#ff8a7aff", bold=True, active=False),
        ]),
        # The opponent above in the red camp's colours, the player below in blue.
        settle_player("CardBox1", 370, "#8a2a2aee", "avatar_foe"),
        settle_player("CardBox2", -270, "#2a4a9aee", "avatar"),
        node("RewardBox", (0, 250), (900, 320), [{"Type": "Image", "Color": "#00000000"}], [
            settle_reward("RewardItem_1", -290, "medal", "Medals"),
            settle_reward("RewardItem_2", 0, "diamond", "Diamonds"),
            settle_reward("RewardItem_3", 290, "pass_coin", "Pass coins"),
        ]),
        button("ContinueButton", "Continue", BLUE, (0, -250), (420, 130), 48),
        button("ExitButton", "Exit", GREEN, (0, -720), (420, 130), 48),
    ])
    result_page = ["Content/RewardBox", "Content/ContinueButton"]
    summary_page = ["Content/CardBox1", "Content/CardBox2", "Content/ExitButton"]
    states = []
    for outcome, other in (("Win", "Lose"), ("Lose", "Win")):
        caption = f"Content/Result/{outcome}"
        states.append({"Name": f"Play{outcome}", "Length": 0.5, "Show": [caption] + result_page,
                       "Hide": [f"Content/Result/{other}"] + summary_page})
        states.append({"Name": f"Play{outcome}Continue", "Length": 0.5, "Show": [caption] + summary_page,
                       "Hide": result_page})
    return window("BattleMain_SettlePVP", [content], [{"Type": "Animator", "States": states}], dim="#000000e8")


def result_tip():
    states = [{"Name": n, "Length": 1.0} for n in ("BattleResultTip_Win", "BattleResultTip_Lose")]
    return window("BattleMain_ResultTip", [node("Content", (0, 300), (700, 200), [{"Type": "Image", "Color": PANEL}])],
                  [{"Type": "Animator", "States": states}])


# ---- debug windows ----

def dropdown(name, x, width=300):
    return node(name, (x, 0), (width, 80), [{"Type": "Image", "Color": PANEL_LIGHT},
                                            {"Type": "Button", "TargetGraphic": "@self"}],
                [label("Label", "", (0, 0), (width - 20, 80), 30, WHITE)])


def level_input(name, x):
    return node(name, (x, 0), (200, 80), [{"Type": "Image", "Color": "#ffffffff"},
                                          {"Type": "InputField", "ContentType": "IntegerNumber",
                                           "TextComponent": "@child:TextArea/Text"}], [
        node("TextArea", (0, 0), (180, 70), children=[label("Text", "1", (0, 0), (180, 70), 32, "#202020ff")]),
    ])


def debug_window(name, content_children, size=(980, 1200)):
    content = node("Content", (0, 0), size, [{"Type": "Image", "Color": PANEL}], content_children + [
        close_button("CloseButton", (size[0] // 2 - 50, size[1] // 2 - 50), (80, 80)),
    ])
    return window(name, [content], dim="#00000080")


def unit_controller():
    inner = node("Content", (0, 0), (900, 400), children=[
        node("H1", (0, 120), (900, 90), children=[dropdown("UnitCamp", -300, 240), dropdown("UnitType", -20, 300),
                                                  dropdown("Location", 270, 220)]),
        node("H2", (0, 0), (900, 90), children=[dropdown("UnitID", -230, 400), level_input("UpgradeLevel", 110),
                                                 level_input("MergeLevel", 330)]),
        node("H3", (0, -130), (900, 110), children=[button("Apply", "Apply", GREEN, (0, 0), (300, 100))]),
    ])
    return debug_window("BattleMain_UnitController", [inner], (980, 560))


def text_window(name):
    inner = node("Content", (0, 0), (900, 1100), [text_comp("", 30, WHITE, "UpperLeft")], pivot=(0.5, 0.5))
    return debug_window(name, [inner])


# ---- atlases ----

def atlases():
    resources = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneResource.json").read_text())
    # Own cards, the opponent's cards ("_r", drawn in the foe camp's colours) and the lobby reward
    # cells' shop icons ("store_"): every picture comes from the art table.
    write_atlas("IconAtlas", art.resource_entries(resources) + art.resource_entries(resources, suffix="_r")
                + art.resource_entries(resources, prefix="store_"))
    frames = []
    for level in range(1, 5):
        frames.append(art.entry(f"littlecard_level{level}_bg", art.composed_path(f"little_card_back_{level}"), 140, 170))
        frames.append(art.entry(f"littlecard_level{level}_frame", art.composed_path(f"little_card_frame_{level}"),
                                140, 170))
    write_atlas("BattleMainSettleAtlas", frames)
    write_atlas("RizeMainCardCommonAtlas", [
        art.entry("rize_main_gold_icon", art.path("coin"), 96, 96),
        art.entry("rize_main_diamond_icon", art.path("diamond"), 96, 96),
        art.entry("rize_main_stone_icon", art.path("stone"), 96, 96),
    ] + [art.entry(f"bigcard_level{level}_bg", art.composed_path(f"card_back_{level}"), 200, 240)
         for level in range(1, 5)]
      + [art.entry(name, art.path(name), 64, 64)
         for name in ("hp", "energy", "attack_power", "defence", "attack_interval", "attack_range")])
    write_atlas("RizeMainStoreAtlas", [art.entry(f"store_icon_diamond_{n}", art.composed_path(f"diamond_pile_{n}"), 160, 160)
                                       for n in (1, 2, 3)]
                + [art.entry(f"store_icon_coin_{n}", art.composed_path(f"coin_pile_{n}"), 160, 160) for n in (1, 2, 3)])
    write_atlas("UnitIconAtlas", [art.entry("lack_resource", art.path("missing"))])
    write_atlas(art.ATLAS, art.atlas_entries())


def main():
    battle = UI / "BattleMain"
    write(battle / "BattleMain.json", main_window())
    write(battle / "BattleMain_Center_PVE.json", pve_center())
    write(battle / "BattleMain_Center_PVP.json", pvp_center())
    write(battle / "Battle_PVPScoreDetail.json", pvp_ruler())
    write(battle / "BattleMain_Ready.json", ready_window())
    write(battle / "BattleMain_Waiting.json", waiting_window())
    write(battle / "BattleMain_PlayerController.json", controller())
    write(battle / "BattleMain_SettlePVE.json", settle_pve())
    write(battle / "BattleMain_SettlePVP.json", settle_pvp())
    write(battle / "BattleMain_ResultTip.json", result_tip())
    write(battle / "BattleMain_UnitController.json", unit_controller())
    write(battle / "BattleMain_UnitStatistics.json", text_window("BattleMain_UnitStatistics"))
    write(battle / "BattleMain_UnitInfo.json", text_window("BattleMain_UnitInfo"))
    write(UI / "Common" / "CommonItem.json", common_item())
    write(UI / "Common" / "Common_MiniCard.json", mini_card())
    write(UI / "Guide" / "Guide_Finger.json", guide_finger())
    atlases()
    print("battle windows written")


if __name__ == "__main__":
    main()
