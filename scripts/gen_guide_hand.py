#!/usr/bin/env python3
"""Draws the tutorial's pointing hand, once per direction it can point.

Output (committed):
  assets/Sprite/Guide/hand_up.png, hand_down.png, hand_left.png, hand_right.png

The hand is one SVG drawing (a white glove with a dark outline, so it reads on light and dark
screens) rendered by rsvg-convert; the other directions are the same drawing turned. The
fingertip sits in the middle of the edge it points at, so code places a sprite by its tip.

Run from anywhere: python3 scripts/gen_guide_hand.py
"""
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Sprite" / "Guide"

# The upright hand: 112 x 128, the index finger up from the middle, the fist to its right, the
# thumb tucked on its left; fingertip at (56, 3).
WIDTH, HEIGHT = 112, 128
OUTLINE = "#1b1d24"
GLOVE = "#ffffff"
SHADE = "#d7dbe6"
CUFF = "#ffd24a"

HAND = f"""
  <g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round" fill="{GLOVE}">
    <rect x="44" y="96" width="56" height="28" rx="6" fill="{CUFF}"/>
    <rect x="40" y="50" width="64" height="52" rx="15"/>
    <path d="M 78 50 L 78 66 M 91 53 L 91 66" fill="none" stroke-width="4"/>
    <path d="M 46 68 Q 22 62 22 80 Q 24 94 48 92"/>
    <rect x="45" y="3" width="22" height="66" rx="11"/>
  </g>
  <rect x="47.5" y="52" width="17" height="14" fill="{GLOVE}"/>
  <path d="M 52 86 Q 72 92 96 84" fill="none" stroke="{SHADE}" stroke-width="5" stroke-linecap="round"/>
"""

# name -> (width, height, transform of the upright drawing)
DIRECTIONS = {
    "hand_up": (WIDTH, HEIGHT, ""),
    "hand_down": (WIDTH, HEIGHT, f"translate({WIDTH} {HEIGHT}) rotate(180)"),
    "hand_left": (HEIGHT, WIDTH, f"translate(0 {WIDTH}) rotate(-90)"),
    "hand_right": (HEIGHT, WIDTH, f"translate({HEIGHT} 0) rotate(90)"),
}


def svg(width, height, transform):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><g transform="{transform}">{HAND}</g></svg>\n')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        for name, (width, height, transform) in DIRECTIONS.items():
            source = pathlib.Path(folder) / f"{name}.svg"
            source.write_text(svg(width, height, transform))
            subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(OUT / f"{name}.png"),
                            str(source)], check=True)
    print("guide hand written")


if __name__ == "__main__":
    main()
