/*
 * Walks a player's record without changing it, in three passes (cards, counters, prepare groups),
 * and reports each broken rule through Check with the ids that locate the entry. The passes share
 * no state, so their order only decides which broken rule is reported first. A rule that needs a
 * table row is skipped where the row is missing, and TableLimits::Unchecked switches off those
 * that rest on table contents. A separate check sends the whole player table through its text form
 * and back.
 */
#include "fuzz/support/PlayerInvariants.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "battle/core/BattlePropertyConfigExtension.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneResourceTypeConfig.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "fuzz/support/FuzzCheck.h"

namespace DIDadezazev::Fuzz {

namespace {

// Whether every level below this one has an upgrade rule, so that the card can stand at it.
bool reachable_level(const TarvaneResourceConfig& row, std::int32_t level, const IConfigSource& config) {
    // The lookup wants these two outputs, but only its true or false answer matters here.
    std::int32_t upgrade_id = 0;
    std::int32_t upgrade_cost = 0;
    // Level 3 asks for rules at levels 1 and 2, and one gap is enough to refuse it. At level 1 or
    // below the loop does not run and the answer is true, so a negative level has to be caught by
    // the caller's own check.
    for (std::int32_t below = 1; below < level; ++below)
        if (!Battle::BattlePropertyConfigExtension::TryFindUpgradeInfo(row, below, config, upgrade_id,
                                                                       upgrade_cost))
            return false;
    return true;
}

// Pieces can be chained into one location: at("group", 2) + at(", type", 3) gives "group 2, type
// 3".
std::string at(const char* what, std::int32_t id) {
    return std::string(what) + " " + std::to_string(id);
}

// Takes 64 bits so that counters of different widths can share one check without being narrowed.
void check_not_negative(std::int64_t value, const char* what) {
    Check(value >= 0, "no currency, count or counter below zero",
          std::string(what) + " = " + std::to_string(value));
}

// The two sign checks come before the table lookup, so they also cover a card that has no row and
// a run with unchecked limits.
void check_resources(const Common::PlayerData& player, const IConfigSource& config, TableLimits limits) {
    for (const auto& [id, resource] : player.ResourceDict) {
        check_not_negative(resource->Count, at("count of resource", id).c_str());
        check_not_negative(resource->Level, at("level of resource", id).c_str());
        const auto row = config.Config<TarvaneResourceConfig>(id);
        if (!row || limits == TableLimits::Unchecked) continue;
        Check(reachable_level(*row, resource->Level, config), "no card above its last level",
              at("resource", id) + " at level " + std::to_string(resource->Level));
    }
}

// Gathers value and label pairs first and checks them in one loop at the end; a new counter needs
// only its entry here. A section the record does not have (battle, PVE or battle-pass data) adds
// no entries and so passes.
void check_counters(const Common::PlayerData& player) {
    std::vector<std::pair<std::int64_t, const char*>> counters;
    if (const auto& battle = player.BattleData) {
        counters.insert(counters.end(), {{battle->MedalCount, "medal count"},
                                         {battle->MaxMedalCount, "highest medal count"},
                                         {battle->PvpWinnerTimes, "PVP wins"},
                                         {battle->PvpLoserTimes, "PVP losses"},
                                         {battle->PvpDailyPlayTimes, "PVP plays of the day"},
                                         {battle->PvpDailyRewardAdTimes, "PVP reward videos of the day"},
                                         {battle->PvpTreasureChestOpenTimes, "PVP chests opened"},
                                         {battle->PvpDiamondPayTimes, "PVP diamond payments"}});
        if (const auto& pve = battle->PveData)
            counters.insert(counters.end(), {{pve->PvePlayTimes, "PVE plays left"},
                                             {pve->PveTreasureChestOpenTimes, "PVE chests opened"},
                                             {pve->PveRewardAdTimes, "PVE reward videos"},
                                             {pve->PveDiamondPayTimes, "PVE diamond payments"},
                                             {pve->WaveLevel, "PVE wave level"},
                                             {pve->CurrentLevelPlayTimes, "PVE plays of the level"}});
    }
    if (const auto& pass = player.BattlePassData)
        counters.insert(counters.end(), {{pass->BpCoin, "battle-pass coins"}, {pass->VipLevel, "VIP level"}});
    for (const auto& [value, what] : counters)
        check_not_negative(value, what);
}

// The table-based conditions are written as "!checked || rule", so they hold trivially when limits
// are unchecked. The walk over the cells still runs then, because the ownership rule below applies
// in both modes.
void check_prepare_groups(const Common::PlayerData& player, const IConfigSource& config, TableLimits limits) {
    const bool checked = limits == TableLimits::Checked;
    // Without the game settings (a table left out at start-up) there is no group limit to hold.
    const auto game = config.SingleConfig<TarvaneConfig>();
    // The largest 32-bit value stands for "no limit" when the settings are missing, so the
    // comparison with the group count cannot fail.
    const std::int32_t max_groups =
        game ? game->MaxPrepareGroupCount : std::numeric_limits<std::int32_t>::max();
    Check(!checked || player.PrepareGroupDict.Count() <= max_groups,
          "no more prepare groups than the tables allow",
          std::to_string(player.PrepareGroupDict.Count()) + " groups, at most " + std::to_string(max_groups));
    // A record with no groups has nothing for the active id to point at, so the id is only looked
    // up once a group exists.
    if (checked && player.PrepareGroupDict.Count() > 0)
        Check(player.PrepareGroupDict.ContainsKey(player.ActivePrepareGroupId),
              "the active prepare group exists", at("active group", player.ActivePrepareGroupId));
    for (const auto& [group_id, group] : player.PrepareGroupDict) {
        // The ids are bounded as well as the count: with a maximum of 3 the ids 0, 1 and 2 pass,
        // while a single group with id 7 passes the count above and fails here.
        Check(!checked || (group_id >= 0 && group_id < max_groups),
              "no more prepare groups than the tables allow", at("group", group_id));
        for (const auto& [type, prepare] : group->PrepareDict) {
            // Without the type's row (a table left out at start-up) there is no limit to hold; a
            // row whose first cells exceed its maximum allows those. A locked empty cell is only a
            // place holder (battle creation reads cell 0 of the energy source into being).
            const auto type_row = config.Config<TarvaneResourceTypeConfig>(type);
            // With a maximum of 4 and 6 initial cells the limit is 6, so cell ids 0 to 5 pass. The
            // 0 for a missing row is not compared with anything, since the condition below asks
            // for the row first.
            const std::int32_t max_cells =
                type_row ? std::max(type_row->MaxPrepareSeatCount, type_row->InitPrepareSeatCout) : 0;
            for (const auto& [cell_id, cell] : prepare->CellDict) {
                if (checked && type_row && (cell->Unlock || cell->ReferenceId != 0))
                    Check(cell_id >= 0 && cell_id < max_cells, "no more prepare cells than the tables allow",
                          at("group", group_id) + at(", type", type) + at(", cell", cell_id));
                // Reference id 0 marks an empty cell, which has no card to check.
                if (cell->ReferenceId == 0) continue;
                const auto* owned = player.ResourceDict.Find(cell->ReferenceId);
                // Owning takes both an entry in the resource dictionary and its Unlock flag; a
                // locked entry counts as not owned. This does not depend on the tables, so it is
                // checked in both modes.
                Check(owned != nullptr && (*owned)->Unlock, "deck cells refer to owned cards",
                      at("group", group_id) + at(", cell", cell_id) + at(" holds card", cell->ReferenceId));
                const auto card = config.Config<TarvaneResourceConfig>(cell->ReferenceId);
                // The card's type is known only from its row, so without one there is nothing to
                // compare the cell's type with.
                if (!card || !checked) continue;
                Check(card->Type == static_cast<std::int32_t>(prepare->Type),
                      "deck cells hold cards of their type",
                      at("group", group_id) + at(", type", type) + at(" holds card", cell->ReferenceId));
            }
        }
    }
}

}  // namespace

void CheckPlayerRecord(const Common::PlayerData& player, const IConfigSource& config, TableLimits limits) {
    check_resources(player, config, limits);
    check_counters(player);
    check_prepare_groups(player, config, limits);
}

// Each stage needs the result of the one before, so a failed stage reports and returns. The
// document goes through real text instead of being handed over in memory, which also covers what
// only writing and parsing can break.
void CheckTableRoundTrip(const FakeServerDataBaseStorage& table) {
    const nlohmann::ordered_json written = table.ToJson();
    std::string text;
    try {
        // dump() throws on a string that is not valid UTF-8; catching it turns such a table into a
        // named failure of this check.
        text = written.dump();
    } catch (const std::exception& error) {
        Check(false, "the player table writes as the storage document", error.what());
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check tests.
    const auto read = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!Check(!read.is_discarded(), "the written player table parses", text.substr(0, 200))) return;
    FakeServerDataBaseStorage reloaded;
    std::string error;
    if (!Check(reloaded.TryFillFromJson(read, error), "the written player table reads back", error)) return;
    // Compares the two documents, not the tables themselves. The ordered JSON type keeps its keys
    // in insertion order, and that order counts in the comparison. The message holds only the
    // first 300 bytes of each side.
    Check(reloaded.ToJson() == written, "the player table round-trips through storage",
          "written: " + text.substr(0, 300) + "\nread back: " + reloaded.ToJson().dump().substr(0, 300));
}

}  // namespace DIDadezazev::Fuzz
