"""Window building blocks shared by the window generators: template nodes, texts, images, buttons,
the item and card widgets several windows hold, the tutorial pointer, and writing templates and
atlases only when their bytes change (so an unchanged generator run leaves the files alone)."""
import json
import pathlib

from art import icons as art

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
UI = ROOT / "assets" / "Prefab" / "Tarvane" / "UI"
ATLAS = ROOT / "assets" / "Sprite" / "Atlas"

PANEL = "#1c2233f0"
PANEL_LIGHT = "#2c3550ff"
GOLD = "#ffd24a"
WHITE = "#ffffff"
GREEN = "#3c9a4a"
RED = "#c04040"
GREY = "#707888"
BLUE = "#3a6fd8"
GUIDE_BOX = "#1c2233f0"
GUIDE_BOX_EDGE = "#ffd24aff"

ITEM_SIZE = 120
TILE = "#4a5470ff"
TILE_SIZE = (200, 240)


def write_bytes(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, anchor=None, pivot=None):
    rect = {"SizeDelta": list(size), "AnchoredPosition": list(pos)}
    if anchor is not None:
        rect["AnchorMin"], rect["AnchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot is not None:
        rect["Pivot"] = list(pivot)
    n = {"Name": name, "Layer": 5, "Rect": rect}
    if not active:
        n["Active"] = False
    if comps:
        n["Components"] = comps
    if children:
        n["Children"] = children
    return n


def stretch(name, comps=None, children=None, active=True):
    return node(name, (0, 0), (0, 0), comps, children, active, anchor=((0, 0), (1, 1)))


def text_comp(value="", size=36, color=WHITE, align="MiddleCenter", bold=False):
    c = {"Type": "Text", "Text": value, "FontSize": size, "Alignment": align, "Color": color,
         "RaycastTarget": False}
    if bold:
        c["FontStyle"] = "Bold"
    return c


def label(name, value="", pos=(0, 0), size=(300, 60), font=36, color=WHITE, align="MiddleCenter", bold=False,
          active=True):
    return node(name, pos, size, [text_comp(value, font, color, align, bold)], active=active)


def image(name, color, pos=(0, 0), size=(100, 100), children=None, active=True, raycast=False, sprite=None):
    c = {"Type": "Image", "Color": color, "RaycastTarget": raycast}
    if sprite:
        c["Sprite"] = sprite
    return node(name, pos, size, [c], children, active)


def icon(name, art_name, pos=(0, 0), size=(64, 64), active=True, children=None):
    """An image showing an icon of the art table, untinted."""
    return image(name, WHITE + "ff", pos, size, children, active, sprite=art.sprite(art_name))


def button(name, caption, color, pos=(0, 0), size=(240, 100), font=36, children=None, active=True):
    kids = [stretch("Text", [text_comp(caption, font, WHITE, bold=True)])] if caption is not None else []
    return node(name, pos, size, [{"Type": "Image", "Color": color}, {"Type": "Button", "TargetGraphic": "@self"}],
                kids + (children or []), active)


def close_button(name, pos=(0, 0), size=(90, 90)):
    """A button that shows the table's close mark (a cross on a red disc)."""
    return node(name, pos, size, [{"Type": "Image", "Color": WHITE + "ff", "Sprite": art.sprite("close")},
                                  {"Type": "Button", "TargetGraphic": "@self"}])


def window(name, children, comps=None, dim=None):
    root_comps = [{"Type": "Image", "Color": dim}] if dim else []
    n = {"Name": name, "Layer": 5, "Rect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
         "Children": children}
    if root_comps or comps:
        n["Components"] = root_comps + (comps or [])
    return n


def resolve_paths(root):
    """Replaces "@self" and "@child:<name>" references by paths from the template root."""
    def walk(n, path):
        for c in n.get("Components", []):
            for key, value in list(c.items()):
                if value == "@self":
                    c[key] = path
                elif isinstance(value, str) and value.startswith("@child:"):
                    c[key] = path + "/" + value[len("@child:"):]
        for child in n.get("Children", []):
            walk(child, (path + "/" if path else "") + child["Name"])
    walk(root, "")
    return root


def write(path, template):
    write_bytes(path, (json.dumps(resolve_paths(template), indent=1, ensure_ascii=False) + "\n").encode())


def write_atlas(name, sprites):
    write_bytes(ATLAS / f"{name}.spriteatlas", (json.dumps({"Sprites": sprites}, indent=1) + "\n").encode())


def item_slot(name, pos, size):
    """Where a CommonItem (ITEM_SIZE square) is made, scaled so that the card fills `size`."""
    slot = node(name, pos, (ITEM_SIZE, ITEM_SIZE))
    slot["Scale"] = [round(size / ITEM_SIZE, 4), round(size / ITEM_SIZE, 4), 1]
    return slot


def mini_card(name="Common_MiniCard", pos=(0, 0), active=True):
    n = node(name, pos, (140, 170), [{"Type": "Image", "Color": "#00000000"}, {"Type": "Button", "TargetGraphic": "@self"}], [
        image("Background", "#ffffffff", (0, 0), (140, 170)),
        item_slot("Content", (0, 12), 136),
        image("Border", "#00000000", (0, 0), (140, 170)),
        label("Amount", "", (0, -65), (140, 40), 28, WHITE, active=False),
    ], active)
    return n


def card_tile(name="CommonUnit", pos=None, size=TILE_SIZE):
    """The tile: a rarity background, the icon box and the level or count label. Windows that
    make the tile on a child of their own carry it at their own size."""
    w, h = size
    k = h / TILE_SIZE[1]
    rect = {"SizeDelta": [w, h]}
    if pos is not None:
        rect["AnchoredPosition"] = list(pos)
    return {"Name": name, "Layer": 5, "Rect": rect, "Children": [
        node("Cell", (0, 0), (w, h), children=[
            image("Background", TILE, (0, 0), (w, h)),
            item_slot("Content", (0, round(20 * k)), round(164 * k)),
            node("Level", (0, round(-92 * k)), (w - 20, round(48 * k)),
                 [{"Type": "Image", "Color": "#00000090", "RaycastTarget": False}], [
                     label("Text", "Lv.1", (0, 0), (w - 20, round(48 * k)), round(30 * k), WHITE, bold=True),
                 ]),
        ]),
    ]}


def guide_finger_parts():
    """What every tutorial pointer holds: the finger and its info box."""
    return [guide_hand(), guide_info_box()]


def guide_hand():
    """The pointing hand: one image whose sprite the pointer code picks by the side it points from
    (scripts/gen_guide_hand.py draws them); its pivot is the fingertip. Upright it hangs below its
    node's origin, pointing up at it; one image, so the merge hint fades all of it."""
    return node("Finger", (0, 0), (104, 120), [{"Type": "Image", "Color": "#ffffffff", "RaycastTarget": False}],
                pivot=(0.5, 1))


def guide_info_box():
    """The info box above the target; the pointer code sizes it to its text."""
    text = text_comp("", 34, WHITE)
    text["RichText"] = True
    edge = image("Edge", GUIDE_BOX_EDGE, (0, 0), (0, 6))
    edge["Rect"].update({"AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0]})
    background = stretch("Background", [{"Type": "Image", "Color": GUIDE_BOX, "RaycastTarget": False}], [
        node("InfoText", (0, 0), (500, 56), [text]),
        edge,
    ])
    return node("Info", (0, 80), (560, 96), children=[background], active=False, pivot=(0.5, 0))


def comp_image(color, raycast=False):
    return {"Type": "Image", "Color": color, "RaycastTarget": raycast}


def vlayout(spacing=0, align="UpperCenter", padding=(0, 0, 0, 0)):
    """A column whose children take their preferred heights (nested columns size themselves)."""
    return {"Type": "VerticalLayoutGroup", "Spacing": spacing, "ChildAlignment": align, "Padding": list(padding),
            "ChildControlHeight": True}


def hlayout(spacing=0, align="MiddleCenter", padding=(0, 0, 0, 0)):
    return {"Type": "HorizontalLayoutGroup", "Spacing": spacing, "ChildAlignment": align, "Padding": list(padding)}


def property_group(pos, size):
    return node("PropertyGroup", pos, size, [comp_image("#00000040")], [
        node("Viewport", (0, 0), size, [{"Type": "Mask", "ShowMaskGraphic": False}, comp_image("#ffffff01")], [
            node("Content", (0, 0), (size[0], size[1]), [vlayout(8, "UpperCenter", (0, 0, 8, 8))],
                 anchor=((0, 1), (1, 1)), pivot=(0.5, 1)),
        ]),
    ])


TOP = ((0.5, 1), (0.5, 1))


def top_node(name, y, size, comps=None, children=None, active=True, pivot=(0.5, 1)):
    return node(name, (0, y), size, comps, children, active, anchor=TOP, pivot=pivot)


def dialog(name, title, size, children, dim="#000000b0"):
    # A titled dialog with a close button. Opaque, unlike the battle's panels: the lobby window behind
    # would show through the question.
    content = node("Content", (0, 0), size, [{"Type": "Image", "Color": PANEL[:7] + "ff"}], [
        node("TitleGroup", (0, size[1] / 2 - 70), (size[0], 120), children=[
            label("Title", title, (0, 0), (size[0] - 240, 100), 52, GOLD, bold=True),
            close_button("CloseButton", (size[0] / 2 - 70, 0), (90, 90)),
        ]),
    ] + children)
    return window(name, [content], dim=dim)
