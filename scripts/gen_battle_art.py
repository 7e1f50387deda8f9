#!/usr/bin/env python3
"""Draws the battle's placeholder art and writes the battle templates that use it.

Output (committed):
  assets/Sprite/Unit/<id>/<anim>_<dir>_<look>_<n>.png   frame sprites of every unit kind
  assets/Sprite/Product/<id>/fly_<look>_0.png           projectiles
  assets/Prefab/Tarvane/Unit/...                        unit and product templates
  assets/Prefab/Tarvane/BattleMap/BattleMap_<id>.json   map templates (slots, paths, signs)
  assets/Prefab/Tarvane/Scene/TarvaneBattleScene.json   the battle scene
  assets/Prefab/Tarvane/Effect/...                      effects and floating texts
  assets/Prefab/Tarvane/UI/Scene/...                    hit-point bars, wave progress row
  assets/Sprite/Icon/<resource id>.png                  card icons (the unit on a card of its rarity)
  assets/Sprite/Icon/<resource id>_r.png                the same cards as the other player's (red plate)
                                                        and the coin, diamond and stone icons

Looks: "own" units (the local player's camp) stand on a blue plate, "foe" units on a red one,
so a player tells the sides apart at a glance; each kind has its own colour and silhouette.
Map templates take their slots and paths from gen_battle_map.py, so the map export of the game
gives back the shipped BattleMap rows.

Run from anywhere: python3 scripts/gen_battle_art.py
"""
import io
import json
import math
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import gen_battle_map  # noqa: E402
from art import icons as art  # noqa: E402

SIZE = 64
OWN_BLUE = (40, 110, 255, 255)
FOE_RED = (230, 50, 40, 255)
LOOKS = {"own": OWN_BLUE, "foe": FOE_RED}

# kind -> (category, body colour, detail)
KINDS = {
    101: ("tower", (222, 184, 110), "arrow"),
    102: ("tower", (150, 220, 245), "diamond"),
    103: ("tower", (110, 110, 120), "ball"),
    104: ("tower", (170, 120, 60), "arrow"),
    105: ("tower", (190, 240, 255), "diamond"),
    106: ("tower", (90, 80, 70), "ball"),
    107: ("tower", (200, 150, 90), "cross"),
    108: ("tower", (170, 120, 230), "bolt"),
    201: ("producer", (200, 90, 60), "door"),
    202: ("producer", (130, 100, 80), "fang"),
    203: ("producer", (110, 170, 70), "door"),
    204: ("producer", (120, 120, 100), "fang"),
    205: ("producer", (90, 70, 110), "wing"),
    301: ("goblin", (90, 180, 60), None),
    302: ("orc", (70, 130, 50), None),
    303: ("bat", (80, 60, 90), None),
    304: ("troll", (120, 140, 150), None),
    501: ("castle", (200, 200, 190), None),
}
SOLDIERS = {"goblin", "orc", "bat", "troll"}
# What each producer sends walking: its units are soldiers drawn with these looks (the producer
# itself stays a house).
PRODUCED = {201: ("orc", (150, 160, 175)), 202: ("goblin", (150, 110, 70)), 203: ("goblin", (90, 180, 60)),
            204: ("troll", (120, 140, 150)), 205: ("bat", (80, 60, 90))}
PRODUCTS = {1: (250, 220, 120), 2: (160, 230, 255), 3: (60, 60, 60), 4: (200, 160, 90), 5: (120, 220, 80),
            6: (200, 160, 255), 7: (255, 140, 60), 8: (120, 255, 160), 9: (220, 220, 220), 10: (250, 220, 120)}
ANIMS = {"Idle": (2, 0.4, True), "Walk": (2, 0.2, True), "Attack": (2, 0.15, False), "Die": (3, 0.2, False)}


# ---- drawing (Pillow) ----

def rgba(c):
    return tuple(c) if len(c) == 4 else tuple(c) + (255,)


class Canvas:
    """A transparent RGBA picture; shapes replace the pixels they cover (no blending), so a fill
    drawn over an outline leaves a crisp border."""

    def __init__(self, w=SIZE, h=SIZE):
        self.w, self.h = w, h
        self.image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.image.putpixel((int(x), int(y)), rgba(c))

    def rect(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        if x1 > x0 and y1 > y0:
            self.draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=rgba(c))

    def ellipse(self, cx, cy, rx, ry, c):
        self.draw.ellipse([cx - rx, cy - ry, cx + rx - 1, cy + ry - 1], fill=rgba(c))

    def polygon(self, points, c):
        self.draw.polygon([(float(x), float(y)) for x, y in points], fill=rgba(c))

    def fade(self, alpha):
        r, g, b, a = self.image.split()
        self.image = Image.merge("RGBA", (r, g, b, a.point(lambda v: int(v * alpha))))
        self.draw = ImageDraw.Draw(self.image)

    def png(self):
        return png_bytes(self.image)


