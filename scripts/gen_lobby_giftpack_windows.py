#!/usr/bin/env python3
"""Writes the gift pack's window templates (lobby/giftpack).

Output (committed):
  assets/Prefab/Tarvane/UI/GiftPack/CardGiftPack/*.json   the pack in the shop, its card and property rows

Layout is for the portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a
node is anchored to an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_giftpack_windows.py
"""
from art import icons as art
from windows.blocks import (BLUE, GOLD, GREY, PANEL, PANEL_LIGHT, RED, UI, WHITE, card_tile, close_button,
                            comp_image, image, label, node, property_group, window, write)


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


def main():
    gift = UI / "GiftPack" / "CardGiftPack"
    write(gift / "CardGiftPackInShop.json", gift_pack_in_shop())
    write(gift / "CardGiftPack_CardInfo.json", gift_card_info())
    write(gift / "CardGiftPack_CardInfoPropertyItem.json", gift_property_item())
    print("gift pack windows written")


if __name__ == "__main__":
    main()
