#!/usr/bin/env python3
"""Writes the developer tools' window templates.

Output (committed):
  assets/Prefab/Tarvane/UI/Debug/DebugEntry.json            the small entry button
  assets/Prefab/Tarvane/UI/Debug/DebugPanel.json            the five-tab command panel
  assets/Prefab/Tarvane/UI/Debug/DebugTab.json              one tab toggle
  assets/Prefab/Tarvane/UI/Debug/DebugButton.json           plain command widget
  assets/Prefab/Tarvane/UI/Debug/DebugInputButton.json      command widget with one input
  assets/Prefab/Tarvane/UI/Debug/DebugInputButton_2.json    command widget with two inputs
  assets/Prefab/Tarvane/UI/Debug/BattleDebugController.json the battle window's control strip
  assets/Prefab/Tarvane/UI/SingleMode/*.json                 the offline deck editor windows and widgets

Portrait canvas of 1080 x 1920 units, (0, 0) at the screen centre unless anchored to an edge.

Run from anywhere: python3 scripts/gen_lobby_devtools_windows.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows.blocks import (  # noqa: E402
    BLUE, GOLD, GREEN, GREY, PANEL, PANEL_LIGHT, WHITE, button, image, label, node, stretch, text_comp,
    window, write, close_button)

UI = ROOT / "assets" / "Prefab" / "Tarvane" / "UI"
DEBUG = UI / "Debug"
SINGLE = UI / "SingleMode"

PURPLE = "#7a3fc0ff"


def input_field(name, pos, size, placeholder=""):
    w, h = size
    return node(name, pos, size, [{"Type": "Image", "Color": "#f2f2f2ff"},
                                  {"Type": "InputField", "TextComponent": "@child:TextArea/Text",
                                   "Placeholder": "@child:TextArea/Placeholder"}], [
        node("TextArea", (0, 0), (w - 20, h - 10), children=[
            label("Placeholder", placeholder, (0, 0), (w - 20, h - 10), 30, "#80808cff", "MiddleLeft"),
            label("Text", "", (0, 0), (w - 20, h - 10), 30, "#1a1a1aff", "MiddleLeft"),
        ]),
    ])


# ---- entry and panel ----

def debug_entry():
    # Placed from the centre of the 1080 x 1920 canvas (layer roots need not stretch): in the
    # bottom-right corner, right of the lobby's tab buttons and the battle's card buttons, where it
    # covers no badge, score or button of the game.
    return node("DebugEntry", (530, -930), (100, 80), children=[
        button("Button", "Debug", PURPLE, (0, 0), (100, 80), 26),
    ], pivot=(1, 0))


def debug_tab():
    return node("DebugTab", (0, 0), (176, 84),
                [{"Type": "Image", "Color": PANEL_LIGHT},
                 # A path from the root itself is the child's bare name.
                 {"Type": "Toggle", "TargetGraphic": "@self", "Graphic": "Checkmark"}], [
        image("Checkmark", BLUE, (0, 0), (176, 84), active=False),
        stretch("Label", [text_comp("Tab", 30, WHITE, bold=True)]),
    ])


def debug_panel():
    title = node("Title", (0, 700), (1000, 200), [{"Type": "Image", "Color": "#121726ff"}], [
        label("Caption", "Developer", (-300, 50), (360, 70), 40, GOLD, "MiddleLeft", bold=True),
        close_button("CloseButton", (440, 50), (90, 90)),
        node("TabContainer", (0, -50), (960, 90),
             [{"Type": "ToggleGroup"},
              {"Type": "HorizontalLayoutGroup", "Spacing": 16, "ChildAlignment": "MiddleCenter",
               "ChildControlWidth": False, "ChildControlHeight": False,
               "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}]),
    ])
    # Tall enough for the longest tab (13 rows of 110): the engine's size fitter is not used.
    content_list = node("Content", (0, 0), (940, 1480), [
        {"Type": "VerticalLayoutGroup", "Spacing": 14, "ChildAlignment": "UpperCenter",
         "Padding": [0, 0, 10, 10],
         "ChildControlWidth": False, "ChildControlHeight": False,
         "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}],
        anchor=((0, 1), (1, 1)), pivot=(0.5, 1))
    scroll = node("ButtonList", (0, -110), (960, 1340),
                  [{"Type": "Image", "Color": "#0e121cff"},
                   {"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
                    "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [
        node("Viewport", (0, 0), (940, 1320), [{"Type": "RectMask2D"}], [content_list]),
    ])
    content = node("Content", (0, 0), (1000, 1600), [{"Type": "Image", "Color": PANEL}], [title, scroll])
    return window("DebugPanel", [content], dim="#00000090")


def debug_button():
    return node("DebugButton", (0, 0), (900, 96),
                [{"Type": "Image", "Color": GREEN}, {"Type": "Button", "TargetGraphic": "@self"}], [
        stretch("Text", [text_comp("", 34, WHITE, bold=True)]),
    ])


def debug_input_button(two):
    width = 360 if not two else 270
    kids = [button("DebugButton", "", GREEN, (-300, 0), (300, 96), 26)]
    if two:
        kids.append(input_field("InputField", (20, 0), (width, 86)))
        kids.append(input_field("InputField2", (315, 0), (width, 86)))
    else:
        kids.append(input_field("InputField", (160, 0), (560, 86)))
    return node("DebugInputButton_2" if two else "DebugInputButton", (0, 0), (900, 96),
                [{"Type": "Image", "Color": "#00000000"}], kids)


# ---- battle control strip ----

def debug_toggle(name, caption, y):
    return node(name, (0, y), (420, 64),
                [{"Type": "Image", "Color": PANEL_LIGHT},
                 {"Type": "Toggle", "TargetGraphic": "@self", "Graphic": "@child:Box/Checkmark", "IsOn": False}], [
        node("Box", (-180, 0), (48, 48), [{"Type": "Image", "Color": "#0b0f18ff"}], [
            # Shown and hidden by the toggle itself (its fade), so the mark stays active.
            image("Checkmark", GOLD, (0, 0), (34, 34)),
        ]),
        label("Text", caption, (30, 0), (340, 60), 28, WHITE, "MiddleLeft"),
    ])


def battle_debug_controller():
    speed = node("BattleSpeed", (0, 250), (440, 80), children=[
        button("MinButton", "|<", GREY, (-180, 0), (70, 70), 28),
        button("SubButton", "-", BLUE, (-100, 0), (70, 70), 36),
        label("SpeedText", "x1", (0, 0), (120, 70), 34, GOLD, bold=True),
        button("AddButton", "+", BLUE, (100, 0), (70, 70), 36),
        button("MaxButton", ">|", GREY, (180, 0), (70, 70), 28),
    ])
    toggles = node("ToggleGroup", (0, -50), (440, 500), children=[
        debug_toggle("PlayToggle", "Playing", 200),
        debug_toggle("DebugCollisionToggle", "DebugCollision", 130),
        debug_toggle("AIToggle", "AI", 60),
        debug_toggle("PlayerAIToggle", "PlayerAI", -10),
        debug_toggle("ViewUnitToggle", "ViewUnit", -80),
        debug_toggle("InvincibilityToggle", "Invincibility", -150),
        debug_toggle("PausePVEWaveToggle", "PausePVEWave", -220),
    ])
    content = node("Content", (0, -60), (460, 640), [{"Type": "Image", "Color": "#1c2233e0"}], [speed, toggles],
                   active=False)
    # From the centre of the canvas, below the entry button at the right edge. Its buttons sit in
    # the margin beside the result windows (900 wide), so they never cover a corner of one.
    return node("BattleDebugController", (520, 590), (460, 760), children=[
        content,
        button("HideButton", "Hide", GREY, (205, 345), (80, 60), 24, active=False),
        button("ShowButton", "Ctrl", PURPLE, (205, 345), (80, 60), 24),
    ], pivot=(1, 1))


# ---- offline deck editor ----

def seat_cell(name, x):
    return node(name, (x, 0), (120, 150), [{"Type": "Image", "Color": PANEL_LIGHT},
                                           {"Type": "Button", "TargetGraphic": "@self"}], [
        image("activeBackground", "#ffd24a80", (0, 0), (128, 158), active=False),
        node("content", (0, 0), (110, 110)),
    ])


def seat_row(name, y):
    return node(name, (0, y), (1000, 220), [{"Type": "Image", "Color": PANEL}], [
        label("ResourceName", "", (-380, 80), (200, 50), 30, GOLD, "MiddleLeft"),
        button("ChangeButton", "Change", BLUE, (400, 80), (160, 60), 26),
        node("CellContainer", (0, -20), (960, 160), children=[
            seat_cell("SingleCell_%d" % (i + 1), -390 + 130 * i) for i in range(7)]),
    ])


def prepare_container():
    return node("PlayerPrepareDataContainer", (0, 200), (1000, 480), children=[
        seat_row("PlayerPrepareDataTower", 120),
        seat_row("PlayerPrepareDataProducer", -120),
    ])


def single_player_panel():
    return node("SingleModePlayer", (0, 0), (1040, 1500), [{"Type": "Image", "Color": "#121726ff"}],
                [prepare_container()])


def bag_container():
    grid = node("Content", (0, 0), (940, 960), [
        {"Type": "GridLayoutGroup", "CellSize": [130, 150], "Spacing": [12, 12]}],
        anchor=((0, 1), (1, 1)), pivot=(0.5, 1))
    return node("SingleModeResourceContainer_Cell", (0, -420), (1000, 560), [{"Type": "Image", "Color": PANEL}], [
        button("HideButton", "Hide", GREY, (420, 240), (120, 60), 26),
        node("ResourceCellContainer", (0, -30), (960, 480),
             [{"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
               "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [
            node("Viewport", (0, 0), (960, 480), [{"Type": "RectMask2D"}], [grid]),
        ]),
    ], active=False)


def bag_cell():
    return node("SingleModePrepareCell_Cell", (0, 0), (130, 150),
                [{"Type": "Image", "Color": PANEL_LIGHT}, {"Type": "Button", "TargetGraphic": "@self"}], [
        node("content", (0, 0), (110, 110)),
    ])


def single_mode_main():
    content = stretch("Content", children=[
        node("PlayerPanel", (0, 420), (1040, 700), [{"Type": "Image", "Color": "#121726ff"}]),
        node("AIPanel", (0, -420), (1040, 700), [{"Type": "Image", "Color": "#261212ff"}]),
    ])
    return window("SingleModeMain", [content], dim="#000000c0")


def rize_mode_main():
    group = node("ButtonGroup", (0, -600), (800, 140), children=[
        button("Start", "Start", GREEN, (-200, 0), (320, 120), 40),
        button("Back", "Back", GREY, (200, 0), (320, 120), 40),
    ])
    return window("RizeModeMain", [group], dim="#000000c0")


def main():
    write(DEBUG / "DebugEntry.json", debug_entry())
    write(DEBUG / "DebugPanel.json", debug_panel())
    write(DEBUG / "DebugTab.json", debug_tab())
    write(DEBUG / "DebugButton.json", debug_button())
    write(DEBUG / "DebugInputButton.json", debug_input_button(False))
    write(DEBUG / "DebugInputButton_2.json", debug_input_button(True))
    write(DEBUG / "BattleDebugController.json", battle_debug_controller())
    write(SINGLE / "SingleModePlayer.json", single_player_panel())
    write(SINGLE / "SingleModeResourceContainer_Cell.json", bag_container())
    write(SINGLE / "SingleModePrepareCell_Cell.json", bag_cell())
    write(SINGLE / "SingleModeMain.json", single_mode_main())
    write(SINGLE / "RizeModeMain.json", rize_mode_main())
    print("developer tool windows written")


if __name__ == "__main__":
    main()