def png_bytes(image):
    return art.png_bytes(image)


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (255,)


OUTLINE = (20, 20, 24, 255)


def plate(cv, look, bob=0):
    cv.ellipse(32, 56 + bob, 27, 7, OUTLINE)
    cv.ellipse(32, 56 + bob, 25, 5.5, LOOKS[look])


def detail(cv, kind, cx, cy, c):
    if kind == "arrow":
        cv.polygon([(cx, cy - 6), (cx + 5, cy + 4), (cx - 5, cy + 4)], c)
    elif kind == "diamond":
        cv.polygon([(cx, cy - 6), (cx + 5, cy), (cx, cy + 6), (cx - 5, cy)], c)
    elif kind == "ball":
        cv.ellipse(cx, cy, 5, 5, c)
    elif kind == "cross":
        cv.rect(cx - 6, cy - 1.5, cx + 6, cy + 1.5, c)
        cv.rect(cx - 1.5, cy - 6, cx + 1.5, cy + 6, c)
    elif kind == "bolt":
        cv.polygon([(cx + 2, cy - 7), (cx - 4, cy + 1), (cx, cy + 1), (cx - 2, cy + 7), (cx + 4, cy - 1), (cx, cy - 1)], c)
    elif kind == "door":
        cv.rect(cx - 4, cy - 4, cx + 4, cy + 8, OUTLINE)
    elif kind == "fang":
        cv.polygon([(cx - 6, cy - 3), (cx - 2, cy - 3), (cx - 4, cy + 5)], (245, 245, 245, 255))
        cv.polygon([(cx + 2, cy - 3), (cx + 6, cy - 3), (cx + 4, cy + 5)], (245, 245, 245, 255))
    elif kind == "wing":
        cv.polygon([(cx - 9, cy - 4), (cx, cy + 2), (cx + 9, cy - 4), (cx, cy + 6)], (40, 30, 50, 255))


def draw_tower(cv, body, mark, anim, n, look):
    lean = 2 if anim == "Attack" and n == 1 else 0
    plate(cv, look)
    cv.rect(18, 14, 46, 56, OUTLINE)
    cv.rect(20, 16, 44, 55, body)
    for x in (18, 28, 38):
        cv.rect(x, 6 - lean, x + 8, 16, OUTLINE)
        cv.rect(x + 1, 7 - lean, x + 7, 16, shade(body, 1.1))
    cv.rect(20, 44, 44, 55, LOOKS[look])  # a camp band on the tower's foot
    glow = (255, 255, 255, 255) if anim == "Attack" and n == 1 else shade(body, 0.55)
    detail(cv, mark, 32, 30 - lean, glow)


def draw_producer(cv, body, mark, anim, n, look):
    plate(cv, look)
    cv.rect(12, 28, 52, 56, OUTLINE)
    cv.rect(14, 30, 50, 55, body)
    cv.polygon([(8, 30), (32, 8), (56, 30)], OUTLINE)
    cv.polygon([(12, 29), (32, 11), (52, 29)], LOOKS[look])
    detail(cv, mark, 32, 42, shade(body, 0.5))
    if anim == "Idle" and n == 1:
        cv.rect(44, 14, 50, 24, (90, 90, 90, 255))  # chimney smoke puff
        cv.ellipse(47, 10, 4, 3, (200, 200, 200, 255))


def draw_castle(cv, body, anim, n, look):
    plate(cv, look)
    cv.rect(6, 24, 58, 56, OUTLINE)
    cv.rect(8, 26, 56, 55, body)
    for x in (4, 26, 48):
        cv.rect(x, 10, x + 12, 30, OUTLINE)
        cv.rect(x + 1, 11, x + 11, 30, shade(body, 1.05))
        cv.polygon([(x - 1, 12), (x + 6, 2), (x + 13, 12)], LOOKS[look])
    cv.rect(26, 40, 38, 56, (90, 60, 40, 255))
    cv.rect(8, 30, 56, 34, LOOKS[look])


