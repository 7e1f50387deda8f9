/*
 * Resets a player's wave counters and timers from a wave record and switches the producer
 * locations of the player's camp on again. A null player or wave changes nothing.
 */
#include "battle/core/BattleExtensionWave.h"

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionFixedLocation.h"

namespace DIDadezazev::Battle {

void BattleExtension::InitWave(const PlayerPtr& battle_player, const std::shared_ptr<BattleWave>& wave,
                               const Battle& battle) {
    if (!battle_player || !wave) return;
    if (!battle_player->WaveData) battle_player->WaveData = std::make_shared<BattlePlayerWaveData>();
    auto& data = *battle_player->WaveData;
    data.WaveProduceIndex = 0;
    data.WaveExtraProduceIndex = 0;
    data.WaveProduceInterval =
        CommonExtension::InitRaw(std::make_shared<Common::SchedulerFix64>(), wave->ProduceInterval);
    // Marks the whole interval as already elapsed. The two delays below get no such head start.
    data.WaveProduceInterval->EscapeValue = data.WaveProduceInterval->Value;
    data.WaveDelay = CommonExtension::InitRaw(std::make_shared<Common::SchedulerFix64>(), wave->Delay);
    data.WaveClearDelay =
        CommonExtension::InitRaw(std::make_shared<Common::SchedulerFix64>(), wave->ClearDelay);
    LocationGroupPtr group;
    const auto camp =
        battle_player->InfoData ? battle_player->InfoData->BattleCamp : Common::BattleCamp_Camp_None;
    // Without InfoData the camp is Camp_None, and the search runs with that. A location switched
    // off earlier can produce again in the new wave.
    if (FindFixedLocationGroup(battle.BattleMap, camp, BattleFixedLocationType_Producer, group))
        for (const auto& [id, location] : group->FixedLocationDict)
            location->EnableProduce = true;
}

}  // namespace DIDadezazev::Battle
