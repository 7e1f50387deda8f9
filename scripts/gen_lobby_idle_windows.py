#!/usr/bin/env python3
"""Writes the idle rewards' window templates (lobby/idle).

Output (committed):
  assets/Prefab/Tarvane/UI/BattlePveIdle/*.json   the idle reward confirmation and the claimed rewards

Layout is for the portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a
node is anchored to an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_idle_windows.py
"""
from windows import blocks as g
from windows.blocks import (UI, button, close_button, image, label, node, window, write)


def idle_reward_cell():
    return node("PveIdle_ConfirmationRewardCell", (0, 0), (180, 230), children=[
        node("Root", (0, 0), (180, 230), [{"Type": "Image", "Color": "#2c3550ff", "RaycastTarget": False}], [
            node("OtherGroup", (0, 20), (160, 160), children=[image("CommodityImage", "#ffffffff", (0, 0), (130, 130))]),
            node("CardGroup", (0, 20), (160, 180), children=[g.mini_card("Common_MiniCard")]),
            label("CommodityQuantityText", "x0", (0, -90), (180, 44), 32, g.WHITE, bold=True),
        ]),
    ], active=False)


def idle_reward_window():
    scroll = node("RewardScrollViewGroup", (0, -40), (880, 560), [{"Type": "Image", "Color": "#0b0f18ff"}], [
        node("Viewport", (0, 0), (0, 0), [{"Type": "Image", "Color": "#00000001"}, {"Type": "Mask", "ShowMaskGraphic": False}], [
            node("Content", (0, 0), (0, 0), [
                {"Type": "GridLayoutGroup", "CellSize": [180, 230], "Spacing": [20, 20],
                 "Padding": [30, 30, 30, 30]}],
                 [idle_reward_cell()], anchor=((0, 0), (1, 1))),
        ], anchor=((0, 0), (1, 1))),
        label("DoNotHaveRewardText", "No rewards yet, come back later", (0, 0), (800, 80), 36, "#a0a8b8ff", active=False),
    ])
    content = node("Content", (0, 0), (980, 1240), [{"Type": "Image", "Color": "#1c2233ff"}], [
        node("TitleGroup", (0, 560), (980, 120), [{"Type": "Image", "Color": "#2c3550ff", "RaycastTarget": False}], [
            label("Title", "Idle Rewards", (0, 0), (700, 100), 56, g.GOLD, bold=True),
            close_button("CloseButton", (420, 0), (100, 100)),
        ]),
        node("TimerGroup", (0, 420), (880, 90), [{"Type": "Image", "Color": "#00000060", "RaycastTarget": False}], [
            label("Caption", "Idle time", (-220, 0), (400, 80), 36, "#a0a8b8ff", "MiddleLeft"),
            label("TimerText", "00:00:00", (200, 0), (400, 80), 44, g.WHITE, "MiddleRight", bold=True),
        ]),
        node("SpeedOfEarnings", (0, 320), (880, 90), children=[
            label("Caption", "Soul stones", (-220, 0), (400, 80), 36, "#a0a8b8ff", "MiddleLeft"),
            node("StoneAmount", (200, 0), (400, 80), children=[
                g.icon("Icon", "stone", (-150, 0), (60, 60)),
                node("Progress", (40, 0), (300, 70), [{"Type": "Image", "Color": "#0b0f18ff", "RaycastTarget": False}], [
                    label("ProgressText", "+0/min", (0, 0), (300, 70), 38, g.GOLD, bold=True)]),
            ]),
        ]),
        scroll,
        button("ConfirmButton", "Claim", "#2e9a4aff", (-230, -500), (380, 130), 46),
        button("ConfirmButtonWithVideo", "Claim x2 (Video)", "#d8662aff", (230, -500), (380, 130), 38),
    ])
    return window("PveIdle_ConfirmationReward", [content], dim="#000000b0")


def idle_get_reward_window():
    cell = node("PveIdle_ConfirmationRewardCell", (0, 0), (180, 230), [{"Type": "Image", "Color": "#2c3550ff", "RaycastTarget": False}], [
        image("CommodityImage", "#ffffffff", (0, 20), (130, 130)),
        label("CommodityQuantityText", "x0", (0, -90), (180, 44), 32, g.WHITE, bold=True),
    ])
    content = node("Content", (0, 0), (980, 700), [{"Type": "Image", "Color": "#1c2233ff"}], [
        label("Title", "Rewards", (0, 280), (800, 90), 56, g.GOLD, bold=True),
        node("RewardGroup", (0, -20), (900, 420), children=[
            node("Content", (0, 0), (0, 0), [
                {"Type": "HorizontalLayoutGroup", "Spacing": 20, "ChildAlignment": "MiddleCenter",
                 "ChildControlWidth": False, "ChildControlHeight": False, "ChildForceExpandWidth": False,
                 "ChildForceExpandHeight": False}], [cell], anchor=((0, 0), (1, 1)))]),
        label("Hint", "Tap to continue", (0, -300), (800, 60), 32, "#a0a8b8ff"),
    ])
    return window("PveIdle_GetReward", [content], dim="#000000b0")


def main():
    idle = UI / "BattlePveIdle"
    write(idle / "PveIdle_ConfirmationReward.json", idle_reward_window())
    write(idle / "PveIdle_GetReward.json", idle_get_reward_window())
    print("idle windows written")


if __name__ == "__main__":
    main()
