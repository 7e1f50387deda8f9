#!/usr/bin/env python3
"""Writes the lobby main window templates: the main window with its top bar, tab row and panels
(battle and PVE idle panels in full; the shop and card panels spawn their own content
templates into their empty nodes) and the settings window. The medal road's and the idle
rewards' windows have generators of their own (gen_lobby_medalroad_windows.py, gen_lobby_idle_windows.py).

Output (committed):
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain.json, RizeMain_Setting.json

Portrait canvas of 1080 x 1920 units. Run from anywhere: python3 scripts/gen_lobby_main_windows.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows import blocks as g  # noqa: E402
from art import icons as art  # noqa: E402
from windows.blocks import node, stretch, label, image, button, window, close_button  # noqa: E402

UI = ROOT / "assets" / "Prefab" / "Tarvane" / "UI"

BG_MAIN = "#141a28ff"
BG_PVE = "#16331fff"
BOX = "#243049ff"
BOX_LIGHT = "#33446aff"
BAR_BG = "#0b0f18ff"
BAR_GOLD = "#ffb82eff"
BAR_BLUE = "#3fa8ffff"
BAR_PURPLE = "#b07fffff"
TAB = "#2a3552ff"
TAB_ON = "#ffb82eff"

TOP_H = 170
TAB_H = 190


def top_anchored(name, y, size, comps=None, children=None):
    return node(name, (0, y), size, comps, children, anchor=((0.5, 1), (0.5, 1)))


def bottom_anchored(name, y, size, comps=None, children=None):
    return node(name, (0, y), size, comps, children, anchor=((0.5, 0), (0.5, 0)))


def progress(width, fill_color, text="0/0", height=44, font=28):
    """A bar: Progress (background) / ProgressStatus (fill drawn by width, from the left) / ProgressText."""
    return node("Progress", (0, 0), (width, height), [{"Type": "Image", "Color": BAR_BG, "RaycastTarget": False}], [
        node("ProgressStatus", (6, 0), (width - 12, height - 12),
             [{"Type": "Image", "Color": fill_color, "RaycastTarget": False}],
             anchor=((0, 0.5), (0, 0.5)), pivot=(0, 0.5)),
        label("ProgressText", text, (0, 0), (width, height), font, g.WHITE, bold=True),
    ])


def red_dot(name="Reminder", pos=(0, 0), active=False):
    return g.icon(name, "reminder", pos, (36, 36), active=active)


def claim_effect(pos, size):
    return node("ClaimEffect", pos, size, [
        {"Type": "Image", "Color": "#ffe06a40", "RaycastTarget": False},
        {"Type": "Animator", "DefaultState": "ep_UI_Streamer",
         "States": [{"Name": "ep_UI_Streamer", "Clip": "ep_UI_Streamer", "Length": 1.0, "Loop": True, "Next": ""}]},
    ], active=False)


def clickable_box(name, pos, size, color, children):
    return node(name, pos, size, [{"Type": "Image", "Color": color}, {"Type": "Button", "TargetGraphic": "@self"}],
                children)


# The chest level (TreasureChestLevel) that PVE stones open; its icon is the one the opening shows.
PVE_CHEST_LEVEL = 4


def chest_box(name, pos, title, fill, badge_name, level=3):
    return clickable_box(name, pos, (480, 300), BOX, [
        claim_effect((0, 0), (480, 300)),
        label("Title", title, (0, 110), (440, 50), 34, g.GOLD, bold=True),
        g.icon("ChestIcon", f"chest_{level + 1}", (0, 20), (120, 100)),
        node("ProgressHolder", (0, -80), (420, 50), children=[progress(420, BAR_GOLD)]),
        red_dot(badge_name, (215, 125)),
    ])


def pass_box(pos):
    box = clickable_box("BattlePassBox", pos, (480, 300), BOX, [
        claim_effect((0, 0), (480, 300)),
        label("Title", "Battle Pass", (0, 110), (440, 50), 34, g.GOLD, bold=True),
        node("VIPBox", (0, 20), (160, 80), [{"Type": "Image", "Color": "#00000060", "RaycastTarget": False}], [
            label("Caption", "VIP", (0, 0), (160, 80), 36, "#7a8094ff", bold=True),
            node("IsVIP", (0, 0), (160, 80), [{"Type": "Image", "Color": "#ffd24aff", "RaycastTarget": False}], [
                label("Text", "VIP", (0, 0), (160, 80), 40, "#3a2400ff", bold=True)], active=False),
        ]),
        node("ProgressHolder", (0, -80), (420, 50), children=[progress(420, BAR_PURPLE)]),
        red_dot("Reminder", (215, 125)),
    ])
    return box


def flatten_progress(box):
    """Progress sits directly under the box (the panels look for "<Box>/Progress/...")."""
    for i, child in enumerate(box["Children"]):
        if child["Name"] == "ProgressHolder":
            bar = child["Children"][0]
            bar["Rect"]["AnchoredPosition"] = child["Rect"]["AnchoredPosition"]
            box["Children"][i] = bar
    return box


def battle_panel():
    grades = node("GradesBox", (0, 560), (1040, 320), children=[
        flatten_progress(chest_box("TreasureBox", (-260, 0), "PVP Chest", BAR_GOLD, "Reminder")),
        flatten_progress(pass_box((260, 0))),
    ])
    map_box = node("MapBox", (0, 90), (900, 520), children=[
        # The highest map reached, in its own look (the panel sets the picture per map).
        image("MapArt", "#ffffffff", (0, 20), (490, 290), sprite=art.composed_sprite("map_1")),
        label("MapText", "", (0, 200), (800, 70), 48, g.WHITE, bold=True),
        clickable_box("Map", (0, -190), (760, 120), BOX_LIGHT, [
            label("Title", "Medal Road", (0, 30), (700, 50), 32, g.GOLD, bold=True),
            node("Progress", (0, -22), (660, 44), [{"Type": "Image", "Color": BAR_BG, "RaycastTarget": False}], [
                node("ProgressStatus", (6, 0), (648, 32), [{"Type": "Image", "Color": BAR_BLUE, "RaycastTarget": False}],
                     anchor=((0, 0.5), (0, 0.5)), pivot=(0, 0.5)),
                label("ProgressText", "0/0", (0, 0), (660, 44), 28, g.WHITE, bold=True),
            ]),
            red_dot("Reminder", (370, 50)),
        ]),
    ])
    buttons = node("ButtonBox", (0, -480), (900, 300), children=[
        node("BattleButton", (0, 0), (640, 220), [{"Type": "Image", "Color": "#d8662aff"},
                                                   {"Type": "Button", "TargetGraphic": "@self"}], [
            label("Caption", "Battle", (0, 30), (600, 100), 72, g.WHITE, bold=True),
            image("DiamondImage", "#ffffffff", (-120, -55), (50, 50)),
            label("Progresstext", "(0/0)", (20, -55), (300, 60), 40, g.WHITE, bold=True),
        ]),
    ])
    return stretch("BattlePanel", [{"Type": "Image", "Color": BG_MAIN, "RaycastTarget": False}],
                   [grades, map_box, buttons])


def pve_panel():
    looks = [("RewardButtonLv1", "#4a5060ff", "No rewards yet"), ("RewardButtonLv2", "#c8892eff", "Idle rewards"),
             ("RewardButtonLv3", "#e0452eff", "Rewards full!")]
    reward_group = node("BoxRewardGroup", (0, 80), (520, 420), children=[
        node(name, (0, 0), (420, 380), [{"Type": "Image", "Color": colour}, {"Type": "Button", "TargetGraphic": "@self"}], [
            image("Lid", "#00000040", (0, 120), (420, 80)),
            # The padlock says "nothing to take yet": the looks with rewards waiting have none.
            *([g.icon("Lock", "lock", (0, 40), (80, 80))] if i == 0 else []),
            label("Caption", caption, (0, -120), (400, 60), 38, g.WHITE, bold=True),
        ], active=(i == 0)) for i, (name, colour, caption) in enumerate(looks)])
    show = stretch("PveShowGroup", children=[
        label("Title", "Idle Expedition", (0, 360), (900, 80), 52, g.GOLD, bold=True),
        reward_group,
    ])
    grades = node("GradesBox", (0, 560), (1040, 320), children=[
        flatten_progress(chest_box("PVETreasureBox", (-260, 0), "PVE Chest", BAR_GOLD, "CommonReminder",
                                   PVE_CHEST_LEVEL)),
        flatten_progress(pass_box((260, 0))),
    ])
    buttons = node("ButtonBox", (0, -480), (900, 300), children=[
        node("BattleButton", (0, 0), (640, 220), [{"Type": "Image", "Color": "#2e9a4aff"},
                                                   {"Type": "Button", "TargetGraphic": "@self"}], [
            label("Caption", "Explore", (0, 30), (600, 100), 72, g.WHITE, bold=True),
            label("Progresstext", "(0/0)", (0, -55), (300, 60), 40, g.WHITE, bold=True),
        ]),
    ])
    return stretch("PvePanel", children=[
        stretch("BGGroup", [{"Type": "Image", "Color": BG_PVE, "RaycastTarget": False}], [
            image("Hill", "#1f4a2cff", (0, -300), (1080, 500)),
        ]),
        show, grades, buttons,
    ])


def placeholder_panel(name, title, colour=BG_MAIN):
    return stretch(name, [{"Type": "Image", "Color": colour, "RaycastTarget": False}], [
        label("Title", title, (0, 0), (900, 100), 56, g.GOLD, bold=True),
    ])


def content_slot(name, colour):
    """The node of a panel that spawns its own content template (the shop and card panels)."""
    return stretch(name, [{"Type": "Image", "Color": colour, "RaycastTarget": False}])


def top_box():
    def amount(name, x, icon_art, plus=False):
        kids = [g.icon("Icon", icon_art, (-110, 0), (64, 64)),
                node("Progress", (30, 0), (200, 60), [{"Type": "Image", "Color": BAR_BG, "RaycastTarget": False}], [
                    label("ProgressText", "0", (0, 0), (200, 60), 34, g.WHITE, bold=True)])]
        if plus:
            kids.append(g.icon("Plus", "plus", (120, 0), (44, 44)))
        return clickable_box(name, (x, -20), (300, 80), "#00000000", kids)

    return node("TopBox", (0, -TOP_H / 2), (1080, TOP_H), [{"Type": "Image", "Color": "#0d1220ff", "RaycastTarget": False}], [
        clickable_box("UserProfile", (-360, 0), (340, 140), "#00000000", [
            g.icon("Avatar", "avatar", (-110, 0), (110, 110)),
            label("UserName", "", (60, 25), (220, 50), 34, g.WHITE, "MiddleLeft", bold=True),
            node("MedalLabel", (60, -30), (220, 44), children=[
                g.icon("MedalIcon", "medal", (-90, 0), (40, 40)),
                label("Text", "0", (20, 0), (170, 44), 30, g.GOLD, "MiddleLeft", bold=True)]),
        ]),
        amount("StoneAmount", 20, "stone"),
        amount("DiamondAmount", 20, "diamond", plus=True),
        clickable_box("Setting", (470, 0), (110, 110), "#33446aff", [g.icon("Icon", "settings", (0, 0), (90, 90))]),
    ], anchor=((0.5, 1), (0.5, 1)))


def place_amounts(top):
    for child in top["Children"]:
        if child["Name"] == "StoneAmount":
            child["Rect"]["AnchoredPosition"] = [20, 30]
        if child["Name"] == "DiamondAmount":
            child["Rect"]["AnchoredPosition"] = [20, -40]
    return top


def tab(name, caption, icon_art):
    return node(name, (0, 0), (144, 160), [
        {"Type": "Image", "Color": TAB},
        {"Type": "Toggle", "Group": "Content/BottomTabContainer/TabContainer", "Graphic": "@child:Selected"},
        {"Type": "LayoutElement", "PreferredWidth": 144, "PreferredHeight": 160},
    ], [
        g.icon("Icon", icon_art, (0, 20), (80, 80)),
        node("Selected", (0, 0), (0, 0), [{"Type": "Image", "Color": "#ffb82e55", "RaycastTarget": False}],
             anchor=((0, 0), (1, 1)), active=False),
        label("Label", caption, (0, -55), (190, 44), 28, g.WHITE, bold=True),
        red_dot("Reminder", (55, 60)),
    ])


def main_window():
    tabs = node("TabContainer", (0, 0), (1080, TAB_H), [
        {"Type": "ToggleGroup", "AllowSwitchOff": False},
        {"Type": "HorizontalLayoutGroup", "Spacing": 12, "ChildAlignment": "MiddleCenter",
         "ChildControlWidth": True, "ChildControlHeight": False, "ChildForceExpandWidth": False,
         "ChildForceExpandHeight": False},
    ], [
        tab("ShopTab", "Shop", art.TAB_ICONS["shop"]),
        tab("CardTab", "Cards", art.TAB_ICONS["cards"]),
        tab("PveTab", "Idle", art.TAB_ICONS["idle"]),
        tab("BattleTab", "Battle", art.TAB_ICONS["battle"]),
        tab("ActivityTab", "Event", art.TAB_ICONS["activity"]),
    ], anchor=((0, 0), (1, 1)))
    tabs["Rect"]["SizeDelta"] = [0, 0]
    bottom = node("BottomTabContainer", (0, TAB_H / 2), (1080, TAB_H),
                  [{"Type": "Image", "Color": "#0d1220ff", "RaycastTarget": False}], [tabs],
                  anchor=((0.5, 0), (0.5, 0)))
    # The panels fill the area between the top bar and the tab row.
    panels = node("PanelContainer", (0, (TAB_H - TOP_H) / 2), (0, -(TOP_H + TAB_H)), children=[
        content_slot("ShopPanel", BG_MAIN),
        content_slot("CardPanel", BG_MAIN),
        pve_panel(),
        battle_panel(),
        placeholder_panel("ActivityPanel", "Coming soon"),
    ], anchor=((0, 0), (1, 1)))
    content = stretch("Content", children=[panels, place_amounts(top_box()), bottom])
    return window("RizeMain", [content], dim=BG_MAIN)


def slider_row(name, y, caption):
    return node(name, (0, y), (860, 130), [{"Type": "Image", "Color": BOX_LIGHT}], [
        label("Caption", caption, (-250, 0), (300, 80), 40, g.WHITE, "MiddleLeft", bold=True),
        node("Slider", (220, 0), (260, 60),
             [{"Type": "Slider", "MinValue": 0, "MaxValue": 1, "WholeNumbers": True, "Value": 1,
               "FillRect": "@child:Fill Area/Fill", "HandleRect": "@child:Handle Slide Area/Handle"}], [
                 image("Background", "#5a6070ff", (0, 0), (260, 60)),
                 node("Fill Area", (0, 0), (0, 0), anchor=((0, 0), (1, 1)), children=[
                     node("Fill", (0, 0), (0, 0), [{"Type": "Image", "Color": "#3c9a4aff", "RaycastTarget": False}],
                          anchor=((0, 0), (0, 1)))]),
                 node("Handle Slide Area", (0, 0), (-60, 0), anchor=((0, 0), (1, 1)), children=[
                     node("Handle", (0, 0), (60, 60), [{"Type": "Image", "Color": "#ffffffff"}],
                          anchor=((0, 0), (0, 1)))]),
             ]),
    ])


def setting_window():
    box = node("SettingBox", (0, -40), (900, 560), children=[
        node("NameSetting", (0, 180), (860, 120), [
            {"Type": "Image", "Color": "#e8ecf4ff"},
            {"Type": "InputField", "ContentType": "Standard", "TextComponent": "@child:Text"}], [
            label("Text", "", (-60, 0), (700, 100), 40, "#202020ff", "MiddleLeft"),
            button("Setting", "Edit", "#3a6fd8ff", (360, 0), (120, 90), 30),
        ]),
        slider_row("VoiceSetting", 20, "Music"),
        slider_row("SoundSetting", -140, "Sound"),
    ])
    content = node("Content", (0, 0), (960, 900), [{"Type": "Image", "Color": "#1c2233ff"}], [
        node("TitleGroup", (0, 390), (960, 120), [{"Type": "Image", "Color": "#2c3550ff", "RaycastTarget": False}], [
            label("Title", "Settings", (0, 0), (600, 100), 56, g.GOLD, bold=True),
            close_button("CloseButton", (410, 0), (100, 100)),
        ]),
        box,
        label("ID", "Your ID: 10010", (0, -380), (800, 60), 34, "#a0a8b8ff"),
    ])
    return window("RizeMain_Setting", [content], dim="#000000b0")


def main():
    g.write(UI / "RizeMain" / "RizeMain.json", main_window())
    g.write(UI / "RizeMain" / "RizeMain_Setting.json", setting_window())
    print("lobby main windows written")


if __name__ == "__main__":
    main()