def draw_soldier(cv, category, body, anim, n, look, facing):
    bob = -2 if (anim in ("Idle", "Walk") and n == 1) else 0
    plate(cv, look)
    eye = (255, 255, 255, 255)
    if category == "bat":
        flap = 8 if n == 1 else 0
        cv.polygon([(4, 22 + flap + bob), (32, 30 + bob), (60, 22 + flap + bob), (32, 44 + bob)], OUTLINE)
        cv.polygon([(8, 24 + flap + bob), (32, 31 + bob), (56, 24 + flap + bob), (32, 41 + bob)], body)
        cv.ellipse(32, 34 + bob, 8, 9, shade(body, 1.2))
        if facing == "down":
            cv.put(29, 32 + bob, eye); cv.put(35, 32 + bob, eye)
        cv.rect(24, 50, 40, 54, LOOKS[look])
        return
    scale = {"goblin": 0.75, "orc": 0.95, "troll": 1.15}[category]
    head_r = 8 * scale
    body_w, body_h = 12 * scale, 16 * scale
    top = 56 - body_h * 2 - head_r * 2 + bob
    cx = 32
    step = 3 if anim == "Walk" else 0
    legs = [(cx - body_w * 0.6, cx - body_w * 0.1, step if n == 0 else -step),
            (cx + body_w * 0.1, cx + body_w * 0.6, -step if n == 0 else step)]
    for x0, x1, s in legs:
        cv.rect(x0 - 1 + s, 56 - body_h * 0.6, x1 + 1 + s, 56, OUTLINE)
        cv.rect(x0 + s, 56 - body_h * 0.6, x1 + s, 55, shade(body, 0.7))
    cv.ellipse(cx, top + head_r * 2 + body_h, body_w + 1, body_h + 1, OUTLINE)
    cv.ellipse(cx, top + head_r * 2 + body_h, body_w, body_h, body)
    cv.rect(cx - body_w, top + head_r * 2 + body_h * 1.2, cx + body_w, top + head_r * 2 + body_h * 1.6, LOOKS[look])
    cv.ellipse(cx, top + head_r, head_r + 1, head_r + 1, OUTLINE)
    cv.ellipse(cx, top + head_r, head_r, head_r, shade(body, 1.15))
    if category == "orc":
        cv.polygon([(cx - head_r, top + 2), (cx - head_r - 5, top - 6), (cx - head_r + 3, top)], (240, 240, 220, 255))
        cv.polygon([(cx + head_r, top + 2), (cx + head_r + 5, top - 6), (cx + head_r - 3, top)], (240, 240, 220, 255))
    if category == "goblin":
        cv.polygon([(cx - head_r, top + head_r), (cx - head_r - 8, top + head_r - 6), (cx - head_r, top + head_r - 3)], body)
        cv.polygon([(cx + head_r, top + head_r), (cx + head_r + 8, top + head_r - 6), (cx + head_r, top + head_r - 3)], body)
    if facing == "down":
        cv.rect(cx - head_r * 0.5 - 1, top + head_r - 1, cx - head_r * 0.5 + 2, top + head_r + 2, eye)
        cv.rect(cx + head_r * 0.5 - 2, top + head_r - 1, cx + head_r * 0.5 + 1, top + head_r + 2, eye)
    if anim == "Attack":
        arm_x = cx + body_w + (6 if n == 1 else 2)
        cv.rect(arm_x - 2, top + head_r * 2, arm_x + 3, top + head_r * 2 + body_h * 1.2, (200, 200, 210, 255))


def draw_frame(kind_id, anim, n, look, facing, walker=False):
    category, body, mark = KINDS[kind_id]
    if walker:
        category, body = PRODUCED[kind_id]
    cv = Canvas()
    if anim == "Die":
        real = "Idle"
    else:
        real = anim
    if category == "tower":
        draw_tower(cv, body, mark, real, n, look)
    elif category == "producer":
        draw_producer(cv, body, mark, real, n, look)
    elif category == "castle":
        draw_castle(cv, body, real, n, look)
    else:
        draw_soldier(cv, category, body, real, n, look, facing)
    if anim == "Die":
        cv.fade(1.0 - 0.3 * (n + 1))
    return cv


def draw_product(pid, look):
    cv = Canvas(24, 24)
    colour = PRODUCTS.get(pid, (255, 255, 255))
    cv.ellipse(12, 12, 9, 9, OUTLINE)
    cv.ellipse(12, 12, 7.5, 7.5, LOOKS[look])
    cv.ellipse(12, 12, 5, 5, tuple(colour) + (255,))
    return cv


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(data, (dict, list)):
        text = json.dumps(data, indent=1) + "\n"
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    else:
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


# ---- templates ----

