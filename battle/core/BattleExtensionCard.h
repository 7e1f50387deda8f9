#pragma once

#include <vector>

#include "battle/core/BattleExtensionTypes.h"
#include "schemas/BattleLevel.msg.h"

namespace DIDadezazev::Battle {

class BattleContext;

// Cards: the hand dealt and refilled, a card's use and price; the score at the time limit. The pool
// lookups and the draw are in BattleExtensionCardPool.h.
namespace BattleExtension {

// Buys the hand card at card_index and places it.
bool UseCard(const PlayerPtr& battle_player, std::int32_t card_index,
             BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
             BattleContext& context);

// Places a card's unit or applies its effect.
bool ApplyCard(const PlayerPtr& battle_player, const std::shared_ptr<BattleCard>& battle_card,
               BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
               BattleContext& context);

// Card pools, hands and draws.
void InitCurrentCard(const PlayerPtr& battle_player, Common::LevelType level_type, BattleContext& context);

std::shared_ptr<BattleCurrentCard> GenerateSingleCard(const PlayerPtr& battle_player,
                                                      const std::shared_ptr<BattleCurrentCard>& old_card,
                                                      BattleContext& context);

std::int32_t CalculateCardPrice(const PlayerPtr& battle_player, const std::shared_ptr<BattleCard>& card);

// The player's score at the time limit.
Fix64 CalculateScore(const BattlePlayerInfoData& info_data, const BattleContext& context);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
