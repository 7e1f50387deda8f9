#!/usr/bin/env python3
"""Writes the templates of the lobby's card windows: the card tile, the card tab with its bag,
tip, deploy panel and deck rows, the card information window and the nickname window.

Output (committed):
  assets/Prefab/Tarvane/UI/Common/CommonUnit.json                      card tile
  assets/Prefab/Tarvane/UI/Common/Common_CardInfo.json                 card information window
  assets/Prefab/Tarvane/UI/Common/Common_CardInfoPropertyItem.json     one property row
  assets/Prefab/Tarvane/UI/Common/Common_ChangeName.json               nickname window
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_CardPanel.json            card tab content
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_CardBagCellItem.json      one bag card
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_CardPaginationCell.json   one deck page toggle

Layout is for the portrait canvas of 1080 x 1920 units, as the battle windows are; the node
helpers are theirs. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_cards_windows.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows.blocks import (  # noqa: E402
    BLUE, GOLD, GREEN, PANEL, PANEL_LIGHT, RED, UI, WHITE, button, image, label, node, stretch, text_comp,
    window, write, close_button, card_tile, TILE_SIZE)

DARK = "#141927ff"
BAR = "#0b0f18ff"
FILL = "#5ad06aff"

BAG_CELL = (230, 300)
SEATS = 5


def progress(name, pos, width, height=36):
    return node(name, pos, (width, height), [{"Type": "Image", "Color": BAR, "RaycastTarget": False}], [
        node("Fill", (4, 0), (width - 8, height - 8), [{"Type": "Image", "Color": FILL, "RaycastTarget": False}],
             anchor=((0, 0.5), (0, 0.5)), pivot=(0, 0.5)),
        label("Text", "0/0", (0, 0), (width, height), 24, WHITE, bold=True),
    ])


def bag_cell():
    w, h = BAG_CELL
    return {"Name": "RizeMain_CardBagCellItem", "Layer": 5, "Rect": {"SizeDelta": [w, h]},
            "Components": [{"Type": "Image", "Color": "#00000000"}, {"Type": "Button", "TargetGraphic": ""}],
            "Children": [
                node("Content", (0, 24), TILE_SIZE),
                progress("Progress", (0, -122), 200),
                node("ActivePos", (0, 150), (10, 10)),
            ]}


def seat_box(index, x):
    return node(f"PreparelCellBox_{index}", (x, 0), (170, 200),
                [{"Type": "Image", "Color": "#00000000"}, {"Type": "Button", "TargetGraphic": "@self"}], [
                    node("PrepareCell", (0, 0), (170, 200), [
                        {"Type": "Image", "Color": DARK, "RaycastTarget": False},
                        {"Type": "Animator", "DefaultState": "Main_PrepareCell_Normal", "States": [
                            {"Name": "Main_PrepareCell_Normal", "Length": 1.0, "Loop": True},
                            {"Name": "Main_PrepareCell_Deploying", "Length": 0.6, "Loop": True}]},
                    ], [node("Content", (0, 0), (160, 192))]),
                ])


def seat_row(name, y, caption, colour):
    return node(name, (0, y), (1040, 220), [{"Type": "Image", "Color": PANEL_LIGHT, "RaycastTarget": False}], [
        label("Caption", caption, (-440, 0), (140, 80), 34, colour, bold=True),
        node("Prepare", (70, 0), (900, 210), children=[seat_box(i + 1, -360 + 180 * i) for i in range(SEATS)]),
    ])


def kind_tab(name, caption, x, on):
    return node(name, (x, 0), (500, 90), [
        {"Type": "Image", "Color": PANEL_LIGHT},
        {"Type": "Toggle", "IsOn": on, "TargetGraphic": "@self", "Graphic": "@child:Checkmark"},
    ], [
        image("Checkmark", BLUE, (0, 0), (500, 90)),
        label("Label", caption, (0, 0), (480, 80), 40, WHITE, bold=True),
    ])


def tip():
    """Hangs from the touched card's top edge: the card again, its progress and the two buttons."""
    return node("TipUI", (0, 0), (300, 500), [{"Type": "Image", "Color": "#00000000"}], [
        image("BackgroundBig", "#2c3550f8", (0, 0), (300, 500)),
        image("BackgroundSmall", "#2c3550f8", (0, 45), (300, 410), active=False),
        node("PrepareCell", (0, 120), TILE_SIZE, children=[node("Content", (0, 0), TILE_SIZE)]),
        progress("Progress", (0, -22), 240),
        button("InfoButtom", "Info", BLUE, (0, -100), (240, 80), 36),
        button("UseButton", "Use", GREEN, (0, -196), (240, 80), 36),
    ], active=False, pivot=(0.5, 1))


