/*
 * Keeps the player's prepare groups filled: it opens the cells the config grants, spends spare
 * copies on levels and deals unlocked cards into empty cells. Groups are numbered from 0 up to a
 * limit read from the config, and without that config no group is touched. Dealing uses only cells
 * that already exist and are unlocked, so on a record without cells CheckRepairPrepare has to run
 * before CheckAutoPrepare. All changes are made in place on the PlayerData passed in.
 */
#include <deque>
#include <map>

#include "battle/core/BattlePropertyConfigExtension.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/config/records/TarvaneResourceTypeConfig.h"
#include "framework/core/Logger.h"
#include "progression/CommonExtension.h"
#include "progression/SaturatingMath.h"

namespace DIDadezazev::Progression {

namespace {

// Answering 0 makes the callers' group loops run zero times, so a missing config ends in a log
// line and an unchanged player.
std::int32_t max_prepare_group_count(const Battle::IConfigSource& config_manager, const char* rule) {
    const auto game_config = config_manager.SingleConfig<TarvaneConfig>();
    if (game_config) return game_config->MaxPrepareGroupCount;
    Logger::Error(std::string(rule) + ": not found TarvaneConfig, no prepare groups");
    return 0;
}

}  // namespace

// Only opens cells and never closes one: cells past the configured number stay as they are, and a
// second run changes nothing more. A seat count of 3 opens cells 0, 1 and 2 in each group.
void CommonExtension::CheckRepairPrepare(Common::PlayerData& player,
                                         const Battle::IConfigSource& config_manager) {
    const std::int32_t group_count = max_prepare_group_count(config_manager, "CheckRepairPrepare");
    const auto type_rows = config_manager.ConfigList<TarvaneResourceTypeConfig>();
    for (std::int32_t group_id = 0; group_id < group_count; ++group_id) {
        for (const auto& type_row : type_rows) {
            // Tested before the lookups below, so a type without starting seats gets no entry from
            // here.
            if (type_row->InitPrepareSeatCout <= 0) continue;
            const auto group = EnsureGetValue(player.PrepareGroupDict, group_id);
            const auto prepare_data = EnsureGetValue(group->PrepareDict, type_row->ID);
            for (std::int32_t cell_id = 0; cell_id < type_row->InitPrepareSeatCout; ++cell_id)
                EnsureGetValue(prepare_data->CellDict, cell_id)->Unlock = true;
        }
    }
}

bool CommonExtension::CheckAutoUpgrade(Common::PlayerData& player,
                                       const Battle::IConfigSource& config_manager) {
    bool upgraded = false;
    // The overload called here edits the entry but not the dictionary, so the iteration stays
    // valid.
    for (const auto& [id, entry] : player.ResourceDict) {
        if (!entry->Unlock) continue;
        const auto row = config_manager.Config<TarvaneResourceConfig>(id);
        if (row && CheckAutoUpgrade(player, *entry, *row, config_manager)) upgraded = true;
    }
    return upgraded;
}

// Spends the card's own spare copies on as many level-ups as they pay for.
bool CommonExtension::CheckAutoUpgrade(Common::PlayerData& /*player*/, Common::ResourceData& resource_data,
                                       const TarvaneResourceConfig& resource_config,
                                       const Battle::IConfigSource& config_manager) {
    bool upgraded = false;
    std::int32_t upgrade_id = 0;
    std::int32_t upgrade_cost = 0;
    // The cost is looked up again for each new level. With 10 copies and costs of 2, 4 and 8, two
    // levels are bought and 4 copies remain, since the third cost is more than that.
    while (Battle::BattlePropertyConfigExtension::TryFindUpgradeInfo(
        resource_config, resource_data.Level, config_manager, upgrade_id, upgrade_cost)) {
        if (resource_data.Count < upgrade_cost) break;
        resource_data.Count = SaturatingMath::Subtract(resource_data.Count, upgrade_cost);
        resource_data.Level += 1;
        upgraded = true;
    }
    return upgraded;
}

bool CommonExtension::CheckAutoPrepare(Common::PlayerData& player,
                                       const Battle::IConfigSource& config_manager,
                                       Common::OpenLevel open_level) {
    const std::int32_t group_count = max_prepare_group_count(config_manager, "CheckAutoPrepare");
    for (std::int32_t group_id = 0; group_id < group_count; ++group_id)
        auto_prepare_group(player, group_id, config_manager, open_level);
    return false;
}

// Queues the usable cards that stand nowhere in this group, per card type in resource-table
// order, then hands them to the group's empty unlocked cells in map order.
void CommonExtension::auto_prepare_group(Common::PlayerData& player, std::int32_t group_id,
                                         const Battle::IConfigSource& config_manager,
                                         Common::OpenLevel open_level) {
    std::map<std::int32_t, std::deque<std::int32_t>> queues;
    const auto group = EnsureGetValue(player.PrepareGroupDict, group_id);
    for (const auto& [id, entry] : player.ResourceDict) {
        if (!entry->Unlock) continue;
        const auto row = config_manager.Config<TarvaneResourceConfig>(id);
        if (!row || row->OpenLevel != static_cast<std::int32_t>(open_level)) continue;
        const auto prepare_data = EnsureGetValue(group->PrepareDict, row->Type);
        std::int32_t cell_id = -1;
        // A card already in a cell of this group is not queued, which keeps it from standing there
        // twice. Other groups are not looked at, so one card may stand in several groups.
        if (!Find(*prepare_data, id, cell_id)) queues[row->Type].push_back(id);
    }
    for (const auto& [type, prepare_data] : group->PrepareDict) {
        const auto queue = queues.find(static_cast<std::int32_t>(prepare_data->Type));
        if (queue == queues.end()) continue;
        for (const auto& [cell_id, cell] : prepare_data->CellDict) {
            if (queue->second.empty()) break;
            // A ReferenceId of 0 marks an empty cell, so placed cards are never replaced. With
            // cards 11 and 13 queued and cells 0 and 2 open and empty, cell 0 gets 11 and cell 2
            // gets 13.
            if (!cell->Unlock || cell->ReferenceId != 0) continue;
            cell->ReferenceId = queue->second.front();
            queue->second.pop_front();
        }
    }
}

bool CommonExtension::CheckRandomPrepare(Common::PlayerData& player,
                                         const Battle::IConfigSource& config_manager,
                                         Common::OpenLevel open_level) {
    return CheckAutoPrepare(player, config_manager, open_level);
}

// Scans the cells one by one and writes cell_id on both paths, -1 when nothing matches. Asking for
// 0 finds the first empty cell.
bool CommonExtension::Find(const Common::PrepareData& prepare_data, std::int32_t reference_id,
                           std::int32_t& cell_id) {
    for (const auto& [key, cell] : prepare_data.CellDict) {
        if (cell->ReferenceId == reference_id) {
            cell_id = key;
            return true;
        }
    }
    cell_id = -1;
    return false;
}

}  // namespace DIDadezazev::Progression
