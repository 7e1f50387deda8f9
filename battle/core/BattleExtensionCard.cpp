#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtension.h"

namespace DIDadezazev::Battle {

namespace {

std::int32_t battle_player_id_of(const BattlePlayer& player) {
    return player.InfoData ? player.InfoData->BattlePlayerId : 0;
}

}  // namespace

bool BattleExtension::UseCard(const PlayerPtr& battle_player, std::int32_t card_index,
                              BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                              BattleContext& context) {
    if (!battle_player) return false;
    const std::int32_t player_id = battle_player_id_of(*battle_player);
    if (card_index < 0 || card_index >= battle_player->CurrentCardList.Count() ||
        !battle_player->CurrentCardList[static_cast<std::size_t>(card_index)]->Card) {
        context.AddEventLog("{0} UseCard Error: not found card index = {1} in CurrentCardList", player_id,
                            card_index);
        return false;
    }
    if (!battle_player->CardPool) {
        context.AddEventLog("{0} UseCard Error: player has no card pool", player_id);
        return false;
    }
    const auto old = battle_player->CurrentCardList[static_cast<std::size_t>(card_index)];
    const std::int32_t price = battle_player->CardPool->TotalPrice;
    const std::int32_t config_id = old->Card->ResourceConfigId;
    if (battle_player->Energy < price) {
        context.AddEventLog("{0} UseCard [{1}] Error: Energy not enough {2} > {3}", player_id, config_id,
                            price, battle_player->Energy);
        return false;
    }
    if (!ApplyCard(battle_player, old->Card, fixed_location_type, fixed_location_id, context)) {
        context.AddEventLog("{0} UseCard [{1}] Error: ApplyCardFailed", player_id, config_id);
        return false;
    }
    // The price read before the card was applied is paid, though applying it raised the next one.
    battle_player->Energy -= price;
    old->IsSellOut = true;
    ++battle_player->UseCardCount;
    context.AddEventLog("{0} UseCard [{1}]", player_id, config_id);
    return true;
}

// Placing cards comes with the card rules; until then no card can be placed.
bool BattleExtension::ApplyCard(const PlayerPtr&, const std::shared_ptr<BattleCard>&, BattleFixedLocationType,
                                std::int32_t, BattleContext&) {
    return false;
}

}  // namespace DIDadezazev::Battle
