#!/usr/bin/env python3
"""Writes the configuration record classes and their JSON readers from the field table below.

Run from anywhere: python3 scripts/gen_config_records.py [source root]
Outputs framework/config/records/<Class>.h, ConfigRecords.h and ConfigRecordReaders.{h,cpp} under the
source root (the repository by default); clang-format is applied when it is on the PATH. Edit the
table, not the outputs.
"""
import pathlib
import shutil
import subprocess
import sys

# class name: (one-line role, "field type; field type; ...") in table order.
# Types: int32 int64 uint64 float32 bool string, a value type (IntV2 ... Address),
# or "list of X".
RECORDS = [
    ("TarvaneBattleServerConfig",
     "Battle servers of a deployment: lobby link, connection flags, addresses and named nodes.",
     "ID int32; VersionType int32; ServiceName string; LobbyServerID int32; ConnectLobbyUseWss bool; "
     "ConnectLobbyUseOut bool; Address Address; UDPAddress Address; NodeList list of StringIntV2"),
    ("TarvaneRobotConfig",
     "Robot opponents brought in by matchmaking.",
     "ID int32; Name string; RandomMedal RandomValue; Level int32; CardLevel int32; BrainLevel int32"),
    ("TarvaneLobbyServerConfig",
     "Lobby servers: the login address, the service-kit host and cipher key, server-side addresses.",
     "ID int32; VersionType int32; ServiceName string; RobotIDRegion int32; Address Address; "
     "RPCAddress Address; OutRPCAddress Address; GMAddress Address; ProjectName string; "
     "MongoDBAddress string; BIHost string; BISecret string"),
    ("CommonConfig",
     "General-purpose record; its members are the only lower-case ones.",
     "id int32; name string; index int32; stringlist list of string; intlist list of int32; "
     "floatlist list of float32"),
    ("TarvaneBattleElementConfig",
     "Battle elements by level: the effect values attached by attacks.",
     "ID int32; Name string; Level int32; Type int32; SpecialAdvanceType int32; SpecialAdvanceParam float32; "
     "AttackEV float32; AttackPV float32; AttackIntervalEV float32; AttackIntervalPV float32; "
     "MoveSpeedEV float32; MoveSpeedPV float32; Duration float32"),
    ("TarvaneBattleWaveConfig",
     "PVE waves, chained through NextWaveIDList.",
     "ID int32; NextWaveIDList list of int32; UnlockWaveLevel int32; Type int32; DataList list of IntV6; "
     "ProduceInterval float32; IdleRewardList list of IntV6; FirstPassTreasureID int32; ClearDelay float32; "
     "Delay float32"),
    ("TarvaneConfig",
     "The single record of game-wide constants.",
     "ID int32; InitialCoin int32; DefaultColorID int32; DefaultElementID int32; "
     "DefaultRewardList list of IntV2; EntryGuideLevelID int32; NetFrameMillisecond int64; "
     "LogicFrameMillisecond int64; SyncFrameMillisecond int64; HeartbeatInterval int64; "
     "ElementPrepareTime float32; WaveClearElementID int32; WaveEarnPVEStore int32; HeroEarnPVEStore int32; "
     "MaxMergeLevel int32; MaxPrepareGroupCount int32; PVPFriendlyTimes int32; UnlockCondition_PVP int32; "
     "UnlockCondition_Store int32; UnlockCondition_Card int32"),
    ("TarvaneBattleMapRewardConfig",
     "Medal-road rewards.",
     "ID int32; UnlockMedalCount int32; RewardList list of IntV2"),
    ("TarvaneBattlePassConfig",
     "Battle-pass rows with their free and VIP rewards.",
     "ID int32; SeasonID int32; Index int32; UnlockMedalCount int32; RewardFocusLevel int32; "
     "RewardList IntV3; VIPRewardFocusLevel int32; VIPRewardList IntV3; AdvancedOpenCostSone int32"),
    ("TarvaneBattleLevelConfig",
     "Battle levels, PVP and PVE: timings, scoring, energy, prices and advance weights.",
     "ID int32; Type int32; MapID int32; BattleMapID int32; StartWaveID int32; CardGuide list of int32; "
     "RewardList list of IntV2; BattlePrepareTime float32; BattleLimitTime float32; ScoreKillFactor float32; "
     "ScoreSummonCardFactor float32; ScoreArrivedFactor float32; InitialEnergy int32; SupplyEnergy int32; "
     "SupplyEnergyInterval float32; EnergySourcePrepareTime float32; EnergySourceInterval float32; "
     "ProduceInterval float32; BasePrice int32; IncreasePrice int32; AdvanceInterval float32; "
     "AdvanceDataWeight list of IntV4; AdvanceTargetWeight list of IntV2; CloseModuleValue int32"),
    ("TarvaneBattleProductConfig",
     "Products (projectiles and the like) emitted by attacks and skills.",
     "ID int32; Name string; Desc string; MovementType int32; DisplayType int32; MoveSpeed int32; "
     "CollisionCheckerType int32; CheckerStyle int32; CollisionCheckerFrameList list of int32; "
     "ExtraPowerFactor float32; ProductID int32; LifeDuration float32; ColliderType int32; "
     "ColliderSize list of int32; DisplayOffsetY float32; FireEffect string; Audio string"),
    ("TarvaneResourceTypeConfig",
     "Prepare seats per resource type.",
     "ID int32; InitPrepareSeatCout int32; MaxPrepareSeatCount int32"),
    ("TarvaneBattleUnitUpgradeCardConfig",
     "Unit values by card level.",
     "ID int32; Name string; Level int32; UpgradeStageCount int32; UpgradeStageHp int32; UpgradeAttack int32; "
     "Hp int32; Defence int32; ProduceInterval float32; AttackTargetCount int32; Attack int32; "
     "AttackRange int32; AttackInterval float32; AttackFrontSwing float32; AttackBackSwing float32; "
     "AttackElementIDList list of int32; Skill1AffectType int32; Skill1 int32; Skill1Range int32; "
     "Skill1Interval float32; Skill1FrontSwing float32; Skill1BackSwing float32; Skill2AffectType int32; "
     "Skill2 int32; Skill2Range int32; Skill2Interval float32; Skill2FrontSwing float32; "
     "Skill2BackSwing float32; MoveSpeed int32"),
    ("TarvaneBattlePassSeasonConfig",
     "Battle-pass seasons.",
     "ID int32; Name string; StartTime uint64; EndTime uint64"),
    ("TarvaneResourceConfig",
     "Everything a player can own: currencies and unit cards.",
     "ID int32; Name string; Type int32; Desc string; ReferenceID int32; MaxLevel int32; BaseLevel int32; "
     "OpenLevel int32; CardRare int32; CardWeight int32; CardEnergy int32"),
    ("TarvaneBattleUnitConfig",
     "Unit kinds: products, value rows, display, energies and collider.",
     "ID int32; Name string; Desc string; Targeted int32; AttackProductID int32; Skill1ProductID int32; "
     "Skill2ProductID int32; UpgradeCardID int32; BattleMergeID int32; SpineStyle int32; SpinePath string; "
     "SpineScale float32; DeathEnergy int32; PvpDeathEnergy int32; ArrivedHurt int32; "
     "DeathProduce list of int32; SpecialAdvanced int32; LifeDuration float32; DeployDuration float32; "
     "DeployStyle int32; ColliderType int32; ColliderSize list of int32; ColliderQuality int32; "
     "DetourInterval float32"),
    ("TarvaneMonsterCollectionConfig",
     "Monster collections drawn by generated PVE waves.",
     "ID int32; Name string; Type int32; RefillIDList list of int32; RefillPercent float32; "
     "UnitList list of IntV2"),
    ("TarvaneGuideStepConfig",
     "Tutorial steps.",
     "ID int32; GuideID int32; StepType int32; BeganTriggerType int32; BeganTriggerParam string; "
     "ExecuteActionType int32; ExecuteActionParam string; EndTriggerType int32; EndTriggerParam string"),
    ("TarvaneShopConfig",
     "Shop entries and gift packs.",
     "ID int32; Name string; Desc string; CurrencyPrice int32; Discount float32; TreasureChestID int32; "
     "RewardList list of IntV2; ProductType int32"),
    ("TarvaneTreasureChestConfig",
     "Treasure chests and their reward rows.",
     "ID int32; Level int32; ExtraPrice int32; RandomType int32; ExceptFullLevelCard int32; "
     "RewardList list of IntV4"),
    ("TarvaneBattleUnitBattleMergeConfig",
     "Unit growth factors by merge level.",
     "ID int32; Name string; Level int32; Hp float32; AttackTargetCount float32; Defence float32; "
     "Attack float32; AttackRange float32; AttackInterval float32; AttackFrontSwing float32; "
     "AttackBackSwing float32; Skill1 float32; Skill1Range float32; Skill1Interval float32; "
     "Skill1FrontSwing float32; Skill1BackSwing float32; Skill2 float32; Skill2Range float32; "
     "Skill2Interval float32; Skill2FrontSwing float32; Skill2BackSwing float32; MoveSpeed float32"),
    ("TarvaneBattleClassifyRelationConfig",
     "Relations of unit classify groups: attack, cure and rigid sequences.",
     "ID int32; Name string; AttackSequence list of int32; CureSequence list of int32; "
     "RigidSequence list of int32"),
    ("TarvaneTipConfig",
     "Tip texts of the matching window.",
     "ID int32; Content string"),
    ("TarvaneBattleMapConfig",
     "Battle maps of the medal road: levels, medal bounds, plays, prices, chests and gains.",
     "ID int32; Name string; PVPLevelID int32; PVELevelID int32; EnterMedalCount int32; "
     "ExitMedalCount int32; PVEFreePlayTimes int32; PVEADPayTimes int32; PVETreasureChestID int32; "
     "PVPADPayTimes int32; PVPDiamondPrice int32; PVPFreePlayTimes int32; DiamondPayBasePrice int32; "
     "DiamondPayIncreasePrice int32; PVPTreasureChestID int32; BaseWinMedalCount int32; "
     "BaseLoseMedalCount int32; ExtraMedalStageInterval int32; MaxExtraMedalStage int32; "
     "ExtraMedalCount int32; WinBPCoin int32; LoseBPCoin int32; PVEBPCoin int32; WinDiamond int32; "
     "LoseDiamond int32; UnlockResourceList list of int32"),
]

