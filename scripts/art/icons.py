"""Icon designs (SVG on a 128 x 128 view box) and the table that names them.

`ICONS` maps an icon name to (design, colour); `RESOURCE_ICONS`, `CHEST_LEVELS`, `TAB_ICONS` and
`MARKS` say which icon a resource id, a chest level, a bottom tab or a mark uses. `path(name)` is the
icon's PNG under the asset root; `render_all(assets)` draws every icon with rsvg-convert.
"""
import io
import pathlib
import subprocess

from PIL import Image, ImageDraw

OUTLINE = "#141418"
FOLDER = "Sprite/Art"
SIZE = 128


def _svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 128 128">'
            f'<g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>')


def _shade(colour, k):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(v * k))) for v in (r, g, b))


# ---- currencies ----

def coin(c):
    # Round and embossed: a rim, a raised face and a stamped crown.
    return _svg(f'<circle cx="64" cy="64" r="54" fill="{_shade(c, 0.75)}"/>'
                f'<circle cx="64" cy="64" r="40" fill="{c}" stroke="{_shade(c, 0.55)}" stroke-width="4"/>'
                f'<path d="M42 78 L46 50 L56 62 L64 44 L72 62 L82 50 L86 78 Z" fill="{_shade(c, 0.7)}" stroke="none"/>'
                f'<path d="M30 44 A40 40 0 0 1 60 24" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6"/>')


def diamond(c):
    # A faceted gem: a crown of facets over a pointed pavilion.
    return _svg(f'<path d="M34 20 L94 20 L118 48 L64 114 L10 48 Z" fill="{c}"/>'
                f'<path d="M10 48 L118 48 M34 20 L50 48 L64 114 L78 48 L94 20 M50 48 L64 20 L78 48" fill="none" '
                f'stroke="{_shade(c, 0.5)}" stroke-width="3"/>'
                f'<path d="M34 20 L64 20 L50 48 L10 48 Z" fill="#ffffff" fill-opacity="0.45" stroke="none"/>')


def stone(c):
    # A crystal cluster: three tall pointed prisms.
    return _svg(f'<path d="M26 112 L18 62 L34 40 L46 66 L42 112 Z" fill="{_shade(c, 0.8)}"/>'
                f'<path d="M86 112 L82 70 L96 46 L112 68 L104 112 Z" fill="{_shade(c, 0.8)}"/>'
                f'<path d="M42 114 L40 44 L64 8 L88 44 L86 114 Z" fill="{c}"/>'
                f'<path d="M64 8 L64 114" stroke="{_shade(c, 0.5)}" stroke-width="3"/>'
                f'<path d="M64 8 L40 44 L64 40 Z" fill="#ffffff" fill-opacity="0.5" stroke="none"/>')


def medal(c):
    # A medal: two ribbon tails and a round plate with a star.
    return _svg(f'<path d="M40 8 L58 8 L70 56 L52 56 Z" fill="#d04848"/><path d="M88 8 L70 8 L58 56 L76 56 Z" fill="#3a6fd8"/>'
                f'<circle cx="64" cy="82" r="38" fill="{c}"/>'
                f'<path d="M64 56 L71 74 L90 75 L75 87 L80 106 L64 95 L48 106 L53 87 L38 75 L57 74 Z" '
                f'fill="{_shade(c, 0.7)}" stroke-width="3"/>')


def pass_coin(c):
    # A square token with a ticket notch: not round, so it never reads as a coin.
    return _svg(f'<rect x="14" y="30" width="100" height="68" rx="10" fill="{c}"/>'
                f'<circle cx="14" cy="64" r="12" fill="#00000000" stroke="none"/>'
                f'<path d="M40 30 L40 98" stroke-dasharray="6 6" stroke-width="4"/>'
                f'<path d="M74 46 L80 58 L94 59 L83 68 L87 82 L74 74 L61 82 L65 68 L54 59 L68 58 Z" fill="#ffffff" '
                f'stroke-width="3"/>')


def energy(c):
    # A lightning bolt.
    return _svg(f'<path d="M74 6 L24 72 L58 72 L48 122 L104 50 L68 50 Z" fill="{c}"/>')


