#!/usr/bin/env python3
"""Writes the shop window templates.

Output (committed):
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_StorePanel.json            shop tab panel
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_StoreCardDetail.json       chest detail window
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_ShopPurchaseConfirmation.json
  assets/Prefab/Tarvane/UI/Common/CommonItemCell.json                   one reward cell

Portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a node is anchored to
an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_shop_windows.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows import blocks as w  # noqa: E402
from art import icons as art  # noqa: E402

UI = w.UI
RIZE = UI / "RizeMain"
node, label, image, button, window, stretch, text_comp = (w.node, w.label, w.image, w.button, w.window, w.stretch,
                                                         w.text_comp)
PANEL, PANEL_LIGHT, GOLD, WHITE, GREEN, GREY, BLUE = w.PANEL, w.PANEL_LIGHT, w.GOLD, w.WHITE, w.GREEN, w.GREY, w.BLUE
top_node, dialog, TOP = w.top_node, w.dialog, w.TOP


def diamond_price(name, pos, size, caption_path="CountText"):
    return node(name, pos, size, [{"Type": "Image", "Color": GREEN}, {"Type": "Button", "TargetGraphic": "@self"}], [
        w.icon("Diamond", "diamond", (-size[0] / 2 + 50, 0), (56, 56)),
        label(caption_path, "0", (25, 0), (size[0] - 100, size[1]), 44, WHITE, bold=True),
    ])


# ---- shop ----

def item_cell(name, pos=(0, 0)):
    return node(name, pos, (200, 230), [{"Type": "Image", "Color": PANEL_LIGHT}], [
        image("Icon", "#ffffffff", (0, 25), (130, 130)),
        label("CountText", "", (0, -80), (190, 60), 36, GOLD, bold=True),
    ])


def common_item_cell():
    cell = item_cell("CommonItemCell")
    cell["Components"].append({"Type": "LayoutElement", "PreferredWidth": 200, "PreferredHeight": 230})
    return cell


def offer_pictures(product_type):
    """The picture of each shop offer of that type, in table order (the order the shop fills its
    cells): a chest by its level, coins by a heap that grows with the amount."""
    shop = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneShop.json").read_text())
    chests = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneTreasureChest.json").read_text())
    out = []
    for row in shop.values():
        if row["ProductType"] != product_type:
            continue
        if product_type == TREASURE_OFFER:
            out.append(art.sprite(f"chest_{chests[str(row['TreasureChestID'])]['Level'] + 1}"))
        else:
            amount = row["RewardList"][0]["V2"] if row["RewardList"] else 0
            out.append(art.composed_sprite(f"coin_pile_{1 + (amount >= 2000) + (amount >= 5000)}"))
    return out


COIN_OFFER, TREASURE_OFFER = 2, 3


def offer_cell(name, x, chest, sprite):
    picture = image("Image", WHITE + "ff", (0, 40), (170, 150), sprite=sprite)
    kids = [picture]
    name_label = label("NameText", "", (0, -55) if chest else (0, 40), (240, 50), 32, WHITE, bold=True)
    if chest:
        # As wide as the cell allows: the longest chest name ("Legend Chest") keeps room to spare.
        picture["Children"] = [label("NameText", "", (0, -95), (276, 46), 28, WHITE, bold=True)]
    else:
        kids.append(name_label)
    kids.append(node("PriceGroup", (0, -115), (200, 64), [{"Type": "Image", "Color": GREEN}], [
        w.icon("Diamond", "diamond", (-65, 0), (44, 44)),
        label("PriceText", "0", (20, 0), (130, 60), 36, WHITE, bold=True),
    ]))
    return node(name, (x, 0), (290, 300), [{"Type": "Image", "Color": PANEL_LIGHT},
                                          {"Type": "Button", "TargetGraphic": "@self"}], kids)


def offer_block_height(chest):
    """One row of cells when the table has three offers or fewer, else two: the coin block then
    starts within the first screen of the shop instead of below an empty row."""
    return 420 if len(offer_pictures(TREASURE_OFFER if chest else COIN_OFFER)) <= 3 else 760


def offer_block(name, title, chest):
    # A cell the table has no offer for is hidden by the shop; it still shows the last picture.
    pictures = offer_pictures(TREASURE_OFFER if chest else COIN_OFFER)
    sprite = lambda i: pictures[min(i, len(pictures) - 1)] if pictures else None  # noqa: E731
    height = offer_block_height(chest)
    top = height / 2
    # The second row sits under the first; with one row only its (hidden) cell shares the first row.
    second_row_y = top - 590 if height > 420 else top - 200
    return node(name, (0, 0), (1000, height), [{"Type": "Image", "Color": PANEL},
                                              {"Type": "LayoutElement", "PreferredHeight": height}], [
        label("Title", title, (0, top - 50), (900, 70), 48, GOLD, bold=True),
        node("Group_1", (0, top - 250), (1000, 300), children=[
            offer_cell("Item_1", -320, chest, sprite(0)), offer_cell("Item_2", 0, chest, sprite(1)),
            offer_cell("Item_3", 320, chest, sprite(2))]),
        node("Group_2", (0, second_row_y), (1000, 300), children=[offer_cell("Item_4", -320, chest, sprite(3))]),
    ])


def store_panel():
    gift_pack_height, spacing = 820, 30
    height = gift_pack_height + 2 * spacing + offer_block_height(True) + offer_block_height(False)
    content = node("Content", (0, 0), (1000, height), [
        {"Type": "VerticalLayoutGroup", "Spacing": spacing, "ChildAlignment": "UpperCenter",
         "ChildControlWidth": False, "ChildControlHeight": False,
         "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}], [
        node("GiftPackGroup", (0, 0), (1040, gift_pack_height),
             [{"Type": "LayoutElement", "PreferredHeight": gift_pack_height}]),
        offer_block("TreasureGroup", "Chests", True),
        offer_block("CoinGroup", "Coins", False),
    ], anchor=TOP, pivot=(0.5, 1))
    viewport = w.stretch("Viewport", [{"Type": "Image", "Color": "#00000000"}, {"Type": "RectMask2D"}], [content])
    scroll = node("ScrollView", (0, -20), (1040, 1500), [
        {"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
         "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [viewport])
    return window("RizeMain_StorePanel", [scroll])


def card_detail():
    content = node("Content", (0, 0), (820, 1660), [
        {"Type": "VerticalLayoutGroup", "Spacing": 20, "ChildAlignment": "UpperCenter",
         "ChildControlWidth": False, "ChildControlHeight": False,
         "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}], [
        label("CertainTitle", "Always", (0, 0), (800, 50), 34, WHITE),
        node("CurrencyGroup", (0, 0), (800, 240), [
            {"Type": "GridLayoutGroup", "CellSize": [200, 230], "Spacing": [20, 20], "ChildAlignment": "UpperCenter",
             "Constraint": "FixedColumnCount", "ConstraintCount": 3}],
            [item_cell("Cell1"), item_cell("Cell2")]),
        label("RandomTitle", "May contain", (0, 0), (800, 50), 34, WHITE),
        node("CardGroup", (0, 0), (800, 1240), [
            {"Type": "GridLayoutGroup", "CellSize": [200, 230], "Spacing": [20, 20], "ChildAlignment": "UpperCenter",
             "Constraint": "FixedColumnCount", "ConstraintCount": 3}],
            [item_cell("Cell1"), item_cell("Cell2"), item_cell("Cell3")]),
    ], anchor=TOP, pivot=(0.5, 1))
    viewport = w.stretch("Viewport", [{"Type": "Image", "Color": "#00000000"}, {"Type": "RectMask2D"}], [content])
    scroll = node("ScrollView", (0, 40), (840, 760), [
        {"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
         "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [viewport])
    reward_group = node("RewardGroup", (0, -180), (900, 1000), children=[
        scroll,
        diamond_price("PurchaseButton", (0, -430), (360, 110)),
        button("ConfirmButton", "OK", BLUE, (0, -430), (360, 110), 48),
    ])
    panel = node("Content", (0, 0), (900, 1500), [{"Type": "Image", "Color": PANEL}], [
        node("TitleGroup", (0, 560), (900, 340), children=[
            label("Title", "Chest Contents", (0, 120), (640, 80), 52, GOLD, bold=True),
            image("TreasureIcon", "#ffffffff", (0, -40), (240, 220)),
            # The purchase mode shows no OK: without this a player who does not buy is stuck.
            w.close_button("CloseButton", (380, 120), (90, 90)),
        ]),
        reward_group,
    ])
    return window("RizeMain_StoreCardDetail", [panel], dim="#000000b0")


def purchase_confirmation():
    main = node("MainGroup", (0, 40), (800, 300), [
        {"Type": "HorizontalLayoutGroup", "Spacing": 30, "ChildAlignment": "MiddleCenter",
         "ChildControlWidth": False, "ChildControlHeight": False,
         "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}])
    bottom = node("BottomGroup", (0, -230), (800, 140), children=[
        node("ConfirmButton", (0, 0), (380, 120), [{"Type": "Image", "Color": GREEN},
                                                  {"Type": "Button", "TargetGraphic": "@self"}], [
            w.icon("Diamond", "diamond", (-130, 0), (60, 60)),
            label("QuantityText", "0", (30, 0), (260, 110), 48, WHITE, bold=True),
        ]),
    ])
    return dialog("RizeMain_ShopPurchaseConfirmation", "Purchase", (900, 720), [
        label("Hint", "Buy this pack with diamonds?", (0, 188), (800, 60), 36, WHITE), main, bottom])


def main():
    w.write(RIZE / "RizeMain_StorePanel.json", store_panel())
    w.write(RIZE / "RizeMain_StoreCardDetail.json", card_detail())
    w.write(RIZE / "RizeMain_ShopPurchaseConfirmation.json", purchase_confirmation())
    w.write(UI / "Common" / "CommonItemCell.json", common_item_cell())


if __name__ == "__main__":
    main()
