#!/usr/bin/env python3
"""Writes the lobby's reward window templates and their chest atlas.

Output (committed):
  assets/Prefab/Tarvane/UI/Common/Common_RewardBox*.json, Common_RewardReceive.json   reward windows
  assets/Prefab/Tarvane/UI/BattleMain/BattleMain_LevelPass.json                       first-pass chest
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_RewardBox.json, RizeMain_RewardClaim.json reward boxes
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_CardInfoPropertyItemInReward.json       card property row
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_MapCardRow.json                         a plain row of cards
  assets/Sprite/Atlas/CommonAtlas.spriteatlas                                         chest pictures

Layout is for the portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a
node is anchored to an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_rewards_windows.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows import blocks as bw  # noqa: E402
from windows.blocks import card_tile, comp_image, hlayout, property_group, vlayout  # noqa: E402
from art import icons as art  # noqa: E402
from windows.blocks import (node, stretch, text_comp, label, image, button, window, write,  # noqa: E402
                                PANEL, PANEL_LIGHT, GOLD, WHITE, GREEN, RED, GREY)

UI = bw.UI
ATLAS = bw.ATLAS

TOP = ((0.5, 1), (0.5, 1))
BOTTOM = ((0.5, 0), (0.5, 0))
LEFT = ((0, 0.5), (0, 0.5))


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

# ---- gift packs ----

# ---- atlas ----

def chest_atlas():
    sprites = []
    for level in art.CHEST_COLOURS:
        for name in (f"reward_box_{level}", f"reward_box_open_{level}"):
            sprites.append(art.entry(name, art.composed_path(name), 240, 200))
    bw.write_atlas("CommonAtlas", sprites)


def map_card_row():
    return {"Name": "RizeMain_MapCardRow", "Layer": 5, "Rect": {"SizeDelta": [760, 180]},
            "Components": [hlayout(16), {"Type": "LayoutElement", "PreferredHeight": 180, "PreferredWidth": 760}]}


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
    write(rize / "RizeMain_MapCardRow.json", map_card_row())
    chest_atlas()
    print("lobby reward windows written")


if __name__ == "__main__":
    main()