def plays(c):
    # A play arrow on a disc: a battle to be played.
    return _round_mark(c, '<path d="M50 36 L94 64 L50 92 Z" fill="#ffffff"/>')


# ---- chests ----

def _chest(c, opened):
    body = (f'<rect x="14" y="58" width="100" height="58" rx="6" fill="{c}"/>'
            f'<rect x="14" y="58" width="100" height="10" fill="{_shade(c, 0.6)}"/>'
            f'<path d="M34 58 L34 116 M94 58 L94 116" stroke="{_shade(c, 0.5)}" stroke-width="6"/>')
    if opened:
        # The lid stands open behind the box and light comes out.
        return _svg(f'<path d="M20 56 L6 18 L108 6 L110 56 Z" fill="{_shade(c, 0.8)}"/>'
                    f'<path d="M20 58 L64 20 L108 58 Z" fill="#fff3a0" stroke="none" fill-opacity="0.9"/>'
                    + body + f'<rect x="54" y="62" width="20" height="14" rx="3" fill="#ffd24a"/>')
    lid = f'<path d="M14 58 L14 40 Q64 8 114 40 L114 58 Z" fill="{_shade(c, 1.15)}"/>'
    lock = (f'<rect x="50" y="50" width="28" height="30" rx="4" fill="#ffd24a"/>'
            f'<circle cx="64" cy="62" r="4" fill="{OUTLINE}" stroke="none"/><rect x="62" y="64" width="4" height="9" '
            f'fill="{OUTLINE}" stroke="none"/>')
    return _svg(lid + body + lock)


def chest(c):
    return _chest(c, False)


def chest_open(c):
    return _chest(c, True)


# ---- bottom tabs ----

def tab_shop(c):
    # A market stall: striped awning over a counter.
    return _svg(f'<rect x="20" y="56" width="88" height="58" fill="{_shade(c, 0.8)}"/>'
                f'<path d="M12 56 L24 18 L104 18 L116 56 Z" fill="{c}"/>'
                f'<path d="M40 18 L36 56 M64 18 L64 56 M88 18 L92 56" stroke-width="4"/>'
                f'<rect x="48" y="76" width="32" height="38" fill="{OUTLINE}"/>')


def tab_cards(c):
    # A fanned hand of three cards.
    return _svg(f'<rect x="18" y="30" width="50" height="72" rx="6" fill="{_shade(c, 0.7)}" transform="rotate(-16 43 66)"/>'
                f'<rect x="60" y="30" width="50" height="72" rx="6" fill="{_shade(c, 0.85)}" transform="rotate(16 85 66)"/>'
                f'<rect x="39" y="20" width="50" height="76" rx="6" fill="{c}"/>'
                f'<circle cx="64" cy="58" r="12" fill="#ffffff"/>')


def tab_idle(c):
    # An hourglass: rewards that build up while away.
    return _svg(f'<rect x="24" y="10" width="80" height="12" rx="4" fill="{_shade(c, 0.7)}"/>'
                f'<rect x="24" y="106" width="80" height="12" rx="4" fill="{_shade(c, 0.7)}"/>'
                f'<path d="M34 22 L94 22 L68 64 L94 106 L34 106 L60 64 Z" fill="#e8f4ff"/>'
                f'<path d="M44 100 L84 100 L64 78 Z" fill="{c}" stroke="none"/>')


def tab_battle(c):
    # Two crossed swords.
    blade = (lambda a: f'<g transform="rotate({a} 64 64)"><rect x="58" y="8" width="12" height="82" rx="3" fill="#e8ecf4"/>'
             f'<rect x="40" y="88" width="48" height="10" rx="3" fill="{c}"/><rect x="58" y="98" width="12" height="22" '
             f'rx="3" fill="{_shade(c, 0.7)}"/></g>')
    return _svg(blade(-40) + blade(40))


def tab_activity(c):
    # A flag on a pole.
    return _svg(f'<path d="M30 10 L30 120" stroke-width="8"/><path d="M34 14 L110 30 L34 62 Z" fill="{c}"/>'
                f'<path d="M30 10 L30 120" stroke="{_shade(c, 0.5)}" stroke-width="3"/>')


# ---- pointer and marks ----

