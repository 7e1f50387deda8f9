#!/usr/bin/env python3
"""Writes the medal road's window templates (lobby/medalroad).

Output (committed):
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_Map*.json   the road, its items, rewards and choice

Layout is for the portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a
node is anchored to an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_medalroad_windows.py
"""
from art import icons as art
from windows import blocks as g
from windows.blocks import (GOLD, PANEL_LIGHT, UI, WHITE, button, close_button, comp_image, image,
                            label, node, stretch, text_comp, vlayout, window, write)

BOTTOM = ((0.5, 0), (0.5, 0))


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
                                           children=[g.icon("Icon", "medal", (-32, 0), (40, 40)),
                                                     label("Text", "0", (18, 0), (70, 64), 28, g.GOLD, bold=True)]),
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
                             [g.icon("Icon", "medal", (-60, 0), (56, 56))]),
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


def map_reward_box():
    return {"Name": "RizeMain_MapRewardBox", "Layer": 5, "Rect": {"SizeDelta": [900, 100], "Pivot": [0.5, 1]},
            "Components": [vlayout(16, "UpperCenter", (0, 0, 8, 8))]}


def map_reward_item():
    return {"Name": "RizeMain_MapRewardItem", "Layer": 5, "Rect": {"SizeDelta": [700, 200]},
            "Components": [{"Type": "LayoutElement", "PreferredHeight": 200, "PreferredWidth": 700}], "Children": [
                # The count keeps to the right, clear of the medal.
                node("Medal", (-290, 0), (140, 70), [comp_image("#0b0f18e0"), text_comp("0", 34, g.GOLD, "MiddleRight", bold=True)],
                     [g.icon("Icon", "medal", (-42, 0), (56, 56))]),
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
                    g.icon("Checked", "check", (220, 60), (70, 70), active=False),
                ]),
            ]}


def map_resource_item():
    return {"Name": "RizeMain_MapResourceItem", "Layer": 5, "Rect": {"SizeDelta": [200, 240]},
            "Components": [comp_image(PANEL_LIGHT, True), {"Type": "Button", "TargetGraphic": "@self"}]}


def map_choose_window():
    content = node("Content", (0, 0), (960, 420), [
        {"Type": "HorizontalLayoutGroup", "Spacing": 40, "ChildAlignment": "MiddleCenter",
         "ChildControlWidth": False, "ChildControlHeight": False, "ChildForceExpandWidth": False,
         "ChildForceExpandHeight": False}])
    frame = node("Frame", (0, 0), (1000, 760), [{"Type": "Image", "Color": "#1c2233ff"}], [
        label("Title", "Choose one reward", (0, 300), (900, 90), 52, g.GOLD, bold=True),
    ])
    # Inside the frame, below the choices.
    close = node("CloseBox", (0, -290), (300, 120), children=[button("Button", "Close", "#c04040ff", (0, 0), (260, 110), 40)])
    return window("RizeMain_MapChooseReward", [frame, content, close], dim="#000000b0")


def main():
    rize = UI / "RizeMain"
    write(rize / "RizeMain_MapPanel.json", map_panel())
    write(rize / "RizeMain_MapItem.json", map_item())
    write(rize / "RizeMain_MapRewardBox.json", map_reward_box())
    write(rize / "RizeMain_MapRewardItem.json", map_reward_item())
    write(rize / "RizeMain_MapResourceItem.json", map_resource_item())
    write(rize / "RizeMain_MapChooseReward.json", map_choose_window())
    print("medal road windows written")


if __name__ == "__main__":
    main()
