#pragma once

#include <memory>

#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev::Battle {

// A player's wave: started when the player is made and again by the wave tick.
namespace BattleExtension {

// Starts wave for the player: its first unit is due at once.
void InitWave(const PlayerPtr& battle_player, const std::shared_ptr<BattleWave>& wave, const Battle& battle);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
