/*
 * Brings a stored player record back to values the rest of the code can work with, in two separate
 * passes. RepairDecks opens the configured cells, deals cards if a deck lacks a type the player
 * holds, and tells whether a cell changed. RepairValues walks the counters, statuses and active
 * group, corrects them in place and returns one line per correction. The helpers of that second
 * pass all write to one ValueRepairs object, which carries the lines from the first check to the
 * returned list.
 */
#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/config/records/TarvaneConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev::Progression {

namespace {

using platform::text::Format;

// Collects what a pass over a stored record changed, one readable line per member.
class ValueRepairs {
public:
    // Checks only the lower bound; large values pass untouched.
    void AtLeastZero(std::int32_t& value, const std::string& member) {
        if (value >= 0) return;
        // The line has to be built before the value is overwritten, as it quotes the old one: a
        // Count of -3 on card 7 gives "ResourceDict[7].Count was -3; it becomes 0".
        _lines.push_back(Format("{0} was {1}; it becomes 0", member, value));
        value = 0;
    }
    // An enumeration value no member of the enumeration has: its default.
    template <class E>
    void Known(E& value, const std::string& member) {
        static_assert(std::is_enum_v<E>);
        const auto number = static_cast<std::int32_t>(value);
        // Looking the number up in the enumeration's descriptor also catches numbers in a gap
        // between two members, which a test against the lowest and highest member would let
        // through.
        if (ProtoEnumDescriptor(value).FindValueByNumber(number) != nullptr) return;
        _lines.push_back(Format("{0} was {1}, no {2}; it becomes {3}", member, number,
                                ProtoEnumDescriptor(value).Name(),
                                ProtoEnumDescriptor(value).NameOf(static_cast<std::int32_t>(E{}))));
        // E{} is the member with the number 0, the same one the line above names.
        value = E{};
    }
    void Add(std::string line) { _lines.push_back(std::move(line)); }
    // Moves the lines out, so it belongs at the end of a pass, after the last check has added its
    // line.
    std::vector<std::string> Take() { return std::move(_lines); }

private:
    std::vector<std::string> _lines;
};

void repair_pve(Common::PVEData& pve, ValueRepairs& repairs) {
    repairs.AtLeastZero(pve.PveTreasureChestOpenTimes, "BattleData.PveData.PveTreasureChestOpenTimes");
    repairs.AtLeastZero(pve.PvePlayTimes, "BattleData.PveData.PvePlayTimes");
    repairs.AtLeastZero(pve.PveRewardAdTimes, "BattleData.PveData.PveRewardAdTimes");
    repairs.AtLeastZero(pve.PveDiamondPayTimes, "BattleData.PveData.PveDiamondPayTimes");
    repairs.AtLeastZero(pve.WaveLevel, "BattleData.PveData.WaveLevel");
    repairs.AtLeastZero(pve.CurrentLevelPlayTimes, "BattleData.PveData.CurrentLevelPlayTimes");
}

void repair_battle(Common::BattleData& battle, ValueRepairs& repairs) {
    repairs.AtLeastZero(battle.MedalCount, "BattleData.MedalCount");
    repairs.AtLeastZero(battle.MaxMedalCount, "BattleData.MaxMedalCount");
    repairs.AtLeastZero(battle.PvpWinnerTimes, "BattleData.PvpWinnerTimes");
    repairs.AtLeastZero(battle.PvpLoserTimes, "BattleData.PvpLoserTimes");
    repairs.AtLeastZero(battle.PvpDailyPlayTimes, "BattleData.PvpDailyPlayTimes");
    repairs.AtLeastZero(battle.PvpDailyRewardAdTimes, "BattleData.PvpDailyRewardAdTimes");
    repairs.AtLeastZero(battle.PvpTreasureChestOpenTimes, "BattleData.PvpTreasureChestOpenTimes");
    repairs.AtLeastZero(battle.PvpDailyWinnerTimes, "BattleData.PvpDailyWinnerTimes");
    repairs.AtLeastZero(battle.PvpDailyLoserTimes, "BattleData.PvpDailyLoserTimes");
    repairs.AtLeastZero(battle.PvpContinuationWinnerTimes, "BattleData.PvpContinuationWinnerTimes");
    repairs.AtLeastZero(battle.PvpContinuationLoserTimes, "BattleData.PvpContinuationLoserTimes");
    repairs.AtLeastZero(battle.PvpDiamondPayTimes, "BattleData.PvpDiamondPayTimes");
    // The bindings are references, so the correction lands in the stored dictionary and not in a
    // copy. Both keys go into the member name so that the line points to one single counter.
    for (auto& [map_id, map] : battle.MapDict)
        for (auto& [level, times] : map->PlayTimesDict)
            repairs.AtLeastZero(times, Format("BattleData.MapDict[{0}].PlayTimesDict[{1}]", map_id, level));
    for (auto& [reward_id, reward] : battle.MapRewardDict)
        repairs.Known(reward->Status, Format("BattleData.MapRewardDict[{0}].Status", reward_id));
    // PveData may be absent; a record without it is left without it.
    if (battle.PveData) repair_pve(*battle.PveData, repairs);
}

void repair_pass(Common::BattlePassData& pass, ValueRepairs& repairs) {
    repairs.AtLeastZero(pass.BpCoin, "BattlePassData.BpCoin");
    repairs.AtLeastZero(pass.VipLevel, "BattlePassData.VipLevel");
    for (auto& [reward_id, reward] : pass.RewardDict) {
        repairs.Known(reward->Status, Format("BattlePassData.RewardDict[{0}].Status", reward_id));
        repairs.Known(reward->VipRewardStatus,
                      Format("BattlePassData.RewardDict[{0}].VipRewardStatus", reward_id));
    }
}

// Valid numbers run from 0 to one below the configured limit: with a limit of 3, groups 0, 1 and 2
// pass, while 3 and -1 both become 0.
void repair_active_group(Common::PlayerData& player, const Battle::IConfigSource& config_manager,
                         ValueRepairs& repairs) {
    const auto game_config = config_manager.SingleConfig<TarvaneConfig>();
    // Without a positive limit there is no range to test against, so the stored number is kept
    // instead of being reset because of a missing config.
    if (!game_config || game_config->MaxPrepareGroupCount <= 0) return;
    const std::int32_t active = player.ActivePrepareGroupId;
    if (active >= 0 && active < game_config->MaxPrepareGroupCount) return;
    repairs.Add(Format("ActivePrepareGroupId was {0}, no deck; it becomes 0", active));
    player.ActivePrepareGroupId = 0;
}

// Every cell of every deck: where it is, whether it is open and which card it holds.
std::vector<std::int64_t> deck_cells(const Common::PlayerData& player) {
    std::vector<std::int64_t> cells;
    for (const auto& [group_id, group] : player.PrepareGroupDict)
        for (const auto& [type, prepare] : group->PrepareDict)
            for (const auto& [cell_id, cell] : prepare->CellDict)
                cells.insert(cells.end(), {group_id, type, cell_id, cell->Unlock ? 1 : 0, cell->ReferenceId});
    return cells;
}

// A deck with no card of a type the player holds cards of: a battle with it has nothing of that
// type to play.
bool has_empty_row(const Common::PlayerData& player, const Battle::IConfigSource& config_manager) {
    // Gathers only types with an unlocked card whose row is at OpenLevel_All, the same conditions
    // auto_prepare_group applies when RepairDecks calls it. A type with nothing to deal therefore
    // does not ask for a deal.
    std::set<std::int32_t> held_types;
    for (const auto& [id, resource] : player.ResourceDict) {
        const auto row = resource->Unlock ? config_manager.Config<TarvaneResourceConfig>(id) : nullptr;
        if (row && row->OpenLevel == static_cast<std::int32_t>(Common::OpenLevel::OpenLevel_All))
            held_types.insert(row->Type);
    }
    for (const auto& [group_id, group] : player.PrepareGroupDict)
        for (const std::int32_t type : held_types) {
            // A plain Find is used because the player is const here and a check must not create
            // entries. A type the deck has no entry for counts as empty, just like one whose cells
            // all hold 0.
            const auto* prepare = group->PrepareDict.Find(type);
            bool any_card = false;
            if (prepare != nullptr)
                for (const auto& [cell_id, cell] : (*prepare)->CellDict)
                    any_card |= cell->ReferenceId != 0;
            if (!any_card) return true;
        }
    return false;
}

}  // namespace

