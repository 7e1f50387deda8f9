#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/CommonExtension.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/config/IConfigSource.h"
#include "battle/core/CommonExtensionBattlePlayer.h"
#include "battle/random/IRandom.h"
#include "framework/config/ValueTypes.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneShopConfig.h"
#include "platform/proto/Repeated.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Progression {

using RewardList = platform::proto::Repeated<std::shared_ptr<Common::RewardData>>;

// The player-progression rules: operations that change a player record in place and never save it
// (the caller saves).
namespace CommonExtension {

// The shared battle helpers are reached through this namespace too.
using Battle::CommonExtension::Append;
using Battle::CommonExtension::BoolAction;
using Battle::CommonExtension::ConvertFix64RawValue;
using Battle::CommonExtension::Fix64;
using Battle::CommonExtension::FullID;
using Battle::CommonExtension::GenerateBattlePlayer;
using Battle::CommonExtension::GetRemainingValue;
using Battle::CommonExtension::Init;
using Battle::CommonExtension::InitRaw;
using Battle::CommonExtension::IsArrived;
using Battle::CommonExtension::IsDown;
using Battle::CommonExtension::IsLeft;
using Battle::CommonExtension::IsMax;
using Battle::CommonExtension::IsRight;
using Battle::CommonExtension::IsUp;
using Battle::CommonExtension::Next;
using Battle::CommonExtension::OppositeBattleCamp;
using Battle::CommonExtension::ParseLevel;
using Battle::CommonExtension::ParseMainID;
using Battle::CommonExtension::Percent;
using Battle::CommonExtension::Reset;
using Battle::CommonExtension::SchedulerCounterFix64;
using Battle::CommonExtension::SchedulerFix64;
using Battle::CommonExtension::SchedulerFloat;
using Battle::CommonExtension::SchedulerLong;
using Battle::CommonExtension::SchedulerLoopCounterInt32;
using Battle::CommonExtension::SetMax;
using Battle::CommonExtension::Sub;
using Battle::CommonExtension::Sync;
using Battle::CommonExtension::SyncCard;
using Battle::CommonExtension::Tick;
using Battle::CommonExtension::TickCount;
using Battle::CommonExtension::ToBattleUnitType;
using Battle::CommonExtension::ToFixedLocationType;
using Battle::CommonExtension::ToResourceType;

using ResourceDict = decltype(Common::PlayerData::ResourceDict);
using PrepareDict = decltype(Common::PrepareGroup::PrepareDict);
using Battle::CommonExtension::Find;

// The value under key; a missing one is default-made and appended first (an id field inside
// it is not set). The reference is for immediate use: a later insertion may move it.
template <class Map>
typename Map::mapped_type& EnsureGetValue(Map& map, const typename Map::key_type& key);

// Resource table and decks.
// The entry under key; a missing one is appended with id = key and everything else zero.
std::shared_ptr<Common::ResourceData> EnsureGetValue(ResourceDict& map, std::int32_t key);
// The cells of one card type; a missing one is appended with type = key and no cells.
std::shared_ptr<Common::PrepareData> EnsureGetValue(PrepareDict& map, std::int32_t key);
// The active deck comes from the battle layer's GetCurrentPrepareGroup.
using Battle::CommonExtension::GetCurrentPrepareGroup;

// New player, medals, unlocks and the daily refresh.
Common::PlayerData& InitNewPlayer(Common::PlayerData& player, std::string_view player_id,
                                  std::uint64_t sequence_id, std::int32_t first_map_id,
                                  const Battle::IConfigSource& config_manager);
Common::PlayerData& IncreaseMedal(Common::PlayerData& player, std::int32_t offset,
                                  const Battle::IConfigSource& config_manager);
Common::PlayerData& DecreaseMedal(Common::PlayerData& player, std::int32_t offset,
                                  const Battle::IConfigSource& config_manager);
void UnlockMap(Common::PlayerData& player, std::int32_t map_id, const Battle::IConfigSource& config_manager);
void UnlockFirstReward(Common::PlayerData& player, std::int32_t season_id,
                       const Battle::IConfigSource& config_manager);
bool CheckDailyRefresh(Common::PlayerData& player, const Battle::IConfigSource& config_manager,
                       bool force_refresh);
bool CheckRepairPlayer(Common::PlayerData& player, const Battle::IConfigSource& config_manager);
// A stored record (a damaged or older save) may lack sub-records the rules rely on, or stand
// on a map the tables do not have.
bool IsCompletePlayer(const Common::PlayerData& player, const Battle::IConfigSource& config_manager);
// Takes each missing sub-record, and a current map without a row, from `fresh` (a new
// player's record for the same id), and makes the record's id that id. Returns the names of
// the members taken.
std::vector<std::string> CompletePlayer(Common::PlayerData& player, const Common::PlayerData& fresh,
                                        const Battle::IConfigSource& config_manager);
// Values a readable stored record may still hold but no rule can: counts below zero become 0,
// enumeration values no member has become the default, an active deck beyond the decks becomes
// the first. Returns one line per repaired member.
std::vector<std::string> RepairValues(Common::PlayerData& player, const Battle::IConfigSource& config_manager);
// A stored record's decks made playable: the initial cells open in every deck, and where a deck
// holds no card of a type, the player's cards dealt into the empty open cells (auto-prepare).
// True when something changed.
bool RepairDecks(Common::PlayerData& player, const Battle::IConfigSource& config_manager);
std::int32_t GetUnlockCardCount(const Common::PlayerData& player_data,
                                const Battle::IConfigSource& config_manager);
std::int32_t GetUnlockTowerCardCount(const Common::PlayerData& player_data,
                                     const Battle::IConfigSource& config_manager);
std::int32_t GetUnlockProducerCardCount(const Common::PlayerData& player_data,
                                        const Battle::IConfigSource& config_manager);
std::int32_t CalculateUnlockCardCount(const Common::PlayerData& player);

// Rewards. A configured pair's count below 2 reads as 1.
Common::RewardData& Parse(Common::RewardData& reward, const IntV2& content);
Common::RewardData& Parse(Common::RewardData& reward, const IntV4& content);
// "<id>x<count>"; a part that is no int32 is logged and leaves its field unchanged.
Common::RewardData& Parse(Common::RewardData& reward, std::string_view content);
RewardList& Parse(RewardList& reward_list, const std::vector<IntV2>& content_list);
RewardList ApplyReward(Common::PlayerData& player, const std::vector<IntV2>& reward_list,
                       const Battle::IConfigSource& config_manager);
// Adds the counts, unlocks new producer and tower cards at their base level, then runs the
// auto-upgrade and auto-prepare passes. Returns the list it was given.
RewardList& ApplyReward(Common::PlayerData& player, RewardList& reward_list,
                        const Battle::IConfigSource& config_manager);
RewardList ApplyRandomReward(Common::PlayerData& player, const std::vector<IntV4>& random_reward_list,
                             const Battle::IConfigSource& config_manager);

// Deck repair, auto-upgrade and auto-prepare.
void CheckRepairPrepare(Common::PlayerData& player, const Battle::IConfigSource& config_manager);
bool CheckAutoUpgrade(Common::PlayerData& player, const Battle::IConfigSource& config_manager);
bool CheckAutoUpgrade(Common::PlayerData& player, Common::ResourceData& resource_data,
                      const TarvaneResourceConfig& resource_config,
                      const Battle::IConfigSource& config_manager);
bool CheckAutoPrepare(Common::PlayerData& player, const Battle::IConfigSource& config_manager,
                      Common::OpenLevel open_level);
bool CheckRandomPrepare(Common::PlayerData& player, const Battle::IConfigSource& config_manager,
                        Common::OpenLevel open_level);
bool Find(const Common::PrepareData& prepare_data, std::int32_t reference_id, std::int32_t& cell_id);

// Idle PVE reward: what has accumulated up to current_timestamp (ms), drawn from the seed in
// the record, so the same record and time always give the same list.
RewardList CalculatePveIdleReward(const Common::PlayerData& player,
                                  const Battle::IConfigSource& config_manager,
                                  std::int64_t current_timestamp);
// The same walk drawing from the caller's source instead of the record's seed.
RewardList CalculatePveIdleReward(const Common::PlayerData& player,
                                  const Battle::IConfigSource& config_manager, std::int64_t current_timestamp,
                                  Battle::IRandom& random);
void ResetPveIdleStatus(Common::PlayerData& player);

// Battle-pass season and gift packs.
std::int32_t GetCurrentSeasonID(const Common::PlayerData& player,
                                const Battle::IConfigSource& config_manager);
std::shared_ptr<const TarvaneShopConfig> GetCurrentGiftPackConfig(Common::PlayerData& player,
                                                                  const Battle::IConfigSource& config_manager,
                                                                  bool next);

// Steps shared by the files of these rules.
void apply_reward_entry(Common::PlayerData& player, const Common::RewardData& reward,
                        const Battle::IConfigSource& config_manager);
void auto_prepare_group(Common::PlayerData& player, std::int32_t group_id,
                        const Battle::IConfigSource& config_manager, Common::OpenLevel open_level);
std::int32_t count_unlocked_cards(const Common::PlayerData& player_data,
                                  const Battle::IConfigSource& config_manager, bool towers, bool producers);
void refresh_pvp_allowance(Common::BattleData& battle_data, const TarvaneBattleMapConfig& map,
                           std::int64_t now);
void refresh_pve_allowance(Common::PVEData& pve_data, const TarvaneBattleMapConfig& map, std::int64_t now);
}  // namespace CommonExtension

template <class Map>
typename Map::mapped_type& CommonExtension::EnsureGetValue(Map& map, const typename Map::key_type& key) {
    using Value = typename Map::mapped_type;
    if (auto* found = map.Find(key)) return *found;
    if constexpr (requires { typename Value::element_type; })
        map.Set(key, std::make_shared<typename Value::element_type>());
    else
        map.Set(key, Value{});
    return *map.Find(key);
}

}  // namespace DIDadezazev::Progression
