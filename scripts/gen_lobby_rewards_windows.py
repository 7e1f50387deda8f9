#!/usr/bin/env python3
"""Writes the lobby's reward, gift-pack and medal-road window templates and their chest atlas.

Output (committed):
  assets/Prefab/Tarvane/UI/Common/Common_RewardBox*.json, Common_RewardReceive.json   reward windows
  assets/Prefab/Tarvane/UI/BattleMain/BattleMain_LevelPass.json                       first-pass chest
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_Map*.json, RizeMain_RewardBox/Claim.json medal road etc.
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_CardInfoPropertyItemInReward.json       card property row
  assets/Prefab/Tarvane/UI/GiftPack/CardGiftPack/*.json                               gift packs
  assets/Sprite/Atlas/CommonAtlas.spriteatlas                                         chest pictures

Layout is for the portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a
node is anchored to an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_rewards_windows.py
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import gen_battle_windows as bw  # noqa: E402
from gen_lobby_cards_windows import card_tile  # noqa: E402
from art import icons as art  # noqa: E402
from gen_battle_windows import (node, stretch, text_comp, label, image, button, window, write,  # noqa: E402
                                PANEL, PANEL_LIGHT, GOLD, WHITE, GREEN, RED, GREY, BLUE, close_button)

UI = bw.UI
ATLAS = bw.ATLAS

TOP = ((0.5, 1), (0.5, 1))
BOTTOM = ((0.5, 0), (0.5, 0))
LEFT = ((0, 0.5), (0, 0.5))


def comp_image(color, raycast=False):
    return {"Type": "Image", "Color": color, "RaycastTarget": raycast}


def vlayout(spacing=0, align="UpperCenter", padding=(0, 0, 0, 0)):
    """A column whose children take their preferred heights (nested columns size themselves)."""
    return {"Type": "VerticalLayoutGroup", "Spacing": spacing, "ChildAlignment": align, "Padding": list(padding),
            "ChildControlHeight": True}


def hlayout(spacing=0, align="MiddleCenter", padding=(0, 0, 0, 0)):
    return {"Type": "HorizontalLayoutGroup", "Spacing": spacing, "ChildAlignment": align, "Padding": list(padding)}


def fit_vertical():
    return {"Type": "ContentSizeFitter", "VerticalFit": "PreferredSize"}


# ---- reward cell and card view ----

def progress_bar(name, pos, width):
    """A bar whose "Fill" and "FillMotion" grow from the left edge (8 units in)."""
    fill_anchor = ((0, 0.5), (0, 0.5))
    return node(name, pos, (width, 44), [comp_image("#0b0f18ff")], [
        node("Fill", (8, 0), (0, 30), [comp_image("#3fd07fff")], anchor=fill_anchor, pivot=(0, 0.5)),
        node("FillMotion", (8, 0), (0, 30), [comp_image("#ffd24aff")], anchor=fill_anchor, pivot=(0, 0.5)),
        label("Text", "0/0", (0, 0), (width, 44), 28, WHITE, bold=True),
        label("PlusText", "+0", (width / 2 + 60, 0), (120, 44), 30, "#7fff7fff", bold=True, active=False),
        label("LevelText", "Lv.1", (-width / 2 - 70, 0), (130, 44), 30, GOLD, bold=True),
    ])


def property_group(pos, size):
    return node("PropertyGroup", pos, size, [comp_image("#00000040")], [
        node("Viewport", (0, 0), size, [{"Type": "Mask", "ShowMaskGraphic": False}, comp_image("#ffffff01")], [
            node("Content", (0, 0), (size[0], size[1]), [vlayout(8, "UpperCenter", (0, 0, 8, 8))],
                 anchor=((0, 1), (1, 1)), pivot=(0.5, 1)),
        ]),
    ])


def card_view(name="CardReward", active=False):
    """The gained-card view below a reward cell (the card tile, labels, bar and property rows)."""
    info = node("InfoGroup", (0, 0), (760, 760), [comp_image(PANEL)], [
        node("IconGroup", (-230, 220), (260, 300), children=[
            node("Cell", (0, 0), (200, 240), children=[card_tile("CommonUnit", (0, 0))]),
            node("RemindGroup", (90, 110), (120, 50), children=[
                node("Value", (0, 0), (120, 50), [comp_image(RED)], [label("Text", "New", (0, 0), (120, 50), 28,
                                                                             WHITE, bold=True)], active=False),
            ]),
        ]),
        node("UserInfo", (150, 250), (420, 240), children=[
            label("Name", "", (0, 70), (420, 70), 44, WHITE, "MiddleLeft", bold=True),
            node("Rarity", (0, 0), (420, 50), children=[
                label("Title", "Rarity", (-140, 0), (140, 50), 28, GREY, "MiddleLeft"),
                label("Value", "", (70, 0), (280, 50), 30, WHITE, "MiddleLeft", bold=True)]),
            node("Type", (0, -60), (420, 50), children=[
                label("Title", "Type", (-140, 0), (140, 50), 28, GREY, "MiddleLeft"),
                label("Value", "", (70, 0), (280, 50), 30, WHITE, "MiddleLeft", bold=True)]),
        ]),
        progress_bar("Progress", (40, 20), 460),
        property_group((0, -200), (700, 330)),
    ])
    return stretch(name, children=[node("Content", (0, 0), (760, 760), children=[info])], active=active)


def reward_box_info_group():
    """The card part that the plain reward box's cell looks up ("InfoGroup/...")."""
    return node("InfoGroup", (0, 0), (700, 500), [comp_image(PANEL)], [
        node("IconGroup", (0, 80), (600, 300), children=[
            node("Cell", (0, 30), (200, 240)),
            node("Progress", (0, -130), (420, 40), [comp_image("#0b0f18ff")], [
                node("Fill", (8, 0), (0, 28), [comp_image("#3fd07fff")], anchor=LEFT, pivot=(0, 0.5)),
                node("Active", (8, 0), (404, 28), [comp_image("#ffd24aff")], anchor=LEFT, pivot=(0, 0.5),
                     active=False),
                label("Text", "0/0", (0, 0), (420, 40), 26, WHITE, bold=True),
            ]),
        ]),
        node("UserInfo", (0, -150), (600, 160), children=[
            label("Name", "", (0, 50), (600, 60), 40, WHITE, bold=True),
            node("Rarity", (-150, -20), (280, 50), children=[label("Value", "", (0, 0), (280, 50), 30, WHITE)]),
            node("Type", (150, -20), (280, 50), children=[label("Value", "", (0, 0), (280, 50), 30, WHITE)]),
        ]),
    ], active=False)


