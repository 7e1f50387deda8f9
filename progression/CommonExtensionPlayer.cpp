/*
 * Builds new player records, moves players between maps as their medals change, refreshes daily
 * allowances, fills gaps in stored records and counts unlocked cards. InitNewPlayer creates the
 * sub-records first and then runs the unlock, reward and refresh steps on them.
 * BattleData.CurrentMapId ties much of this together: medal changes move it, and the daily refresh
 * reads its allowances from that map's row. A map id without a row stops map moves and the
 * refresh, which is why CompletePlayer replaces such an id.
 */
#include <algorithm>
#include <string>

#include "framework/config/records/TarvaneBattlePassSeasonConfig.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/PlayerRecords.h"
#include "progression/SaturatingMath.h"
#include "progression/ServerEnvironment.h"

namespace DIDadezazev::Progression {

namespace {

using platform::text::Format;

// Dividing a time in seconds by this gives a day number, so 86399 falls on day 0 and 86400 on day
// 1.
constexpr std::int64_t seconds_per_day = 86400;
constexpr std::size_t nickname_length = 8;

// The first characters of an id (whole UTF-8 sequences); a shorter id is taken whole.
std::string nickname_of(std::string_view player_id) {
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < player_id.size() && characters < nickname_length) {
        // Takes the lead byte, then the continuation bytes (10xxxxxx) that belong to it, so the
        // cut never splits a character. "player-12345" gives "player-1".
        ++end;
        while (end < player_id.size() && (static_cast<unsigned char>(player_id[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return Format("{0}", player_id.substr(0, end));
}

// Each flag admits one type; with both false nothing matches.
bool is_card_type(std::int32_t type, bool towers, bool producers) {
    return (towers && type == static_cast<std::int32_t>(Common::ResourceType::ResourceType_Tower)) ||
           (producers && type == static_cast<std::int32_t>(Common::ResourceType::ResourceType_Producer));
}

}  // namespace

// Replaces the sub-records and empties both dictionaries, so a record that was already in use
// loses that progress. A first_map_id without a row is logged but does not stop the setup; the
// player then gets no map unlocks and no daily allowance.
Common::PlayerData& CommonExtension::InitNewPlayer(Common::PlayerData& player, std::string_view player_id,
                                                   std::uint64_t sequence_id, std::int32_t first_map_id,
                                                   const Battle::IConfigSource& config_manager) {
    auto info = std::make_shared<Common::PlayerInfoData>();
    info->Id = std::string(player_id);
    info->Nickname = nickname_of(player_id);
    info->HeadImage = "";
    info->SequenceId = sequence_id;
    player.InfoData = info;
    player.State = Common::PlayerState::PlayerState_None;

    auto battle_data = std::make_shared<Common::BattleData>();
    battle_data->MedalCount = 0;
    battle_data->CurrentMapId = first_map_id;
    battle_data->PveData = std::make_shared<Common::PVEData>();
    player.BattleData = battle_data;

    auto battle_pass_data = std::make_shared<Common::BattlePassData>();
    battle_pass_data->VipLevel = 0;
    battle_pass_data->CurrentSeasonId = 1;
    player.BattlePassData = battle_pass_data;

    player.GuideData = std::make_shared<Common::GuideData>();
    player.GiftPackData = std::make_shared<Common::GiftPackData>();
    player.ResourceDict.clear();
    player.PrepareGroupDict.clear();
    player.ActivePrepareGroupId = 0;

    // These steps work on the sub-records and dictionaries prepared above, so they must come after
    // them.
    CheckRepairPrepare(player, config_manager);
    UnlockFirstReward(player, battle_pass_data->CurrentSeasonId, config_manager);
    UnlockMap(player, first_map_id, config_manager);
    const auto game_config = config_manager.SingleConfig<TarvaneConfig>();
    if (game_config)
        ApplyReward(player, game_config->DefaultRewardList, config_manager);
    else
        Logger::Error("InitNewPlayer: not found TarvaneConfig, no starting rewards");
    // Looks up CurrentMapId for the free plays, so it depends on the assignment above.
    CheckDailyRefresh(player, config_manager, false);
    return player;
}

// Medals are compared with each map's threshold, not spent. One call may climb several maps: with
// thresholds of 100 and 200 ahead, going from 90 to 210 medals passes both. A zero or negative
// offset changes nothing.
Common::PlayerData& CommonExtension::IncreaseMedal(Common::PlayerData& player, std::int32_t offset,
                                                   const Battle::IConfigSource& config_manager) {
    if (offset <= 0) return player;
    Common::BattleData& battle_data = PlayerRecords::EnsureBattleData(player);
    battle_data.MedalCount = SaturatingMath::Add(battle_data.MedalCount, offset);
    // The peak is kept apart because DecreaseMedal lowers only MedalCount.
    battle_data.MaxMedalCount = std::max(battle_data.MaxMedalCount, battle_data.MedalCount);
    if (!config_manager.Config<TarvaneBattleMapConfig>(battle_data.CurrentMapId)) return player;
    // Maps follow each other by consecutive id, and a gap in the ids ends the climb. The bound
    // keeps the + 1 below from overflowing.
    while (battle_data.CurrentMapId < std::numeric_limits<std::int32_t>::max()) {
        const auto next = config_manager.Config<TarvaneBattleMapConfig>(battle_data.CurrentMapId + 1);
        if (!next || battle_data.MedalCount < next->EnterMedalCount) break;
        battle_data.CurrentMapId = next->ID;
        // Done for each map on the way, so a climb of several maps does not miss the resources of
        // those in between.
        UnlockMap(player, next->ID, config_manager);
    }
    return player;
}

// Drops at most one map per call, however many medals are lost. Map unlocks and MaxMedalCount stay
// as they were.
Common::PlayerData& CommonExtension::DecreaseMedal(Common::PlayerData& player, std::int32_t offset,
                                                   const Battle::IConfigSource& config_manager) {
    if (offset <= 0) return player;
    Common::BattleData& battle_data = PlayerRecords::EnsureBattleData(player);
    battle_data.MedalCount = std::max(SaturatingMath::Subtract(battle_data.MedalCount, offset), 0);
    const auto current = config_manager.Config<TarvaneBattleMapConfig>(battle_data.CurrentMapId);
    // The smallest id has no predecessor; subtracting 1 from it would overflow.
    if (!current || battle_data.CurrentMapId == std::numeric_limits<std::int32_t>::min()) return player;
    const auto lower = config_manager.Config<TarvaneBattleMapConfig>(battle_data.CurrentMapId - 1);
    // Leaving is judged by the current map's ExitMedalCount, while entering uses the next map's
    // EnterMedalCount. With an exit count of 100, falling from 120 to 90 moves the player down;
    // falling to exactly 100 does not.
    if (lower && battle_data.MedalCount < current->ExitMedalCount) battle_data.CurrentMapId = lower->ID;
    return player;
}

void CommonExtension::UnlockMap(Common::PlayerData& player, std::int32_t map_id,
                                const Battle::IConfigSource& config_manager) {
    const auto map = config_manager.Config<TarvaneBattleMapConfig>(map_id);
    if (!map) {
        Logger::Error(Format("UnlockMap: not found TarvaneBattleMapConfig: {0}", map_id));
        return;
    }
    // Sets UnlockFunction only. The card counts below test Unlock, so this alone does not make a
    // resource count as a card. Repeating it for the same map changes nothing further.
    for (const std::int32_t resource_id : map->UnlockResourceList)
        EnsureGetValue(player.ResourceDict, resource_id)->UnlockFunction = true;
}

// Keys the entry by the first season row's id; the season argument is not consulted.
void CommonExtension::UnlockFirstReward(Common::PlayerData& player, std::int32_t /*season_id*/,
                                        const Battle::IConfigSource& config_manager) {
    const auto first_season = config_manager.SingleConfig<TarvaneBattlePassSeasonConfig>();
    if (!first_season) {
        Logger::Error("UnlockFirstReward: TarvaneBattlePassSeasonConfig has no rows");
        return;
    }
    Common::BattlePassData& battle_pass_data = PlayerRecords::EnsureBattlePassData(player);
    const auto entry = EnsureGetValue(battle_pass_data.RewardDict, first_season->ID);
    // Both statuses are set whatever they held before, so a call on a player who already has this
    // entry discards its progress.
    entry->Status = Common::RewardStatus::RewardStatus_Unlock;
    entry->VipRewardStatus = Common::RewardStatus::RewardStatus_Unlock;
}

// PVP and PVE carry their own reset times and are tested separately; the result is true when at
// least one was refreshed. force_refresh skips the day test but still needs a row for the current
// map.
bool CommonExtension::CheckDailyRefresh(Common::PlayerData& player,
                                        const Battle::IConfigSource& config_manager, bool force_refresh) {
    const std::int64_t now = ServerEnvironment::TotalSeconds();
    const std::int64_t today = now / seconds_per_day;
    Common::BattleData& battle_data = PlayerRecords::EnsureBattleData(player);
    const auto map = config_manager.Config<TarvaneBattleMapConfig>(battle_data.CurrentMapId);
    if (!map) {
        Logger::Error(
            Format("CheckDailyRefresh: not found TarvaneBattleMapConfig: {0}", battle_data.CurrentMapId));
        return false;
    }
    bool refreshed = false;
    // Compares day numbers, not elapsed time: a reset at second 172799 (day 1) is due again at
    // 172800 (day 2). A stored time later than today does not trigger a refresh.
    if (force_refresh || battle_data.PvpDailyLastResetTimestamp / seconds_per_day < today) {
        refresh_pvp_allowance(battle_data, *map, now);
        refreshed = true;
    }
    Common::PVEData& pve_data = PlayerRecords::EnsurePveData(player);
    if (force_refresh || pve_data.LastResetTimestamp / seconds_per_day < today) {
        refresh_pve_allowance(pve_data, *map, now);
        refreshed = true;
    }
    return refreshed;
}

// Plays above the allowance (bought or earned earlier) are kept.
void CommonExtension::refresh_pvp_allowance(Common::BattleData& battle_data,
                                            const TarvaneBattleMapConfig& map, std::int64_t now) {
    // With an allowance of 5, a player holding 2 plays gets 5 and one holding 9 keeps 9. The ad
    // count on the next line is overwritten instead, so unused ones do not carry over.
    battle_data.PvpDailyPlayTimes = std::max(battle_data.PvpDailyPlayTimes, map.PVPFreePlayTimes);
    battle_data.PvpDailyRewardAdTimes = map.PVPADPayTimes;
    battle_data.PvpDailyLastResetTimestamp = now;
    battle_data.PvpDiamondPayTimes = 0;
    battle_data.PvpDailyWinnerTimes = 0;
    battle_data.PvpDailyLoserTimes = 0;
}

// Follows the same rule for plays as the PVP refresh. The idle nodes and their random seed in the
// same record are left alone, so idle earnings run on across days.
void CommonExtension::refresh_pve_allowance(Common::PVEData& pve_data, const TarvaneBattleMapConfig& map,
                                            std::int64_t now) {
    pve_data.PvePlayTimes = std::max(pve_data.PvePlayTimes, map.PVEFreePlayTimes);
    pve_data.PveRewardAdTimes = map.PVEADPayTimes;
    pve_data.LastResetTimestamp = now;
    pve_data.PveDiamondPayTimes = 0;
}

// True only when PveData was absent. The daily refresh may change the record even when this
// returns false, so the result does not tell whether there is something to save.
bool CommonExtension::CheckRepairPlayer(Common::PlayerData& player,
                                        const Battle::IConfigSource& config_manager) {
    Common::BattleData& battle_data = PlayerRecords::EnsureBattleData(player);
    bool repaired = false;
    // Must come before the refresh, which also ensures PveData and would leave nothing here to
    // report.
    if (!battle_data.PveData) {
        battle_data.PveData = std::make_shared<Common::PVEData>();
        repaired = true;
    }
    CheckDailyRefresh(player, config_manager, false);
    return repaired;
}

// The order of the tests matters: BattleData is checked before its PveData and CurrentMapId are
// read. The resource and deck dictionaries are not examined.
bool CommonExtension::IsCompletePlayer(const Common::PlayerData& player,
                                       const Battle::IConfigSource& config_manager) {
    return player.InfoData && player.BattleData && player.BattleData->PveData && player.BattlePassData &&
           player.GuideData && player.GiftPackData &&
           config_manager.Config<TarvaneBattleMapConfig>(player.BattleData->CurrentMapId);
}

// Present sub-records are kept, so the player loses only what was already absent. If fresh passes
// IsCompletePlayer, player passes it afterwards.
std::vector<std::string> CommonExtension::CompletePlayer(Common::PlayerData& player,
                                                         const Common::PlayerData& fresh,
                                                         const Battle::IConfigSource& config_manager) {
    std::vector<std::string> taken;
    const auto take = [&taken](auto& member, const auto& fresh_member, const char* name) {
        if (member || !fresh_member) return;
        // A clone keeps the two records from sharing one object, so later changes to player do not
        // reach fresh.
        member = fresh_member->Clone();
        taken.emplace_back(name);
    };
    take(player.InfoData, fresh.InfoData, "InfoData");
    take(player.BattleData, fresh.BattleData, "BattleData");
    // A stored BattleData can exist without its PveData, so the inner member gets a test of its
    // own once the outer pointers are known to be set.
    if (player.BattleData && fresh.BattleData)
        take(player.BattleData->PveData, fresh.BattleData->PveData, "BattleData.PveData");
    take(player.BattlePassData, fresh.BattlePassData, "BattlePassData");
    take(player.GuideData, fresh.GuideData, "GuideData");
    take(player.GiftPackData, fresh.GiftPackData, "GiftPackData");
    // The id is overwritten even when InfoData was present, and this does not appear in the
    // returned names.
    if (player.InfoData && fresh.InfoData) player.InfoData->Id = fresh.InfoData->Id;
    if (player.BattleData && fresh.BattleData &&
        !config_manager.Config<TarvaneBattleMapConfig>(player.BattleData->CurrentMapId)) {
        // Only the map id changes; the medal count stays, so the next IncreaseMedal climbs from
        // this map as far as the medals reach.
        player.BattleData->CurrentMapId = fresh.BattleData->CurrentMapId;
        taken.emplace_back("BattleData.CurrentMapId");
    }
    return taken;
}

std::int32_t CommonExtension::GetUnlockCardCount(const Common::PlayerData& player_data,
                                                 const Battle::IConfigSource& config_manager) {
    return count_unlocked_cards(player_data, config_manager, true, true);
}

std::int32_t CommonExtension::GetUnlockTowerCardCount(const Common::PlayerData& player_data,
                                                      const Battle::IConfigSource& config_manager) {
    return count_unlocked_cards(player_data, config_manager, true, false);
}

std::int32_t CommonExtension::GetUnlockProducerCardCount(const Common::PlayerData& player_data,
                                                         const Battle::IConfigSource& config_manager) {
    return count_unlocked_cards(player_data, config_manager, false, true);
}

// Shared by the three public counts above, which differ only in the flags. The type comes from the
// resource table, so an unlocked entry whose id has no row there is not counted.
std::int32_t CommonExtension::count_unlocked_cards(const Common::PlayerData& player_data,
                                                   const Battle::IConfigSource& config_manager, bool towers,
                                                   bool producers) {
    std::int32_t count = 0;
    for (const auto& [id, entry] : player_data.ResourceDict) {
        if (!entry->Unlock) continue;
        const auto row = config_manager.Config<TarvaneResourceConfig>(id);
        if (row && is_card_type(row->Type, towers, producers)) ++count;
    }
    return count;
}

// Works from the record alone, without the resource table: an unlocked entry of whatever type
// counts once its level is above 0. The result can therefore differ from GetUnlockCardCount, which
// checks the type and ignores the level.
std::int32_t CommonExtension::CalculateUnlockCardCount(const Common::PlayerData& player) {
    std::int32_t count = 0;
    for (const auto& [id, entry] : player.ResourceDict) {
        if (entry->Unlock && entry->Level > 0) ++count;
    }
    return count;
}

}  // namespace DIDadezazev::Progression
