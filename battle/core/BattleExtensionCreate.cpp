/*
 * Builds a complete battle context from configuration rows and player data, or returns null with a
 * logged reason once a context exists to log to. The order of the steps is fixed: the record and
 * its seeds come first, then the map, the player check, the level, the waves, the players, and
 * last their cards and client statuses. Later steps read what earlier ones stored in the battle:
 * the wave chain is appended to the level, and the players receive producer ids read from the
 * cloned map. Two random sources are used: the seed generator for seeds and monster draws, and the
 * context's BattleRandom for branches in the wave chain.
 */
#include <limits>
#include <map>
#include <vector>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/CommonExtensionBattlePlayer.h"
#include "battle/random/CommonRandom.h"
#include "battle/wave/BattleMonsterCollectionTempData.h"
#include "framework/config/records/ConfigRecords.h"
#include "framework/core/Logger.h"

namespace DIDadezazev::Battle {

namespace {

using Fix64 = platform::fix64::Fix64;
using ContextPtr = std::shared_ptr<BattleContext>;
using CollectionDict = std::map<std::int32_t, std::shared_ptr<BattleMonsterCollectionTempData>>;

// 0.01 as the fixed-point value of the single-precision float: slightly below 0.01.
constexpr std::int64_t kPercentRaw = 42949672;

// Because the factor is slightly low, 100 percent gives raw 4294967200 and not the 4294967296 of
// an exact 1. Dividing by 100 instead would shift the hit points and attack of produced monsters.
Fix64 percent_factor(std::int32_t percent) {
    return Fix64::FromRaw(kPercentRaw) * Fix64(percent);
}

// Configuration floats become raw 64-bit fixed-point numbers, the form in which the level and wave
// fields hold them.
std::int64_t raw_of(float value) {
    return Fix64(value).Raw();
}

std::shared_ptr<Common::SchedulerFix64> scheduler(float seconds) {
    return CommonExtension::Init(std::make_shared<Common::SchedulerFix64>(), seconds);
}

std::int32_t draw_seed(IRandom& random) {
    return random.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

// Writes the line to the process log and to the context's event log, so a subscriber of OnEventLog
// sees it too.
void report_error(BattleContext& context, const std::string& line) {
    Logger::Error(line);
    context.AddEventLog(line);
}

// A client that has run no frame and holds no server frame. With 0 there, frame 0 would count as
// confirmed before the server ran it, and the commands the server files in frame 0 (a first
// upload's operations) would never be sent, as the server sends only the frames after the one a
// client holds: the client's copy would part from the server's at once.
std::shared_ptr<Protocol::SyncFrameClientStatus> new_client_status() {
    auto status = std::make_shared<Protocol::SyncFrameClientStatus>();
    status->ClientFrameId = -1;
    status->ServerFrameId = -1;
    return status;
}

// Takes two draws from the generator, the battle seed first and the chest seed second. A caller
// that passes its own seeded generator gets the same battle again only while this order, and the
// later monster draws, stay as they are.
std::shared_ptr<Protocol::GameRecord> new_game_record(IRandom& seed_random) {
    auto record = std::make_shared<Protocol::GameRecord>();
    record->RecordId = 0;
    record->RandomSeed = draw_seed(seed_random);
    record->RandomTimes = 0;
    record->FrameCount = 0;
    record->MaxWaitTimes = 3;
    record->StartWaitMillisecond = 5000;
    record->MaxWaitMillisecond = 20000;
    record->DropTreatureChestRandomData = std::make_shared<Protocol::RandomData>();
    record->DropTreatureChestRandomData->Seed = draw_seed(seed_random);
    record->DropTreatureChestRandomData->Times = 0;
    return record;
}

std::shared_ptr<BattleConfigPool> config_pool(const IConfigSource& config_manager) {
    auto pool = std::make_shared<BattleConfigPool>();
    pool->CommonConfig = std::make_shared<BattleCommonConfig>();
    // Without a TarvaneConfig row the pool still gets a CommonConfig object, with its default
    // values.
    if (const auto config = config_manager.SingleConfig<TarvaneConfig>()) {
        pool->CommonConfig->WaveEarnPveStone = config->WaveEarnPVEStore;
        pool->CommonConfig->HeroEarnPveStone = config->HeroEarnPVEStore;
        pool->CommonConfig->MaxMergeLevel = config->MaxMergeLevel;
        pool->CommonConfig->CleanElementId = config->WaveClearElementID;
    }
    return pool;
}

std::shared_ptr<BattleLevel> new_level(const TarvaneBattleMapConfig& map_config,
                                       const TarvaneBattleLevelConfig& level_config) {
    auto level = std::make_shared<BattleLevel>();
    level->Id = level_config.ID;
    level->MapId = map_config.ID;
    level->Type = static_cast<Common::LevelType>(level_config.Type);
    level->SupplyEnergy = level_config.SupplyEnergy;
    level->BasePrice = level_config.BasePrice;
    level->IncreasePrice = level_config.IncreasePrice;
    level->ScoreKillFactor = raw_of(level_config.ScoreKillFactor);
    level->ScoreSummonCardFactor = raw_of(level_config.ScoreSummonCardFactor);
    level->ScoreArrivedFactor = raw_of(level_config.ScoreArrivedFactor);
    level->CloseModuleValue = level_config.CloseModuleValue;
    level->AdvanceData = std::make_shared<BattleAdvanceData>();
    auto& advance = *level->AdvanceData;
    // Each total is summed in the same loop that fills its list, so the two agree: weights 10 and
    // 30 give a total of 40. Anything that adds or removes entries later has to adjust the total
    // as well.
    for (const auto& entry : level_config.AdvanceDataWeight) {
        auto type_data = std::make_shared<BattleAdvanceTypeData>();
        type_data->ConfigId = entry.V1;
        type_data->Level = entry.V2;
        type_data->Weight = entry.V3;
        advance.AdvanceTypeDataList.Add(type_data);
        advance.AdvanceTypeDataTotalWeight += entry.V3;
    }
    for (const auto& entry : level_config.AdvanceTargetWeight) {
        auto target_data = std::make_shared<BattleAdvanceTargetData>();
        target_data->Count = entry.V1;
        target_data->Weight = entry.V2;
        advance.AdvanceTargetDataList.Add(target_data);
        advance.AdvanceTargetDataTotalWeight += entry.V2;
    }
    level->SupplyEnergyTime = scheduler(level_config.SupplyEnergyInterval);
    return level;
}

// V3 and V4 are percentages for hit points and attack, and level and merge level start at 1.
// Without a drop, both the chest id and the number of drops are 0.
std::shared_ptr<BattleProduceData> produce_data(std::int32_t unit_id, const IntV6& entry, bool with_drop) {
    auto data = std::make_shared<BattleProduceData>();
    data->UnitId = unit_id;
    data->UnitLevel = 1;
    data->UnitMergeLevel = 1;
    data->HpFactor = percent_factor(entry.V3).Raw();
    data->AttackFactor = percent_factor(entry.V4).Raw();
    data->DropTreasureChestId = with_drop ? entry.V5 : 0;
    data->DropTimes = with_drop ? entry.V6 : 0;
    return data;
}

// Each DataList entry yields V2 monsters. For a row of type 0, V1 names a collection to draw units
// from, and drops are kept only in PVE; for other types V1 is the unit id itself and drops are
// kept at any level type.
std::shared_ptr<BattleWave> new_wave(const TarvaneBattleWaveConfig& row, bool is_pve,
                                     CollectionDict& collections, IRandom& collection_random,
                                     BattleContext& context) {
    auto wave = std::make_shared<BattleWave>();
    wave->Id = row.ID;
    wave->ProduceInterval = raw_of(row.ProduceInterval);
    wave->Delay = raw_of(row.Delay);
    wave->ClearDelay = raw_of(row.ClearDelay);
    for (const auto& entry : row.DataList) {
        if (row.Type == 0) {
            const auto found = collections.find(entry.V1);
            if (found == collections.end()) {
                report_error(context,
                             platform::text::Format(
                                 "GenerateBattleContext: not found monster collection: {0}", entry.V1));
                // An unknown collection costs the wave only this entry; the remaining entries are
                // still added.
                continue;
            }
            // The unit is drawn inside the loop, so V2 = 3 makes three separate draws and may mix
            // units.
            for (std::int32_t i = 0; i < entry.V2; ++i)
                wave->ProduceDataList.Add(
                    produce_data(found->second->RandomUnit(collection_random), entry, is_pve));
        } else {
            const auto data = produce_data(entry.V1, entry, true);
            // Each monster gets its own clone, so a change to one list element does not reach the
            // others.
            for (std::int32_t i = 0; i < entry.V2; ++i)
                wave->ProduceDataList.Add(data->Clone());
        }
    }
    return wave;
}

// A revisit loops for ever when every wave taken since the wave's previous visit has a single next
// id: the walk from there is fixed. Through a branch the chain may still leave the loop.
bool loops_for_ever(const std::vector<std::shared_ptr<const TarvaneBattleWaveConfig>>& taken,
                    std::size_t previous_visit) {
    // For a chain A, B, C that returns to B, previous_visit is 1 and only B and C are checked. If
    // both have one next id, the walk B, C, B repeats without end; a branch at A would not help,
    // as A is no longer reached.
    for (std::size_t i = previous_visit; i < taken.size(); ++i)
        if (taken[i]->NextWaveIDList.size() != 1) return false;
    return true;
}

// Follows the wave chain from the start wave. A chain may come back to a wave it has taken and
// still end through a branch; it is refused only when it can never end: when the revisit
// repeats a fixed walk, or when it grows past kMaxChainWaves.
constexpr std::size_t kMaxChainWaves = 1000;

// Returns false only for a refused chain. A missing row, a locked wave or an empty next list
// simply ends the chain and counts as success, even when no wave was added; the caller tests for
// an empty WaveList itself.
bool build_waves(const IConfigSource& config_manager, const TarvaneBattleLevelConfig& level_config,
                 std::int32_t wave_level, IRandom& collection_random, BattleContext& context) {
    CollectionDict collections;
    for (const auto& row : config_manager.ConfigList<TarvaneMonsterCollectionConfig>())
        collections[row->ID] = std::make_shared<BattleMonsterCollectionTempData>(row);
    auto& level = *context.Battle->BattleLevel;
    const bool is_pve = level.Type == Common::LevelType_PVE;
    std::vector<std::shared_ptr<const TarvaneBattleWaveConfig>> taken;
    std::map<std::int32_t, std::size_t> last_visit;
    auto row = config_manager.Config<TarvaneBattleWaveConfig>(level_config.StartWaveID);
    // The chain stops at the first locked wave: with wave_level 3, a wave that unlocks at 4 ends
    // it, and waves behind that one are not looked at.
    while (row && row->UnlockWaveLevel <= wave_level) {
        const auto visited = last_visit.find(row->ID);
        // Checked before the row is added, so a refused wave is neither stored nor drawn for. The
        // size limit catches chains that keep passing through a branch but never leave: 1000 waves
        // are accepted, the next one is refused.
        if ((visited != last_visit.end() && loops_for_ever(taken, visited->second)) ||
            taken.size() >= kMaxChainWaves) {
            report_error(context,
                         platform::text::Format("GenerateBattleContext: wave chain loops at: {0}", row->ID));
            return false;
        }
        // Must run before push_back, since the current size is the index the row is about to take.
        // Overwriting an older entry keeps the most recent visit, which is the one loops_for_ever
        // needs.
        last_visit[row->ID] = taken.size();
        taken.push_back(row);
        level.WaveList.Add(new_wave(*row, is_pve, collections, collection_random, context));
        const auto& next = row->NextWaveIDList;
        // An empty next list is reported, yet the waves collected so far stay and the battle is
        // still created.
        if (next.empty()) {
            report_error(context,
                         platform::text::Format("OnEnterPVE wave_config.NextWaveIDList empty: {0}", row->ID));
            break;
        }
        // A single next id takes no draw, so BattleRandom advances only at real branches. With
        // three ids the draw gives index 0, 1 or 2.
        const std::size_t index = next.size() == 1 ? 0
                                                   : static_cast<std::size_t>(context.BattleRandom.Next(
                                                         0, static_cast<std::int32_t>(next.size())));
        row = config_manager.Config<TarvaneBattleWaveConfig>(next[index]);
    }
    return true;
}

// Copies the ids held by the loop counter of camp 1's producer group. has_list tells a missing
// group or counter apart from a counter with no ids, as the returned vector is empty in both
// cases.
std::vector<std::int32_t> producer_id_list(const Battle& battle, bool& has_list) {
    BattleExtension::LocationGroupPtr group;
    has_list = BattleExtension::FindFixedLocationGroup(battle.BattleMap, Common::BattleCamp_Camp_1,
                                                       BattleFixedLocationType_Producer, group) &&
               group->LoopCounter;
    if (!has_list) return {};
    return std::vector<std::int32_t>(group->LoopCounter->ValueList.begin(),
                                     group->LoopCounter->ValueList.end());
}

ContextPtr fail(BattleContext& context, const std::string& line) {
    report_error(context, line);
    return nullptr;
}

}  // namespace

// Uses one fresh generator for the whole creation; the other overload does the work.
std::shared_ptr<BattleContext> BattleExtension::GenerateBattleContext(
    std::shared_ptr<const IConfigSource> config_manager,
    std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
    const TarvaneBattleMapConfig& map_config, const TarvaneBattleLevelConfig& level_config,
    const PlayerDataList& player_data_list, const EventLog& event_log) {
    CommonRandom seed_random;
    return GenerateBattleContext(std::move(config_manager), std::move(treasure_chest_opener), map_config,
                                 level_config, player_data_list, seed_random, event_log);
}

std::shared_ptr<BattleContext> BattleExtension::GenerateBattleContext(
    std::shared_ptr<const IConfigSource> config_manager,
    std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
    const TarvaneBattleMapConfig& map_config, const TarvaneBattleLevelConfig& level_config,
    const PlayerDataList& player_data_list, IRandom& seed_random, const EventLog& event_log) {
    // No context exists yet at this point, so this case returns null without an event-log line.
    if (!config_manager) return nullptr;
    const IConfigSource& config = *config_manager;
    auto record = new_game_record(seed_random);
    auto battle = std::make_shared<Battle>();
    battle->Status = BattleStatus_Playing;
    auto context =
        std::make_shared<BattleContext>(config_manager, std::move(treasure_chest_opener), battle, record);
    // Subscribed before the first step that can fail, so that the reasons given below reach the
    // caller.
    if (event_log) context->OnEventLog.Subscribe(event_log);

    battle->BattleConfigPool = config_pool(config);
    const auto map_row = config.Config<BattleMap>(level_config.BattleMapID);
    if (!map_row)
        return fail(*context, platform::text::Format("GenerateBattleContext: not found battle map: {0}",
                                                     level_config.BattleMapID));
    // The battle works on its own copy, so units placed on its locations do not end up in the
    // shared configuration row.
    battle->BattleMap = map_row->Clone();
    if (!battle->BattleMap->FixedLocationCampGroupDict.ContainsKey(Common::BattleCamp_Camp_1))
        return fail(*context,
                    platform::text::Format("GenerateBattleContext: battle map {0} has no camp 1 locations",
                                           level_config.BattleMapID));
    const auto level_type = static_cast<Common::LevelType>(level_config.Type);
    // PVE needs one player's data, PVP two. Another level type needs none, and no player is added
    // for it below.
    const std::size_t players_needed = level_type == Common::LevelType_PVE   ? 1
                                       : level_type == Common::LevelType_PVP ? 2
                                                                             : 0;
    // Checks the slots up front, because the code below dereferences player_data_list[0] and [1]
    // without testing them. Surplus entries are ignored.
    for (std::size_t i = 0; i < players_needed; ++i)
        if (i >= player_data_list.size() || !player_data_list[i])
            return fail(*context, platform::text::Format("GenerateBattleContext: level {0} needs {1} players",
                                                         level_config.ID, players_needed));

    // Has to be set before build_waves, which reads the level's type and appends to its WaveList.
    battle->BattleLevel = new_level(map_config, level_config);
    bool has_producer_list = false;
    const auto producers = producer_id_list(*battle, has_producer_list);
    battle->BattlePrepareScheduler = scheduler(level_config.BattlePrepareTime);
    battle->BattleLimitTime = scheduler(level_config.BattleLimitTime);
    battle->Statistics = std::make_shared<BattleStatistics>();

    // Outside PVE no wave is held back: the largest 32-bit value passes every unlock test.
    std::int32_t wave_level = std::numeric_limits<std::int32_t>::max();
    if (level_type == Common::LevelType_PVE) {
        const auto& data = *player_data_list[0];
        // Missing battle or PVE data counts as level 0, and 0 is raised to 1, so a new player can
        // reach waves that unlock at level 1.
        wave_level = data.BattleData && data.BattleData->PveData ? data.BattleData->PveData->WaveLevel : 0;
        if (wave_level == 0) wave_level = 1;
    }
    if (!build_waves(config, level_config, wave_level, seed_random, *context)) return nullptr;
    if (battle->BattleLevel->WaveList.empty())
        return fail(*context, platform::text::Format("GenerateBattleContext: no unlocked start wave: {0}",
                                                     level_config.StartWaveID));

    // A null pointer says that the map has no producer counter, while a pointer to an empty vector
    // says that it has one without ids. Both players get the same list, read from camp 1.
    const auto* producer_list = has_producer_list ? &producers : nullptr;
    const auto add_player = [&](Common::PlayerData& data, const std::string& player_id, std::int32_t id,
                                Common::BattleCamp camp) {
        battle->PlayerList.Add(CommonExtension::GenerateBattlePlayer(data, player_id, id, camp,
                                                                     level_config.InitialEnergy, config,
                                                                     level_config, producer_list, *battle));
    };
    const auto id_of = [](const Common::PlayerData& data) {
        return data.InfoData ? data.InfoData->Id : std::string();
    };
    if (level_type == Common::LevelType_PVE) {
        // The opponent is built from the human's own data, so both hold the same card pools.
        auto& human = *player_data_list[0];
        // In PVE the opponent goes in first, so PlayerList[0] is battle player 2 of camp 2,
        // whereas in PVP index 0 is battle player 1. Find players by id or camp, not by position.
        add_player(human, "pve_player", 2, Common::BattleCamp_Camp_2);
        add_player(human, id_of(human), 1, Common::BattleCamp_Camp_1);
    } else if (level_type == Common::LevelType_PVP) {
        add_player(*player_data_list[0], id_of(*player_data_list[0]), 1, Common::BattleCamp_Camp_1);
        add_player(*player_data_list[1], id_of(*player_data_list[1]), 2, Common::BattleCamp_Camp_2);
    }
    // Runs once the whole player list exists, in list order. Each player, the PVE opponent
    // included, gets current cards and a client status of its own, keyed by BattlePlayerId.
    for (std::size_t i = 0; i < battle->PlayerList.size(); ++i) {
        const auto player = battle->PlayerList[i];
        InitCurrentCard(player, level_type, *context);
        record->ClientStatusDict.Set(player->InfoData->BattlePlayerId, new_client_status());
    }
    return context;
}

}  // namespace DIDadezazev::Battle