def reward_cell():
    """"Common/Common_RewardBoxGroup_Cell": a currency (icon, "x" count) or a card view."""
    currency = stretch("Currency", children=[
        node("Icon", (0, 0), (0, 0), [comp_image("#ffffffff")], anchor=((0.12, 0.3), (0.88, 0.95))),
        node("Value", (0, 0), (0, 0), [text_comp("x0", 40, WHITE, bold=True)], anchor=((0, 0.02), (1, 0.28))),
    ])
    return {"Name": "Common_RewardBoxGroup_Cell", "Layer": 5, "Rect": {"SizeDelta": [146, 210]},
            "Components": [comp_image(PANEL_LIGHT)], "Children": [
                node("ItemParent", (0, 0), (10, 10), active=False),
                currency,
                card_view(),
                reward_box_info_group(),
            ]}


def property_item():
    return {"Name": "RizeMain_CardInfoPropertyItemInReward", "Layer": 5, "Rect": {"SizeDelta": [680, 66]},
            "Components": [comp_image(PANEL_LIGHT), {"Type": "LayoutElement", "PreferredHeight": 66,
                                                      "PreferredWidth": 680}], "Children": [
                node("Icon", (-300, 0), (56, 56), children=[image("Image", "#ffffffff", (0, 0), (50, 50))]),
                label("Name", "", (-140, 0), (260, 60), 30, WHITE, "MiddleLeft"),
                node("Value", (150, 0), (300, 60), children=[
                    label("Text", "", (-80, 0), (140, 60), 30, WHITE, "MiddleRight", bold=True),
                    label("Increase", "", (80, 0), (140, 60), 30, "#7fff7fff", "MiddleLeft", bold=True,
                          active=False),
                ]),
                image("Active", "#3fd07f40", (0, 0), (680, 66), active=False),
            ]}


