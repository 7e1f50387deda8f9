#!/usr/bin/env python3
"""Writes the templates of the login window, the save-progress window and the loading mask.

Output (committed):
  assets/Prefab/Tarvane/UI/Login/Login.json              login window
  assets/Prefab/Tarvane/UI/Login/LoginWindows.json       save-progress window
  assets/Prefab/Tarvane/UI/Common/CommonLoadingMask.json black mask of the scene changes

Portrait canvas of 1080 x 1920 units, (0, 0) at the screen centre. Texts are the game's own.

Run from anywhere: python3 scripts/gen_lobby_flow_windows.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows.blocks import (GOLD, GREEN, GREY, BLUE, PANEL, WHITE, UI, button, image, label,  # noqa: E402
                                node, stretch, text_comp, window, write, close_button)

SKY = "#24406eff"
DUSK = "#3b2a5cff"


def guest_button(pos):
    # The caption child is "Label": the window writes "Guest" or "Play" into it.
    return node("GuestButton", pos, (560, 150), [{"Type": "Image", "Color": GREEN},
                                                  {"Type": "Button", "TargetGraphic": "@self"}],
                [stretch("Label", [text_comp("Guest", 56, WHITE, bold=True)])])


def login_window():
    background = stretch("Background", [{"Type": "Image", "Color": SKY}], [
        image("Horizon", DUSK, (0, -560), (1080, 800)),
        # The animated background: an opening, then "end" looping.
        node("Background", (0, 200), (900, 900), [{"Type": "SkeletonAnimation", "Size": [900, 900],
                                                   "Animations": [{"Name": "start", "Duration": 1.5},
                                                                  {"Name": "end", "Duration": 2.0}]}]),
        label("Title", "TARVANE", (0, 520), (1000, 200), 120, GOLD, bold=True),
        label("Subtitle", "Merge. Defend. Win.", (0, 390), (900, 80), 44, WHITE),
    ])
    register = node("RegisterButtonGroup", (0, -380), (1000, 360), children=[
        guest_button((0, 80)),
        button("LoginButton", "Save Progress", BLUE, (0, -100), (560, 120), 44),
    ])
    login_group = node("LoginButtonGroup", (0, -680), (1000, 160), children=[
        button("SingleModeButton", "Single Mode", GREY, (0, 0), (560, 120), 44),
    ])
    info = node("InfoGroup", (0, -860), (1000, 120), children=[
        node("Progress", (0, 30), (800, 24), [{"Type": "Image", "Color": "#00000080"},
                                              {"Type": "Slider", "Value": 1.0}], active=False),
        label("Desc", "", (0, -20), (1000, 60), 32, WHITE),
    ])
    return window("Login", [background, register, login_group, info])


def save_progress_window():
    content = node("Content", (0, 0), (900, 760), [{"Type": "Image", "Color": PANEL}], [
        node("TitleGroup", (0, 300), (900, 140), children=[
            label("Title", "Save Progress", (0, 0), (700, 120), 60, GOLD, bold=True),
            close_button("CloseButton", (370, 0), (110, 110)),
        ]),
        label("Desc", "Link your account to Sign in with Apple to keep your progress.", (0, 60),
              (780, 220), 40, WHITE),
        node("LoginGroup", (0, -220), (900, 200), children=[
            button("LoginButton", "Sign in with Apple", "#111111ff", (0, 0), (620, 140), 44),
        ]),
    ])
    return window("LoginWindows", [content], dim="#000000b0")


def loading_mask():
    # Full-screen black image named "Mask"; the window sets its alpha.
    return window("CommonLoadingMask", [stretch("Mask", [{"Type": "Image", "Color": "#00000000",
                                                          "RaycastTarget": True}])])


def main():
    write(UI / "Login" / "Login.json", login_window())
    write(UI / "Login" / "LoginWindows.json", save_progress_window())
    write(UI / "Common" / "CommonLoadingMask.json", loading_mask())
    print("lobby flow windows written")


if __name__ == "__main__":
    main()