def hand(c):
    # The tutorial's pointing hand: the index finger up, the fist below.
    return _svg(f'<path d="M52 60 L52 16 Q52 6 61 6 Q70 6 70 16 L70 56 L70 52 Q70 44 78 44 Q86 44 86 52 L86 58 '
                f'Q86 50 94 50 Q102 50 102 58 L102 64 Q102 58 108 58 Q116 58 116 66 L116 92 Q116 122 84 122 '
                f'L66 122 Q48 122 38 104 L20 78 Q14 68 24 64 Q32 60 40 70 L52 84 Z" fill="{c}"/>'
                f'<path d="M70 60 L70 76 M86 58 L86 76 M102 64 L102 78" stroke-width="3"/>')


def settings(c):
    # A cog: eight teeth round a hole.
    teeth = "".join(f'<rect x="56" y="6" width="16" height="26" rx="3" fill="{c}" transform="rotate({a} 64 64)"/>'
                    for a in range(0, 360, 45))
    return _svg(teeth + f'<circle cx="64" cy="64" r="38" fill="{c}"/><circle cx="64" cy="64" r="14" fill="{OUTLINE}"/>')


def reminder(c):
    # Something waits for the player: a round red dot with a white rim.
    return _svg(f'<circle cx="64" cy="64" r="52" fill="{c}" stroke="#ffffff" stroke-width="12"/>')


def _round_mark(c, mark):
    """A white mark on a disc of the icon's colour."""
    return _svg(f'<circle cx="64" cy="64" r="54" fill="{c}"/>' + mark)


def info(c):
    return _round_mark(c, '<circle cx="64" cy="36" r="8" fill="#ffffff" stroke="none"/>'
                          '<rect x="56" y="54" width="16" height="46" rx="4" fill="#ffffff" stroke="none"/>')


def close(c):
    return _round_mark(c, '<path d="M42 42 L86 86 M86 42 L42 86" stroke="#ffffff" stroke-width="14"/>')


def plus(c):
    return _round_mark(c, '<path d="M64 36 L64 92 M36 64 L92 64" stroke="#ffffff" stroke-width="14"/>')


def check(c):
    return _round_mark(c, '<path d="M36 66 L56 86 L94 44" fill="none" stroke="#ffffff" stroke-width="14"/>')


def lock(c):
    return _svg(f'<path d="M40 58 L40 40 Q40 16 64 16 Q88 16 88 40 L88 58" fill="none" stroke-width="12"/>'
                f'<path d="M40 58 L40 40 Q40 16 64 16 Q88 16 88 40 L88 58" fill="none" stroke="#c8ccd8" stroke-width="6"/>'
                f'<rect x="24" y="56" width="80" height="62" rx="8" fill="{c}"/>'
                f'<circle cx="64" cy="82" r="8" fill="{OUTLINE}"/><rect x="60" y="84" width="8" height="18" fill="{OUTLINE}"/>')


def avatar(c):
    # A player: head and shoulders on a disc of the camp's colour.
    return _svg(f'<circle cx="64" cy="64" r="58" fill="{c}"/>'
                f'<path d="M22 110 Q26 80 64 78 Q102 80 106 110 Q88 122 64 122 Q40 122 22 110 Z" fill="#f0f2f8"/>'
                f'<circle cx="64" cy="50" r="22" fill="#f0f2f8"/>')


def video(c):
    # A reward for watching a clip: a screen with a play mark.
    return _svg(f'<rect x="8" y="22" width="112" height="76" rx="10" fill="{c}"/>'
                f'<path d="M50 40 L84 60 L50 80 Z" fill="#ffffff" stroke-width="3"/>'
                f'<path d="M44 114 L84 114 M64 98 L64 114" stroke-width="8"/>')


# ---- card properties ----

def heart(c):
    return _svg(f'<path d="M64 116 L16 62 Q2 40 22 22 Q44 6 64 32 Q84 6 106 22 Q126 40 112 62 Z" fill="{c}"/>')


def sword(c):
    return _svg(f'<g transform="rotate(45 64 64)"><rect x="56" y="4" width="16" height="84" rx="3" fill="#e8ecf4"/>'
                f'<rect x="34" y="86" width="60" height="12" rx="4" fill="{c}"/>'
                f'<rect x="57" y="98" width="14" height="26" rx="4" fill="{_shade(c, 0.7)}"/></g>')


