/*
 * Builds a player's starting battle state from three sources: the stored player record, the level
 * configuration and the battle already set up. GenerateBattlePlayer fills the identity data,
 * energy, timers, element data, first wave and produce counter, then hands the half-built player
 * to SyncCard, which turns the active deck into a base unit and card pools. Both functions work on
 * the same prepare group, so the deck the player refers to is the one the pools come from. Missing
 * configuration rows lead to zero values or skipped slots and do not stop the build.
 */
#include "battle/core/CommonExtensionBattlePlayer.h"
#include "battle/common/CommonExtension.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/config/IConfigSource.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/BattleExtensionWave.h"
#include "battle/property/BattlePropertyExtension.h"
#include "framework/config/records/ConfigRecords.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev::Battle {

namespace {

constexpr float kInitialRizeHp = 3.0f;

// Makes a new scheduler on each call, so no two timers of a player share state.
std::shared_ptr<Common::SchedulerFix64> scheduler(float seconds) {
    return CommonExtension::Init(std::make_shared<Common::SchedulerFix64>(), seconds);
}

// Number of producer locations on the camp's side of the map, 0 when the camp has no such group.
// GenerateBattlePlayer passes it to the produce counter, so the map has to be in the battle by
// then.
std::int32_t producer_location_count(const Battle& battle, Common::BattleCamp camp) {
    BattleExtension::LocationGroupPtr group;
    if (!BattleExtension::FindFixedLocationGroup(battle.BattleMap, camp, BattleFixedLocationType_Producer,
                                                 group))
        return 0;
    return group->FixedLocationDict.Count();
}

// An empty pool. TotalWeight has to start at 0 because SyncCard adds to it card by card.
std::shared_ptr<BattleCardTypePool> new_pool(Common::ResourceType type, std::int32_t price) {
    auto pool = std::make_shared<BattleCardTypePool>();
    pool->ResourceType = type;
    pool->TotalWeight = 0;
    pool->UseCount = 0;
    pool->Price = price;
    return pool;
}

}  // namespace

// Reads three parts of the battle: the map for producer locations, the level for the first wave
// and the configuration pool for the stones. The order inside matters: WaveData is made before the
// wave is initialised, and CardGuide before its ids are added.
std::shared_ptr<BattlePlayer> CommonExtension::GenerateBattlePlayer(
    Common::PlayerData& player_data, const std::string& player_id, int32_t battle_player_id,
    Common::BattleCamp battle_camp, int32_t initial_energy, const IConfigSource& config_manager,
    const TarvaneBattleLevelConfig& level_config, const std::vector<int32_t>* producer_id_list,
    const Battle& battle) {
    auto player = std::make_shared<BattlePlayer>();
    auto info = std::make_shared<BattlePlayerInfoData>();
    info->PlayerId = player_id;
    info->BattlePlayerId = battle_player_id;
    info->BattleCamp = battle_camp;
    // The stored record may lack either sub-record; the matching info fields then keep their
    // defaults.
    if (player_data.InfoData) info->Nickname = player_data.InfoData->Nickname;
    if (player_data.BattleData) {
        info->MedalCount = player_data.BattleData->MedalCount;
        info->PvpWinnerTimes = player_data.BattleData->PvpWinnerTimes;
        info->PvpLoserTimes = player_data.BattleData->PvpLoserTimes;
    }
    // The battle refers to the player's own deck record, not a copy.
    info->PrepareGroup = GetCurrentPrepareGroup(player_data);
    info->IsWinner = false;
    info->ChangeMedalCount = 0;
    player->InfoData = info;

    player->Energy = initial_energy;
    player->TotalEarnEnergy = 0;
    player->UseCardCount = 0;
    player->WaveData = std::make_shared<BattlePlayerWaveData>();
    // These three start without a duration, unlike the energy source timers below, which take
    // theirs from the level row.
    player->WaveData->WaveProduceInterval = std::make_shared<Common::SchedulerFix64>();
    player->WaveData->WaveDelay = std::make_shared<Common::SchedulerFix64>();
    player->WaveData->WaveClearDelay = std::make_shared<Common::SchedulerFix64>();
    player->CardGuide = std::make_shared<BattleCardGuide>();
    player->EnergySourcePrepareTime = scheduler(level_config.EnergySourcePrepareTime);
    player->EnergySourceInterval = scheduler(level_config.EnergySourceInterval);

    player->ElementData = std::make_shared<BattleElementData>();
    player->ElementData->Status = BattleElementStatus_None;
    const auto game_config = config_manager.SingleConfig<TarvaneConfig>();
    // Without a TarvaneConfig row the prepare time is 0 seconds.
    player->ElementData->PrepareTime = scheduler(game_config ? game_config->ElementPrepareTime : 0.0f);
    player->ElementData->AdvanceInterval = scheduler(level_config.AdvanceInterval);
    player->ElementData->LoopCounter = std::make_shared<Common::SchedulerLoopCounterInt32>();
    // A null id list is accepted and leaves the loop counter's list empty.
    if (producer_id_list)
        for (const auto id : *producer_id_list)
            player->ElementData->LoopCounter->ValueList.Add(id);

    player->RizeHp = BattlePropertyExtension::Init(std::make_shared<BattleRangeProperty>(), kInitialRizeHp);
    const auto& pool = battle.BattleConfigPool;
    player->PveStone = pool && pool->CommonConfig ? pool->CommonConfig->WaveEarnPveStone : 0;
    // Only the first entry of the wave list is set up here. With no level or an empty list,
    // WaveData keeps the bare schedulers made above.
    if (battle.BattleLevel && !battle.BattleLevel->WaveList.empty())
        BattleExtension::InitWave(player, battle.BattleLevel->WaveList[0], battle);
    player->ProduceCounter = Init(std::make_shared<SchedulerCounterFix64>(), level_config.ProduceInterval,
                                  producer_location_count(battle, battle_camp));
    // Creates BaseUnit and CardPool, which are still unset up to this point; code that needs
    // either of them belongs after this call.
    SyncCard(player, player_data, level_config, config_manager);
    for (const auto id : level_config.CardGuide)
        player->CardGuide->ResourceConfigIdList.Add(id);
    return player;
}

