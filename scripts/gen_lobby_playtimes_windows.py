#!/usr/bin/env python3
"""Writes the templates of the lobby's play-times popups.

Output (committed):
  assets/Prefab/Tarvane/UI/BattleMain/BattleMain_PVPRewardTimesNotice.json       PVP play-times popup
  assets/Prefab/Tarvane/UI/BattleMain/BattleMain_BattleInsufficientTimesNotice.json  PVE play-times popup

Layout is for the portrait canvas of 1080 x 1920 units, as the battle windows are; the node
helpers are theirs. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_playtimes_windows.py
"""
from windows.blocks import (BLUE, GOLD, GREEN, PANEL, PANEL_LIGHT, UI, WHITE, close_button, icon, label, node, window,
                            write)

PURPLE = "#7a4ad0ff"


def quantity_button(name, caption, colour, x, icon_art=None):
    children = [label("Caption", caption, (0, 30), (280, 60), 36, WHITE, bold=True)]
    if icon_art:
        children.append(icon("Icon", icon_art, (-50, -35), (44, 44)))
        children.append(label("QuantityText", "", (50, -35), (120, 56), 36, WHITE, "MiddleLeft", bold=True))
    else:
        children.append(label("QuantityText", "", (0, -35), (280, 56), 36, WHITE, bold=True))
    return node(name, (x, 0), (300, 160), [{"Type": "Image", "Color": colour},
                                          {"Type": "Button", "TargetGraphic": "@self"}], children)


def play_times_popup(name, title, slots):
    # The description is one long first line (the engine does not wrap): the panel takes the
    # canvas width and a smaller font.
    video_x, pay_x, play_x = slots
    content = node("Content", (0, 0), (1064, 900), [{"Type": "Image", "Color": PANEL}], [
        node("CommonPopUpsTitleGroup", (0, 380), (1064, 140), [{"Type": "Image", "Color": PANEL_LIGHT}], [
            label("TitleText", title, (0, 0), (760, 110), 52, GOLD, bold=True),
            close_button("CloseButton", (462, 0), (100, 100)),
        ]),
        node("MiddleGroup", (0, 70), (1050, 420), children=[
            label("DescriptionText", "", (0, 0), (1044, 400), 26, WHITE),
        ]),
        node("BottomGroup", (0, -300), (1064, 180), children=[
            quantity_button("VideoButton", "Watch Video", GREEN, video_x),
            quantity_button("PayButton", "Buy Plays", PURPLE, pay_x, "diamond"),
            node("PlayButton", (play_x, 0), (300, 160), [{"Type": "Image", "Color": BLUE},
                                                      {"Type": "Button", "TargetGraphic": "@self"}], [
                label("Caption", "Play", (0, 0), (280, 100), 48, WHITE, bold=True),
            ]),
        ]),
    ])
    return window(name, [content], dim="#000000a0")


def main():
    write(UI / "BattleMain" / "BattleMain_PVPRewardTimesNotice.json",
          play_times_popup("BattleMain_PVPRewardTimesNotice", "Out of Battles", (-170, -170, 170)))
    write(UI / "BattleMain" / "BattleMain_BattleInsufficientTimesNotice.json",
          play_times_popup("BattleMain_BattleInsufficientTimesNotice", "Out of Explores", (-340, 0, 340)))


if __name__ == "__main__":
    main()
