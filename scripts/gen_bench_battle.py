#!/usr/bin/env python3
"""Writes the benchmark battle's tables under bench/data/Config/ (not shipped with the game).

The battle-harness and the battle benchmark load them over the shipped tables (--overlay): rows
here are added to the shipped tables by id. They make one crowded PVP level: slow, tough wave
monsters in long waves for both players, so that with robots on both sides 100 to 150 units are
alive for most of the battle. Then record the stored battle with scripts/battle_fixtures.sh.
Run from anywhere: python3 scripts/gen_bench_battle.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SHIPPED = ROOT / "assets" / "Config" / "Tarvane"
OUT = ROOT / "bench" / "data" / "Config" / "Tarvane"

BENCH_LEVEL = 901
FIRST_WAVE, WAVES = 901, 12
CRAWLER, CRAWLER_CARD = 391, 39101
GOBLIN, GOBLIN_CARD = 301, 30101
WAVE_FIXED = 1


def v6(a, b, c, d, e, f):
    return {"V1": a, "V2": b, "V3": c, "V4": d, "V5": e, "V6": f}


def shipped(name):
    return json.loads((SHIPPED / f"{name}.json").read_text())


def units():
    # A goblin that crawls: it needs minutes to cross the map, so the towers, not the time, decide
    # how long it lives.
    crawler = dict(shipped("TarvaneBattleUnit")[str(GOBLIN)], ID=CRAWLER, Name="Bench Crawler",
                   UpgradeCardID=CRAWLER_CARD)
    return {str(CRAWLER): crawler}


def upgrade_cards():
    card = dict(shipped("TarvaneBattleUnitUpgradeCard")[str(GOBLIN_CARD)], ID=CRAWLER_CARD,
                Name="Bench Crawler", Hp=240, MoveSpeed=52)
    return {str(CRAWLER_CARD): card}


def waves():
    rows = {}
    for index in range(WAVES):
        wave_id = FIRST_WAVE + index
        next_ids = [wave_id + 1] if index + 1 < WAVES else [0]
        rows[str(wave_id)] = {
            "ID": wave_id, "NextWaveIDList": next_ids, "UnlockWaveLevel": 0, "Type": WAVE_FIXED,
            # A dense first wave fills the map at once; the later ones keep it full.
            "DataList": [v6(CRAWLER, 40, 100, 100, 0, 0)],
            "ProduceInterval": 0.3,
            "IdleRewardList": [], "FirstPassTreasureID": 0, "ClearDelay": 1, "Delay": 1,
        }
    return rows


def levels():
    # PVE, so that the debug operation that keeps the human alive is honoured (the recording files
    # it first): the monsters that arrive are removed without ending the battle.
    level = dict(shipped("TarvaneBattleLevel")["2"], ID=BENCH_LEVEL, StartWaveID=FIRST_WAVE,
                 BattleLimitTime=150, InitialEnergy=300, SupplyEnergy=20, SupplyEnergyInterval=1,
                 EnergySourcePrepareTime=1)
    return {str(BENCH_LEVEL): level}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, rows in (("TarvaneBattleUnit", units()), ("TarvaneBattleUnitUpgradeCard", upgrade_cards()),
                       ("TarvaneBattleWave", waves()), ("TarvaneBattleLevel", levels())):
        (OUT / f"{name}.json").write_text(json.dumps(rows, indent=2) + "\n")
    print(f"wrote the bench tables under {OUT}")


if __name__ == "__main__":
    main()
