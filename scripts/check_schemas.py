#!/usr/bin/env python3
"""Checks the game data schemas in schemas/ with the stock compiler.

The declaration order of each file fixes the descriptor index of every message, and the
generated classes and their file descriptors depend on packages, class namespaces and imports;
a reordering or a stray import would still compile, so this script pins them.

Usage: scripts/check_schemas.py [schema folder]   (exit status 1 on any mismatch)
"""
import os
import re
import subprocess
import sys
import tempfile

DESCRIPTOR_PROTO_ROOT = "/usr/include"

EXPECTED = {
    "Common.proto": dict(
        package="Common", namespace="DIDadezazev.Common", imports=[],
        messages="S2C_ServerError SchedulerFloat SchedulerLong SchedulerFix64 SchedulerCounterFix64 "
        "SchedulerLoopCounterInt32 ResourceData RewardData PrepareCellData PrepareData BattleMapData "
        "BattleMapRewardData PveIdleNode PVEData BattleData BattlePassRewardData BattlePassData "
        "PlayerInfoData GuideData PlayerData GiftPackData PrepareGroup",
        enums="Result ClaimType PlayerState BattleCamp CurrencyID ResourceType RareType OpenLevel LevelType "
        "ShopProductType PropertyName CastPropertyName RewardStatus TreasureChestLevel BattlePassRewardType "
        "RewardVideoPlace TreasureChestRandomType GuideStatus"),
    "BattleConfig.proto": dict(
        package="BattleConfig", namespace="DIDadezazev.Battle", imports=["Common.proto"],
        messages="BattleConfigReference BattleConfig BattleCommonConfig BattleConfigPool", enums=""),
    "BattleLevel.proto": dict(
        package="BattleLevel", namespace="DIDadezazev.Battle", imports=["Common.proto", "BattleConfig.proto"],
        messages="BattleLevel BattleWave BattleWaveExtraData BattleProduceData BattleAdvanceTypeData "
        "BattleAdvanceTargetData BattleAdvanceData BattleAdvanceResult",
        enums="BattleLevelModuleValue"),
    "Battle.proto": dict(
        package="Battle", namespace="DIDadezazev.Battle",
        imports=["Common.proto", "BattleConfig.proto", "BattleLevel.proto"],
        messages="BattleVector2 BattleIntVector2 BattleRect BattleCollisionChecker BattleCollider "
        "BattleColliderInfo BattleMovement BattleAttachEffectValue BattleAttachEffect BattleAffect "
        "BattleProperty BattleRangeProperty BattleSchedulerProperty BattleProduceInfo BattleUnitTarget "
        "BattleElement BattleUnitCastProperty BattleUnitProperty BattleUnitAttachProperty BattleClassifyFilter "
        "BattleUnitDropData BattleUnit BattleClassifyGroup BattleLinkPath BattleLinkPathGroup "
        "BattleFixedLocationTarget BattleFixedLocation BattleFixedLocationGroup BattleFixedLocationCampGroup "
        "BattleMapBlockGroup BattleMap BattleCard BattleCurrentCard BattleCardTypePool BattleCardPool "
        "BattleCardGuide BattleElementData BattlePlayerWaveData BattlePlayerInfoData BattlePlayer "
        "BattleStatisticsUnit BattleStatisticsCamp BattleStatistics Battle",
        enums="BattleUnitType BattleClassifyID BattleDeployStyle BattleDirection BattleCollisionCheckerType "
        "BattleCollisionCheckerStyle BattleColliderType BattleMovementType BattleMovementStatus "
        "BattleAttachEffectValueStyle BattleAttachEffectType BattleAffectType BattleUnitStatus "
        "BattleUnitSpecialAdvanced BattleUnitCastIntervalType BattleFixedLocationType BattleElementStatus "
        "BattleStatus"),
    "Storage.proto": dict(
        package="Storage", namespace="DIDadezazev", imports=["Common.proto"],
        messages="AccountInfoStorage", enums=""),
    "Robot.proto": dict(
        package="Robot", namespace="DIDadezazev.Robot", imports=["Common.proto"],
        messages="", enums="RobotLevel RobotCardLevel RobotBrainLevel"),
    "FrameSync.proto": dict(
        package="FrameSync", namespace="DIDadezazev.Protocol", imports=["Common.proto", "Battle.proto"],
        messages="Operation FrameCmd FrameCmdGroup RandomData GameRecord SyncFrameClientStatus "
        "C2S_SyncFrameCmd S2C_SyncFrameCmd C2S_UDPPing S2C_UDPPing",
        enums="OperationType SyncFrameType"),
}

