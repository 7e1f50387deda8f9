#!/usr/bin/env python3
"""Writes the templates of the lobby's matching window and play-times popups.

Output (committed):
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_WaitMaching.json                 matching window
  assets/Prefab/Tarvane/UI/BattleMain/BattleMain_PVPRewardTimesNotice.json       PVP play-times popup
  assets/Prefab/Tarvane/UI/BattleMain/BattleMain_BattleInsufficientTimesNotice.json  PVE play-times popup

Layout is for the portrait canvas of 1080 x 1920 units, as the battle windows are; the node
helpers are theirs. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_services_windows.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows.blocks import (  # noqa: E402
    BLUE, GOLD, GREEN, GREY, PANEL, PANEL_LIGHT, RED, UI, WHITE, button, icon, image, label, node, text_comp, window,
    write, close_button)

PURPLE = "#7a4ad0ff"


def matching_window():
    spinner = node("Searching", (0, 260), (600, 260), children=[
        image("RingOuter", "#3a6fd8a0", (0, 0), (240, 240)),
        image("RingInner", "#1c2233ff", (0, 0), (180, 180)),
        label("Swords", "VS", (0, 0), (180, 120), 72, GOLD, bold=True),
    ])
    title = label("Title", "Matching...", (0, 520), (900, 110), 64, WHITE, bold=True)
    hint = label("Hint", "Looking for an opponent", (0, 90), (900, 60), 36, "#c8d0e0ff")
    tip_box = node("TipBox", (0, -160), (920, 300),
                   [{"Type": "Image", "Color": PANEL_LIGHT}, {"Type": "Button", "TargetGraphic": "@self"}], [
                       label("Caption", "Tip (tap for another)", (0, 110), (860, 50), 30, GOLD, bold=True),
                       label("Tips", "", (0, -20), (860, 200), 36, WHITE),
                   ])
    cancel = button("Button", "Cancel", RED, (0, -520), (420, 130), 48)
    states = [{"Name": "RizeMain_WaitMaching_Idle", "Length": 1.0, "Loop": True},
              {"Name": "RizeMain_WaitMaching_TipBoxClick", "Length": 0.3, "Next": "RizeMain_WaitMaching_Idle"}]
    return window("RizeMain_WaitMaching", [
        image("Panel", PANEL, (0, 0), (1000, 1300)),
        title, spinner, hint, tip_box, cancel,
    ], [{"Type": "Animator", "States": states, "DefaultState": "RizeMain_WaitMaching_Idle"}], dim="#000000c0")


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
    write(UI / "RizeMain" / "RizeMain_WaitMaching.json", matching_window())
    write(UI / "BattleMain" / "BattleMain_PVPRewardTimesNotice.json",
          play_times_popup("BattleMain_PVPRewardTimesNotice", "Out of Battles", (-170, -170, 170)))
    write(UI / "BattleMain" / "BattleMain_BattleInsufficientTimesNotice.json",
          play_times_popup("BattleMain_BattleInsufficientTimesNotice", "Out of Explores", (-340, 0, 340)))


if __name__ == "__main__":
    main()