void CommonExtension::SyncCard(const std::shared_ptr<BattlePlayer>& battle_player,
                               Common::PlayerData& player_data, const TarvaneBattleLevelConfig& level_config,
                               const IConfigSource& config_manager) {
    // Both objects are replaced, not extended, so a repeated call rebuilds the pools from the deck
    // and drops earlier use counts instead of doubling the cards.
    battle_player->BaseUnit = std::make_shared<BattleConfigReference>();
    battle_player->CardPool = std::make_shared<BattleCardPool>();
    battle_player->CardPool->TotalUseCount = 0;
    battle_player->CardPool->TotalPrice = level_config.BasePrice;

    const auto group = GetCurrentPrepareGroup(player_data);
    // The energy source gets no pool. Its cell 0 is fetched so that the deck has the entry, and
    // its configuration is only checked: a missing row is logged and the work goes on. A
    // ReferenceId of 0 or less is not looked up and so logs nothing.
    const auto energy_source = EnsureGetValue(group->PrepareDict, Common::ResourceType_EnergySource);
    const auto energy_cell = EnsureGetValue(energy_source->CellDict, 0);
    if (energy_cell->ReferenceId > 0 &&
        !config_manager.Config<TarvaneResourceConfig>(energy_cell->ReferenceId))
        Logger::Error(
            platform::text::Format("SyncCard not found ResourceConfig: {0}", energy_cell->ReferenceId));

    for (const auto type :
         {Common::ResourceType_Base, Common::ResourceType_Tower, Common::ResourceType_Producer,
          Common::ResourceType_Conversion, Common::ResourceType_Gobble}) {
        // The pool is added before the deck is searched, so the list holds one pool for each of
        // the five types, in this order, even when a type has no cards.
        auto pool = new_pool(type, level_config.BasePrice);
        battle_player->CardPool->CardTypePoolList.Add(pool);
        const auto* prepare = group->PrepareDict.Find(type);
        if (!prepare) continue;
        for (const auto& [slot, cell] : (*prepare)->CellDict) {
            // A cell without a positive id is an empty slot and is passed over silently.
            if (cell->ReferenceId < 1) continue;
            const auto resource = config_manager.Config<TarvaneResourceConfig>(cell->ReferenceId);
            if (!resource) {
                // A deck only holds configured resources; a stale slot is left out of the pools.
                Logger::Error(
                    platform::text::Format("SyncCard not found ResourceConfig: {0}", cell->ReferenceId));
                continue;
            }
            // Two ids are in play: the cell's ReferenceId names the resource row, while the row's
            // own ReferenceID names what the card or base unit stands for. The player's level and
            // count are stored under the resource ID.
            const auto data = EnsureGetValue(player_data.ResourceDict, resource->ID);
            // A base slot sets the base unit and adds no card, so the Base pool stays empty with
            // weight 0. Should several base cells be filled, the last one visited wins.
            if (type == Common::ResourceType_Base) {
                battle_player->BaseUnit->ConfigId = resource->ReferenceID;
                battle_player->BaseUnit->Level = data->Level;
                continue;
            }
            auto card = std::make_shared<BattleCard>();
            card->ResourceConfigId = resource->ID;
            card->ResourceType = type;
            card->ReferenceId = resource->ReferenceID;
            card->Level = data->Level;
            card->Price = resource->CardEnergy;
            card->Weight = resource->CardWeight;
            card->AppearTimes = 0;
            card->Stage = data->Count;
            pool->CardList.Add(card);
            // Keeps TotalWeight equal to the sum over CardList: cards weighing 10 and 30 give 40.
            // Code that adds or removes cards must adjust it too.
            pool->TotalWeight += card->Weight;
        }
    }
}

}  // namespace DIDadezazev::Battle
