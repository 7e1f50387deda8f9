#!/usr/bin/env python3
"""Writes the template of the lobby's matching window.

Output (committed):
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_WaitMaching.json                 matching window

Layout is for the portrait canvas of 1080 x 1920 units, as the battle windows are; the node
helpers are theirs. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_matching_windows.py
"""
from windows.blocks import GOLD, PANEL, PANEL_LIGHT, RED, UI, WHITE, button, image, label, node, window, write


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


def main():
    write(UI / "RizeMain" / "RizeMain_WaitMaching.json", matching_window())


if __name__ == "__main__":
    main()
