#!/usr/bin/env python3
"""Writes the tutorial's own templates.

Output (committed):
  assets/Prefab/Tarvane/UI/Guide/Guide_FingerMerge.json   merge hint: a finger that slides between two units
  assets/Prefab/Tarvane/UI/Guide/Guide_MaskFinger.json    mask window: dark screen with a hole over the target,
                                                          a finger and an info box

The plain pointer "Guide/Guide_Finger" is the battle windows' (scripts/gen_battle_windows.py); the
parts every pointer holds (finger and info box) are window building blocks (scripts/windows/).

Layout is for the portrait canvas of 1080 x 1920 units. Run from anywhere:
python3 scripts/gen_lobby_guide_windows.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
from windows import blocks as w  # noqa: E402

GUIDE = w.UI / "Guide"
SHADE = "#000000b4"
BOX_EDGE = w.GUIDE_BOX_EDGE
# Big enough to cover the canvas from any hole position.
COVER = 6000
RIM = 6


def finger_merge():
    return {"Name": "Guide_FingerMerge", "Layer": 5, "Rect": {"SizeDelta": [120, 120], "AnchoredPosition": [0, 0]},
            "Children": w.guide_finger_parts()}


def shade(name, anchor_min, anchor_max, pivot, size):
    n = w.image(name, SHADE, (0, 0), size)
    n["Rect"].update({"AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max), "Pivot": list(pivot)})
    return n


def edge(name, anchor_min, anchor_max, pivot, size):
    n = w.image(name, BOX_EDGE, (0, 0), size)
    n["Rect"].update({"AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max), "Pivot": list(pivot)})
    return n


def mask_finger():
    # The hole carries the four shades around it, so the dark part follows the hole wherever it goes.
    circle = w.node("Circle", (0, 0), (200, 200), [{"Type": "Image", "Color": "#ffffff00", "RaycastTarget": False}], [
        shade("ShadeTop", (0, 1), (1, 1), (0.5, 0), (2 * COVER, COVER)),
        shade("ShadeBottom", (0, 0), (1, 0), (0.5, 1), (2 * COVER, COVER)),
        shade("ShadeLeft", (0, 0), (0, 1), (1, 0.5), (COVER, 0)),
        shade("ShadeRight", (1, 0), (1, 1), (0, 0.5), (COVER, 0)),
        # A gold frame just outside the hole, so a dark target still stands out.
        edge("EdgeTop", (0, 1), (1, 1), (0.5, 0), (2 * RIM, RIM)),
        edge("EdgeBottom", (0, 0), (1, 0), (0.5, 1), (2 * RIM, RIM)),
        edge("EdgeLeft", (0, 0), (0, 1), (1, 0.5), (RIM, 0)),
        edge("EdgeRight", (1, 0), (1, 1), (0, 0.5), (RIM, 0)),
    ])
    # Catches every touch on the screen; the window lets those inside the hole through.
    blocker = w.stretch("Mask", [{"Type": "Image", "Color": "#00000001", "RaycastTarget": True}])
    mask_root = w.stretch("MaskRoot", children=[blocker, circle])
    info_root = w.node("InfoRoot", (0, 0), (0, 0), children=w.guide_finger_parts())
    return w.window("Guide_MaskFinger", [mask_root, info_root])


def main():
    w.write(GUIDE / "Guide_FingerMerge.json", finger_merge())
    w.write(GUIDE / "Guide_MaskFinger.json", mask_finger())
    print("tutorial templates written")


if __name__ == "__main__":
    main()