def shield(c):
    return _svg(f'<path d="M64 8 L112 24 L108 70 Q100 104 64 122 Q28 104 20 70 L16 24 Z" fill="{c}"/>'
                f'<path d="M64 8 L64 122" stroke="{_shade(c, 0.6)}" stroke-width="4"/>')


def clock(c):
    return _round_mark(c, '<circle cx="64" cy="64" r="42" fill="#ffffff"/>'
                          '<path d="M64 64 L64 32 M64 64 L86 76" fill="none" stroke-width="8"/>')


def clock_face(c):
    # A round clock face with hour ticks; the hand is a separate image the window turns.
    ticks = "".join(f'<rect x="61" y="14" width="6" height="14" rx="2" fill="{OUTLINE}" stroke="none" '
                    f'transform="rotate({a} 64 64)"/>' for a in range(0, 360, 30))
    return _svg(f'<circle cx="64" cy="64" r="56" fill="{c}"/>' + ticks
                + f'<circle cx="64" cy="64" r="7" fill="{OUTLINE}" stroke="none"/>')


def target(c):
    return _svg(f'<circle cx="64" cy="64" r="54" fill="#ffffff"/><circle cx="64" cy="64" r="38" fill="{c}"/>'
                f'<circle cx="64" cy="64" r="22" fill="#ffffff"/><circle cx="64" cy="64" r="8" fill="{c}"/>')


def missing(c):
    # Something the player lacks: an empty slot with a question mark.
    return _svg(f'<rect x="12" y="12" width="104" height="104" rx="14" fill="{c}"/>'
                f'<path d="M46 48 Q46 28 64 28 Q84 28 84 46 Q84 58 64 66 L64 80" fill="none" stroke="#ffffff" '
                f'stroke-width="12"/><circle cx="64" cy="100" r="7" fill="#ffffff" stroke="none"/>')


# ---- card pictures of kinds without a unit ----

def essence(c):
    # A stoppered flask.
    return _svg(f'<rect x="50" y="8" width="28" height="14" rx="3" fill="#a07040"/>'
                f'<path d="M54 22 L54 46 L24 96 Q18 118 40 118 L88 118 Q110 118 104 96 L74 46 L74 22 Z" fill="#e8f4ff"/>'
                f'<path d="M36 84 L92 84 L102 100 Q104 112 90 112 L38 112 Q24 112 26 100 Z" fill="{c}" stroke="none"/>')


def mana_well(c):
    # A stone well with a roof over water.
    return _svg(f'<path d="M14 40 L64 10 L114 40 Z" fill="#a05a3a"/><path d="M26 40 L26 78 M102 40 L102 78" stroke-width="8"/>'
                f'<rect x="14" y="74" width="100" height="44" rx="6" fill="#9aa0aa"/>'
                f'<ellipse cx="64" cy="78" rx="44" ry="10" fill="{c}"/>')


def transmute(c):
    # Two arrows chasing each other round a circle.
    return _svg(f'<path d="M24 58 A40 40 0 0 1 96 36" fill="none" stroke="{c}" stroke-width="16" stroke-linecap="butt"/>'
                f'<path d="M84 18 L112 40 L80 56 Z" fill="{c}"/>'
                f'<path d="M104 70 A40 40 0 0 1 32 92" fill="none" stroke="{c}" stroke-width="16" stroke-linecap="butt"/>'
                f'<path d="M44 110 L16 88 L48 72 Z" fill="{c}"/>')


def devour(c):
    # Open jaws with fangs.
    return _svg(f'<path d="M8 54 Q64 0 120 54 L100 62 Q64 44 28 62 Z" fill="{c}"/>'
                f'<path d="M8 74 Q64 128 120 74 L100 66 Q64 84 28 66 Z" fill="{c}"/>'
                f'<path d="M34 60 L42 78 L50 56 M78 56 L86 78 L94 60" fill="#ffffff" stroke-width="3"/>'
                f'<path d="M40 70 L48 54 L56 70 M72 70 L80 54 L88 70" fill="#ffffff" stroke-width="3"/>')