# ---- chest opening window ----

# A summary row holds four card tiles (200 x 240) or reward cells side by side.
LINE_SIZE = (880, 250)


def summary_line(name):
    w, h = LINE_SIZE
    return node(name, (0, 0), (w, h), [hlayout(20), {"Type": "LayoutElement", "PreferredHeight": h,
                                                      "PreferredWidth": w}])


def reward_box_line():
    n = summary_line("Common_RewardBoxLine")
    n["Rect"] = {"SizeDelta": list(LINE_SIZE)}
    return n


def chest_window(name, rows=2, title="Rewards"):
    states = [{"Name": s, "Length": 0.4} for s in ("Common_RewardBoxGroup_Appear", "Common_RewardBoxGroup_Interactable",
                                                  "Common_RewardBoxGroup_Click", "Common_RewardBoxGroup_Fly")]
    mask = stretch("MaskButton", [comp_image("#00000001", True), {"Type": "Button", "TargetGraphic": "@self"}])
    chest = node("RewardBoxGroup", (0, -520), (420, 420), children=[
        image("RewardBox", "#ffffffff", (0, 0), (360, 300)),
        image("RewardBoxOpen", "#ffffffff", (0, 0), (360, 300), active=False),
        node("RedDot", (170, 140), (90, 90), [comp_image(RED)], [
            label("RewardNumber", "0", (0, 0), (90, 90), 44, WHITE, bold=True)]),
    ])
    area = node("RewardArea", (0, 220), (760, 760), active=False)
    group = node("RewardGroup", (0, 100), (920, 900), [comp_image("#00000000")], [
        label("Title", title, (0, 400), (700, 90), 60, GOLD, bold=True),
        node("Viewport", (0, -40), (920, 780), [{"Type": "Mask", "ShowMaskGraphic": False}, comp_image("#ffffff01")], [
            node("Content", (0, 0), (920, 780), [vlayout(20, "UpperCenter", (0, 0, 10, 10))],
                 anchor=((0, 1), (1, 1)), pivot=(0.5, 1),
                 children=[summary_line(f"Line{i}") for i in range(1, rows + 1)]),
        ]),
    ], active=False)
    cont = button("CountinueButton", "Continue", GREEN, (0, -820), (400, 120), 44)
    cont_label = label("CountinueLabel", "Tap to continue", (0, -820), (700, 80), 40, WHITE, active=False)
    return window(name, [mask, chest, area, group, cont_label, cont],
                  [{"Type": "Animator", "States": states}], dim="#000000d0")


def reward_receive():
    cell = reward_cell()
    cell["Rect"] = {"SizeDelta": [760, 760]}
    mask = stretch("MaskButton", [comp_image("#00000001", True), {"Type": "Button", "TargetGraphic": "@self"}])
    return window("Common_RewardReceive", [
        mask,
        label("Title", "Reward", (0, 560), (700, 100), 64, GOLD, bold=True),
        node("RewardArea", (0, 60), (760, 760), children=[cell]),
        label("Hint", "Tap to close", (0, -560), (700, 80), 36, GREY),
    ], dim="#000000d0")


# ---- plain reward box and reward claim ----

