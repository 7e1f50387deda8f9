#pragma once

#include <vector>

#include "battle/core/BattleExtensionTypes.h"
#include "schemas/BattleLevel.msg.h"

namespace DIDadezazev::Battle {

class BattleContext;

// A player's card pool and hand: finding a card or a type's pool, and the weighted draw. Both the
// card's use and a conversion draw from here.
namespace BattleExtension {

std::shared_ptr<BattleCard> random_card(const PlayerPtr& battle_player,
                                        const std::shared_ptr<BattleCardTypePool>& card_type_pool,
                                        BattleContext& context,
                                        const std::vector<std::int32_t>* except_reference_id_set);
std::shared_ptr<BattleCard> random_card(const std::vector<std::shared_ptr<BattleCard>>& card_list,
                                        std::int32_t total_weight, BattleContext& context);
std::int32_t CardCount(const PlayerPtr& battle_player, Common::ResourceType resource_type);
bool FindCard(const PlayerPtr& battle_player, std::int32_t resource_config_id,
              std::shared_ptr<BattleCard>& card);
bool FindCard(const PlayerPtr& battle_player, std::int32_t resource_config_id,
              std::shared_ptr<BattleCard>& card, std::int32_t& card_index);
std::shared_ptr<BattleCardTypePool> FindCardTypePool(const PlayerPtr& battle_player,
                                                     Common::ResourceType resource_type);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