def frame_data(kind_id, look, directions, prefix=""):
    entries = []
    for anim, (count, interval, loop) in ANIMS.items():
        for facing in directions:
            frames = [f"Sprite/Unit/{kind_id}/{prefix}{anim.lower()}_{facing}_{look}_{n}" for n in range(count)]
            entries.append({"Name": anim, "Direction": facing.capitalize(), "FrameInterval": interval, "Loop": loop,
                            "FrameList": frames})
    return entries


def unit_template(kind_id, name, size, walker=False):
    category = PRODUCED[kind_id][0] if walker else KINDS[kind_id][0]
    directions = ["down", "up"] if category in SOLDIERS else ["down"]
    prefix = "walk_" if walker else ""
    sprite = lambda active, sorting: {  # noqa: E731
        "Type": "SpriteRenderer", "Size": [size, size], "SortingOrder": sorting}
    stars = [{"Name": f"star_{i}", "Active": False, "Position": [0, 0, 0],
              "Components": [{"Type": "SpriteRenderer", "Color": "#ffd21eff", "Size": [0.14, 0.14], "SortingOrder": 12}]}
             for i in range(5)]
    return {
        "Name": name,
        "Components": [
            {"Type": "BattleUnitDisplay"},
            {"Type": "TarvaneUnitDisplayComponent", "Style": "FrameComponent", "FrameUnitRoot": "content/frame_unit_root",
             "FrameComponentList": [{
                 "CampDifferentDisplay": True,
                 "Unit_Camp_1": {"Renderer": "content/frame_unit_root/IconSprite",
                                 "FrameDataList": frame_data(kind_id, "own", directions, prefix)},
                 "Unit_Camp_2": {"Renderer": "content/frame_unit_root/IconSpriteR",
                                 "FrameDataList": frame_data(kind_id, "foe", directions, prefix)}}]},
        ],
        "Children": [
            {"Name": "tip", "Position": [0, size * 0.55, 0]},
            {"Name": "effect_hight_light", "Active": False,
             "Components": [{"Type": "SpriteRenderer", "Color": "#fff27a90", "Size": [size * 1.15, size * 1.15],
                             "SortingOrder": 9}]},
            {"Name": "content", "Children": [
                {"Name": "frame_unit_root", "Children": [
                    {"Name": "IconSprite", "Components": [sprite(True, 10)]},
                    {"Name": "IconSpriteR", "Active": False, "Components": [sprite(False, 10)]},
                ]},
                {"Name": "star_group", "Position": [0, -size * 0.5, 0], "Children": stars},
            ]},
        ],
    }


def product_template(pid):
    look_sprite = lambda look: {"Type": "SpriteRenderer", "Size": [0.24, 0.24], "SortingOrder": 20}  # noqa: E731
    entries = lambda look: [{"Name": "Idle", "Direction": "Down", "FrameInterval": 1.0, "Loop": True,  # noqa: E731
                             "FrameList": [f"Sprite/Product/{pid}/fly_{look}_0"]}]
    return {
        "Name": f"Product_{pid}",
        "Components": [
            {"Type": "BattleUnitDisplay"},
            {"Type": "TarvaneUnitDisplayComponent", "Style": "FrameComponent", "FrameUnitRoot": "content/frame_unit_root",
             "FrameComponentList": [{
                 "CampDifferentDisplay": True,
                 "Unit_Camp_1": {"Renderer": "content/frame_unit_root/IconSprite", "FrameDataList": entries("own")},
                 "Unit_Camp_2": {"Renderer": "content/frame_unit_root/IconSpriteR", "FrameDataList": entries("foe")}}]},
        ],
        "Children": [{"Name": "content", "Children": [{"Name": "frame_unit_root", "Children": [
            {"Name": "IconSprite", "Components": [look_sprite("own")]},
            {"Name": "IconSpriteR", "Active": False, "Components": [look_sprite("foe")]}]}]}],
    }


def hp_bar(own, width, height):
    fill = "#3ad25aff" if own else "#e8463aff"
    return {
        "Name": "HpBar", "Layer": 5, "Rect": {"SizeDelta": [width, height]},
        "Components": [{"Type": "Image", "Color": "#101014d0", "RaycastTarget": False},
                       {"Type": "Slider", "MinValue": 0, "MaxValue": 1, "Value": 1, "Interactable": False,
                        "FillRect": "fill"}],
        "Children": [
            {"Name": "fill", "Layer": 5, "Rect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [-2, -2]},
             "Components": [{"Type": "Image", "Color": fill, "RaycastTarget": False}]},
        ],
    }


