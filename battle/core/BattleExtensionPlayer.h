#pragma once

#include <string>

#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev::Battle {

// Players and their energy.
namespace BattleExtension {

// The first player of the list with that battle-player id, player id or camp; null if none.
PlayerPtr FindPlayer(const Battle& battle, std::int32_t battle_player_id);

PlayerPtr FindPlayer(const Battle& battle, const std::string& player_id);

PlayerPtr FindPlayer(const Battle& battle, Common::BattleCamp battle_camp);

// Energy earned (counted in total_earn_energy too); saturates instead of overflowing.
void EarnEnergy(const PlayerPtr& battle_player, std::int32_t energy);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
