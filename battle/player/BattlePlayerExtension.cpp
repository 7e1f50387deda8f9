/*
 * Looks up a player's card loop counter through the battle map and its element interval through
 * its own data, for display. Both queries zero their outputs before the first check, so an early
 * return leaves zeros rather than the caller's old numbers.
 */
#include "battle/player/BattlePlayerExtension.h"

#include "battle/common/CommonExtensionIds.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionTypes.h"
#include "platform/fix64/Fix64.h"

namespace DIDadezazev::Battle {

using platform::fix64::Fix64;

bool BattlePlayerExtension::TryGetCardStatus(const std::shared_ptr<BattlePlayer>& battle_player,
                                             const Battle& battle, Common::ResourceType resource_type,
                                             std::int32_t& current_use_count, std::int32_t& max_use_count) {
    current_use_count = 0;
    max_use_count = 0;
    if (!battle_player || !battle_player->InfoData) return false;
    BattleExtension::LocationGroupPtr group;
    if (!BattleExtension::FindFixedLocationGroup(battle.BattleMap, battle_player->InfoData->BattleCamp,
                                                 CommonExtension::ToFixedLocationType(resource_type), group))
        return false;
    // A group without a loop counter still answers true with 0 and 0, so true means that the group
    // was found, not that it has a counter.
    if (group->LoopCounter) {
        current_use_count = group->LoopCounter->CurrentIndex;
        max_use_count = group->LoopCounter->Max;
    }
    return true;
}

// A zero interval answers what an arrived check says instead of dividing by zero.
float BattlePlayerExtension::GetAdvancePercent(const std::shared_ptr<BattlePlayer>& battle_player,
                                               float& escape_time, float& duration) {
    escape_time = 0;
    duration = 0;
    if (!battle_player || !battle_player->ElementData || !battle_player->ElementData->AdvanceInterval)
        return 0;
    // Both fields hold raw Fix64 bits, so they pass through FromRaw before they become float
    // seconds.
    const auto& interval = *battle_player->ElementData->AdvanceInterval;
    escape_time = Fix64::FromRaw(interval.EscapeValue).ToFloat();
    duration = Fix64::FromRaw(interval.Value).ToFloat();
    if (duration == 0) return interval.EscapeValue >= interval.Value ? 1.0f : 0.0f;
    // The ratio is not clamped: 1.5 s elapsed of 6 s gives 0.25, and an elapsed time above the
    // interval gives more than 1.
    return escape_time / duration;
}

}  // namespace DIDadezazev::Battle