// A deck the player filled by hand keeps its empty cells; cards are dealt only where a deck holds
// none of a type the player has.
bool CommonExtension::RepairDecks(Common::PlayerData& player, const Battle::IConfigSource& config_manager) {
    // The snapshot has to be taken before the first change, because the result is the comparison
    // of the cells before and after.
    const std::vector<std::int64_t> before = deck_cells(player);
    // Runs before the dealing step, which can only fill cells that exist and are open. It also
    // creates missing groups up to the configured limit, so has_empty_row sees those too.
    CheckRepairPrepare(player, config_manager);
    if (has_empty_row(player, config_manager))
        CheckAutoPrepare(player, config_manager, Common::OpenLevel::OpenLevel_All);
    return deck_cells(player) != before;
}

// An empty result means that no value had to be corrected. Parts of the record that are not set
// are skipped and not created.
std::vector<std::string> CommonExtension::RepairValues(Common::PlayerData& player,
                                                       const Battle::IConfigSource& config_manager) {
    ValueRepairs repairs;
    repairs.Known(player.State, "State");
    for (auto& [id, resource] : player.ResourceDict) {
        repairs.AtLeastZero(resource->Count, Format("ResourceDict[{0}].Count", id));
        repairs.AtLeastZero(resource->Level, Format("ResourceDict[{0}].Level", id));
    }
    if (player.BattleData) repair_battle(*player.BattleData, repairs);
    if (player.BattlePassData) repair_pass(*player.BattlePassData, repairs);
    if (player.GuideData) {
        for (auto& [id, status] : player.GuideData->GuideDict)
            repairs.Known(status, Format("GuideData.GuideDict[{0}]", id));
        for (auto& [id, status] : player.GuideData->GuideLevelDict)
            repairs.Known(status, Format("GuideData.GuideLevelDict[{0}]", id));
    }
    if (player.GiftPackData)
        for (auto& [id, status] : player.GiftPackData->GiftPackDict)
            repairs.Known(status, Format("GiftPackData.GiftPackDict[{0}]", id));
    // Reads the config, unlike the checks above, which need only the record itself.
    repair_active_group(player, config_manager, repairs);
    return repairs.Take();
}

}  // namespace DIDadezazev::Progression
