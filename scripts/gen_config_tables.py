#!/usr/bin/env python3
"""Writes the configuration tables under assets/Config/ (all but the battle map, see gen_battle_map.py).

Each table is one JSON object from record id (decimal text) to record; member order is table order.
Rows are kept small and self-consistent: every id that one table names exists in the table it
points into. The lobby's further cards come from scripts/gen_lobby_rows.py, which this script
runs after writing its own tables. Run from anywhere: python3 scripts/gen_config_tables.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import gen_lobby_rows as lobby_rows  # noqa: E402
import message_ids  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Config"

# Ids shared between tables.
COIN, DIAMOND, PVE_STONE = 1, 2, 3
ARCHER_CARD, FROST_CARD, CANNON_CARD = 1001, 1002, 1003
BARRACKS_CARD, DEN_CARD = 2001, 2002
FROST_ESSENCE, SWIFT_ESSENCE = 3101, 3301
CASTLE_CARD, MANA_WELL_CARD, TRANSMUTE_CARD, DEVOUR_CARD = 5001, 6001, 7001, 8001
ARCHER, FROST, CANNON = 101, 102, 103
BARRACKS, DEN = 201, 202
GOBLIN, ORC, BAT, TROLL = 301, 302, 303, 304
CASTLE = 501
ARROW, FROST_BOLT, CANNON_BALL = 1, 2, 3
GROUND_SLAM, POISON_CLOUD, PIERCING_BOLT, TRIPLE_STRIKE, HEALING_LIGHT, DECOY, SPLIT_SHOT = 4, 5, 6, 7, 8, 9, 10
SLOW_1, SLOW_2, KNOCK_BACK, HASTE = 101, 102, 201, 301
STONE_SKIN, RAGE = 401, 501
PVP_LEVEL, PVE_LEVEL, GUIDE_LEVEL = 1, 2, 3
MERGE_SERIES = 1
MAX_CARD_LEVEL, MAX_MERGE_LEVEL = 5, 5

# Enumeration values used below.
RESOURCE_CURRENCY, RESOURCE_ELEMENT, RESOURCE_PRODUCER, RESOURCE_TOWER = 0, 1, 2, 3
RESOURCE_BASE, RESOURCE_ENERGY_SOURCE, RESOURCE_CONVERSION, RESOURCE_GOBBLE = 5, 6, 7, 8
RARE_ORDINARY, RARE_RARE, RARE_EPIC, RARE_LEGEND = 0, 1, 2, 3
LEVEL_PVP, LEVEL_PVE = 0, 1
AFFECT_HURT = 0
EFFECT_BUFF, EFFECT_DEBUFF = 1, 2
SPECIAL_BEAT_BACK, SPECIAL_IMMUNE_DEBUFF = 1, 2
MOVE_FIXED, MOVE_FOLLOW, MOVE_POSITION, MOVE_DIRECTION, MOVE_FIXED_TARGET = 0, 2, 3, 4, 5
CHECKER_NONE, CHECKER_EVERY_FRAME, CHECKER_TARGET_FRAME, CHECKER_LOOP_FRAME, CHECKER_FRAME_LIST, CHECKER_ARRIVED = 0, 1, 2, 3, 4, 5
STYLE_NONE, STYLE_TARGET, STYLE_RANGE = 0, 1, 2
CIRCLE = 0
CHEST_WEIGHT, CHEST_FACTOR = 0, 1
CHEST_ORDINARY, CHEST_RARE, CHEST_EPIC, CHEST_LEGEND, CHEST_PVE = 0, 1, 2, 3, 4
SHOP_COIN, SHOP_CHEST, SHOP_GIFT_PACK = 2, 3, 5
PASS_RESOURCE, PASS_CHEST = 1, 2
WAVE_GENERATED, WAVE_FIXED = 0, 1
CLOSE_ROBOT_PAUSE_QUIT = 1 | 2 | 4


def v2(a, b):
    return {"V1": a, "V2": b}


def v3(a, b, c):
    return {"V1": a, "V2": b, "V3": c}


def v4(a, b, c, d):
    return {"V1": a, "V2": b, "V3": c, "V4": d}


def v6(a, b, c, d, e, f):
    return {"V1": a, "V2": b, "V3": c, "V4": d, "V5": e, "V6": f}


def address(ip, port):
    return {"IP": ip, "Port": port}


def table(*rows):
    return {str(row.get("ID", row.get("id"))): row for row in rows}


# --- Config/Server ---------------------------------------------------------------------------

def battle_servers():
    def row(server_id, port):
        return {
            "ID": server_id, "VersionType": 0, "ServiceName": "battle", "LobbyServerID": server_id,
            "ConnectLobbyUseWss": False, "ConnectLobbyUseOut": False,
            "Address": address("127.0.0.1", port), "UDPAddress": address("127.0.0.1", port + 1),
            "NodeList": [{"V1": "node-1", "V2": 1}],
        }
    return table(row(101, 9101), row(201, 9201))


def robots():
    def row(robot_id, name, medal_min, medal_max, level, card_level):
        return {
            "ID": robot_id, "Name": name, "RandomMedal": {"Min": medal_min, "Max": medal_max},
            "Level": level, "CardLevel": card_level, "BrainLevel": level,
        }
    # The Rookie Bot is a new player's first PVP opponent: card level 0 gives it the ordinary cards
    # at their base level, the deck a new player starts with, so the first battles are even (the
    # harness's --first-pvp measures about half won). Card level 1 put two of them at level 5.
    return table(row(1, "Rookie Bot", 0, 100, 0, 0), row(2, "Veteran Bot", 100, 300, 1, 2),
                 row(3, "Champion Bot", 300, 600, 2, 3), row(4, "Overlord Bot", 600, 1000, 3, 3))


def lobby_servers():
    # Loopback placeholders; a deployment replaces addresses and the service-kit secret. Row 201 is
    # the one the client's service kit reads: no host there by default, so analytics stay local
    # until a deployment names one.
    def row(server_id, port, bi_host):
        return {
            "ID": server_id, "VersionType": 0, "ServiceName": "lobby", "RobotIDRegion": server_id * 1000,
            "Address": address("127.0.0.1", port), "RPCAddress": address("127.0.0.1", port + 10),
            "OutRPCAddress": address("127.0.0.1", port + 20), "GMAddress": address("127.0.0.1", port + 30),
            "ProjectName": "Tarvane", "MongoDBAddress": "mongodb://127.0.0.1:27017",
            "BIHost": bi_host, "BISecret": "placeholder-bi-secret",
        }
    return table(row(101, 8101, "http://127.0.0.1:8301"), row(201, 8201, ""))


# --- Config/Common ---------------------------------------------------------------------------

def common():
    return table(
        {"id": 1, "name": "sample", "index": 0, "stringlist": ["alpha", "beta"], "intlist": [1, 2, 3],
         "floatlist": [0.5, 1.5]},
        {"id": 2, "name": "empty", "index": 1, "stringlist": [], "intlist": [], "floatlist": []},
    )


def protocol_map():
    # Message class name -> 16-bit id, from the one list beside the schemas.
    return message_ids.read()


# --- Config/Tarvane: battle --------------------------------------------------------------------

def elements():
    def row(element_id, name, effect_type, duration, **values):
        record = {
            "ID": element_id, "Name": name, "Level": element_id % 100, "Type": effect_type,
            "SpecialAdvanceType": 0, "SpecialAdvanceParam": 0, "AttackEV": 0, "AttackPV": 0,
            "AttackIntervalEV": 0, "AttackIntervalPV": 0, "MoveSpeedEV": 0, "MoveSpeedPV": 0, "Duration": duration,
        }
        record.update(values)
        return record
    return table(
        row(SLOW_1, "Frost", EFFECT_DEBUFF, 2, MoveSpeedPV=-0.3),
        row(SLOW_2, "Frost", EFFECT_DEBUFF, 2.5, MoveSpeedPV=-0.45),
        row(KNOCK_BACK, "Shove", EFFECT_DEBUFF, 0.25, SpecialAdvanceType=SPECIAL_BEAT_BACK, SpecialAdvanceParam=120),
        row(HASTE, "Haste", EFFECT_BUFF, 5, AttackIntervalPV=-0.2),
        row(STONE_SKIN, "Stone Skin", EFFECT_BUFF, 4, SpecialAdvanceType=SPECIAL_IMMUNE_DEBUFF),
        row(RAGE, "Rage", EFFECT_BUFF, 3, AttackEV=5, AttackPV=0.25, MoveSpeedPV=0.1),
    )


# Each map has its own PVE and PVP level. Map 1 keeps the first ids (PVP 1, PVE 2); the others
# number theirs 10 x (map - 1) + 1 and + 2.
MAP_LEVELS = {1: (PVP_LEVEL, PVE_LEVEL), 2: (11, 12), 3: (21, 22), 4: (31, 32)}
# PVE chains: the first wave id and the number of waves of each map. Ids rise along a chain and
# from map to map, so an idle node of a later wave always has the higher id.
PVE_CHAINS = {1: (1, 10), 2: (1001, 14), 3: (2001, 18), 4: (3001, 22)}
PVP_CHAINS = {1: (101, 3), 2: (111, 4), 3: (121, 5), 4: (131, 6)}
GOBLIN_PACK, ORC_BAND = 1, 2
PVE_CHESTS = {1: 101, 2: 101, 3: 102, 4: 103}
FIRST_PASS_CHESTS = (401, 402, 403)


def wave_row(wave_id, next_ids, unlock, wave_type, data, interval, idle, first_pass=0, clear_delay=2, delay=8):
    return {
        "ID": wave_id, "NextWaveIDList": next_ids, "UnlockWaveLevel": unlock, "Type": wave_type,
        "DataList": data, "ProduceInterval": interval, "IdleRewardList": idle,
        "FirstPassTreasureID": first_pass, "ClearDelay": clear_delay, "Delay": delay,
    }


def pve_unlock(index):
    # Two waves open at level 1, then one more per level: reaching wave i (from 1) with
    # UnlockWaveLevel equal to the player's wave level raises that level by one.
    return max(1, index - 1)


def pve_wave(map_id, index, count):
    """Wave `index` (from 1) of the map's PVE chain; the first five of map 1 are the starter rows."""
    first, _ = PVE_CHAINS[map_id]
    wave_id = first + index - 1
    last = index == count
    next_ids = [0] if last else [wave_id + 1]
    strength = 100 + 12 * (index - 1) + 60 * (map_id - 1)
    attack = 100 + 5 * (index - 1) + 20 * (map_id - 1)
    interval = round(max(0.6, 1.5 - 0.05 * (index - 1) - 0.1 * (map_id - 1)), 2)
    # Idle rewards grow with the wave's rank over all maps, so a node of a later wave never earns
    # less than an earlier one (a player who changes map keeps at least the income it had).
    rank = sum(chain_count for other, (_, chain_count) in PVE_CHAINS.items() if other < map_id) + index
    idle = [v6(COIN, 12 + 3 * (rank - 1), 60, 0, 0, 0), v6(PVE_STONE, 1, max(45, 200 - 4 * rank), 8000, 0, 0),
            v6(PVE_CHESTS[map_id], 1, max(1800, 3600 - 30 * rank), 0, 1, 0)]
    first_pass = FIRST_PASS_CHESTS[min(2, (index - 1) // 4 + (map_id - 1) // 2)]
    if last:
        # The final wave: trolls with an escort, each troll dropping a chest. Clearing it wins.
        trolls = 1 + map_id + index // 8
        data = [v6(TROLL, trolls, strength, attack, PVE_CHESTS[map_id], 1), v6(ORC, 4 + map_id, strength, attack, 0, 0)]
        return wave_row(wave_id, next_ids, pve_unlock(index), WAVE_FIXED, data, 2.0, idle, first_pass)
    if index % 4 == 0:
        data = [v6(TROLL, 1 + index // 8, strength, attack, 0, 0), v6(ORC, 3 + map_id, strength, attack, 0, 0)]
        return wave_row(wave_id, next_ids, pve_unlock(index), WAVE_FIXED, data, 2.0, idle, first_pass)
    collection = GOBLIN_PACK if index % 4 in (1, 2) and map_id < 3 else ORC_BAND
    data = [v6(collection, 6 + index // 2 + 2 * (map_id - 1), strength, attack, 0, 0)]
    return wave_row(wave_id, next_ids, pve_unlock(index), WAVE_GENERATED, data, interval, idle, first_pass)


def pvp_wave(map_id, index, count):
    first, _ = PVP_CHAINS[map_id]
    wave_id = first + index - 1
    next_ids = [0] if index == count else [wave_id + 1]
    collection = GOBLIN_PACK if index == 1 else ORC_BAND
    strength = 100 + 15 * (index - 1) + 40 * (map_id - 1)
    attack = 100 + 10 * (index - 1) + 10 * (map_id - 1)
    interval = round(max(1.0, 2.0 - 0.2 * (index - 1) - 0.1 * (map_id - 1)), 2)
    return wave_row(wave_id, next_ids, 0, WAVE_GENERATED,
                    [v6(collection, 5 + index + map_id - 1, strength, attack, 0, 0)], interval, [], 0, 2, 10)


def waves():
    row = wave_row
    # A next id without a row (0) ends a chain. Generated entries: V1 collection, V2 count, V3 hp %,
    # V4 attack %, V5 drop chest, V6 drop times; fixed entries name the unit in V1.
    # Idle entries: V1 resource (or chest), V2 count, V3 seconds per roll, V4 chance of 10000 (0 sure),
    # V5 chest flag.
    rows = [
        # The starter waves of map 1's PVE chain.
        row(1, [2], 1, WAVE_GENERATED, [v6(1, 6, 100, 100, 0, 0)], 1.5, [v6(COIN, 10, 60, 0, 0, 0)], 401),
        row(2, [3], 1, WAVE_GENERATED, [v6(1, 8, 110, 100, 0, 0)], 1.4,
            [v6(COIN, 12, 60, 0, 0, 0), v6(PVE_STONE, 1, 300, 5000, 0, 0)], 401),
        row(3, [4], 2, WAVE_GENERATED, [v6(2, 8, 120, 100, 0, 0)], 1.3,
            [v6(COIN, 15, 60, 0, 0, 0), v6(PVE_STONE, 1, 240, 6000, 0, 0)], 402),
        row(4, [5], 3, WAVE_FIXED, [v6(TROLL, 1, 100, 100, 102, 1), v6(ORC, 4, 100, 100, 0, 0)], 2.0,
            [v6(COIN, 20, 60, 0, 0, 0), v6(101, 1, 3600, 0, 1, 0)], 402),
        row(5, [6], 4, WAVE_GENERATED, [v6(2, 10, 150, 120, 0, 0)], 1.2,
            [v6(COIN, 25, 60, 0, 0, 0), v6(PVE_STONE, 1, 180, 8000, 0, 0)], 403),
    ]
    for map_id, (_, count) in PVE_CHAINS.items():
        rows += [pve_wave(map_id, index, count) for index in range(6 if map_id == 1 else 1, count + 1)]
    # PVP chains: every wave is open in a PVP level. Map 1 keeps its starter rows.
    rows += [
        row(101, [102], 0, WAVE_GENERATED, [v6(1, 5, 100, 100, 0, 0)], 2.0, [], 0, 2, 10),
        row(102, [103], 0, WAVE_GENERATED, [v6(2, 6, 110, 100, 0, 0)], 1.8, [], 0, 2, 10),
        row(103, [0], 0, WAVE_GENERATED, [v6(2, 8, 130, 110, 0, 0)], 1.5, [], 0, 2, 10),
    ]
    for map_id, (_, count) in PVP_CHAINS.items():
        if map_id != 1:
            rows += [pvp_wave(map_id, index, count) for index in range(1, count + 1)]
    # Entry tutorial: a few goblins, fixed. Clearing the last wave opens the first PVE chest, so
    # the new player's first battle is followed by the chest window and then the settle window.
    rows += [
        row(201, [202], 0, WAVE_FIXED, [v6(GOBLIN, 3, 60, 100, 0, 0)], 2.5, [], 0, 1, 6),
        row(202, [0], 0, WAVE_FIXED, [v6(GOBLIN, 5, 80, 100, 0, 0)], 2.0, [], FIRST_PASS_CHESTS[0], 1, 6),
    ]
    return table(*rows)


def levels():
    # Each map is played on its own board: Config/Common/BattleMap holds one row per map id.
    def row(level_id, level_type, start_wave, name_fields, map_id=1):
        record = {
            "ID": level_id, "Type": level_type, "MapID": map_id, "BattleMapID": map_id, "StartWaveID": start_wave,
            "CardGuide": [], "RewardList": [], "BattlePrepareTime": 3, "BattleLimitTime": 180,
            "ScoreKillFactor": 1, "ScoreSummonCardFactor": 2, "ScoreArrivedFactor": 5,
            "InitialEnergy": 100, "SupplyEnergy": 10, "SupplyEnergyInterval": 2,
            "EnergySourcePrepareTime": 5, "EnergySourceInterval": 3, "ProduceInterval": 8,
            "BasePrice": 10, "IncreasePrice": 5, "AdvanceInterval": 30,
            # Element advance: V1 element, V2 level, V3 weight; target counts with weights.
            "AdvanceDataWeight": [v4(SLOW_1 // 100, 1, 50, 0), v4(KNOCK_BACK // 100, 1, 30, 0),
                                  v4(HASTE // 100, 1, 20, 0)],
            "AdvanceTargetWeight": [v2(1, 70), v2(2, 30)],
            "CloseModuleValue": 0,
        }
        record.update(name_fields)
        return record
    rows = [
        row(PVP_LEVEL, LEVEL_PVP, 101, {}),
        row(PVE_LEVEL, LEVEL_PVE, 1, {"RewardList": [v2(COIN, 100), v2(PVE_STONE, 5)], "BattleLimitTime": 600}),
        row(GUIDE_LEVEL, LEVEL_PVE, 201, {
            "CardGuide": [ARCHER_CARD, BARRACKS_CARD, ARCHER_CARD], "RewardList": [v2(COIN, 50)],
            "BattleLimitTime": 300, "InitialEnergy": 150, "CloseModuleValue": CLOSE_ROBOT_PAUSE_QUIT,
        }),
    ]
    for map_id, (pvp_level, pve_level) in MAP_LEVELS.items():
        if map_id == 1:
            continue
        # Longer chains need longer battles: about forty seconds a wave.
        rows.append(row(pvp_level, LEVEL_PVP, PVP_CHAINS[map_id][0], {"BattleLimitTime": 180 + 20 * map_id}, map_id))
        rows.append(row(pve_level, LEVEL_PVE, PVE_CHAINS[map_id][0], {
            "RewardList": [v2(COIN, 100 + 50 * (map_id - 1)), v2(PVE_STONE, 5 + map_id - 1)],
            "BattleLimitTime": 40 * PVE_CHAINS[map_id][1], "InitialEnergy": 100 + 20 * (map_id - 1)}, map_id))
    return table(*rows)


def products():
    def row(product_id, name, movement, speed, style, size, life, effect, audio, checker=CHECKER_ARRIVED, frames=(),
            chained=0, extra_power=0):
        return {
            "ID": product_id, "Name": name, "Desc": "", "MovementType": movement, "DisplayType": 0,
            "MoveSpeed": speed, "CollisionCheckerType": checker, "CheckerStyle": style,
            "CollisionCheckerFrameList": list(frames), "ExtraPowerFactor": extra_power, "ProductID": chained,
            "LifeDuration": life,
            "ColliderType": CIRCLE, "ColliderSize": [size, size], "DisplayOffsetY": 20,
            "FireEffect": effect, "Audio": audio,
        }
    return table(
        row(ARROW, "Arrow", MOVE_FOLLOW, 900, STYLE_TARGET, 10, 2, "Effect/Fire/Arrow", "Arrow_Shoot"),
        row(FROST_BOLT, "Frost Bolt", MOVE_FOLLOW, 700, STYLE_TARGET, 14, 2, "Effect/Fire/Frost", "Frost_Shoot"),
        # Lands where the target stood and hurts everything it overlaps there.
        row(CANNON_BALL, "Cannon Ball", MOVE_POSITION, 600, STYLE_RANGE, 90, 3, "Effect/Fire/Cannon", "Cannon_Shoot"),
        # One blow around the caster on its first frame (a life span ends it).
        row(GROUND_SLAM, "Ground Slam", MOVE_FIXED, 0, STYLE_RANGE, 120, 0.5, "Effect/Fire/Slam", "Slam",
            CHECKER_TARGET_FRAME, [0]),
        # Placed on the target; hurts what it overlaps every tenth frame.
        row(POISON_CLOUD, "Poison Cloud", MOVE_FIXED_TARGET, 0, STYLE_RANGE, 100, 3, "Effect/Fire/Poison", "Poison",
            CHECKER_LOOP_FRAME, [9]),
        # Flies straight on and hurts whatever it passes through.
        row(PIERCING_BOLT, "Piercing Bolt", MOVE_DIRECTION, 800, STYLE_RANGE, 16, 1.5, "Effect/Fire/Bolt", "Bolt",
            CHECKER_EVERY_FRAME),
        # Three hits on its target at frames 0, 5 and 10.
        row(TRIPLE_STRIKE, "Triple Strike", MOVE_FIXED_TARGET, 0, STYLE_TARGET, 10, 0.8, "Effect/Fire/Strike",
            "Strike", CHECKER_FRAME_LIST, [0, 5, 10]),
        row(HEALING_LIGHT, "Healing Light", MOVE_FOLLOW, 600, STYLE_TARGET, 12, 2, "Effect/Fire/Heal", "Heal"),
        # Shown only: never checks, ends with its life span.
        row(DECOY, "Decoy", MOVE_FIXED, 0, STYLE_NONE, 10, 1, "Effect/Fire/Decoy", "Decoy", CHECKER_NONE),
        # An arrow that releases a second arrow toward the unit it hit.
        row(SPLIT_SHOT, "Split Shot", MOVE_FOLLOW, 900, STYLE_TARGET, 10, 2, "Effect/Fire/Arrow", "Arrow_Shoot",
            chained=ARROW, extra_power=-0.5),
    )


def resource_types():
    def row(resource_type, initial, maximum):
        return {"ID": resource_type, "InitPrepareSeatCout": initial, "MaxPrepareSeatCount": maximum}
    return table(row(RESOURCE_BASE, 1, 1), row(RESOURCE_TOWER, 3, 5), row(RESOURCE_PRODUCER, 2, 3),
                 row(RESOURCE_CONVERSION, 1, 1), row(RESOURCE_GOBBLE, 1, 1), row(RESOURCE_ENERGY_SOURCE, 1, 1))


def upgrade_row(row_id, name, level, **values):
    record = {
        "ID": row_id, "Name": name, "Level": level, "UpgradeStageCount": 0, "UpgradeStageHp": 0,
        "UpgradeAttack": 0, "Hp": 0, "Defence": 0, "ProduceInterval": 0, "AttackTargetCount": 0, "Attack": 0,
        "AttackRange": 0, "AttackInterval": 0, "AttackFrontSwing": 0, "AttackBackSwing": 0,
        "AttackElementIDList": [], "Skill1AffectType": 0, "Skill1": 0, "Skill1Range": 0, "Skill1Interval": 0,
        "Skill1FrontSwing": 0, "Skill1BackSwing": 0, "Skill2AffectType": 0, "Skill2": 0, "Skill2Range": 0,
        "Skill2Interval": 0, "Skill2FrontSwing": 0, "Skill2BackSwing": 0, "MoveSpeed": 0,
    }
    record.update(values)
    return record


def upgrade_cost(level):
    # Copies spent to go up from this card level; nothing past the last level.
    return 2 ** level if level < MAX_CARD_LEVEL else 0


def tower_rows(unit_id, name, attack, attack_growth, attack_range, interval, elements_by_level):
    return [upgrade_row(unit_id * 100 + level, name, level, UpgradeStageCount=upgrade_cost(level),
                        UpgradeStageHp=10, UpgradeAttack=2, Hp=500 + 50 * (level - 1), AttackTargetCount=1,
                        Attack=attack + attack_growth * (level - 1), AttackRange=attack_range,
                        AttackInterval=interval, AttackFrontSwing=0.2, AttackBackSwing=0.3,
                        AttackElementIDList=elements_by_level(level))
            for level in range(1, MAX_CARD_LEVEL + 1)]


def producer_rows(unit_id, name, hp, speed, interval):
    # A producer's soldiers use the producer's own rows: these are the soldiers' values.
    return [upgrade_row(unit_id * 100 + level, name, level, UpgradeStageCount=upgrade_cost(level),
                        UpgradeStageHp=5, Hp=hp + 15 * (level - 1), Defence=5, ProduceInterval=interval,
                        MoveSpeed=speed)
            for level in range(1, MAX_CARD_LEVEL + 1)]


def upgrade_cards():
    rows = []
    rows += tower_rows(ARCHER, "Archer Tower", 20, 5, 350, 1.0, lambda level: [])
    rows += tower_rows(FROST, "Frost Tower", 12, 3, 300, 1.2, lambda level: [SLOW_1 if level < 3 else SLOW_2])
    rows += tower_rows(CANNON, "Cannon Tower", 35, 8, 280, 2.0, lambda level: [KNOCK_BACK])
    rows += producer_rows(BARRACKS, "Barracks", 100, 60, 6)
    rows += producer_rows(DEN, "Wolf Den", 70, 100, 8)
    for unit_id, name, hp, defence, speed in ((GOBLIN, "Goblin", 60, 0, 70), (ORC, "Orc", 160, 10, 50),
                                             (BAT, "Bat", 40, 0, 120), (TROLL, "Troll", 900, 20, 35)):
        rows.append(upgrade_row(unit_id * 100 + 1, name, 1, Hp=hp, Defence=defence, MoveSpeed=speed))
    rows.append(upgrade_row(CASTLE * 100 + 1, "Castle", 1, Hp=2000, Defence=10, AttackTargetCount=1, Attack=15,
                            AttackRange=320, AttackInterval=1.5, AttackFrontSwing=0.2, AttackBackSwing=0.3))
    return table(*rows)


def merge_rows():
    # One shared growth series; merges may pass the merge limit through gobbling, so it runs long.
    rows = []
    for level in range(1, 10):
        step = level - 1
        growth = round(0.6 * step + 0.1 * step * step, 2)
        record = {
            "ID": MERGE_SERIES + step, "Name": "Standard", "Level": level, "Hp": growth,
            "AttackTargetCount": 0, "Defence": 0, "Attack": growth, "AttackRange": round(0.05 * step, 2),
            "AttackInterval": round(-0.04 * step, 2), "AttackFrontSwing": 0, "AttackBackSwing": 0,
            "Skill1": 0, "Skill1Range": 0, "Skill1Interval": 0, "Skill1FrontSwing": 0, "Skill1BackSwing": 0,
            "Skill2": 0, "Skill2Range": 0, "Skill2Interval": 0, "Skill2FrontSwing": 0, "Skill2BackSwing": 0,
            "MoveSpeed": round(0.03 * step, 2),
        }
        rows.append(record)
    return table(*rows)


def units():
    def row(unit_id, name, desc, **values):
        record = {
            "ID": unit_id, "Name": name, "Desc": desc, "Targeted": 1, "AttackProductID": 0,
            "Skill1ProductID": 0, "Skill2ProductID": 0, "UpgradeCardID": unit_id * 100 + 1,
            "BattleMergeID": MERGE_SERIES, "SpineStyle": 0, "SpinePath": f"Unit/{name.replace(' ', '')}",
            "SpineScale": 1.0, "DeathEnergy": 0, "PvpDeathEnergy": 0, "ArrivedHurt": 0, "DeathProduce": [],
            "SpecialAdvanced": 0, "LifeDuration": 0, "DeployDuration": 0.5, "DeployStyle": 0,
            "ColliderType": CIRCLE, "ColliderSize": [60, 60], "ColliderQuality": 0, "DetourInterval": 0,
        }
        record.update(values)
        return record
    return table(
        row(ARCHER, "Archer Tower", "Quick arrows at a single foe.", AttackProductID=ARROW),
        row(FROST, "Frost Tower", "Bolts that slow their target.", AttackProductID=FROST_BOLT),
        row(CANNON, "Cannon Tower", "Slow shells that hit a whole crowd.", AttackProductID=CANNON_BALL),
        row(BARRACKS, "Barracks", "Sends sturdy footmen across.", DeathEnergy=2, PvpDeathEnergy=1, ArrivedHurt=1,
            ColliderSize=[40, 40], DetourInterval=1),
        row(DEN, "Wolf Den", "Sends fast wolves across.", DeathEnergy=2, PvpDeathEnergy=1, ArrivedHurt=1,
            ColliderSize=[36, 36], DetourInterval=1),
        row(GOBLIN, "Goblin", "", DeathEnergy=3, PvpDeathEnergy=2, ArrivedHurt=1, DeployDuration=0,
            ColliderSize=[40, 40]),
        row(ORC, "Orc", "", DeathEnergy=5, PvpDeathEnergy=3, ArrivedHurt=1, DeployDuration=0, ColliderSize=[50, 50]),
        row(BAT, "Bat", "", DeathEnergy=2, PvpDeathEnergy=1, ArrivedHurt=1, DeployDuration=0, ColliderSize=[30, 30]),
        row(TROLL, "Troll", "", DeathEnergy=20, PvpDeathEnergy=10, ArrivedHurt=2, DeployDuration=0,
            DeathProduce=[GOBLIN, GOBLIN], SpecialAdvanced=2, ColliderSize=[80, 80], SpineScale=1.4),
        row(CASTLE, "Castle", "Guards its side.", AttackProductID=ARROW, DeployDuration=0, Targeted=0,
            ColliderSize=[120, 120]),
    )


def monster_collections():
    def row(collection_id, name, refill_ids, refill_percent, unit_list):
        return {"ID": collection_id, "Name": name, "Type": 0, "RefillIDList": refill_ids,
                "RefillPercent": refill_percent, "UnitList": unit_list}
    return table(row(1, "Goblin Pack", [], 0.2, [v2(GOBLIN, 6), v2(BAT, 2)]),
                 row(2, "Orc Band", [ORC], 0, [v2(ORC, 4), v2(GOBLIN, 4), v2(BAT, 2)]))


def classify_relations():
    # Keyed by classify id (10 x unit type + camp): who each kind shoots at. Walking units fight nothing.
    def row(classify_id, name, attack):
        return {"ID": classify_id, "Name": name, "AttackSequence": attack, "CureSequence": [], "RigidSequence": []}
    return table(
        row(11, "Soldier_Camp_1", []), row(12, "Soldier_Camp_2", []),
        row(21, "Tower_Camp_1", [52, 12]), row(22, "Tower_Camp_2", [51, 11]),
        row(41, "Base_Camp_1", [52, 12]), row(42, "Base_Camp_2", [51, 11]),
        row(51, "LevelSoldier_Camp_1", []), row(52, "LevelSoldier_Camp_2", []),
        row(61, "LevelTower_Camp_1", [12, 52]), row(62, "LevelTower_Camp_2", [11, 51]),
    )


# --- Config/Tarvane: lobby ---------------------------------------------------------------------

def game():
    return table({
        "ID": 1, "InitialCoin": 500, "DefaultColorID": 1, "DefaultElementID": HASTE,
        "DefaultRewardList": [v2(COIN, 500), v2(DIAMOND, 100), v2(PVE_STONE, 20), v2(ARCHER_CARD, 1),
                              v2(FROST_CARD, 1), v2(BARRACKS_CARD, 1)],
        "EntryGuideLevelID": GUIDE_LEVEL, "NetFrameMillisecond": 100, "LogicFrameMillisecond": 50,
        "SyncFrameMillisecond": 100, "HeartbeatInterval": 5000, "ElementPrepareTime": 10,
        "WaveClearElementID": HASTE, "WaveEarnPVEStore": 2, "HeroEarnPVEStore": 5,
        "MaxMergeLevel": MAX_MERGE_LEVEL, "MaxPrepareGroupCount": 3, "PVPFriendlyTimes": 3,
        "UnlockCondition_PVP": 2, "UnlockCondition_Store": 2, "UnlockCondition_Card": 1,
    })


def resources():
    def row(resource_id, name, resource_type, desc, reference=0, max_level=0, base_level=0, rare=0, weight=0,
            energy=0, open_level=0):
        return {"ID": resource_id, "Name": name, "Type": resource_type, "Desc": desc, "ReferenceID": reference,
                "MaxLevel": max_level, "BaseLevel": base_level, "OpenLevel": open_level, "CardRare": rare,
                "CardWeight": weight, "CardEnergy": energy}

    def card(resource_id, name, resource_type, desc, reference, rare, weight, energy, max_level=MAX_CARD_LEVEL):
        return row(resource_id, name, resource_type, desc, reference, max_level, 1, rare, weight, energy)
    return table(
        row(COIN, "Coin", RESOURCE_CURRENCY, "Spent on upgrades and chests."),
        row(DIAMOND, "Diamond", RESOURCE_CURRENCY, "Buys shop goods, extra plays and pass rows."),
        row(PVE_STONE, "PVE Stone", RESOURCE_CURRENCY, "Earned against waves; opens PVE chests."),
        card(ARCHER_CARD, "Archer Tower", RESOURCE_TOWER, "Quick arrows at a single foe.", ARCHER, RARE_ORDINARY,
             100, 10),
        card(FROST_CARD, "Frost Tower", RESOURCE_TOWER, "Bolts that slow their target.", FROST, RARE_RARE, 80, 10),
        card(CANNON_CARD, "Cannon Tower", RESOURCE_TOWER, "Shells that hit a whole crowd.", CANNON, RARE_EPIC, 60, 10),
        card(BARRACKS_CARD, "Barracks", RESOURCE_PRODUCER, "Sends sturdy footmen across.", BARRACKS, RARE_ORDINARY,
             100, 10),
        card(DEN_CARD, "Wolf Den", RESOURCE_PRODUCER, "Sends fast wolves across.", DEN, RARE_RARE, 80, 10),
        card(FROST_ESSENCE, "Frost Essence", RESOURCE_ELEMENT, "Slows what it touches.", SLOW_1, RARE_RARE, 0, 0, 2),
        card(SWIFT_ESSENCE, "Swift Essence", RESOURCE_ELEMENT, "Hastens a side's towers.", HASTE, RARE_EPIC, 0, 0, 1),
        card(CASTLE_CARD, "Castle", RESOURCE_BASE, "Guards its side.", CASTLE, RARE_ORDINARY, 0, 0, 1),
        card(MANA_WELL_CARD, "Mana Well", RESOURCE_ENERGY_SOURCE, "Feeds energy to its side.", 0, RARE_ORDINARY,
             0, 0, 1),
        card(TRANSMUTE_CARD, "Transmute", RESOURCE_CONVERSION, "Turns a unit into another of its kind.", 0,
             RARE_EPIC, 100, 10, 1),
        card(DEVOUR_CARD, "Devour", RESOURCE_GOBBLE, "A unit eats its twin and grows.", 0, RARE_LEGEND, 100, 10, 1),
    )


def map_rewards():
    def row(reward_id, medals, rewards):
        return {"ID": reward_id, "UnlockMedalCount": medals, "RewardList": rewards}
    return table(row(1, 50, [v2(COIN, 300)]), row(2, 100, [v2(DIAMOND, 20)]), row(3, 200, [v2(CANNON_CARD, 1)]),
                 row(4, 300, [v2(COIN, 800), v2(PVE_STONE, 10)]), row(5, 450, [v2(DEN_CARD, 3)]),
                 row(6, 600, [v2(DIAMOND, 60)]))


def battle_maps():
    def row(map_id, name, enter, leave, pve_chest, pvp_chest, unlock, win_medals):
        return {
            "ID": map_id, "Name": name, "PVPLevelID": MAP_LEVELS[map_id][0], "PVELevelID": MAP_LEVELS[map_id][1],
            "EnterMedalCount": enter, "ExitMedalCount": leave, "PVEFreePlayTimes": 5, "PVEADPayTimes": 3,
            "PVETreasureChestID": pve_chest, "PVPADPayTimes": 3, "PVPDiamondPrice": 20, "PVPFreePlayTimes": 10,
            "DiamondPayBasePrice": 10, "DiamondPayIncreasePrice": 5, "PVPTreasureChestID": pvp_chest,
            "BaseWinMedalCount": win_medals, "BaseLoseMedalCount": win_medals * 2 // 3,
            "ExtraMedalStageInterval": 3, "MaxExtraMedalStage": 3, "ExtraMedalCount": 5,
            "WinBPCoin": 10, "LoseBPCoin": 4, "PVEBPCoin": 5, "WinDiamond": 5, "LoseDiamond": 1,
            "UnlockResourceList": unlock,
        }
    # Chest sequences: PVE 101-103, PVP 201-203 (a map starts its sequence where it likes).
    return table(
        row(1, "Meadow", 0, 0, 101, 201, [ARCHER_CARD, FROST_CARD, BARRACKS_CARD], 30),
        row(2, "Canyon", 100, 80, 101, 202, [CANNON_CARD, DEN_CARD], 30),
        row(3, "Glacier", 300, 260, 102, 202, [TRANSMUTE_CARD], 25),
        row(4, "Volcano", 600, 540, 103, 203, [DEVOUR_CARD], 20),
    )


def battle_pass_seasons():
    # 2024-01-01 to 2030-01-01 UTC, in seconds.
    return table({"ID": 1, "Name": "Season 1", "StartTime": 1704067200, "EndTime": 1893456000})


def battle_pass_rows():
    # The first row shares its id with the first season: a new player finds that row unlocked.
    free = [v3(PASS_RESOURCE, COIN, 200), v3(PASS_RESOURCE, PVE_STONE, 5), v3(PASS_CHEST, 101, 1),
            v3(PASS_RESOURCE, COIN, 400), v3(PASS_RESOURCE, ARCHER_CARD, 2), v3(PASS_CHEST, 102, 1),
            v3(PASS_RESOURCE, COIN, 600), v3(PASS_RESOURCE, FROST_CARD, 2), v3(PASS_CHEST, 202, 1),
            v3(PASS_RESOURCE, DIAMOND, 50)]
    vip = [v3(PASS_RESOURCE, DIAMOND, 10), v3(PASS_RESOURCE, COIN, 500), v3(PASS_RESOURCE, CANNON_CARD, 1),
           v3(PASS_RESOURCE, DIAMOND, 20), v3(PASS_CHEST, 301, 1), v3(PASS_RESOURCE, DEN_CARD, 2),
           v3(PASS_RESOURCE, DIAMOND, 30), v3(PASS_CHEST, 203, 1), v3(PASS_RESOURCE, COIN, 1500),
           v3(PASS_CHEST, 301, 2)]
    rows = []
    for index in range(1, 11):
        rows.append({
            "ID": index, "SeasonID": 1, "Index": index, "UnlockMedalCount": 10 * ((index + 1) // 2),
            "RewardFocusLevel": 1 if index % 5 == 0 else 0, "RewardList": free[index - 1],
            "VIPRewardFocusLevel": 1 if index % 5 == 0 else 0, "VIPRewardList": vip[index - 1],
            "AdvancedOpenCostSone": 20 + 5 * index,
        })
    return table(*rows)


def treasure_chests():
    def row(chest_id, level, price, random_type, rewards, except_full=0):
        return {"ID": chest_id, "Level": level, "ExtraPrice": price, "RandomType": random_type,
                "ExceptFullLevelCard": except_full, "RewardList": rewards}
    # Entries: V1 resource (or chest), V2 count (or multiple), V3 weight or chance of 10000, V4 chest flag.
    card_pick = [v4(ARCHER_CARD, 2, 30, 0), v4(FROST_CARD, 2, 25, 0), v4(CANNON_CARD, 1, 10, 0),
                 v4(BARRACKS_CARD, 2, 25, 0), v4(DEN_CARD, 1, 10, 0)]
    return table(
        row(101, CHEST_PVE, 10, CHEST_FACTOR, [v4(COIN, 150, 10000, 0), v4(501, 1, 10000, 1)]),
        row(102, CHEST_PVE, 20, CHEST_FACTOR, [v4(COIN, 300, 10000, 0), v4(501, 2, 10000, 1),
                                               v4(DIAMOND, 5, 3000, 0)]),
        row(103, CHEST_PVE, 30, CHEST_FACTOR, [v4(COIN, 500, 10000, 0), v4(501, 3, 10000, 1),
                                               v4(DIAMOND, 10, 5000, 0)]),
        row(201, CHEST_ORDINARY, 30, CHEST_FACTOR, [v4(COIN, 200, 10000, 0), v4(501, 1, 10000, 1)]),
        row(202, CHEST_RARE, 60, CHEST_FACTOR, [v4(COIN, 400, 10000, 0), v4(501, 2, 10000, 1),
                                                v4(PVE_STONE, 10, 5000, 0)]),
        row(203, CHEST_EPIC, 100, CHEST_FACTOR, [v4(COIN, 800, 10000, 0), v4(501, 4, 10000, 1),
                                                 v4(DEVOUR_CARD, 1, 1000, 0)]),
        row(301, CHEST_LEGEND, 150, CHEST_FACTOR, [v4(COIN, 1000, 10000, 0), v4(501, 5, 10000, 1),
                                                   v4(TRANSMUTE_CARD, 1, 5000, 0)]),
        # First-pass rewards of the PVE waves.
        row(401, CHEST_PVE, 1, CHEST_WEIGHT, [v4(COIN, 100, 60, 0), v4(PVE_STONE, 5, 40, 0)]),
        row(402, CHEST_PVE, 1, CHEST_WEIGHT, [v4(COIN, 200, 50, 0), v4(501, 1, 50, 1)]),
        row(403, CHEST_PVE, 1, CHEST_WEIGHT, [v4(DIAMOND, 10, 50, 0), v4(501, 2, 50, 1)]),
        # One card by weight; only reached nested inside other chests.
        row(501, CHEST_ORDINARY, 1, CHEST_WEIGHT, card_pick, 1),
    )


def shop():
    def row(shop_id, name, desc, price, product_type, chest=0, rewards=(), discount=0):
        return {"ID": shop_id, "Name": name, "Desc": desc, "CurrencyPrice": price, "Discount": discount,
                "TreasureChestID": chest, "RewardList": list(rewards), "ProductType": product_type}
    return table(
        row(101, "Coin Pouch", "A handful of coins.", 20, SHOP_COIN, rewards=[v2(COIN, 1000)]),
        row(102, "Coin Chest", "A heap of coins.", 90, SHOP_COIN, rewards=[v2(COIN, 5000)], discount=0.1),
        row(201, "Legend Chest", "Coins, cards and a chance of a rare spell.", 150, SHOP_CHEST, chest=301),
        row(301, "Starter Pack", "A frost tower and coins.", 60, SHOP_GIFT_PACK,
            rewards=[v2(FROST_CARD, 5), v2(COIN, 2000)], discount=0.5),
        row(302, "Siege Pack", "A cannon tower and coins.", 120, SHOP_GIFT_PACK,
            rewards=[v2(CANNON_CARD, 5), v2(COIN, 4000)], discount=0.4),
        row(303, "Pack Leader", "A wolf den and diamonds.", 200, SHOP_GIFT_PACK,
            rewards=[v2(DEN_CARD, 5), v2(DIAMOND, 50)], discount=0.3),
    )


# ---- tutorial (the guide-step table) ----
# Step kinds, trigger kinds and actions by their table numbers.
GUIDE_EXECUTE, GUIDE_BEGAN, GUIDE_END = 0, 1, 2
(T_EXECUTE_END, T_LIFE_TIME, T_STEP_END, T_BUTTON_CLICKED, T_ENTER_LEVEL, T_UNIT_DEATH, T_MERGE, T_WAVE_BEGAN,
 T_ENABLE_MERGE, T_EXIT_LEVEL, T_ENABLE_OPEN_PVE_TREASURE, T_OPEN_PVE_TREASURE) = range(12)
T_MAIN_TAB_OPEN_CARD, T_TOGGLE_SELECTED = 18, 20
(A_NONE, A_DIRECT, A_DIRECT_UNIT, A_OPEN_WINDOW, A_CONTROL_GAME, A_GUIDE_MERGE, A_BUTTON_MASK, A_ENSURE_ENERGY,
 A_FIRST_CHANGE_NAME) = range(9)
GUIDE_FIRST_BATTLE, GUIDE_FIRST_CHEST, GUIDE_CARD_TAB, GUIDE_NICKNAME = 1, 2, 3, 4
# The windows the guides point at: template paths, element paths below the window, and the
# analytics path of a control ("window object/parent/control").
BATTLE_MAIN = "BattleMain/BattleMain"
TOWER_CARD = "Content/PlayerControlPanel/CardGroup/Content/Card_Tower/Content"
HERO_CARD = "Content/PlayerControlPanel/CardGroup/Content/Card_Hero/Content"
TOWER_CARD_CLICK = "BattleMain/Card_Tower/Content"
HERO_CARD_CLICK = "BattleMain/Card_Hero/Content"
LOBBY_MAIN = "RizeMain/RizeMain"
PVE_TREASURE_BOX = "Content/PanelContainer/PvePanel/GradesBox/PVETreasureBox"
PVE_TREASURE_BOX_CLICK = "RizeMain/GradesBox/PVETreasureBox"
CARD_TAB = "Content/BottomTabContainer/TabContainer/CardTab"
CARD_TAB_SELECTED = "RizeMain/TabContainer/CardTab"
CARD_PANEL = "Content/PanelContainer/CardPanel"
# The card panel opens on the hero cards: the tour shows the other kind, so its tap selects a tab.
TOWER_KIND_TAB = CARD_PANEL + "/BagContainer/TabContainer/TowerTab"
TOWER_KIND_TAB_SELECTED = "RizeMain/TabContainer/TowerTab"
DECK_ROWS = CARD_PANEL + "/PrepareContainer"
CHEST_WINDOW = "Common/Common_RewardBox"
CHEST_PICTURE = "RewardBoxGroup/RewardBox"
CHEST_TAP_CLICK = "Common_RewardBox/MaskButton"


def guide_steps():
    def row(step_id, guide_id, step_type, began, action, end):
        (began_type, began_param), (action_type, *fields), (end_type, end_param) = began, action, end
        return {"ID": step_id, "GuideID": guide_id, "StepType": step_type, "BeganTriggerType": began_type,
                "BeganTriggerParam": began_param, "ExecuteActionType": action_type,
                "ExecuteActionParam": "#".join(fields), "EndTriggerType": end_type, "EndTriggerParam": end_param}

    def after(step_id):
        return T_STEP_END, str(step_id)

    def at_once():
        return T_EXECUTE_END, ""

    def clicked(path):
        return T_BUTTON_CLICKED, path

    def wait(ms):
        return T_LIFE_TIME, str(ms)

    # A mask's info box goes under its target where what lies above the target is what the step
    # is about (a chest's count, the deck's levels, the top bar).
    below = "Below"

    battle, chest, cards, nickname = GUIDE_FIRST_BATTLE, GUIDE_FIRST_CHEST, GUIDE_CARD_TAB, GUIDE_NICKNAME
    return table(
        # The entry battle: build two towers, merge them, build a hero.
        row(101, battle, GUIDE_BEGAN, (T_ENTER_LEVEL, str(GUIDE_LEVEL)),
            (A_BUTTON_MASK, BATTLE_MAIN, TOWER_CARD, "Tap the tower card to build a tower"), clicked(TOWER_CARD_CLICK)),
        row(102, battle, GUIDE_EXECUTE, after(101),
            (A_BUTTON_MASK, BATTLE_MAIN, TOWER_CARD, "Build a second tower"), clicked(TOWER_CARD_CLICK)),
        row(103, battle, GUIDE_EXECUTE, (T_ENABLE_MERGE, "Tower"),
            (A_GUIDE_MERGE, "Tower", "Drag a tower onto its twin to merge them"), (T_MERGE, "Tower")),
        row(104, battle, GUIDE_EXECUTE, after(103),
            (A_BUTTON_MASK, BATTLE_MAIN, HERO_CARD, "Heroes send soldiers across: build one"), clicked(HERO_CARD_CLICK)),
        row(105, battle, GUIDE_END, after(104), (A_NONE,), wait(1500)),
        # The first lobby visit: the PVE chest the entry battle's stones pay for.
        row(201, chest, GUIDE_BEGAN, (T_ENABLE_OPEN_PVE_TREASURE, ""),
            (A_BUTTON_MASK, LOBBY_MAIN, PVE_TREASURE_BOX, "Your soul stones open this chest: tap it"),
            clicked(PVE_TREASURE_BOX_CLICK)),
        row(202, chest, GUIDE_EXECUTE, after(201), (A_NONE,), (T_OPEN_PVE_TREASURE, "")),
        # A mask, not a bare finger: the chest window's Continue would close it with the step
        # still waiting for the tap on the chest, and the finger left over everything after.
        row(203, chest, GUIDE_END, after(202),
            (A_BUTTON_MASK, CHEST_WINDOW, CHEST_PICTURE, "Tap the chest to see what is inside", below),
            clicked(CHEST_TAP_CLICK)),
        # The card tab, once the first chest has unlocked it.
        row(301, cards, GUIDE_BEGAN, (T_MAIN_TAB_OPEN_CARD, ""),
            (A_BUTTON_MASK, LOBBY_MAIN, CARD_TAB, "New: your cards. Open the card tab"),
            (T_TOGGLE_SELECTED, CARD_TAB_SELECTED)),
        row(302, cards, GUIDE_EXECUTE, after(301),
            (A_BUTTON_MASK, LOBBY_MAIN, TOWER_KIND_TAB, "Towers and heroes each have their own cards", below),
            (T_TOGGLE_SELECTED, TOWER_KIND_TAB_SELECTED)),
        # Only the deck is lit here, so the text asks for nothing the mask would refuse.
        row(303, cards, GUIDE_END, after(302),
            (A_BUTTON_MASK, LOBBY_MAIN, DECK_ROWS, "Your deck: these cards go into battle with you", below),
            wait(3000)),
        # The first name, once the lobby's first tour is over; the window closes only on a rename.
        row(401, nickname, GUIDE_BEGAN, after(303), (A_FIRST_CHANGE_NAME,), at_once()),
        row(402, nickname, GUIDE_END, after(401), (A_NONE,), at_once()),
    )


def tips():
    texts = ["Merge two equal towers to raise their merge level.",
             "Producers send soldiers across; each one that arrives joins the other side's wave.",
             "Card prices rise with every card you use.",
             "Frost towers slow monsters, so other towers hit them longer.",
             "Open PVE chests with the stones you earn against waves."]
    return table(*({"ID": index, "Content": text} for index, text in enumerate(texts, start=1)))


TABLES = {
    "Server/TarvaneBattleServer": battle_servers,
    "Server/TarvaneRobot": robots,
    "Server/TarvaneLobbyServer": lobby_servers,
    "Common/Common": common,
    "Common/ProtocolMap": protocol_map,
    "Tarvane/TarvaneBattleElement": elements,
    "Tarvane/TarvaneBattleWave": waves,
    "Tarvane/Tarvane": game,
    "Tarvane/TarvaneBattleMapReward": map_rewards,
    "Tarvane/TarvaneBattlePass": battle_pass_rows,
    "Tarvane/TarvaneBattleLevel": levels,
    "Tarvane/TarvaneBattleProduct": products,
    "Tarvane/TarvaneResourceType": resource_types,
    "Tarvane/TarvaneBattleUnitUpgradeCard": upgrade_cards,
    "Tarvane/TarvaneBattlePassSeason": battle_pass_seasons,
    "Tarvane/TarvaneResource": resources,
    "Tarvane/TarvaneBattleUnit": units,
    "Tarvane/TarvaneMonsterCollection": monster_collections,
    "Tarvane/TarvaneGuideStep": guide_steps,
    "Tarvane/TarvaneShop": shop,
    "Tarvane/TarvaneTreasureChest": treasure_chests,
    "Tarvane/TarvaneBattleUnitBattleMerge": merge_rows,
    "Tarvane/TarvaneBattleClassifyRelation": classify_relations,
    "Tarvane/TarvaneTip": tips,
    "Tarvane/TarvaneBattleMap": battle_maps,
}


def main():
    for name, build in TABLES.items():
        path = ROOT / f"{name}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(build(), indent=2, ensure_ascii=False) + "\n")
    # The lobby's extra cards belong to the committed tables too; adding them here keeps one run
    # of this script equal to what is committed.
    lobby_rows.main()
    print(f"wrote {len(TABLES)} tables under {ROOT}, with the lobby's extra cards")


if __name__ == "__main__":
    main()