# One design and one colour per icon.
CHEST_COLOURS = {1: "#8a8f9a", 2: "#3f7fd0", 3: "#9a4fd8", 4: "#e0a020", 5: "#d04040", 6: "#40b070"}
ICONS = {
    "coin": (coin, "#ffc830"),
    "diamond": (diamond, "#5fd8ff"),
    "stone": (stone, "#b07fff"),
    "medal": (medal, "#f0b030"),
    "pass_coin": (pass_coin, "#40c0a0"),
    "energy": (energy, "#ffe040"),
    "plays": (plays, "#4cba5a"),
    "tab_shop": (tab_shop, "#e07040"),
    "tab_cards": (tab_cards, "#3a6fd8"),
    "tab_idle": (tab_idle, "#e0b040"),
    "tab_battle": (tab_battle, "#c04040"),
    "tab_activity": (tab_activity, "#40b070"),
    "hand": (hand, "#ffd8b0"),
    "avatar": (avatar, "#3a6fd8"),
    "avatar_foe": (avatar, "#d04040"),
    "video": (video, "#e05a9a"),
    "reminder": (reminder, "#ff3030"),
    "settings": (settings, "#a0a8b8"),
    "info": (info, "#3a6fd8"),
    "close": (close, "#c04040"),
    "plus": (plus, "#3c9a4a"),
    "check": (check, "#3c9a4a"),
    "lock": (lock, "#8a8f9a"),
    "hp": (heart, "#e05050"),
    "attack_power": (sword, "#ff8a3a"),
    "defence": (shield, "#6f9fd8"),
    "attack_interval": (clock, "#7fd86f"),
    "attack_range": (target, "#c87fff"),
    "clock_face": (clock_face, "#f4f6fa"),
    "missing": (missing, "#50505a"),
    "essence": (essence, "#60b0ff"),
    "mana_well": (mana_well, "#4cc8ff"),
    "transmute": (transmute, "#b07fff"),
    "devour": (devour, "#c04040"),
}
for _level, _colour in CHEST_COLOURS.items():
    ICONS[f"chest_{_level}"] = (chest, _colour)
    ICONS[f"chest_open_{_level}"] = (chest_open, _colour)

# Which icon a currency resource id shows (cards show their unit instead, see gen_battle_art.py).
RESOURCE_ICONS = {1: "coin", 2: "diamond", 3: "stone"}
# The picture on the card of a resource kind that has no unit (by TarvaneResource "Type").
KIND_PICTURES = {1: "essence", 6: "mana_well", 7: "transmute", 8: "devour"}
# Card rarity (0..3): frame colour; the frame also carries one to four pips, so rarity never rests
# on colour alone.
RARITY = [(120, 128, 140), (60, 120, 200), (140, 80, 210), (220, 170, 50)]
TAB_ICONS = {"shop": "tab_shop", "cards": "tab_cards", "idle": "tab_idle", "battle": "tab_battle",
             "activity": "tab_activity"}
MARKS = ("settings", "info", "close", "plus", "check", "lock", "hand", "video")


def colour(name):
    """The icon's colour as "#rrggbbff", for text and frames drawn next to it."""
    return ICONS[name][1] + "ff"


def path(name):
    """The icon's PNG, from the asset root (what an atlas entry's "Image" names)."""
    if name not in ICONS:
        raise KeyError(f"no icon named {name}")
    return f"{FOLDER}/{name}.png"


def resource_path(resource_id):
    return path(RESOURCE_ICONS[resource_id])


def svg(name):
    design, col = ICONS[name]
    return design(col)


def render(name, size=SIZE):
    """The icon as PNG bytes, rendered by rsvg-convert."""
    return subprocess.run(["rsvg-convert", "--format=png", f"--width={size}", f"--height={size}"],
                          input=svg(name).encode(), capture_output=True, check=True).stdout


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=False, compress_level=9)
    return out.getvalue()


def picture(name, size):
    return Image.open(io.BytesIO(render(name, size))).convert("RGBA")