def plain_reward_box():
    states = [{"Name": s, "Length": 0.4} for s in ("Common_RewardBoxGroup_Available", "Common_RewardBoxGroup_Interactable",
                                                  "Common_RewardBoxGroup_Click", "Common_RewardBoxGroup_Fly")]
    mask = stretch("MaskButton", [comp_image("#00000001", True), {"Type": "Button", "TargetGraphic": "@self"}])
    group = node("RewardGroup", (0, 0), (860, 1200), [vlayout(20, "UpperCenter", (0, 0, 20, 20))], [
        node("FirstLine", (0, 0), (860, 200), [hlayout(16), {"Type": "LayoutElement", "PreferredHeight": 200}],
             active=False),
        node("SecondLine", (0, 0), (860, 200), [hlayout(16), {"Type": "LayoutElement", "PreferredHeight": 200}],
             active=False),
        node("ThirdLine", (0, 0), (860, 220), [hlayout(16), {"Type": "LayoutElement", "PreferredHeight": 220}],
             active=False),
        node("Blank", (0, 0), (860, 40), [{"Type": "LayoutElement", "PreferredHeight": 40}], active=False),
        button("CountinueButton", "Continue", GREEN, (0, 0), (400, 120), 44),
    ])
    chest = node("RewardBoxGroup", (0, -560), (300, 300), children=[
        image("RewardBox", "#ffffffff", (0, 0), (260, 220), sprite="CommonAtlas/reward_box_3"),
        node("RedDot", (130, 110), (80, 80), [comp_image(RED)], [label("RewardNumber", "0", (0, 0), (80, 80), 40,
                                                                        WHITE, bold=True)]),
    ])
    return window("RizeMain_RewardBox", [mask, chest, node("RewardArea", (0, 300), (760, 600)), group],
                  [{"Type": "Animator", "States": states}], dim="#000000d0")


def reward_claim():
    mask = stretch("Mask", [comp_image("#000000c0", True), {"Type": "Button", "TargetGraphic": "@self"}])
    return window("RizeMain_RewardClaim", [mask, node("Content", (0, 0), (600, 500), [comp_image(PANEL)], [
        label("Title", "Reward", (0, 190), (500, 80), 52, GOLD, bold=True),
        node("CardIcon", (0, -10), (200, 240), children=[label("Count", "x0", (0, -150), (200, 60), 40, WHITE,
                                                               bold=True)], active=False),
        node("CurrencyIcon", (0, -10), (160, 160), [comp_image("#ffffffff")], [
            label("Count", "x0", (0, -120), (200, 60), 40, WHITE, bold=True)], active=False),
    ])])


# ---- medal road ----

