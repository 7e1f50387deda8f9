#!/usr/bin/env python3
"""Writes the battle-map table assets/Config/Common/BattleMap.json.

Maps are described here in whole map units (100 to one scene unit, y up, camp 1 on the lower
half); the table holds them in the message JSON form, every position as its raw Fix64 (value x 2^32).
Camp 2's half is camp 1's mirrored in y, so both sides play the same board.

Run from anywhere: python3 scripts/gen_battle_map.py
"""
import json
import pathlib
import struct

ONE = 1 << 32  # Fix64 one

# BattleLinkPathGroup.Types.Type
P1_TO_P2, P2_TO_P1, LEVEL_TO_P1, LEVEL_TO_P2 = 1, 2, 3, 4
# BattleFixedLocationType
TOWER, PRODUCER, BASE, DEPLOY = 1, 2, 3, 9
DEPLOY_OFFSET_ID = 10
COLLIDER_RECT = 1
ARRIVED_DISTANCE = 8


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def fix64(value):
    """The raw value of a whole number of map units. The map export reads each template value
    (map units / 100) as a single float and multiplies by 100 in single precision, so only values
    that come back whole from that round trip give the same row as the template."""
    if value != int(value):
        raise ValueError("map positions are whole map units")
    if float32(float32(value / 100.0) * float32(100.0)) != value:
        raise ValueError(f"{value} map units do not survive the template's single-precision round trip")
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


def camp_one_slots(towers=None, producers=None, base=(0, -680)):
    """Camp 1's board; camp 2 uses the same ids at mirrored positions. Every map keeps the ids
    (six towers, three producers, one base) so that decks and robots play any of them."""
    towers = towers or [(-200, -250), (0, -250), (200, -250), (-200, -400), (0, -400), (200, -400)]
    producers = producers or [(-200, -550), (0, -550), (200, -550)]
    deploy = [(DEPLOY_OFFSET_ID, 0, 20)]  # stand offset: units stand a little above their slot
    return [(TOWER, [(i + 1, x, y) for i, (x, y) in enumerate(towers)]),
            (PRODUCER, [(i + 1, x, y) for i, (x, y) in enumerate(producers)]),
            (BASE, [(1, base[0], base[1])]), (DEPLOY, deploy)]


def mirror_slots(groups):
    return [(kind, [(slot_id, x, -y) for slot_id, x, y in slots]) for kind, slots in groups]


def battle_map(map_id, level_to_p1, p1_to_p2, blocks, camp_one):
    """Wave monsters walk level_to_p1 round the defender's board and hurt the defender at its end;
    soldiers leave their own board along p1_to_p2 and end where the other side's waves start.
    Camp 2 plays the same board mirrored in y."""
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
        "MapBlockGroup": {"MapBlockList": [block(*b) for b in blocks]},
        "LinkPathArrivedDistance": ARRIVED_DISTANCE,
    }


def meadow_map(map_id=1):
    # A U round the board; two low walls flank the crossing.
    return battle_map(map_id, [(-400, -100), (-400, -750), (400, -750), (400, -100)],
                      [(0, -150), (0, 0), (-400, 100)],
                      [(-250, 0, 200, 40), (250, 0, 200, 40)], camp_one_slots())


def canyon_map(map_id=2):
    # The monsters come down the right side and cut across between the tower rows before they
    # run down the left edge; the soldiers cross to the right past one long canyon wall.
    towers = [(-200, -220), (0, -220), (200, -220), (-200, -440), (0, -440), (200, -440)]
    return battle_map(map_id, [(400, -100), (400, -325), (-400, -325), (-400, -760), (0, -760)],
                      [(0, -150), (0, 0), (400, 100)],
                      [(-270, 0, 340, 50), (330, 0, 110, 50)],
                      camp_one_slots(towers, [(-200, -570), (0, -570), (200, -570)]))


def glacier_map(map_id=3):
    # A long hairpin round a narrow board; ice blocks stand at the edges and right of the crossing.
    towers = [(-160, -250), (0, -250), (160, -250), (-160, -390), (0, -390), (160, -390)]
    return battle_map(map_id, [(-410, -100), (-410, -640), (-300, -780), (300, -780), (410, -640), (410, -100)],
                      [(0, -150), (0, 0), (-410, 100)],
                      [(-330, 0, 100, 70), (330, 0, 100, 70), (200, 0, 110, 50)],
                      camp_one_slots(towers, [(-160, -540), (0, -540), (160, -540)], (0, -670)))


def volcano_map(map_id=4):
    # Towers stand staggered; the monsters zig-zag down the left and the length of the bottom;
    # a lava pool fills the right of the crossing.
    towers = [(-250, -250), (0, -230), (250, -250), (-250, -410), (0, -390), (250, -410)]
    return battle_map(map_id, [(-300, -100), (-410, -300), (-300, -500), (-410, -760), (410, -760), (410, -110)],
                      [(0, -150), (0, 0), (-300, 100)],
                      [(250, 0, 260, 70), (-410, 0, 80, 50)],
                      camp_one_slots(towers, [(-200, -560), (0, -560), (200, -560)]))


def battle_maps():
    """One map per battle map of the data tables, by id."""
    return [meadow_map(1), canyon_map(2), glacier_map(3), volcano_map(4)]


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    maps = battle_maps()
    table = {str(battle_map["Id"]): battle_map for battle_map in maps}
    path = root / "assets" / "Config" / "Common" / "BattleMap.json"
    path.write_text(json.dumps(table, indent=2) + "\n")
    print(f"wrote {path.relative_to(root)} ({len(maps)} maps)")


if __name__ == "__main__":
    main()