SCALARS = {
    "int32": ("std::int32_t", " = 0"),
    "int64": ("std::int64_t", " = 0"),
    "uint64": ("std::uint64_t", " = 0"),
    "float32": ("float", " = 0"),
    "bool": ("bool", " = false"),
    "string": ("std::string", ""),
}
VALUE_TYPES = {"IntV2", "IntV3", "IntV4", "IntV6", "StringIntV2", "RandomValue", "GrowableValue", "Address"}

ROOT = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "framework" / "config" / "records"
HEADER_NOTE = "// Generated by scripts/gen_config_records.py from its field table; edit the table, not this file.\n"


def qualified(value_type):
    # Qualified because some fields carry their type's name (Address Address).
    if value_type not in VALUE_TYPES:
        raise ValueError(f"unknown field type {value_type}")
    return f"DIDadezazev::{value_type}"


def cpp_type(kind):
    if kind.startswith("list of "):
        inner = kind[len("list of "):]
        element = SCALARS[inner][0] if inner in SCALARS else qualified(inner)
        return f"std::vector<{element}>", ""
    if kind in SCALARS:
        return SCALARS[kind]
    if kind in VALUE_TYPES:
        # Absent (null) until the table names it.
        return f"std::shared_ptr<{qualified(kind)}>", ""
    raise ValueError(f"unknown field type {kind}")