def map_panel():
    content = stretch("Content", [comp_image("#141a28ff", True)], [
        label("Title", "Medal Road", (0, 860), (800, 100), 64, GOLD, bold=True),
        node("CloseBox", (460, 860), (110, 110), children=[close_button("Button", (0, 0), (100, 100))]),
        node("ScrollView", (0, -60), (1040, 1700), [
            {"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
             "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], children=[
            # The viewport takes the touches between the entries, so a drag anywhere scrolls.
            node("Viewport", (0, 0), (1040, 1700), [{"Type": "Mask", "ShowMaskGraphic": False},
                                                     comp_image("#ffffff01", True)], [
                node("Content", (0, 0), (1040, 1700), anchor=((0.5, 1), (0.5, 1)), pivot=(0.5, 1), children=[
                    node("ProgressContainer", (0, 0), (1040, 10), anchor=((0.5, 1), (0.5, 1)), pivot=(0.5, 1),
                         children=[
                             node("Progress", (-430, 0), (24, 100), [comp_image("#0b0f18ff")],
                                  anchor=((0.5, 1), (0.5, 1)), pivot=(0.5, 0), children=[
                                      node("MaxFill", (0, 0), (24, 0), [comp_image("#5a7aa0ff")], anchor=BOTTOM,
                                           pivot=(0.5, 0)),
                                      node("Fill", (0, 0), (24, 0), [comp_image("#ffd24aff")], anchor=BOTTOM,
                                           pivot=(0.5, 0)),
                                      # Left of the bar, so that the map entries (drawn after it)
                                      # never cover the count.
                                      node("Badge", (-15, 0), (110, 64), [comp_image("#0b0f18e0")], anchor=BOTTOM,
                                           children=[bw.icon("Icon", "medal", (-32, 0), (40, 40)),
                                                     label("Text", "0", (18, 0), (70, 64), 28, bw.GOLD, bold=True)]),
                                  ]),
                         ]),
                    node("MapContainer", (60, 0), (900, 100),
                         [vlayout(30, "UpperCenter", (0, 0, 60, 120))],
                         anchor=((0.5, 1), (0.5, 1)), pivot=(0.5, 1)),
                ]),
            ]),
        ]),
    ])
    return window("RizeMain_MapPanel", [content], dim="#000000ff")


def map_item():
    # Pivots at the top: an entry's position is its card's top plus the map box's offset from it.
    return {"Name": "RizeMain_MapItem", "Layer": 5, "Rect": {"SizeDelta": [900, 300], "Pivot": [0.5, 1]},
            "Components": [vlayout(10, "UpperCenter", (0, 0, 0, 0))], "Children": [
                node("MapBox", (0, 0), (900, 300), [comp_image("#2a4f8cff"), {"Type": "LayoutElement",
                                                                              "PreferredHeight": 300}], [
                    # Each map in its own look (the road's entry sets the picture per map).
                    image("Map", "#ffffffff", (-200, 0), (440, 260), sprite=art.composed_sprite("map_1")),
                    node("NameBox", (230, 40), (400, 200), children=[
                        node("Name", (0, 40), (400, 80), children=[label("Text", "", (0, 0), (400, 80), 44, WHITE,
                                                                         bold=True)]),
                        node("Medal", (0, -40), (400, 60), [text_comp("0", 40, GOLD, bold=True)],
                             [bw.icon("Icon", "medal", (-60, 0), (56, 56))]),
                    ]),
                    node("TreasureBox", (230, -100), (400, 60), children=[
                        node("Treasures", (0, 0), (400, 60), children=[
                            node("Stone", (-130, 0), (120, 60), children=[label("Text", "", (0, 0), (120, 60), 28)]),
                            node("Diamond", (0, 0), (120, 60), children=[label("Text", "", (0, 0), (120, 60), 28)]),
                            node("Gold", (130, 0), (120, 60), children=[label("Text", "", (0, 0), (120, 60), 28)]),
                        ]),
                        node("RewardBox", (0, 0), (10, 10), active=False),
                    ]),
                ]),
                node("CardBox", (0, 0), (900, 100), [comp_image(PANEL_LIGHT), vlayout(6, "UpperCenter", (0, 0, 10, 10))], [
                    label("Title", "Unlock cards", (0, 0), (860, 50), 30, GOLD),
                    node("Cards", (0, 0), (860, 100), [vlayout(10, "UpperCenter")]),
                ]),
            ]}


def map_card_row():
    return {"Name": "RizeMain_MapCardRow", "Layer": 5, "Rect": {"SizeDelta": [760, 180]},
            "Components": [hlayout(16), {"Type": "LayoutElement", "PreferredHeight": 180, "PreferredWidth": 760}]}


def map_reward_box():
    return {"Name": "RizeMain_MapRewardBox", "Layer": 5, "Rect": {"SizeDelta": [900, 100], "Pivot": [0.5, 1]},
            "Components": [vlayout(16, "UpperCenter", (0, 0, 8, 8))]}


def map_reward_item():
    return {"Name": "RizeMain_MapRewardItem", "Layer": 5, "Rect": {"SizeDelta": [700, 200]},
            "Components": [{"Type": "LayoutElement", "PreferredHeight": 200, "PreferredWidth": 700}], "Children": [
                # The count keeps to the right, clear of the medal.
                node("Medal", (-290, 0), (140, 70), [comp_image("#0b0f18e0"), text_comp("0", 34, bw.GOLD, "MiddleRight", bold=True)],
                     [bw.icon("Icon", "medal", (-42, 0), (56, 56))]),
                # The box is the claim button: its image takes the touch.
                node("RewardBox", (80, 0), (520, 190), [comp_image(PANEL_LIGHT, True), {"Type": "Button",
                                                                                  "TargetGraphic": "@self"}], [
                    image("BackgroundActive", "#3f8a4aff", (0, 0), (520, 190), active=False),
                    image("Icon", "#ffffffff", (-150, 0), (110, 110)),
                    label("Text", "X0", (120, 0), (200, 80), 44, WHITE, bold=True),
                    node("CardBox", (-100, 0), (320, 180), children=[
                        node("Cards", (0, 0), (320, 180), children=[
                            node("Card_1", (-80, 0), (140, 170)), node("Card_2", (80, 0), (140, 170))]),
                        node("SingleCard", (0, 0), (140, 170), active=False),
                    ], active=False),
                    bw.icon("Checked", "check", (220, 60), (70, 70), active=False),
                ]),
            ]}


def map_resource_item():
    return {"Name": "RizeMain_MapResourceItem", "Layer": 5, "Rect": {"SizeDelta": [200, 240]},
            "Components": [comp_image(PANEL_LIGHT, True), {"Type": "Button", "TargetGraphic": "@self"}]}


# ---- gift packs ----

def gift_side(name, x, title):
    return node(name, (x, -60), (500, 640), [comp_image(PANEL_LIGHT)], [
        label("Title", title, (0, 280), (460, 60), 36, GOLD, bold=True),
        node("FloatNoticeGroup", (0, 200), (460, 80), children=[
            node("SaleTag", (-150, 0), (150, 70), [comp_image(RED)], [label("Text", "", (0, 0), (150, 70), 34,
                                                                                 WHITE, bold=True)]),
            node("InformationButton", (190, 0), (70, 70),
                 [dict(comp_image(WHITE + "ff", True), Sprite=art.sprite("info")), {"Type": "EventTrigger"}]),
        ]),
        node("CommoditiesGroup", (0, 20), (460, 260), children=[
            card_tile("CommonUnit", (-110, 0), (140, 170)),
            node("CardGiftPackResourceCell", (110, 0), (160, 200), children=[
                image("Icon", "#ffffffff", (0, 20), (120, 120)),
                label("CountText", "x0", (0, -80), (160, 50), 36, WHITE, bold=True)]),
        ]),
        node("BottomDescriptionGroup", (0, -250), (460, 90), [comp_image("#00000060", True),
                                                              {"Type": "EventTrigger"}], [
            label("Text", "Next level pack", (0, 0), (460, 90), 30, WHITE)]),
    ])


def gift_pack_in_shop():
    toggle = {"Type": "Toggle", "IsOn": False, "TargetGraphic": "@self"}
    return {"Name": "CardGiftPackInShop", "Layer": 5, "Rect": {"SizeDelta": [1040, 820]}, "Children": [
        node("Root", (0, 0), (1040, 820), [comp_image(PANEL)], [
            label("Title", "Level Gift Pack", (0, 370), (900, 70), 48, GOLD, bold=True),
            node("PreviewNextLevelsToggleGroup", (0, 290), (600, 80), children=[
                node("ReturnCurrentLevelToggle", (-150, 0), (280, 70), [comp_image(BLUE, True), dict(toggle)], [
                    label("Label", "Current", (0, 0), (280, 70), 32, WHITE)]),
                node("NextLevelToggle", (150, 0), (280, 70), [comp_image(GREY, True), dict(toggle)], [
                    label("Label", "Next", (0, 0), (280, 70), 32, WHITE)]),
            ]),
            gift_side("MainGroupCurrentLevelButton", -260, "Current"),
            gift_side("MainGroupNextLevelButton", 260, "Next"),
        ]),
    ]}


def gift_property_item():
    return {"Name": "CardGiftPack_CardInfoPropertyItem", "Layer": 5, "Rect": {"SizeDelta": [680, 66]},
            "Components": [comp_image(PANEL_LIGHT), {"Type": "LayoutElement", "PreferredHeight": 66,
                                                      "PreferredWidth": 680}], "Children": [
                node("Icon", (-300, 0), (56, 56), children=[image("Image", "#ffffffff", (0, 0), (50, 50))]),
                label("Name", "", (-150, 0), (240, 60), 30, WHITE, "MiddleLeft"),
                node("Value", (150, 0), (360, 60), children=[
                    label("Text", "", (-90, 0), (160, 60), 30, WHITE, "MiddleRight", bold=True),
                    label("Increase", "", (40, 0), (80, 60), 28, "#7fff7fff", "MiddleLeft", bold=True),
                    label("NoticeText", "", (135, 0), (90, 60), 26, GOLD, "MiddleLeft"),
                ]),
            ]}


def gift_card_info():
    content = node("Content", (0, 0), (900, 1200), [comp_image(PANEL)], [
        node("InfoGroup", (0, 0), (860, 1100), children=[
            node("IconGroup", (-250, 370), (260, 300), children=[node("Cell", (0, 0), (200, 240))]),
            node("UserInfo", (150, 400), (460, 240), children=[
                label("Name", "", (0, 70), (460, 70), 44, WHITE, "MiddleLeft", bold=True),
                node("Rarity", (0, 0), (460, 50), children=[
                    label("Title", "Rarity", (-150, 0), (150, 50), 28, GREY, "MiddleLeft"),
                    label("Value", "", (70, 0), (300, 50), 30, WHITE, "MiddleLeft", bold=True)]),
                node("Type", (0, -60), (460, 50), children=[
                    label("Title", "Type", (-150, 0), (150, 50), 28, GREY, "MiddleLeft"),
                    label("Value", "", (70, 0), (300, 50), 30, WHITE, "MiddleLeft", bold=True)]),
            ]),
            node("Description", (0, 160), (800, 120), children=[label("Text", "", (0, 0), (800, 120), 30, WHITE)]),
            property_group((0, -200), (760, 500)),
        ]),
        close_button("CloseButton", (400, 560), (90, 90)),
    ])
    return window("CardGiftPack_CardInfo", [content], dim="#000000c0")


# ---- atlas ----

def chest_atlas():
    sprites = []
    for level in art.CHEST_COLOURS:
        for name in (f"reward_box_{level}", f"reward_box_open_{level}"):
            sprites.append(art.entry(name, art.composed_path(name), 240, 200))
    bw.write_atlas("CommonAtlas", sprites)


def main():
    common = UI / "Common"
    write(common / "Common_RewardBoxGroup_Cell.json", reward_cell())
    write(common / "Common_RewardBoxLine.json", reward_box_line())
    write(common / "Common_RewardBox.json", chest_window("Common_RewardBox"))
    write(common / "Common_RewardReceive.json", reward_receive())
    write(UI / "BattleMain" / "BattleMain_LevelPass.json", chest_window("BattleMain_LevelPass", 1, "Level passed"))
    rize = UI / "RizeMain"
    write(rize / "RizeMain_CardInfoPropertyItemInReward.json", property_item())
    write(rize / "RizeMain_RewardBox.json", plain_reward_box())
    write(rize / "RizeMain_RewardClaim.json", reward_claim())
    write(rize / "RizeMain_MapPanel.json", map_panel())
    write(rize / "RizeMain_MapItem.json", map_item())
    write(rize / "RizeMain_MapCardRow.json", map_card_row())
    write(rize / "RizeMain_MapRewardBox.json", map_reward_box())
    write(rize / "RizeMain_MapRewardItem.json", map_reward_item())
    write(rize / "RizeMain_MapResourceItem.json", map_resource_item())
    gift = UI / "GiftPack" / "CardGiftPack"
    write(gift / "CardGiftPackInShop.json", gift_pack_in_shop())
    write(gift / "CardGiftPack_CardInfo.json", gift_card_info())
    write(gift / "CardGiftPack_CardInfoPropertyItem.json", gift_property_item())
    chest_atlas()
    print("lobby reward windows written")


if __name__ == "__main__":
    main()
