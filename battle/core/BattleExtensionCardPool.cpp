/*
 * Looks up cards in a player's pools and hand and draws new ones by weight. A draw first follows
 * the player's card guide, if there is one with entries left, and otherwise picks at random among
 * the cards of the requested type. Drawn cards are the pool's own records rather than copies, so
 * the AppearTimes raised by a draw is seen through the pool and the hand alike.
 */
#include "battle/core/BattleExtensionCardPool.h"

#include "battle/common/BattleRecordAccess.h"
#include "battle/context/BattleContext.h"

namespace DIDadezazev::Battle {

namespace {

using CardPtr = std::shared_ptr<BattleCard>;

bool contains(const std::vector<std::int32_t>& set, std::int32_t value) {
    for (const auto v : set)
        if (v == value) return true;
    return false;
}

}  // namespace

std::shared_ptr<BattleCardTypePool> BattleExtension::FindCardTypePool(const PlayerPtr& battle_player,
                                                                      Common::ResourceType resource_type) {
    return battle_player ? card_type_pool_of(*battle_player, resource_type) : nullptr;
}

CardPtr BattleExtension::random_card(const PlayerPtr& battle_player,
                                     const std::shared_ptr<BattleCardTypePool>& card_type_pool,
                                     BattleContext& context,
                                     const std::vector<std::int32_t>* except_reference_id_set) {
    if (!battle_player || !card_type_pool) return nullptr;
    // The guide is a fixed sequence of card ids with Index at the next one. An entry is used up
    // just when its card has the requested type. Otherwise Index stays where it is, the entry
    // waits for a draw of its type, and this draw goes on to the weighted pick.
    if (const auto& guide = battle_player->CardGuide;
        guide && guide->Index >= 0 && guide->Index < guide->ResourceConfigIdList.Count()) {
        const std::int32_t id = guide->ResourceConfigIdList[static_cast<std::size_t>(guide->Index)];
        CardPtr card;
        if (!FindCard(battle_player, id, card)) {
            context.AddEventLog("random_card Error: not found card {0} in CardPool", id);
        } else if (card->ResourceType == card_type_pool->ResourceType) {
            // A guided draw returns without taking a number from the battle's generator.
            ++guide->Index;
            ++card->AppearTimes;
            return card;
        }
    }
    const auto type = card_type_pool->ResourceType;
    std::vector<CardPtr> candidates;
    std::int32_t total_weight = 0;
    // The exclusion set counts for producer and tower cards alone. The weights are then added up
    // again, because the pool's TotalWeight still includes the cards left out.
    if ((type == Common::ResourceType_Producer || type == Common::ResourceType_Tower) &&
        except_reference_id_set) {
        for (const auto& card : card_type_pool->CardList) {
            if (contains(*except_reference_id_set, card->ReferenceId)) continue;
            candidates.push_back(card);
            total_weight += card->Weight;
        }
    } else {
        candidates.assign(card_type_pool->CardList.begin(), card_type_pool->CardList.end());
        total_weight = card_type_pool->TotalWeight;
    }
    return random_card(candidates, total_weight, context);
}

// total_weight must be the sum of the weights in card_list, or the chances are skewed.
CardPtr BattleExtension::random_card(const std::vector<CardPtr>& card_list, std::int32_t total_weight,
                                     BattleContext& context) {
    // A negative total cannot come from configured weights; the generator would refuse it.
    if (total_weight < 0) return nullptr;
    const std::int32_t r = context.BattleRandom.Next(0, total_weight);
    std::int32_t remaining = total_weight;
    for (const auto& card : card_list) {
        remaining -= card->Weight;
        // Weights 3, 5 and 2 total 10 and leave 7, 2 and 0 after each step. A roll of 8 takes the
        // first card, 4 the second and 0 the third, so a heavier card covers more rolls.
        if (remaining <= r) {
            ++card->AppearTimes;
            return card;
        }
    }
    // Reached when the list is empty, or when the total exceeds the real sum by more than the
    // roll.
    return nullptr;
}

// Counts cards in the hand, not in the pool; slots without a card are passed over.
std::int32_t BattleExtension::CardCount(const PlayerPtr& battle_player, Common::ResourceType resource_type) {
    if (!battle_player) return 0;
    std::int32_t count = 0;
    for (const auto& current : battle_player->CurrentCardList)
        if (current->Card && current->Card->ResourceType == resource_type) ++count;
    return count;
}

// Searches the pools of every type and stops at the first match. On failure the card is null.
bool BattleExtension::FindCard(const PlayerPtr& battle_player, std::int32_t resource_config_id,
                               CardPtr& card) {
    card = nullptr;
    if (!battle_player || !battle_player->CardPool) return false;
    for (const auto& pool : battle_player->CardPool->CardTypePoolList) {
        for (const auto& candidate : pool->CardList) {
            if (candidate->ResourceConfigId != resource_config_id) continue;
            card = candidate;
            return true;
        }
    }
    return false;
}

// Searches the hand, and the index it gives fits UseCard. Of several equal cards the lowest index
// wins; without a match it is -1.
bool BattleExtension::FindCard(const PlayerPtr& battle_player, std::int32_t resource_config_id, CardPtr& card,
                               std::int32_t& card_index) {
    card = nullptr;
    card_index = -1;
    if (!battle_player) return false;
    for (std::int32_t i = 0; i < battle_player->CurrentCardList.Count(); ++i) {
        const auto& current = battle_player->CurrentCardList[static_cast<std::size_t>(i)];
        if (current->IsSellOut || !current->Card || current->Card->ResourceConfigId != resource_config_id)
            continue;
        card = current->Card;
        card_index = i;
        return true;
    }
    return false;
}

}  // namespace DIDadezazev::Battle
