#!/usr/bin/env python3
"""Writes the battle-map table assets/Config/Common/BattleMap.json.

Maps are described here in whole map units (100 to one scene unit, y up, camp 1 on the lower
half); the table holds them in the message JSON form, every position as its raw Fix64 (value x 2^32).
Camp 2's half is camp 1's mirrored in y, so both sides play the same board.

Run from anywhere: python3 scripts/gen_battle_map.py
"""
import json
import pathlib

ONE = 1 << 32  # Fix64 one

# BattleLinkPathGroup.Types.Type
P1_TO_P2, P2_TO_P1, LEVEL_TO_P1, LEVEL_TO_P2 = 1, 2, 3, 4
# BattleFixedLocationType
TOWER, PRODUCER, BASE, DEPLOY = 1, 2, 3, 9
DEPLOY_OFFSET_ID = 10
COLLIDER_RECT = 1
ARRIVED_DISTANCE = 8


def fix64(value):
    if value != int(value):
        raise ValueError("map positions are whole map units")
    return int(value) * ONE


def vector(x, y):
    return {"X": fix64(x), "Y": fix64(y)}


def mirrored(points):
    return [(x, -y) for x, y in points]


def link_path(points):
    return {"PositionList": [vector(x, y) for x, y in points]}


def location_group(slots):
    """slots: ordered (id, x, y); the loop counter lists the ids in the same order."""
    ids = [slot_id for slot_id, _, _ in slots]
    return {
        "UnitType": 0,
        "FixedLocationDict": {
            str(slot_id): {"Id": slot_id, "Position": vector(x, y), "UnitList": [], "EnableProduce": False}
            for slot_id, x, y in slots
        },
        "LoopCounter": {"ValueList": ids, "CurrentIndex": 0, "Max": len(ids), "LoopTimes": 0 if ids else 1},
    }


def camp_group(camp, groups):
    return {
        "BattleCamp": camp,
        "FixedLocationGroupDict": {str(kind): location_group(slots) for kind, slots in groups},
    }


def block(x, y, width, height):
    return {
        "Type": COLLIDER_RECT,
        "Rect": {"Position": vector(x, y), "Size": vector(width, height)},
        "Rotation": 0,
        "Quality": 0,
        "IsStatic": True,
    }


def camp_one_slots():
    """Camp 1's board; camp 2 uses the same ids at mirrored positions."""
    towers = [(1, -200, -250), (2, 0, -250), (3, 200, -250), (4, -200, -400), (5, 0, -400), (6, 200, -400)]
    producers = [(1, -200, -550), (2, 0, -550), (3, 200, -550)]
    base = [(1, 0, -680)]
    deploy = [(DEPLOY_OFFSET_ID, 0, 20)]  # stand offset: units stand a little above their slot
    return [(TOWER, towers), (PRODUCER, producers), (BASE, base), (DEPLOY, deploy)]


def mirror_slots(groups):
    return [(kind, [(slot_id, x, -y) for slot_id, x, y in slots]) for kind, slots in groups]


def meadow_map(map_id):
    # Wave monsters walk a U round the defender's board and hurt the defender at its end;
    # soldiers leave their own board through the middle and end where the other side's waves start.
    level_to_p1 = [(-400, -100), (-400, -750), (400, -750), (400, -100)]
    p1_to_p2 = [(0, -150), (0, 0), (-400, 100)]
    camp_one = camp_one_slots()
    return {
        "Id": map_id,
        "LinkPathGroupDict": {
            str(P1_TO_P2): {"LinkPathDict": {"0": link_path(p1_to_p2)}},
            str(P2_TO_P1): {"LinkPathDict": {"0": link_path(mirrored(p1_to_p2))}},
            str(LEVEL_TO_P1): {"LinkPathDict": {"0": link_path(level_to_p1)}},
            str(LEVEL_TO_P2): {"LinkPathDict": {"0": link_path(mirrored(level_to_p1))}},
        },
        "FixedLocationCampGroupDict": {
            "1": camp_group(1, camp_one),
            "2": camp_group(2, mirror_slots(camp_one)),
        },
        "MapBlockGroup": {"MapBlockList": [block(-250, 0, 200, 40), block(250, 0, 200, 40)]},
        "LinkPathArrivedDistance": ARRIVED_DISTANCE,
    }


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    maps = [meadow_map(1)]
    table = {str(battle_map["Id"]): battle_map for battle_map in maps}
    path = root / "assets" / "Config" / "Common" / "BattleMap.json"
    path.write_text(json.dumps(table, indent=2) + "\n")
    print(f"wrote {path.relative_to(root)} ({len(maps)} maps)")


if __name__ == "__main__":
    main()