def card_panel():
    """Fills whatever panel area it is given: the deck rows along the top edge, the bag (and the
    deploy panel in its place) from below them to the bottom edge."""
    grid = {"Type": "GridLayoutGroup", "CellSize": list(BAG_CELL), "Spacing": [22, 26],
            "Padding": [22, 22, 24, 24], "Constraint": "FixedColumnCount", "ConstraintCount": 4}
    below_deck = dict(anchor=((0.5, 0), (0.5, 1)))
    bag = node("BagContainer", (0, -290), (1060, -590), [{"Type": "Image", "Color": PANEL, "RaycastTarget": False}], [
        node("TabContainer", (0, -55), (1020, 90), [{"Type": "ToggleGroup", "AllowSwitchOff": False}], [
            # Both start off: the panel selects the Hero kind at creation, and only a change of
            # the toggle shows its check graphic.
            kind_tab("ProducerTab", "Hero", -255, False),
            kind_tab("TowerTab", "Tower", 255, False),
        ], anchor=((0.5, 1), (0.5, 1))),
        node("PanelContainer", (0, -55), (-20, -120), [
            {"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
             "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [
            stretch("Viewport", [{"Type": "Image", "Color": "#0f1420ff"}, {"Type": "Mask", "ShowMaskGraphic": True}], [
                node("Content", (0, 0), (0, 1060), [grid], anchor=((0, 1), (1, 1)), pivot=(0.5, 1)),
                tip(),
            ]),
        ], anchor=((0, 0), (1, 1))),
    ], **below_deck)
    prepare = node("PrepareContainer", (0, -290), (1060, 560), [{"Type": "Image", "Color": PANEL, "RaycastTarget": False}], [
        label("Title", "Deck", (-430, 240), (200, 70), 40, GOLD, bold=True),
        node("PreparePaginationContainer", (120, 240), (760, 80), children=[
            node("PreparePagination", (0, 0), (760, 80), [
                {"Type": "ToggleGroup", "AllowSwitchOff": False},
                {"Type": "HorizontalLayoutGroup", "Spacing": 20, "ChildAlignment": "MiddleRight",
                 "ChildControlWidth": False, "ChildControlHeight": False,
                 "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}]),
        ]),
        seat_row("ProducerPrepareContainer", 90, "Hero", "#ffb070ff"),
        seat_row("TowerPrepareContainer", -150, "Tower", "#70c0ffff"),
        # Above both rows; deploy mode moves the row being filled above it.
        image("Mask", "#000000b0", (0, -520), (2400, 4000), active=False, raycast=True),
    ], anchor=((0.5, 1), (0.5, 1)))
    deploy = node("DeployPanel", (0, -290), (1060, -590), [{"Type": "Image", "Color": PANEL, "RaycastTarget": False}], [
        node("CellBox", (0, 0), (600, 700), children=[
            label("Hint", "Tap a slot to place the card", (0, 320), (900, 70), 40, GOLD, bold=True),
            node("PrepareCell", (0, 80), (250, 300), children=[node("Content", (0, 0), (250, 300))]),
            progress("Progress", (0, -110), 300, 40),
            button("CancelButton", "Cancel", RED, (0, -240), (300, 100), 44),
        ]),
    ], active=False, **below_deck)
    return {"Name": "RizeMain_CardPanel", "Layer": 5,
            "Rect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
            "Children": [bag, prepare, deploy]}


def pagination_cell():
    return {"Name": "RizeMain_CardPaginationCell", "Layer": 5, "Rect": {"SizeDelta": [110, 70]},
            "Components": [{"Type": "Image", "Color": PANEL_LIGHT},
                           {"Type": "Toggle", "IsOn": False, "TargetGraphic": "", "Graphic": "Checkmark"}],
            "Children": [image("Checkmark", GOLD, (0, 0), (110, 70)),
                         stretch("Text", [text_comp("1", 36, WHITE, bold=True)])]}


def property_item():
    return {"Name": "Common_CardInfoPropertyItem", "Layer": 5, "Rect": {"SizeDelta": [860, 92]},
            "Components": [{"Type": "Image", "Color": PANEL_LIGHT, "RaycastTarget": False}], "Children": [
                node("Icon", (-380, 0), (72, 72), children=[image("Image", WHITE + "ff", (0, 0), (56, 56))]),
                label("Name", "", (-160, 0), (340, 70), 34, "#c8d0e0ff", "MiddleLeft"),
                node("Value", (120, 0), (420, 70), [
                    {"Type": "HorizontalLayoutGroup", "Spacing": 14, "ChildAlignment": "MiddleRight",
                     "ChildControlWidth": False, "ChildControlHeight": False,
                     "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}], [
                    label("Text", "", (0, 0), (200, 70), 36, WHITE, "MiddleRight", bold=True),
                    label("Increase", "", (0, 0), (200, 70), 34, "#6fe07aff", "MiddleLeft", bold=True),
                ]),
                image("Active", "#6fe07aff", (395, 0), (24, 40)),
            ]}


def card_info():
    info = node("InfoGroup", (0, 0), (960, 1460), children=[
        node("IconGroup", (-290, 470), (300, 360), children=[node("Cell", (0, 0), (250, 300))]),
        node("UserInfo", (160, 520), (560, 260), children=[
            label("Name", "", (0, 80), (560, 90), 52, WHITE, "MiddleLeft", bold=True),
            node("Rarity", (0, -10), (560, 60), children=[
                label("Caption", "Rarity:", (-190, 0), (180, 60), 34, "#c8d0e0ff", "MiddleLeft"),
                label("Value", "", (90, 0), (380, 60), 36, WHITE, "MiddleLeft", bold=True),
            ]),
            node("Type", (0, -80), (560, 60), children=[
                label("Caption", "Kind:", (-190, 0), (180, 60), 34, "#c8d0e0ff", "MiddleLeft"),
                label("Value", "", (90, 0), (380, 60), 36, WHITE, "MiddleLeft", bold=True),
            ]),
        ]),
        progress("Progress", (160, 360), 560, 44),
        node("Description", (0, 220), (880, 180), [{"Type": "Image", "Color": DARK, "RaycastTarget": False}], [
            label("Text", "", (0, 0), (840, 160), 32, "#e0e4f0ff", "MiddleLeft"),
        ]),
        node("PropertyGroup", (0, -330), (900, 820), [
            {"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
             "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [
            stretch("Viewport", [{"Type": "Image", "Color": "#00000000"}, {"Type": "Mask", "ShowMaskGraphic": False}], [
                node("Content", (0, 0), (0, 820), [
                    {"Type": "VerticalLayoutGroup", "Spacing": 14, "Padding": [20, 20, 10, 10],
                     "ChildAlignment": "UpperCenter", "ChildControlWidth": False, "ChildControlHeight": False,
                     "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}],
                     anchor=((0, 1), (1, 1)), pivot=(0.5, 1)),
            ]),
        ]),
    ])
    # Opaque: the card tab behind would show through the card's rows.
    content = node("Content", (0, 0), (1000, 1560), [{"Type": "Image", "Color": PANEL[:7] + "ff"}], [
        info,
        close_button("CloseButton", (440, 720), (100, 100)),
    ])
    return window("Common_CardInfo", [content], dim="#000000a0")


def change_name():
    # Opaque, as the card information: the card tab behind would show through the name field.
    content = node("Content", (0, 0), (900, 620), [{"Type": "Image", "Color": PANEL[:7] + "ff"}], [
        node("CommonPopUpsTitleGroup", (0, 240), (900, 140), [{"Type": "Image", "Color": PANEL_LIGHT}], [
            label("TitleText", "Change Name", (0, 0), (700, 110), 52, GOLD, bold=True),
            close_button("CloseButton", (390, 0), (100, 100)),
        ]),
        node("InputField", (0, 30), (720, 110), [
            {"Type": "Image", "Color": "#f0f2f8ff"},
            {"Type": "InputField", "CharacterLimit": 0, "TextComponent": "@child:Text",
             "Placeholder": "@child:Placeholder"}], [
            label("Placeholder", "Enter a nickname", (0, 0), (680, 100), 40, "#8088a0ff"),
            label("Text", "", (0, 0), (680, 100), 44, "#202430ff"),
        ]),
        label("Hint", "3 to 10 letters", (0, -70), (720, 60), 30, "#c8d0e0ff"),
        button("ConfirmButton", "Confirm", GREEN, (0, -200), (360, 110), 46),
    ])
    return window("Common_ChangeName", [content], dim="#000000a0")


def main():
    write(UI / "Common" / "CommonUnit.json", card_tile())
    write(UI / "Common" / "Common_CardInfo.json", card_info())
    write(UI / "Common" / "Common_CardInfoPropertyItem.json", property_item())
    write(UI / "Common" / "Common_ChangeName.json", change_name())
    write(UI / "RizeMain" / "RizeMain_CardPanel.json", card_panel())
    write(UI / "RizeMain" / "RizeMain_CardBagCellItem.json", bag_cell())
    write(UI / "RizeMain" / "RizeMain_CardPaginationCell.json", pagination_cell())


if __name__ == "__main__":
    main()