def pile(name, count, size=160):
    """Several of an icon heaped up (a shop offer of more of a currency)."""
    sheet = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    one = picture(name, size * 5 // 8)
    spots = {1: [(0.5, 0.5)], 2: [(0.36, 0.42), (0.64, 0.6)], 3: [(0.3, 0.4), (0.7, 0.4), (0.5, 0.64)]}[count]
    for fx, fy in spots:
        sheet.alpha_composite(one, (int(fx * size - one.width / 2), int(fy * size - one.height / 2)))
    return sheet


def rarity_pips(draw, rare, cx, y, r=8):
    for i in range(rare + 1):
        draw.regular_polygon((cx + (i - rare / 2) * (2 * r + 2), y, r), 4, fill=(255, 240, 160, 255),
                             outline=OUTLINE)


def card_back(rare, w, h):
    """The panel behind a card of that rarity."""
    rare = max(0, min(3, rare))
    back = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(back)
    col = RARITY[rare]
    draw.rounded_rectangle([0, 0, w - 1, h - 1], radius=w // 10, fill=OUTLINE)
    draw.rounded_rectangle([4, 4, w - 5, h - 5], radius=w // 10 - 3,
                           fill=tuple(int(v * 0.45) for v in col) + (255,))
    return back


def card_frame(rare, w, h):
    """The rarity border drawn round a small card: a thin rim, since the card picture inside has its
    own rarity frame and pips."""
    rare = max(0, min(3, rare))
    frame = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(frame)
    draw.rounded_rectangle([0, 0, w - 1, h - 1], radius=w // 10, outline=OUTLINE, width=2)
    draw.rounded_rectangle([2, 2, w - 3, h - 3], radius=w // 10 - 2, outline=RARITY[rare] + (255,), width=2)
    return frame


# Composed pictures: name -> how to make it.
COMPOSED = {}
for _n in (1, 2, 3):
    COMPOSED[f"diamond_pile_{_n}"] = (lambda n: lambda: pile("diamond", n))(_n)
    COMPOSED[f"coin_pile_{_n}"] = (lambda n: lambda: pile("coin", n))(_n)
# Composed pictures a template can name through the art atlas, with their sizes.
ATLAS_COMPOSED = {f"{kind}_pile_{n}": (160, 160) for kind in ("coin", "diamond") for n in (1, 2, 3)}
for _rare in range(4):
    COMPOSED[f"card_back_{_rare + 1}"] = (lambda r: lambda: card_back(r, 200, 240))(_rare)
    COMPOSED[f"little_card_back_{_rare + 1}"] = (lambda r: lambda: card_back(r, 140, 170))(_rare)
    COMPOSED[f"little_card_frame_{_rare + 1}"] = (lambda r: lambda: card_frame(r, 140, 170))(_rare)


def centred(name, w, h):
    """The icon at the largest square that fits, centred on a w x h picture."""
    sheet = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    one = picture(name, min(w, h))
    sheet.alpha_composite(one, ((w - one.width) // 2, (h - one.height) // 2))
    return sheet


# Chests as the reward windows show them (240 x 200).
for _level in CHEST_COLOURS:
    COMPOSED[f"reward_box_{_level}"] = (lambda n: lambda: centred(n, 240, 200))(f"chest_{_level}")
    COMPOSED[f"reward_box_open_{_level}"] = (lambda n: lambda: centred(n, 240, 200))(f"chest_open_{_level}")


# Each battle map's ground: own half, the other half, the mid line, path dots, slot pads and blocks.
# The battle draws its maps in these colours and the lobby's map pictures are drawn from them, so a
# map looks the same in both.
MAP_LOOKS = {
    1: ("#2f5e2fff", "#3a5233ff", "#c8c8a0ff", "#8a6a40ff", "#5a5a52ff", "#6e6e78ff"),  # meadow
    2: ("#8a6236ff", "#7a4e2cff", "#e0c89aff", "#c89a5aff", "#5e4a3aff", "#4e3626ff"),  # canyon
    3: ("#6f8fa8ff", "#58788fff", "#e8f4ffff", "#d8ecf8ff", "#46586aff", "#b8e0f0ff"),  # glacier
    4: ("#3a2a2aff", "#2e2020ff", "#ff9a4aff", "#a04a2aff", "#5a4a4aff", "#d8502aff"),  # volcano
}
MAP_PICTURE_SIZE = (440, 260)


def _rgba(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4, 6))


def map_picture(map_id, w=MAP_PICTURE_SIZE[0], h=MAP_PICTURE_SIZE[1]):
    """A battle map seen from the side: the own half on the left, the other on the right, the mid
    line between, two lanes of path dots across, slot pads along them and the map's blocks."""
    own, foe, mid, path_dot, pad, block = (_rgba(c) for c in MAP_LOOKS[map_id])
    sheet = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    draw.rounded_rectangle([0, 0, w - 1, h - 1], radius=18, fill=OUTLINE)
    draw.rounded_rectangle([4, 4, w // 2, h - 5], radius=15, fill=own)
    draw.rounded_rectangle([w // 2, 4, w - 5, h - 5], radius=15, fill=foe)
    draw.rectangle([w // 2 - 12, 4, w // 2 + 12, h - 5], fill=own)
    draw.rectangle([w // 2, 4, w // 2 + 12, h - 5], fill=foe)
    draw.rectangle([w // 2 - 2, 4, w // 2 + 2, h - 5], fill=mid)
    for lane_y in (h * 0.32, h * 0.68):
        for x in range(30, w - 24, 22):
            draw.ellipse([x - 5, lane_y - 5, x + 5, lane_y + 5], fill=path_dot)
        for x in (60, 120, w - 120, w - 60):
            draw.rounded_rectangle([x - 16, lane_y - 40, x + 16, lane_y - 14], radius=5, fill=pad)
    # The map's own mark: blocks in its colour, placed as on no other map.
    spots = {1: [(0.5, 0.5)], 2: [(0.3, 0.5), (0.7, 0.5)], 3: [(0.5, 0.14), (0.5, 0.86), (0.5, 0.5)],
             4: [(0.25, 0.5), (0.5, 0.5), (0.75, 0.5)]}[map_id]
    for fx, fy in spots:
        cx, cy = fx * w, fy * h
        draw.rounded_rectangle([cx - 22, cy - 18, cx + 22, cy + 18], radius=6, fill=block, outline=OUTLINE, width=3)
    return sheet


for _map in MAP_LOOKS:
    COMPOSED[f"map_{_map}"] = (lambda m: lambda: map_picture(m))(_map)
    ATLAS_COMPOSED[f"map_{_map}"] = MAP_PICTURE_SIZE


def composed_path(name):
    if name not in COMPOSED:
        raise KeyError(f"no composed picture named {name}")
    return f"{FOLDER}/{name}.png"


def entry(sprite_name, image, width=SIZE, height=SIZE):
    """A sprite atlas entry showing that picture (a path from the asset root)."""
    return {"Name": sprite_name, "Width": width, "Height": height, "Image": image}


ATLAS = "ArtAtlas"


def sprite(name):
    """What a template's Image names to show that icon ("ArtAtlas/coin")."""
    path(name)
    return f"{ATLAS}/{name}"


def resource_sprite(resource_id, foe=False):
    """A template's name for a resource's picture: the currency icon or the card (of that camp)."""
    return f"IconAtlas/{resource_id}{'_r' if foe else ''}"


def composed_sprite(name):
    """What a template's Image names to show a composed picture ("ArtAtlas/coin_pile_2")."""
    if name not in ATLAS_COMPOSED:
        raise KeyError(f"{name} is not in the art atlas")
    return f"{ATLAS}/{name}"


def atlas_entries():
    """The art atlas: every icon of the table under its own name, and the composed pictures
    templates name."""
    return ([entry(name, path(name)) for name in ICONS]
            + [entry(name, composed_path(name), w, h) for name, (w, h) in ATLAS_COMPOSED.items()])


def card_path(resource_id, foe=False):
    """The card picture of a card resource (its unit on its rarity frame), drawn by gen_battle_art.py."""
    return f"Sprite/Icon/{resource_id}{'_r' if foe else ''}.png"


def resource_entries(resources, prefix="", suffix="", size=SIZE):
    """Atlas entries for every resource row: a currency by its icon, a card by its card picture."""
    out = []
    for row in resources.values():
        rid = row["ID"]
        if rid in RESOURCE_ICONS:
            image = resource_path(rid)
        else:
            image = card_path(rid, suffix == "_r")
        out.append(entry(f"{prefix}{rid}{suffix}", image, size, size))
    return out


def render_all(assets, write):
    for name in ICONS:
        write(pathlib.Path(assets) / path(name), render(name))
    for name, make in COMPOSED.items():
        write(pathlib.Path(assets) / composed_path(name), png_bytes(make()))