# The monsters still to come fill two columns downwards from the anchor: a wave of up to 22 entries
# stays a narrow strip that fits the margin beside the board.
PROGRESS_COLUMNS = 2
PROGRESS_CELL = (26, 32)
PROGRESS_SPACING = 3


def level_progress_display():
    """The monsters still to come in the wave (the cells are added by the display), top down from
    the anchor, which the display's top edge follows."""
    width = PROGRESS_COLUMNS * PROGRESS_CELL[0] + (PROGRESS_COLUMNS - 1) * PROGRESS_SPACING
    return {"Name": "BattleLevelProduceDisplay", "Layer": 5,
            "Rect": {"SizeDelta": [width, 400], "Pivot": [0.5, 1]},
            "Components": [{"Type": "GridLayoutGroup", "CellSize": list(PROGRESS_CELL),
                            "Spacing": [PROGRESS_SPACING, PROGRESS_SPACING], "ChildAlignment": "UpperCenter",
                            "Constraint": "FixedColumnCount", "ConstraintCount": PROGRESS_COLUMNS}]}


def level_progress_cell():
    """One monster to come: a red pip with a dark rim and a pale eye line, read as "a foe"."""
    return {"Name": "BattleLevelProduceDisplay_Cell", "Layer": 5, "Rect": {"SizeDelta": [26, 32]},
            "Components": [{"Type": "Image", "Color": "#101014e0", "RaycastTarget": False}],
            "Children": [
                {"Name": "Icon", "Layer": 5, "Rect": {"SizeDelta": [20, 26]},
                 "Components": [{"Type": "Image", "Color": "#e8463aff", "RaycastTarget": False}],
                 "Children": [{"Name": "eyes", "Layer": 5, "Rect": {"SizeDelta": [14, 4], "AnchoredPosition": [0, 5]},
                               "Components": [{"Type": "Image", "Color": "#ffe0a0ff", "RaycastTarget": False}]}]},
            ]}


def floating_text(name, colour):
    return {
        "Name": name, "Layer": 5, "Rect": {"SizeDelta": [80, 30]},
        "Children": [{"Name": "content", "Layer": 5, "Rect": {"SizeDelta": [80, 30]}, "Children": [
            {"Name": "text", "Layer": 5, "Rect": {"SizeDelta": [80, 30]},
             "Components": [{"Type": "Text", "Text": "", "FontSize": 22, "FontStyle": "Bold", "Alignment": "MiddleCenter",
                             "Color": colour, "RaycastTarget": False}]}]}],
    }


def effect(name, colour, size):
    return {"Name": name, "Components": [{"Type": "SpriteRenderer", "Color": colour, "Size": [size, size],
                                          "SortingOrder": 30}]}


def pad(colour, size, sorting=-50):
    return {"Name": "pad", "Components": [{"Type": "SpriteRenderer", "Color": colour, "Size": [size, size],
                                           "SortingOrder": sorting}]}


# Each map's ground, in the colours of the art table (the lobby's map pictures use them too).
MAP_LOOKS = art.MAP_LOOKS


def map_ground(look):
    own, foe, mid = look[0], look[1], look[2]
    return [
        {"Name": "ground", "Components": [{"Type": "SpriteRenderer", "Color": own, "Size": [9.6, 16.4],
                                           "SortingOrder": -100}]},
        {"Name": "ground_foe", "Position": [0, 4.1, 0],
         "Components": [{"Type": "SpriteRenderer", "Color": foe, "Size": [9.6, 8.2], "SortingOrder": -99}]},
        {"Name": "mid_line", "Components": [{"Type": "SpriteRenderer", "Color": mid, "Size": [9.6, 0.05],
                                             "SortingOrder": -98}]},
    ]


# The board's ground is this wide; every lane, slot and block lies inside it.
BOARD_HALF_WIDTH = 4.8
# The wave progress stands in the margin beside the board, clear of every lane of every map,
# from just below the mid line down.
PROGRESS_ANCHOR = (BOARD_HALF_WIDTH + 0.5, -0.5)


def map_anchors(wave_entry):
    """The interface anchors of a map: the centre window and the magic door; between the mid line
    and the first tower row, the build controller on the side away from where the monsters come
    in; and the wave progress outside the board on their side."""
    side = -1 if wave_entry[0] < 0 else 1
    return [
        {"Name": "magic_door_1", "Position": [-4.0, -1.0, 0]},
        # The centre window (a PVE or PVP window of the battle windows) opens where this marker is.
        {"Name": "main_center_tip", "Position": [0, 0, 0]},
        {"Name": "player_controller_tip", "Position": [-side * 2.0, -1.0, 0]},
        {"Name": "level_progress", "Position": [side * PROGRESS_ANCHOR[0], PROGRESS_ANCHOR[1], 0],
         "Components": [{"Type": "BattleLevelProgressComponent"}]},
    ]


