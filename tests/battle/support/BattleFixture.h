/*
 * Builds small battles by hand, from single locations and players up to a context that can run
 * them. A test usually takes two_player_battle, extends its map with add_group, and hands it with
 * a game_record to context_of. EchoChestOpener and EventLog stand beside that path: the first
 * gives predictable chest rewards, the second records what a context reports. The builders return
 * shared pointers, so a test can keep one and go on changing or inspecting the object.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/context/BattleContext.h"
#include "schemas/Battle.msg.h"
#include "schemas/FrameSync.msg.h"
#include "tests/support/BattleConfigTables.h"

namespace DIDadezazev::Battle::test_support {

// The position object is created but its coordinates are not set, so code can dereference it while
// a test that cares about the place fills it in.
inline std::shared_ptr<BattleFixedLocation> location(std::int32_t id) {
    auto slot = std::make_shared<BattleFixedLocation>();
    slot->Id = id;
    slot->Position = std::make_shared<BattleVector2>();
    return slot;
}

inline std::shared_ptr<BattleUnitTarget> target(BattleClassifyID classify_id, std::int32_t unit_id) {
    auto unit = std::make_shared<BattleUnitTarget>();
    unit->ClassifyId = classify_id;
    unit->UnitId = unit_id;
    return unit;
}

// Adds a location group of the camp with the ids in the given order; returns the group.
inline std::shared_ptr<BattleFixedLocationGroup> add_group(BattleMap& map, Common::BattleCamp camp,
                                                           BattleFixedLocationType type,
                                                           std::initializer_list<std::int32_t> ids) {
    std::shared_ptr<BattleFixedLocationCampGroup> camp_group;
    // Reuses the camp's entry if there is one, so a tower group and a producer group added for the
    // same camp end up side by side.
    if (!map.FixedLocationCampGroupDict.TryGetValue(camp, camp_group)) {
        camp_group = std::make_shared<BattleFixedLocationCampGroup>();
        camp_group->BattleCamp = camp;
        map.FixedLocationCampGroupDict.Set(camp, camp_group);
    }
    // A fresh group is made on each call. Calling again with the same camp and type does not
    // extend the earlier group; the new one holds only the ids passed now.
    auto group = std::make_shared<BattleFixedLocationGroup>();
    for (const std::int32_t id : ids)
        group->FixedLocationDict.Set(id, location(id));
    camp_group->FixedLocationGroupDict.Set(type, group);
    return group;
}

inline std::shared_ptr<BattlePlayer> player(std::int32_t battle_player_id, const std::string& player_id) {
    auto side = std::make_shared<BattlePlayer>();
    side->InfoData = std::make_shared<BattlePlayerInfoData>();
    side->InfoData->BattlePlayerId = battle_player_id;
    // The player id doubles as the camp, so it must be the number of a BattleCamp value: player 1
    // belongs to camp 1.
    side->InfoData->BattleCamp = static_cast<Common::BattleCamp>(battle_player_id);
    side->InfoData->PlayerId = player_id;
    // An empty card pool; tests that need cards add them.
    side->CardPool = std::make_shared<BattleCardPool>();
    return side;
}

// Two sides (battle-player ids and camps 1 and 2, player ids "p1" and "p2"), a map with camp
// groups, a level of the given type.
inline std::shared_ptr<Battle> two_player_battle(Common::LevelType level_type) {
    auto battle = std::make_shared<Battle>();
    // The map starts bare here; add_group creates a camp's entry the first time it is needed.
    battle->BattleMap = std::make_shared<BattleMap>();
    battle->BattleLevel = std::make_shared<BattleLevel>();
    battle->BattleLevel->Type = level_type;
    battle->PlayerList.Add(player(1, "p1"));
    battle->PlayerList.Add(player(2, "p2"));
    return battle;
}

inline std::shared_ptr<Protocol::GameRecord> game_record(std::int32_t seed) {
    auto record = std::make_shared<Protocol::GameRecord>();
    record->RandomSeed = seed;
    // The chest draws have random data of their own. The seed argument goes to RandomSeed alone,
    // so this data keeps its default seed and count.
    record->DropTreatureChestRandomData = std::make_shared<Protocol::RandomData>();
    return record;
}

// No chest opener: these battles drop no chests.
inline std::unique_ptr<BattleContext> context_of(std::shared_ptr<Battle> battle,
                                                 std::shared_ptr<Protocol::GameRecord> record) {
    // The config tables are new and have no rows added. Battle and record are moved in, so a
    // caller that wants to inspect them afterwards must pass a copy of its shared pointer.
    return std::make_unique<BattleContext>(std::make_shared<BattleConfigTables>(), nullptr, std::move(battle),
                                           std::move(record));
}

// Opens every chest into one reward {chest id, multiple}.
class EchoChestOpener final : public BattleTreasureChestOpener {
public:
    // Ignores the random source and the config, so opening a chest takes no draw and needs no
    // rows. Chest 7 with multiple 3 gives one reward with Id 7 and Count 3, appended after
    // whatever the list already holds.
    bool TryOpen(IRandom&, const IConfigSource&, std::int32_t treasure_chest_id, std::int32_t reward_multiple,
                 RewardList& reward_list) const override {
        auto reward = std::make_shared<Common::RewardData>();
        reward->Id = treasure_chest_id;
        reward->Count = reward_multiple;
        reward_list.Add(reward);
        return true;
    }
};

// Collects a context's event-log lines.
struct EventLog {
    explicit EventLog(BattleContext& context) {
        // The subscription captures this object's address. The log must stay where it was created,
        // not be copied or moved, and must live as long as the context can still raise events.
        // Lines raised before this point are not collected.
        context.OnEventLog.Subscribe([this](const std::string& line) { lines.push_back(line); });
    }
    std::vector<std::string> lines;
};

}  // namespace DIDadezazev::Battle::test_support