# Descriptor indexes other code relies on, counted from 0 in declaration order.
PINNED_INDEXES = [("Common.proto", "PlayerData", 19), ("Common.proto", "ResourceData", 6)]


def parse_text_format(text):
    """Parses protoc's text form of a descriptor set into nested lists of (key, value)."""
    tokens = re.findall(r'"(?:[^"\\]|\\.)*"|[{}]|[A-Za-z_][A-Za-z0-9_]*:?|-?\d+', text)
    position = 0

    def block():
        nonlocal position
        node = []
        while position < len(tokens):
            token = tokens[position]
            if token == "}":
                position += 1
                return node
            if token.endswith(":"):
                node.append((token[:-1], tokens[position + 1].strip('"')))
                position += 2
            else:
                position += 2  # name and "{"
                node.append((token, block()))
        return node

    return block()


def values(node, key):
    return [value for name, value in node if name == key]


def first(node, key, default=None):
    found = values(node, key)
    return found[0] if found else default


def load_descriptor_set(schema_dir):
    # Only the files checked here: other schemas of the folder are not this script's concern.
    files = [name for name in EXPECTED if os.path.exists(os.path.join(schema_dir, name))]
    with tempfile.TemporaryDirectory() as temp:
        descriptor_path = os.path.join(temp, "schemas.pb")
        compiled = subprocess.run(["protoc", "--proto_path=" + schema_dir, "--descriptor_set_out=" + descriptor_path]
                                  + [os.path.join(schema_dir, name) for name in files],
                                  capture_output=True, text=True)
        if compiled.returncode != 0:
            sys.exit("protoc failed:\n" + compiled.stderr)
        with open(descriptor_path, "rb") as descriptor_file:
            decoded = subprocess.run(
                ["protoc", "--proto_path=" + DESCRIPTOR_PROTO_ROOT, "--decode=google.protobuf.FileDescriptorSet",
                 "google/protobuf/descriptor.proto"],
                stdin=descriptor_file, capture_output=True, check=True, text=True).stdout
    return {first(f, "name"): f for f in values(parse_text_format(decoded), "file")}


def map_key_types(message):
    """Yields (map entry name, key type) for every map field of a message and its nested messages."""
    for nested in values(message, "nested_type"):
        if first(first(nested, "options", []), "map_entry") == "true":
            key_field = values(nested, "field")[0]
            yield first(nested, "name"), first(key_field, "type")
        else:
            yield from map_key_types(nested)


def check_file(name, descriptor, expected):
    problems = []
    actual = dict(
        package=first(descriptor, "package"),
        namespace=first(first(descriptor, "options", []), "csharp_namespace"),
        imports=values(descriptor, "dependency"),
        messages=[first(m, "name") for m in values(descriptor, "message_type")],
        enums=[first(e, "name") for e in values(descriptor, "enum_type")])
    for key in ("package", "namespace", "imports", "messages", "enums"):
        want = expected[key].split() if key in ("messages", "enums") else expected[key]
        if actual[key] != want:
            problems.append(f"{name}: {key} is {actual[key]}, expected {want}")
    for message in values(descriptor, "message_type"):
        for entry, key_type in map_key_types(message):
            if key_type != "TYPE_INT32":
                problems.append(f"{name}: {first(message, 'name')}.{entry} has key type {key_type}")
    return problems, actual


def main():
    schema_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "schemas")
    files = load_descriptor_set(os.path.abspath(schema_dir))
    problems = []
    declared = {}
    for name, expected in EXPECTED.items():
        if name not in files:
            problems.append(f"{name}: missing")
            continue
        file_problems, declared[name] = check_file(name, files[name], expected)
        problems += file_problems
    for name, message, index in PINNED_INDEXES:
        order = declared.get(name, {}).get("messages", [])
        actual = order.index(message) if message in order else None
        if actual != index:
            problems.append(f"{name}: {message} has descriptor index {actual}, expected {index}")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"schemas ok: {len(declared)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