def map_template(battle_map):
    """The template of one BattleMap row of gen_battle_map.py: positions in scene units (1/100)."""
    loc_names = {1: "Tower", 2: "Producer", 3: "Base", 4: "Soldier", 5: "Element", 9: "Deploy"}
    path_names = {1: "P1_To_P2", 2: "P2_To_P1", 3: "Level_To_P1", 4: "Level_To_P2"}
    raw = 1 << 32
    look = MAP_LOOKS[battle_map["Id"]]
    dot_colour, pad_colour, block_colour = look[3], look[4], look[5]

    def scene(v):
        return v / raw / 100.0

    path_dots = []
    paths = []
    for type_key, group in battle_map["LinkPathGroupDict"].items():
        for path_id, path in group["LinkPathDict"].items():
            points = [(scene(p["X"]), scene(p["Y"])) for p in path["PositionList"]]
            paths.append({
                "Name": f"path_{path_names[int(type_key)]}_{path_id}",
                "Components": [{"Type": "BattleLinkPathComponent", "LinkPathID": int(path_id),
                                "LinkPathType": path_names[int(type_key)]}],
                "Children": [{"Name": f"p{i}", "Position": [x, y, 0]} for i, (x, y) in enumerate(points)],
            })
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                steps = max(1, int(math.hypot(bx - ax, by - ay) / 0.2))
                for s in range(steps + 1):
                    t = s / steps
                    path_dots.append({"Name": "dot", "Position": [round(ax + (bx - ax) * t, 4),
                                                                  round(ay + (by - ay) * t, 4), 0],
                                      "Components": [{"Type": "SpriteRenderer", "Color": dot_colour,
                                                      "Size": [0.3, 0.3], "SortingOrder": -90}]})
    camps = []
    signs = []
    for camp_key, camp in battle_map["FixedLocationCampGroupDict"].items():
        groups = []
        for type_key, group in camp["FixedLocationGroupDict"].items():
            slots = []
            for slot_id in group["LoopCounter"]["ValueList"]:
                location = group["FixedLocationDict"][str(slot_id)]
                x, y = scene(location["Position"]["X"]), scene(location["Position"]["Y"])
                children = [] if int(type_key) == 9 else [pad(pad_colour if int(type_key) != 3 else "#6a5a4aff", 0.95)]
                slots.append({"Name": str(slot_id), "Position": [x, y, 0], "Children": children})
                # The own side's pick areas: camp 2 is drawn mirrored onto the same places.
                if camp_key == "1" and int(type_key) != 9:
                    signs.append({"Name": f"sign_{loc_names[int(type_key)]}_{slot_id}", "Position": [x, y, 0],
                                  "Components": [{"Type": "BattleDeployGuideSignComponent",
                                                  "BattleFixedLocationType": loc_names[int(type_key)], "ID": slot_id},
                                                 {"Type": "SpriteRenderer", "Color": "#ffffff40", "Size": [0.95, 0.95],
                                                  "SortingOrder": -40}]})
            groups.append({"Name": loc_names[int(type_key)].lower(),
                           "Components": [{"Type": "BattleFixedLocationGroupComponent",
                                           "BattleFixedLocationType": loc_names[int(type_key)]}],
                           "Children": slots})
        camps.append({"Name": f"camp_{camp_key}",
                      "Components": [{"Type": "BattleFixedLocationCampGroupComponent", "BattleCamp": f"Camp_{camp_key}"}],
                      "Children": groups})
    blocks = []
    for i, block in enumerate(battle_map.get("MapBlockGroup", {}).get("MapBlockList", [])):
        rect = block["Rect"]
        blocks.append({"Name": f"block_{i}", "Position": [scene(rect["Position"]["X"]), scene(rect["Position"]["Y"]), 0],
                       "Components": [{"Type": "SpriteRenderer", "Color": block_colour,
                                       "Size": [scene(rect["Size"]["X"]), scene(rect["Size"]["Y"])],
                                       "SortingOrder": -80}]})
    wave_entry = battle_map["LinkPathGroupDict"]["3"]["LinkPathDict"]["0"]["PositionList"][0]
    return {
        "Name": f"BattleMap_{battle_map['Id']}",
        "Components": [{"Type": "BattleMapComponent", "BattleMapID": battle_map["Id"],
                        "LinkPathArrivedDistance": battle_map["LinkPathArrivedDistance"]}],
        "Children": map_ground(look) + [
            {"Name": "path_draw", "Children": path_dots},
            {"Name": "link_path", "Children": paths},
            {"Name": "fixed_location", "Children": camps},
            {"Name": "block", "Components": [{"Type": "BattleBlockGroupComponent"}], "Children": blocks},
            {"Name": "guide_sign", "Children": signs},
            {"Name": "ui_tip", "Children": map_anchors((scene(wave_entry["X"]), scene(wave_entry["Y"])))},
        ],
    }


