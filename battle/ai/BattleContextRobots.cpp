/*
 * Registers a player's robot; adding one again under the same id replaces it, timers and decision
 * count included.
 */
#include <memory>

#include "battle/ai/BattleAI.h"
#include "battle/context/BattleContext.h"

namespace DIDadezazev::Battle {

void BattleContext::AddAI(std::int32_t battle_player_id, std::int32_t control_level) {
    AIDict[battle_player_id] = std::make_shared<BattleAI>(control_level);
}

}  // namespace DIDadezazev::Battle
