#!/usr/bin/env python3
"""Adds the lobby's extra cards to the configuration tables under assets/Config/.

Run after scripts/gen_config_tables.py (which writes the starter tables): this script only adds
rows and list entries of its own and leaves every other row as it finds it, so running it twice
changes nothing. Each new card gets a resource row, a battle unit cloned from a starter unit of
its kind (stronger by rarity) and that unit's five upgrade rows; the cards become reachable
through the card chest (501), the maps that list them and two further medal-road rewards.

Run from anywhere: python3 scripts/gen_lobby_rows.py
"""
import json
import pathlib

TABLES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Config" / "Tarvane"

PRODUCER, TOWER = 2, 3
RARE, EPIC, LEGEND = 1, 2, 3
CARD_CHEST = 501
CHEST_WEIGHT_BY_RARITY = {RARE: 15, EPIC: 8, LEGEND: 3}
STAT_FACTOR_BY_RARITY = {RARE: 1.15, EPIC: 1.3, LEGEND: 1.5}
ENERGY_BY_RARITY = {RARE: 12, EPIC: 15, LEGEND: 20}

# card id, name, description, type, unit id, starter unit cloned, rarity, map that lists it
CARDS = [
    (1004, "Longbow Tower", "Long-range arrows at the farthest foe.", TOWER, 104, 101, RARE, 2),
    (1005, "Ice Spire", "Freezing bolts that slow a whole lane.", TOWER, 105, 102, EPIC, 3),
    (1006, "Mortar", "Heavy shells that crush groups.", TOWER, 106, 103, EPIC, 3),
    (1007, "Ballista", "Piercing bolts of great power.", TOWER, 107, 101, LEGEND, 4),
    (1008, "Storm Tower", "Lightning that leaps between foes.", TOWER, 108, 102, LEGEND, 4),
    (2003, "Goblin Camp", "A quick stream of cheap raiders.", PRODUCER, 203, 201, RARE, 2),
    (2004, "Troll Cave", "Slow to start, hard to stop.", PRODUCER, 204, 202, EPIC, 3),
    (2005, "Bat Roost", "Swarms that fly over the lines.", PRODUCER, 205, 201, LEGEND, 4),
]

# medal-road reward id -> (medals, reward list)
MAP_REWARDS = {
    7: (800, [{"V1": 1007, "V2": 1}]),
    8: (1000, [{"V1": 2005, "V2": 1}, {"V1": 2, "V2": 100}]),
}

SCALED_UPGRADE_FIELDS = ("Hp", "Attack", "UpgradeStageHp", "UpgradeAttack")


def load(name):
    with open(TABLES / f"{name}.json", encoding="utf-8") as f:
        return json.load(f)


def save(name, table):
    with open(TABLES / f"{name}.json", "w", encoding="utf-8") as f:
        json.dump(table, f, indent=2, ensure_ascii=False)
        f.write("\n")


def put(table, row):
    """Sets the row under its id: a present id keeps its place, a new one is appended."""
    table[str(row["ID"])] = row


def add_cards(resources, units, upgrades):
    for card_id, name, desc, card_type, unit_id, clone_id, rarity, _ in CARDS:
        factor = STAT_FACTOR_BY_RARITY[rarity]
        unit = dict(units[str(clone_id)])
        unit.update(ID=unit_id, Name=name, Desc=desc, UpgradeCardID=unit_id * 100 + 1)
        put(units, unit)
        clone_series = units[str(clone_id)]["UpgradeCardID"]
        for level in range(1, 6):
            upgrade = dict(upgrades[str(clone_series + level - 1)])
            upgrade.update(ID=unit_id * 100 + level, Name=name)
            for field in SCALED_UPGRADE_FIELDS:
                upgrade[field] = int(round(upgrade[field] * factor))
            put(upgrades, upgrade)
        starter = resources[str(card_id_of_unit(resources, clone_id))]
        card = dict(starter)
        card.update(ID=card_id, Name=name, Desc=desc, Type=card_type, ReferenceID=unit_id, CardRare=rarity,
                    CardEnergy=ENERGY_BY_RARITY[rarity])
        put(resources, card)


def card_id_of_unit(resources, unit_id):
    for row in resources.values():
        if row["ReferenceID"] == unit_id and row["Type"] in (PRODUCER, TOWER):
            return row["ID"]
    raise KeyError(f"no card for unit {unit_id}")


def add_to_chest(chests):
    rewards = chests[str(CARD_CHEST)]["RewardList"]
    listed = {entry["V1"] for entry in rewards if entry["V4"] == 0}
    for card_id, _, _, _, _, _, rarity, _ in CARDS:
        if card_id not in listed:
            rewards.append({"V1": card_id, "V2": 1, "V3": CHEST_WEIGHT_BY_RARITY[rarity], "V4": 0})


def add_to_maps(maps):
    for card_id, _, _, _, _, _, _, map_id in CARDS:
        unlocks = maps[str(map_id)]["UnlockResourceList"]
        if card_id not in unlocks:
            unlocks.append(card_id)


def add_map_rewards(map_rewards):
    for reward_id, (medals, reward_list) in MAP_REWARDS.items():
        put(map_rewards, {"ID": reward_id, "UnlockMedalCount": medals, "RewardList": reward_list})


def main():
    resources, units, upgrades = load("TarvaneResource"), load("TarvaneBattleUnit"), load("TarvaneBattleUnitUpgradeCard")
    chests, maps, map_rewards = load("TarvaneTreasureChest"), load("TarvaneBattleMap"), load("TarvaneBattleMapReward")
    add_cards(resources, units, upgrades)
    add_to_chest(chests)
    add_to_maps(maps)
    add_map_rewards(map_rewards)
    for name, table in (("TarvaneResource", resources), ("TarvaneBattleUnit", units),
                        ("TarvaneBattleUnitUpgradeCard", upgrades), ("TarvaneTreasureChest", chests),
                        ("TarvaneBattleMap", maps), ("TarvaneBattleMapReward", map_rewards)):
        save(name, table)


if __name__ == "__main__":
    main()