def battle_scene():
    # The field is drawn smaller than one scene unit per 100 map units so that the whole board
    # fits the portrait screen; every root shares the scale, so picks and views agree.
    # The board (both camps' routes, +-750 map units, and the units walking them) fits the band
    # between the top bar (the centre window, 11.5 % of the screen) and the card panel at the
    # bottom (16.7 %): at 9:16 that band is 9.08 scene units high, its middle 0.33 above the
    # screen's centre.
    scale = [0.56, 0.56, 1]
    at = [0, 0.33, 0]
    return {"Name": "TarvaneBattleScene", "Children": [
        {"Name": "map_root", "Position": at, "Scale": scale},
        {"Name": "unit_root", "Position": at, "Scale": scale},
        {"Name": "unit_bullet_root", "Position": at, "Scale": scale},
        {"Name": "effect_root", "Position": at, "Scale": scale},
    ]}


CARD = 128


NAME_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


def card_name(card, name):
    """The card's name on a dark band at the foot of its frame, as large as fits one line."""
    draw = ImageDraw.Draw(card)
    draw.rectangle([11, 99, CARD - 12, CARD - 12], fill=(12, 12, 16, 215))
    room = CARD - 26
    for size in range(16, 9, -1):
        font = ImageFont.truetype(NAME_FONT, size)
        left, top, right, bottom = draw.textbbox((0, 0), name, font=font, stroke_width=1)
        if right - left <= room:
            break
    draw.text((CARD / 2, 108), name, font=font, anchor="mm", fill=(255, 255, 255, 255), stroke_width=1,
              stroke_fill=OUTLINE)