def fields_of(spec):
    result = []
    for item in spec.split(";"):
        name, kind = item.strip().split(" ", 1)
        result.append((name, kind))
    return result


def record_header(name, role, fields):
    members = []
    for field, kind in fields:
        ctype, init = cpp_type(kind)
        members.append(f"    {ctype} {field}{init};")
    return (
        "#pragma once\n\n" + HEADER_NOTE + "\n"
        "#include <cstdint>\n#include <memory>\n#include <string>\n#include <vector>\n\n"
        "#include <nlohmann/json_fwd.hpp>\n\n"
        '#include "framework/config/Config.h"\n#include "framework/config/ValueTypes.h"\n\n'
        "namespace DIDadezazev {\n\n"
        f"// {role}\n"
        f"class {name} : public Config {{\npublic:\n" + "\n".join(members) + "\n};\n\n"
        "// Fills a record from its table object (see ConfigRecordReaders.h).\n"
        f"void ReadConfigRecord(const nlohmann::ordered_json& json, {name}& record);\n\n"
        "}  // namespace DIDadezazev\n"
    )


def all_records_header():
    includes = "".join(f'#include "framework/config/records/{name}.h"\n' for name, _, _ in RECORDS)
    return "#pragma once\n\n" + HEADER_NOTE + "\n" + includes


def readers_header():
    # Every record header declares its own ReadConfigRecord; this header names the contract.
    return (
        "#pragma once\n\n" + HEADER_NOTE + "\n"
        "// ReadConfigRecord(json, record) fills a record from its table object: members matched by field\n"
        "// name exactly, then without regard to case; unknown members ignored; missing or null members\n"
        "// keep the defaults (absent value records stay null). A member of the wrong form throws\n"
        "// ConfigReadError.\n\n"
        "#include <nlohmann/json.hpp>\n\n"
        '#include "framework/config/ConfigReadError.h"\n'
        '#include "framework/config/records/ConfigRecords.h"\n'
    )


def readers_source():
    bodies = []
    for name, _, spec in RECORDS:
        lines = "".join(f'    members.Read("{field}", record.{field});\n' for field, _ in fields_of(spec))
        bodies.append(
            f"void ReadConfigRecord(const nlohmann::ordered_json& json, {name}& record) {{\n"
            f"    ConfigMemberReader members(json);\n{lines}}}\n")
    return (
        HEADER_NOTE + "\n"
        '#include "framework/config/records/ConfigRecordReaders.h"\n\n'
        '#include "framework/config/records/ConfigMemberReader.h"\n'
        '#include "framework/config/records/ConfigRecords.h"\n\n'
        "namespace DIDadezazev {\n\n" + "\n".join(bodies) + "\n}  // namespace DIDadezazev\n"
    )


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    written = []
    for name, role, spec in RECORDS:
        path = OUT / f"{name}.h"
        path.write_text(record_header(name, role, fields_of(spec)))
        written.append(path)
    for file_name, text in (("ConfigRecords.h", all_records_header()),
                            ("ConfigRecordReaders.h", readers_header()),
                            ("ConfigRecordReaders.cpp", readers_source())):
        path = OUT / file_name
        path.write_text(text)
        written.append(path)
    if shutil.which("clang-format"):
        style = f"--style=file:{pathlib.Path(__file__).resolve().parent.parent / '.clang-format'}"
        subprocess.run(["clang-format", style, "-i", *map(str, written)], check=True)
    print(f"wrote {len(written)} files to {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
