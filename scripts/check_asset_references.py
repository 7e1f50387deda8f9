#!/usr/bin/env python3
"""Checks that every asset a name points at is there: sprites and atlas entries named by templates,
atlas entries' images, unit frame sprites, window templates, effect templates and clips named by the
code and the configuration tables, the icons every resource and chest level needs, and the fonts the
renderer opens. Prints each missing one and fails when there is any.

Usage: check_asset_references.py [source folder]
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
ASSETS = ROOT / "assets"
CODE_FOLDERS = ("framework", "battle", "progression", "net", "server", "battle_client", "lobby", "services",
                "devtools", "prototype", "app", "platform")
FONT_FOLDER = pathlib.Path("/usr/share/fonts/truetype")
missing = []


def need(ok, what):
    if not ok:
        missing.append(what)


def load_atlases():
    atlases = {}
    for path in sorted((ASSETS / "Sprite" / "Atlas").glob("*.spriteatlas")):
        entries = {}
        for sprite in json.loads(path.read_text())["Sprites"]:
            entries[sprite["Name"]] = sprite
            if "Image" in sprite:
                image = ASSETS / sprite["Image"]
                need(image.is_file() and image.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n",
                     f"{path.name}: image {sprite['Image']} of {sprite['Name']}")
        atlases[path.stem] = entries
    return atlases


def atlas_sprite(atlases, atlas, name, where):
    need(atlas in atlases, f"{where}: atlas {atlas}")
    need(name in atlases.get(atlas, {name: None}), f"{where}: sprite {name} in {atlas}")


def walk_template(node, atlases, where):
    for component in node.get("Components", []):
        sprite = component.get("Sprite", "")
        if "/" in sprite:
            atlas, name = sprite.split("/", 1)
            atlas_sprite(atlases, atlas, name, where)
        for look in ("Unit_Camp_1", "Unit_Camp_2"):
            for frame_list in component.get("FrameComponentList", []):
                for data in frame_list.get(look, {}).get("FrameDataList", []):
                    for frame in data["FrameList"]:
                        need((ASSETS / f"{frame}.png").is_file(), f"{where}: frame sprite {frame}")
    for child in node.get("Children", []):
        walk_template(child, atlases, where)


def code_lines():
    for folder in CODE_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for line in path.read_text(errors="replace").splitlines():
                    if not line.lstrip().startswith("//"):
                        yield path.relative_to(ROOT), line


def check_code(atlases):
    for path, line in code_lines():
        where = str(path)
        for window in re.findall(r'WindowPath\s*=\s*"([^"]+)"', line):
            need((ASSETS / "Prefab" / "Tarvane" / "UI" / f"{window}.json").is_file(), f"{where}: window {window}")
        for prefab in re.findall(r'"(Prefab/[^"]*[^/"])"', line):
            if not prefab.endswith(("/UI", "/Common")) and "{" not in prefab:
                need((ASSETS / f"{prefab}.json").is_file() or (ASSETS / prefab).is_dir(), f"{where}: template {prefab}")
        for clip in re.findall(r'PlaySound\(\s*"([^"]+)"', line):
            need((ASSETS / "Audio" / "Sound" / f"{clip}.wav").is_file(), f"{where}: clip {clip}")
        for atlas, name in re.findall(r'(?:FindSprite|find_sprite|set_sprite)\((?:[^,()]+,\s*)?"(\w+Atlas)",\s*"(\w+)"\s*[,)]', line):
            atlas_sprite(atlases, atlas, name, where)
        for font in re.findall(r'"(DejaVuSans[\w-]*\.ttf)"', line):
            need((FONT_FOLDER / "dejavu" / font).is_file(), f"{where}: font {font}")
        for font in re.findall(r'"(/usr/share/fonts/[^"]+)"', line):
            need(pathlib.Path(font).exists(), f"{where}: font {font}")


def check_tables(atlases):
    tables = ASSETS / "Config" / "Tarvane"
    for path in sorted(tables.glob("*.json")):
        rows = json.loads(path.read_text())
        for key, row in rows.items() if isinstance(rows, dict) else []:
            if not isinstance(row, dict):
                continue
            where = f"{path.name} row {key}"
            if row.get("Audio"):
                need((ASSETS / "Audio" / "Sound" / f"{row['Audio']}.wav").is_file(), f"{where}: clip {row['Audio']}")
            if row.get("FireEffect"):
                need((ASSETS / "Prefab" / "Tarvane" / "Effect" / f"{row['FireEffect']}.json").is_file(),
                     f"{where}: effect {row['FireEffect']}")
    for row in json.loads((tables / "TarvaneResource.json").read_text()).values():
        for name in (str(row["ID"]), f"{row['ID']}_r", f"store_{row['ID']}"):
            atlas_sprite(atlases, "IconAtlas", name, f"TarvaneResource row {row['ID']}")
    chests = tables / "TarvaneTreasureChest.json"
    if chests.is_file():
        for row in json.loads(chests.read_text()).values():
            if isinstance(row, dict) and "Level" in row:
                for name in (f"reward_box_{row['Level'] + 1}", f"reward_box_open_{row['Level'] + 1}"):
                    atlas_sprite(atlases, "CommonAtlas", name, f"TarvaneChest level {row['Level']}")


def main():
    atlases = load_atlases()
    for path in sorted((ASSETS / "Prefab").rglob("*.json")):
        walk_template(json.loads(path.read_text()), atlases, str(path.relative_to(ASSETS)))
    check_code(atlases)
    check_tables(atlases)
    for line in sorted(set(missing)):
        print("missing:", line)
    if missing:
        return 1
    print("every named asset is there")
    return 0


if __name__ == "__main__":
    sys.exit(main())
