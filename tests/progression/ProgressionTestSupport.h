/*
 * Supplies the shared pieces of the progression tests: a scripted random source, a stopped server
 * clock, builders for config rows, and short readers for player records. A test fills a Tables
 * object row by row, passes its tables member to the rule under test, and compares the outcome
 * through helpers that flatten nested dictionaries into plain vectors. FixedClock works on the
 * process-wide server clock, so its objects must end in the reverse order of their creation, as
 * scoped variables do. The row builders set only the fields they are given or need and leave the
 * rest at their defaults.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/random/IRandom.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "framework/config/records/TarvaneBattlePassSeasonConfig.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/config/records/TarvaneBattleUnitUpgradeCardConfig.h"
#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneResourceTypeConfig.h"
#include "framework/config/records/TarvaneShopConfig.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"
#include "schemas/Common.msg.h"
#include "tests/support/BattleConfigTables.h"

namespace tarvane_test_support {

using namespace DIDadezazev;
using Battle::BattleConfigTables;
using Common::PlayerData;
using Progression::RewardList;

// The first three are resource ids and the last two are resource types. The numbers overlap
// (Diamond and Producer are both 2), so mixing them up compiles and picks the wrong row.
constexpr std::int32_t Coin = 1;
constexpr std::int32_t Diamond = 2;
constexpr std::int32_t PveStone = 3;
constexpr std::int32_t Producer = 2;
constexpr std::int32_t Tower = 3;

// A random source that answers a script of draws in order and records every bound asked for.
// Past the end of the script it answers 0.
class ScriptedRandom final : public Battle::IRandom {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> draws = {}) : _draws(draws.begin(), draws.end()) {}

    // The bound -1 marks a draw without limits in the record.
    std::int32_t Next() override { return take(-1); }
    // The scripted number is returned as it is, not reduced to the bound, so the script itself
    // must stay below max.
    std::int32_t Next(std::int32_t max) override { return take(max); }
    // Script values count from min, and the width of the range is what gets recorded: Next(10, 15)
    // with a scripted 2 records 5 and returns 12.
    std::int32_t Next(std::int32_t min, std::int32_t max) override { return min + take(max - min); }

    std::vector<std::int32_t> bounds;
    // Draws not yet used; 0 at the end of a test shows that the code asked for at least as many as
    // were scripted.
    std::size_t Left() const { return _draws.size(); }

private:
    std::int32_t take(std::int32_t bound) {
        // Recorded before the script is checked, so draws past its end show up in bounds as well.
        bounds.push_back(bound);
        if (_draws.empty()) return 0;
        const std::int32_t draw = _draws.front();
        _draws.pop_front();
        return draw;
    }

    std::deque<std::int32_t> _draws;
};

// Stops the server clock at a time for the life of the object (the real clock would run on while
// a rule reads it).
// An inner one gives the outer one's time back when it goes.
class FixedClock {
public:
    // The earlier time is saved in the initializer, before stop_at overwrites the shared value.
    explicit FixedClock(std::int64_t milliseconds) : _previous(fixed()) { stop_at(milliseconds); }
    // With an outer FixedClock its time is installed again; without one, the server gets an empty
    // clock function, which ends the override.
    ~FixedClock() {
        if (_previous)
            stop_at(*_previous);
        else
            Progression::ServerEnvironment::SetClock({});
        // Needed for the outermost object, where stop_at did not run: the shared value must become
        // empty again, or the next FixedClock would take this one's time for an outer clock.
        fixed() = _previous;
    }
    // A copy would restore the clock a second time when it is destroyed, perhaps under a clock set
    // since then.
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    // A static inside a function needs no definition in a source file and is shared by every test
    // file that includes this header.
    static std::optional<std::int64_t>& fixed() {
        static std::optional<std::int64_t> milliseconds;
        return milliseconds;
    }
    // Sets the remembered time and the server clock together so that they cannot differ. The
    // lambda holds its own copy of the time and does not depend on the object that installed it.
    static void stop_at(std::int64_t milliseconds) {
        fixed() = milliseconds;
        Progression::ServerEnvironment::SetClock([milliseconds] { return milliseconds; });
    }

    std::optional<std::int64_t> _previous;
};

constexpr std::int64_t DayMilliseconds = 86400LL * 1000;

inline IntV2 V2(std::int32_t a, std::int32_t b) {
    IntV2 v;
    v.V1 = a;
    v.V2 = b;
    return v;
}

inline IntV4 V4(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    IntV4 v;
    v.V1 = a;
    v.V2 = b;
    v.V3 = c;
    v.V4 = d;
    return v;
}

// Takes five numbers and fills V1 to V5; anything else in the record keeps its default.
inline IntV6 V6(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e) {
    IntV6 v;
    v.V1 = a;
    v.V2 = b;
    v.V3 = c;
    v.V4 = d;
    v.V5 = e;
    return v;
}

// Small fixture tables, row by row.
class Tables {
public:
    BattleConfigTables tables;

    // The row has the fixed id 1, so a test calls this again to change the group count. In each
    // reward V1 is the resource id and V2 the count. The returned reference outlives the local
    // pointer only through the table's share in the row.
    TarvaneConfig& Game(std::int32_t max_prepare_groups, std::vector<IntV2> default_rewards = {}) {
        auto row = std::make_shared<TarvaneConfig>();
        row->ID = 1;
        row->MaxPrepareGroupCount = max_prepare_groups;
        row->DefaultRewardList = std::move(default_rewards);
        tables.Add(row);
        return *row;
    }

    // The initial count is the number of cells each prepare group starts with for this type, and 0
    // gives the type no cell table.
    void ResourceType(std::int32_t type, std::int32_t initial_cells, std::int32_t max_cells = 5) {
        auto row = std::make_shared<TarvaneResourceTypeConfig>();
        row->ID = type;
        row->InitPrepareSeatCout = initial_cells;
        row->MaxPrepareSeatCount = max_cells;
        tables.Add(row);
    }

    // A card whose unit upgrades through rows unit_id * 100 + level with the given costs
    // (costs[0] pays level 1 -> 2, ...).
    TarvaneResourceConfig& Card(std::int32_t id, std::int32_t type, std::vector<std::int32_t> costs = {},
                                std::int32_t base_level = 1, std::int32_t open_level = 0) {
        // Card and unit share one number, which lets a test work out upgrade row ids from the card
        // id.
        const std::int32_t unit_id = id;
        auto row = std::make_shared<TarvaneResourceConfig>();
        row->ID = id;
        row->Type = type;
        row->ReferenceID = unit_id;
        // Each cost pays for one step, so costs {2, 4, 8} give a maximum level of 4 and an empty
        // list gives 1.
        row->MaxLevel = static_cast<std::int32_t>(costs.size()) + 1;
        row->BaseLevel = base_level;
        row->OpenLevel = open_level;
        tables.Add(row);
        auto unit = std::make_shared<TarvaneBattleUnitConfig>();
        unit->ID = unit_id;
        // Points at the level 1 row even if costs is empty; such a card refers to an upgrade row
        // that is not there, a case the upgrade tests rely on.
        unit->UpgradeCardID = unit_id * 100 + 1;
        tables.Add(unit);
        for (std::size_t i = 0; i < costs.size(); ++i) {
            auto upgrade = std::make_shared<TarvaneBattleUnitUpgradeCardConfig>();
            // Card 1001 with three costs gets rows 100101 to 100103. More than 100 costs would run
            // into the rows of the next card id.
            upgrade->ID = unit_id * 100 + 1 + static_cast<std::int32_t>(i);
            upgrade->Level = static_cast<std::int32_t>(i) + 1;
            upgrade->UpgradeStageCount = costs[i];
            tables.Add(upgrade);
        }
        return *row;
    }

    // Sets nothing but the id, so a currency has no unit and no upgrade rows.
    void Currency(std::int32_t id) {
        auto row = std::make_shared<TarvaneResourceConfig>();
        row->ID = id;
        tables.Add(row);
    }

    // Enter is the medal count that lets a player in, exit the count below which the player drops
    // out. The four daily allowances are the same on every map, and tests compare against these
    // numbers, so changing one here changes their expected results.
    TarvaneBattleMapConfig& Map(std::int32_t id, std::int32_t enter, std::int32_t exit,
                                std::vector<std::int32_t> unlocks = {}) {
        auto row = std::make_shared<TarvaneBattleMapConfig>();
        row->ID = id;
        row->EnterMedalCount = enter;
        row->ExitMedalCount = exit;
        row->UnlockResourceList = std::move(unlocks);
        row->PVPFreePlayTimes = 3;
        row->PVPADPayTimes = 2;
        row->PVEFreePlayTimes = 5;
        row->PVEADPayTimes = 4;
        tables.Add(row);
        return *row;
    }

    void Chest(std::int32_t id, std::int32_t random_type, std::vector<IntV4> entries,
               std::int32_t price = 1) {
        auto row = std::make_shared<TarvaneTreasureChestConfig>();
        row->ID = id;
        row->RandomType = random_type;
        row->ExtraPrice = price;
        row->RewardList = std::move(entries);
        tables.Add(row);
    }

    void Wave(std::int32_t id, std::vector<IntV6> idle_rewards) {
        auto row = std::make_shared<TarvaneBattleWaveConfig>();
        row->ID = id;
        row->IdleRewardList = std::move(idle_rewards);
        tables.Add(row);
    }

    void Season(std::int32_t id, std::uint64_t start, std::uint64_t end) {
        auto row = std::make_shared<TarvaneBattlePassSeasonConfig>();
        row->ID = id;
        row->StartTime = start;
        row->EndTime = end;
        tables.Add(row);
    }

    // The cost is stored as the medal count that unlocks the row, and season has to be the id
    // given to a Season row for the two to belong together.
    void PassRow(std::int32_t id, std::int32_t season, std::int32_t index, std::int32_t cost) {
        auto row = std::make_shared<TarvaneBattlePassConfig>();
        row->ID = id;
        row->SeasonID = season;
        row->Index = index;
        row->UnlockMedalCount = cost;
        tables.Add(row);
    }

    void Shop(std::int32_t id, std::int32_t product_type) {
        auto row = std::make_shared<TarvaneShopConfig>();
        row->ID = id;
        row->ProductType = product_type;
        tables.Add(row);
    }
};

// Adds a record if the player has none for this id, so it also serves to set up state. Check which
// keys exist before calling it, not after.
inline std::shared_ptr<Common::ResourceData> Entry(PlayerData& player, std::int32_t id) {
    return Progression::CommonExtension::EnsureGetValue(player.ResourceDict, id);
}

// Keys come in the dictionary's own iteration order, and comparisons with a vector depend on that
// order.
inline std::vector<std::int32_t> KeysOf(const Progression::CommonExtension::ResourceDict& map) {
    std::vector<std::int32_t> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

// Rewards as (id, count) pairs, for comparisons.
inline std::vector<std::pair<std::int32_t, std::int32_t>> Pairs(const RewardList& list) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const auto& reward : list)
        pairs.emplace_back(reward->Id, reward->Count);
    return pairs;
}

// Every pair becomes a reward of its own; repeated ids are not merged and counts are passed on
// unchanged, 0 included.
inline RewardList Rewards(std::vector<std::pair<std::int32_t, std::int32_t>> pairs) {
    RewardList list;
    for (const auto& [id, count] : pairs) {
        auto reward = std::make_shared<Common::RewardData>();
        reward->Id = id;
        reward->Count = count;
        list.Add(reward);
    }
    return list;
}

// The card ids standing in one group's cells of a type, in cell order (0 for empty cells).
inline std::vector<std::int32_t> CellsOf(const PlayerData& player, std::int32_t group, std::int32_t type) {
    // An unknown group or type gives an empty list instead of failing. Locked cells are listed
    // like the others, so a 0 means an empty cell and not necessarily a usable one.
    std::vector<std::int32_t> cells;
    const auto* found_group = player.PrepareGroupDict.Find(group);
    if (!found_group) return cells;
    const auto* found_data = (*found_group)->PrepareDict.Find(type);
    if (!found_data) return cells;
    for (const auto& [index, cell] : (*found_data)->CellDict)
        cells.push_back(cell->ReferenceId);
    return cells;
}

}  // namespace tarvane_test_support