def card_icon(kind_id, rare, look="own", picture=None, name=""):
    """The unit's idle look (of that camp), or the art table's picture of a kind without a unit, on a
    card whose frame and pips tell its rarity; its name along the foot."""
    rare = max(0, min(3, rare))
    border = art.RARITY[rare]
    card = Image.new("RGBA", (CARD, CARD), (0, 0, 0, 0))
    draw = ImageDraw.Draw(card)
    draw.rounded_rectangle([0, 0, CARD - 1, CARD - 1], radius=14, fill=OUTLINE)
    draw.rounded_rectangle([4, 4, CARD - 5, CARD - 5], radius=11, fill=rgba(border))
    draw.rounded_rectangle([11, 11, CARD - 12, CARD - 12], radius=8, fill=shade(border, 0.4))
    if picture is None:
        unit = draw_frame(kind_id, "Idle", 0, look, "down").image.resize((SIZE + 32, SIZE + 32), Image.NEAREST)
        card.alpha_composite(unit, ((CARD - unit.width) // 2, 6))
    else:
        card.alpha_composite(art.picture(picture, 76), (26, 14))
        # The camp still shows: a band in its colour under the picture.
        draw.rectangle([26, 91, CARD - 27, 96], fill=LOOKS[look])
    if name:
        card_name(card, name)
    # Rarity pips along the top edge, over the frame, clear of the name.
    art.rarity_pips(draw, rare, CARD / 2, 8, r=7)
    return card


def icons(assets):
    """Card icons (own and foe camp) and currency icons under Sprite/Icon, named by resource id."""
    resources = json.loads((assets / "Config" / "Tarvane" / "TarvaneResource.json").read_text())
    for row in resources.values():
        rid, kind, ref = row["ID"], row["Type"], row["ReferenceID"]
        if rid in art.RESOURCE_ICONS:
            # Twice the size: a reveal shows a currency large.
            write(assets / "Sprite" / "Icon" / f"{rid}.png", art.render(art.RESOURCE_ICONS[rid], 2 * art.SIZE))
        elif kind in art.KIND_PICTURES or ref in KINDS:
            shown = art.KIND_PICTURES.get(kind)
            for look, suffix in (("own", ""), ("foe", "_r")):
                card = card_icon(ref, row["CardRare"], look, shown, row["Name"])
                write(assets / "Sprite" / "Icon" / f"{rid}{suffix}.png", png_bytes(card))
    art.render_all(assets, write)


def main():
    assets = ROOT / "assets"
    prefab = assets / "Prefab" / "Tarvane"
    for kind_id, (category, _, _) in KINDS.items():
        directions = ["down", "up"] if category in SOLDIERS else ["down"]
        for anim, (count, _, _) in ANIMS.items():
            for facing in directions:
                for look in LOOKS:
                    for n in range(count):
                        png = draw_frame(kind_id, anim, n, look, facing).png()
                        write(assets / "Sprite" / "Unit" / str(kind_id) / f"{anim.lower()}_{facing}_{look}_{n}.png", png)
        size = {"tower": 0.9, "producer": 0.9, "castle": 1.3, "troll": 0.9}.get(category, 0.75)
        if category == "producer":
            # As a producer it is a house; the soldiers it sends out carry its id and walk.
            write(prefab / "Unit" / str(kind_id) / f"Producer_{kind_id}.json",
                  unit_template(kind_id, f"Producer_{kind_id}", size))
            for anim, (count, _, _) in ANIMS.items():
                for facing in ("down", "up"):
                    for look in LOOKS:
                        for n in range(count):
                            png = draw_frame(kind_id, anim, n, look, facing, walker=True).png()
                            write(assets / "Sprite" / "Unit" / str(kind_id) / f"walk_{anim.lower()}_{facing}_{look}_{n}.png", png)
            walker_size = 0.9 if PRODUCED[kind_id][0] == "troll" else 0.75
            write(prefab / "Unit" / str(kind_id) / f"Unit_{kind_id}.json",
                  unit_template(kind_id, f"Unit_{kind_id}", walker_size, walker=True))
        else:
            write(prefab / "Unit" / str(kind_id) / f"Unit_{kind_id}.json", unit_template(kind_id, f"Unit_{kind_id}", size))
    for pid in PRODUCTS:
        for look in LOOKS:
            write(assets / "Sprite" / "Product" / str(pid) / f"fly_{look}_0.png", draw_product(pid, look).png())
        write(prefab / "Unit" / str(pid // 10) / f"Product_{pid}.json", product_template(pid))
    ui = prefab / "UI" / "Scene"
    for own, number in ((True, 1), (False, 2)):
        write(ui / f"UnitHp_Player_{number}.json", hp_bar(own, 44, 6))
        write(ui / f"ProducerHp_Player_{number}.json", hp_bar(own, 52, 7))
        write(ui / f"BaseHp_Player_{number}.json", hp_bar(own, 84, 9))
        write(ui / f"WavingProducerHp_Player_{number}.json", hp_bar(own, 52, 7))
    write(ui / "BattleLevelProduceDisplay.json", level_progress_display())
    write(ui / "BattleLevelProduceDisplay_Cell.json", level_progress_cell())
    effects = prefab / "Effect"
    write(effects / "BattleDropEnergy.json", floating_text("BattleDropEnergy", "#7fe0ff"))
    write(effects / "BattleDropReward.json", floating_text("BattleDropReward", "#ffe07f"))
    write(effects / "ep_Scene_kapaihecheng01.json", effect("ep_Scene_kapaihecheng01", "#fff27a58", 1.2))
    write(effects / "Battle_MagicDoor_Camp_1.json", effect("Battle_MagicDoor_Camp_1", "#6a4ad0a0", 0.8))
    write(effects / "Battle_MagicDoor_Camp_2.json", effect("Battle_MagicDoor_Camp_2", "#6a4ad0a0", 0.8))
    fire = sorted({json.loads((assets / "Config" / "Tarvane" / "TarvaneBattleProduct.json").read_text())[k]["FireEffect"]
                   for k in json.loads((assets / "Config" / "Tarvane" / "TarvaneBattleProduct.json").read_text())} - {""})
    for name in fire:
        write(effects / f"{name}.json", effect(pathlib.PurePath(name).name, "#ffd25ac0", 0.16))
    maps = gen_battle_map.battle_maps()
    for battle_map in maps:
        write(prefab / "BattleMap" / f"BattleMap_{battle_map['Id']}.json", map_template(battle_map))
    write(prefab / "Scene" / "TarvaneBattleScene.json", battle_scene())
    icons(assets)
    print("battle art and templates written")


if __name__ == "__main__":
    main()
