#!/usr/bin/env python3
"""Writes the battle pass window templates and their sprite atlas.

Output (committed):
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_BattlePass*.json           battle pass window, row, notices
  assets/Prefab/Tarvane/UI/RizeMain/RizeMain_VIPEffect.json             one pattern sprite
  assets/Prefab/Tarvane/UI/BattleMain/BattleMain_SkipLevel.json         early unlock confirmation
  assets/Sprite/Atlas/RizeMainBattleAtlas.spriteatlas

Portrait canvas of 1080 x 1920 units; (0, 0) is the screen centre unless a node is anchored to
an edge. Texts are the game's own and must stay as they are.

Run from anywhere: python3 scripts/gen_lobby_pass_windows.py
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
top_node, dialog, TOP = w.top_node, w.dialog, w.TOP
PANEL, GOLD, WHITE, GREEN, GREY = w.PANEL, w.GOLD, w.WHITE, w.GREEN, w.GREY

ROW_HEIGHT = 220
ROW_WIDTH = 1000
FREE_X = -110
VIP_X = 290


def reward_cell(container, box, x, colour):
    reward = node("Reward", (0, 0), (190, 190), [{"Type": "Image", "Color": colour},
                                                 {"Type": "Button", "TargetGraphic": "@self"}], [
        # Untinted: the row shows the reward's own icon.
        node("Icon", (0, 22), (120, 120), [{"Type": "Image", "Color": WHITE + "ff"}], [
            label("Amount", "", (0, -82), (180, 40), 30, WHITE, bold=True)]),
        node("Chest", (0, 10), (140, 130), [{"Type": "Image", "Color": "#ffffffff"},
                                            {"Type": "Animator", "States": [
                                                {"Name": "CommonChest_Available", "Length": 1.0, "Loop": True},
                                                {"Name": "CommonChest_None", "Length": 1.0, "Loop": True}]}],
             active=False),
        node("StatusBox", (0, 0), (190, 190), children=[
            w.icon("Checked", "check", (60, 60), (60, 60), active=False),
            image("Lock", "#000000a0", (0, 0), (190, 190), active=False, children=[
                w.icon("Mark", "lock", (0, 0), (110, 110))]),
        ]),
    ])
    return node(container, (x, 0), (220, ROW_HEIGHT), children=[
        node(box, (0, 0), (220, ROW_HEIGHT), children=[node("RewardBox", (0, 0), (200, 200), children=[reward])])])


def pass_row():
    row = node("RizeMain_BattlePassItem", (0, 0), (ROW_WIDTH, ROW_HEIGHT), [
        {"Type": "Image", "Color": "#232a3dff"},
        {"Type": "LayoutElement", "PreferredWidth": ROW_WIDTH, "PreferredHeight": ROW_HEIGHT},
        {"Type": "Animator", "States": [{"Name": "Scanning", "Length": 1.0, "Loop": True},
                                        {"Name": "Empty", "Length": 1.0, "Loop": True}]}], [
        node("IndexBox", (-400, 0), (120, 120), [{"Type": "Image", "Color": GREY}], [
            image("Checked", GOLD, (0, 0), (120, 120), active=False),
            label("Index", "1", (0, 0), (120, 120), 56, WHITE, bold=True),
        ]),
        node("ItemBox", (0, 0), (ROW_WIDTH, ROW_HEIGHT), children=[
            reward_cell("FreeContainer", "FreeBox", FREE_X, "#2f5a8aff"),
            reward_cell("VIPContainer", "VIPBox", VIP_X, "#5a2f8aff"),
        ]),
        image("ep_UI_Common_Click", "#ffd24a60", (0, 0), (ROW_WIDTH, ROW_HEIGHT), active=False),
    ], anchor=TOP, pivot=(0.5, 1))
    return row


def claim_button(name, x, colour):
    # Placed at the row's top edge; the pivot puts the button over the lower part of the cell.
    return node(name, (x, 0), (170, 56), [{"Type": "Image", "Color": colour},
                                         {"Type": "Button", "TargetGraphic": "@self"}],
                [stretch("Text", [text_comp("Claim", 32, WHITE, bold=True)])],
                active=False, anchor=TOP, pivot=(0.5, (ROW_HEIGHT - 8) / 56.0))


def season_row_count():
    rows = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneBattlePass.json").read_text())
    first = min(r["SeasonID"] for r in rows.values())
    return max(1, sum(1 for r in rows.values() if r["SeasonID"] == first) - 1)


def bonus_picture():
    """The bonus row's picture: the chest it gives, else its first reward's icon."""
    rows = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneBattlePass.json").read_text())
    chests = json.loads((ROOT / "assets" / "Config" / "Tarvane" / "TarvaneTreasureChest.json").read_text())
    first = min(r["SeasonID"] for r in rows.values())
    bonus = [r for r in rows.values() if r["SeasonID"] == first][-1]
    for reward in (bonus["VIPRewardList"], bonus["RewardList"]):
        if reward["V1"] == 2 and str(reward["V2"]) in chests:
            return art.sprite(f"chest_{chests[str(reward['V2'])]['Level'] + 1}")
    return art.sprite(art.RESOURCE_ICONS.get(bonus["RewardList"]["V2"], "chest_4"))


def battle_pass():
    top = top_node("TopBattlePassItem", 0, (ROW_WIDTH, 110), [{"Type": "Image", "Color": PANEL}], [
        label("Free", "FREE", (FREE_X, 0), (220, 80), 40, WHITE, bold=True),
        label("Vip", "VIP", (VIP_X, 0), (220, 80), 40, GOLD, bold=True),
        label("Level", "LEVEL", (-400, 0), (160, 80), 32, GREY, bold=True),
    ])
    # Without a size fitter the row box is as tall as the shipped season's rows (all but the bonus row).
    item_box = top_node("ItemBox", 0, (ROW_WIDTH, ROW_HEIGHT * season_row_count()), [
        {"Type": "VerticalLayoutGroup", "Spacing": 0, "ChildAlignment": "UpperCenter",
         "ChildControlWidth": False, "ChildControlHeight": False,
         "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}])
    final = node("FinalReward", (0, 0), (ROW_WIDTH, 320), [{"Type": "Image", "Color": "#3a2a10ff"}], [
        label("Title", "Bonus Reward", (0, 120), (900, 60), 42, GOLD, bold=True),
        node("BoxGroup", (0, -20), (260, 220), children=[
            node("BoxMainImage", (0, 0), (220, 200),
                 [{"Type": "Image", "Color": WHITE + "ff", "Sprite": bonus_picture()},
                  {"Type": "Button", "TargetGraphic": "@self"}],
                 [label("Text", "Bonus", (0, -80), (200, 60), 36, WHITE, bold=True)])]),
    ], anchor=((0.5, 0), (0.5, 0)), pivot=(0.5, 0))
    mask = top_node("Mask", 0, (ROW_WIDTH, 400))
    marker = top_node("CurrentIndex", 0, (ROW_WIDTH, ROW_HEIGHT), [
        {"Type": "Animator", "States": [{"Name": "Open", "Length": 0.3}, {"Name": "Close", "Length": 0.3}]}], [
        # The line under the last unlocked row; the early unlock of the next row sits on it.
        image("Frame", "#ffd24aa0", (0, -ROW_HEIGHT / 2), (ROW_WIDTH, 6)),
        node("VFX_Idle", (0, 0), (10, 10), children=[
            node("VFX_Idle", (0, 0), (10, 10), [{"Type": "ParticleSystem", "Loop": True}])]),
        node("Button", (425, -ROW_HEIGHT / 2), (150, 110), [{"Type": "Image", "Color": GREEN},
                                                              {"Type": "Button", "TargetGraphic": "@self"}], [
            label("Caption", "Unlock", (0, 30), (150, 40), 26, WHITE, bold=True),
            node("TextBox", (0, -20), (150, 60), children=[
                w.icon("Diamond", "diamond", (-45, 0), (40, 40)),
                label("Text", "0", (20, 0), (100, 56), 34, WHITE, bold=True)]),
            label("Bonus", "Bonus", (0, -20), (150, 56), 32, GOLD, bold=True, active=False),
        ]),
    ], pivot=(0.5, 1))
    content = node("Content", (0, 0), (ROW_WIDTH, 2000), children=[
        mask, top, item_box, final, marker,
        claim_button("Claim", FREE_X, "#e08a1eff"), claim_button("VipClaim", VIP_X, "#e0b01eff"),
    ], anchor=TOP, pivot=(0.5, 1))
    viewport = stretch("Viewport", [{"Type": "Image", "Color": "#00000000"}, {"Type": "RectMask2D"}], [content])
    scroll = node("ScrollView", (0, -120), (ROW_WIDTH, 1280), [
        {"Type": "ScrollRect", "Content": "@child:Viewport/Content", "Viewport": "@child:Viewport",
         "Horizontal": False, "Vertical": True, "MovementType": "Clamped"}], [viewport])
    progress = node("Progress", (60, 0), (700, 56), [{"Type": "Image", "Color": "#0c0f18ff"}], [
        node("Fill", (6, 0), (688, 44), [{"Type": "Image", "Color": "#3c9a4aff"}],
             anchor=((0, 0.5), (0, 0.5)), pivot=(0, 0.5)),
        label("Text", "0/0", (0, 0), (600, 56), 34, WHITE, bold=True),
        node("LevelIcon", (-400, 0), (100, 100), [{"Type": "Image", "Color": GOLD}], [
            label("Text", "1", (0, 0), (100, 100), 48, "#1c2233ff", bold=True)]),
        image("BonusIcon", WHITE + "ff", (-400, 0), (100, 100), active=False, sprite=bonus_picture()),
    ])
    battle_box = node("BattleBox", (0, -120), (1080, 1500), children=[
        node("MedalBox", (0, 690), (1000, 110), [{"Type": "Image", "Color": PANEL}], [progress]),
        scroll,
    ])
    season = node("SeasonBox", (0, 790), (1040, 300), [{"Type": "Image", "Color": PANEL}], [
        label("Title", "", (-160, 90), (640, 80), 56, GOLD, bold=True, align="MiddleLeft"),
        label("ID", "", (-160, 20), (640, 50), 34, WHITE, align="MiddleLeft"),
        node("ButtonBox", (0, -80), (1000, 120), children=[
            node("CountDown", (-260, 0), (460, 100), children=[
                node("Clock", (-180, 0), (70, 70), [{"Type": "Image", "Color": WHITE + "ff",
                                                     "Sprite": art.sprite("clock_face")}], [
                    # The hand turns about the face's centre and stays inside it.
                    node("Minute", (0, 0), (6, 30), [{"Type": "Image", "Color": "#1c2233ff"}], pivot=(0.5, 0.1))]),
                node("Text", (60, 0), (360, 90), children=[
                    label("Label", "Ends in", (0, 22), (360, 40), 28, GREY, align="MiddleLeft"),
                    label("Text2", "", (0, -18), (360, 50), 38, WHITE, bold=True, align="MiddleLeft")]),
                label("EndText", "Season ended", (60, 0), (360, 90), 38, GREY, active=False),
            ]),
            node("ActivationButton", (260, 0), (440, 110), [{"Type": "Image", "Color": "#2a1f44ff"}], [
                node("VIPBox", (-150, 0), (100, 100), children=[
                    node("Image", (0, 0), (100, 100), children=[image("ActiveIcon", "#ffffffff", (0, 0), (90, 90))])]),
                node("TextBox", (50, 0), (300, 100), children=[
                    label("Text1", "VIP Pass", (0, 22), (300, 44), 30, GOLD, bold=True),
                    label("Text2", "Inactive", (0, -22), (300, 44), 30, WHITE)]),
            ]),
        ]),
    ])
    bottom = node("BottomBox", (0, -900), (1080, 120), children=[
        button("Close", "Close", "#c04040ff", (0, 0), (320, 100), 44)])
    root = window("RizeMain_BattlePass", [node("Content", (0, 0), (1080, 1920), [
        {"Type": "Image", "Color": "#141a28ff"}], [season, battle_box, bottom])],
        [{"Type": "Animator", "States": [{"Name": "RizeMain_BattlePass_BoxOpen", "Length": 1.0, "Loop": True},
                                         {"Name": "RizeMain_BattlePass_BoxNon", "Length": 1.0, "Loop": True}]}])
    return root


def vip_effect():
    return node("RizeMain_VIPEffect", (0, 0), (40, 40), [{"Type": "Image", "Color": "#ffd24aff",
                                                          "RaycastTarget": False}], anchor=TOP, pivot=(0.5, 0.5))


def unlock_notice(name, caption, colour):
    state = {"Name": "RizeMain_BattlePass_CommonUnlockNotice_Unlocking", "Length": 2.2}
    return window(name, [node("Content", (0, 200), (900, 300), [{"Type": "Image", "Color": colour}], [
        label("Text", caption, (0, 0), (860, 120), 60, WHITE, bold=True)])],
        [{"Type": "Animator", "States": [state]}], dim="#00000080")


def skip_level():
    bottom = node("BottomGroup", (0, -170), (800, 140), children=[
        node("ConfirmButton", (0, 0), (380, 120), [{"Type": "Image", "Color": GREEN},
                                                  {"Type": "Button", "TargetGraphic": "@self"}], [
            w.icon("Diamond", "diamond", (-130, 0), (60, 60)),
            label("QuantityText", "0", (30, 0), (260, 110), 48, WHITE, bold=True)])])
    return dialog("BattleMain_SkipLevel", "Unlock Early", (900, 600), [
        label("Hint", "Unlock the next level now?", (0, 60), (800, 80), 40, WHITE), bottom])


def atlases():
    # The chest pictures ("CommonAtlas") come with the reward windows' generator.
    w.write_atlas("RizeMainBattleAtlas", [
        art.entry("rize_main_vip_inactivated", art.path("pass_coin"), 96, 96),
        art.entry("rize_main_invalid_vip", art.path("lock"), 96, 96),
    ])


def main():
    w.write(RIZE / "RizeMain_BattlePass.json", battle_pass())
    w.write(RIZE / "RizeMain_BattlePassItem.json", pass_row())
    w.write(RIZE / "RizeMain_VIPEffect.json", vip_effect())
    w.write(RIZE / "RizeMain_BattlePass_CommonUnlockNotice.json",
            unlock_notice("RizeMain_BattlePass_CommonUnlockNotice", "Level Unlocked!", "#2f5a8aff"))
    w.write(RIZE / "RizeMain_BattlePass_VIPUnlockNotice.json",
            unlock_notice("RizeMain_BattlePass_VIPUnlockNotice", "VIP Level Unlocked!", "#5a2f8aff"))
    w.write(UI / "BattleMain" / "BattleMain_SkipLevel.json", skip_level())
    atlases()


if __name__ == "__main__":
    main()
