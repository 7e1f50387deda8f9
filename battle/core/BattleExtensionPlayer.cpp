/*
 * Looks players up in the battle's list by one of three keys, and adds earned energy to a player's
 * current and total amounts.
 */
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/common/SaturatingInt.h"
#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev::Battle {

namespace {

// Scans in list order and skips players without InfoData, so the predicate receives an existing
// record; the first match wins.
template <class Predicate>
BattleExtension::PlayerPtr first_player(const Battle& battle, const Predicate& matches) {
    for (const auto& player : battle.PlayerList)
        if (player->InfoData && matches(*player->InfoData)) return player;
    return nullptr;
}

}  // namespace

BattleExtension::PlayerPtr BattleExtension::FindPlayer(const Battle& battle, std::int32_t battle_player_id) {
    return first_player(
        battle, [&](const BattlePlayerInfoData& info) { return info.BattlePlayerId == battle_player_id; });
}

BattleExtension::PlayerPtr BattleExtension::FindPlayer(const Battle& battle, const std::string& player_id) {
    return first_player(battle, [&](const BattlePlayerInfoData& info) { return info.PlayerId == player_id; });
}

BattleExtension::PlayerPtr BattleExtension::FindPlayer(const Battle& battle, Common::BattleCamp battle_camp) {
    // If several players share a camp, the earliest in the list is returned.
    return first_player(battle,
                        [&](const BattlePlayerInfoData& info) { return info.BattleCamp == battle_camp; });
}

void BattleExtension::EarnEnergy(const PlayerPtr& battle_player, std::int32_t energy) {
    if (!battle_player) return;
    // Both sums clamp separately, so one at its limit does not hold back the other.
    battle_player->Energy = SaturatingAdd(battle_player->Energy, energy);
    battle_player->TotalEarnEnergy = SaturatingAdd(battle_player->TotalEarnEnergy, energy);
}

}  // namespace DIDadezazev::Battle
