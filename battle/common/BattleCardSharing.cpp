/*
 * Relinks hand cards to the pool cards they equal, changing the players through their shared
 * pointers although the battle is const.
 */
#include "battle/common/BattleCardSharing.h"

#include <memory>
#include <utility>

#include "battle/common/BattleRecordAccess.h"

namespace DIDadezazev::Battle {

namespace {

std::shared_ptr<BattleCard> shared_pool_card(const BattleCardTypePool& pool, const BattleCard& card) {
    // Identity is checked across the whole pool first; otherwise a card already shared could be
    // swapped for an equal one earlier in the list.
    for (const auto& pooled : pool.CardList)
        if (pooled.get() == &card) return pooled;
    for (const auto& pooled : pool.CardList)
        if (pooled && pooled->Equals(card)) return pooled;
    return nullptr;
}

}  // namespace

void ShareCurrentCards(const Battle& battle) {
    for (const auto& player : battle.PlayerList) {
        if (!player) continue;
        for (const auto& current : player->CurrentCardList) {
            if (!current || !current->Card) continue;
            const auto pool = card_type_pool_of(*player, current->Card->ResourceType);
            if (!pool) continue;
            // Without a match the hand keeps its own card.
            if (auto pooled = shared_pool_card(*pool, *current->Card)) current->Card = std::move(pooled);
        }
    }
}

}  // namespace DIDadezazev::Battle
