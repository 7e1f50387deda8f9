/*
 * Puts a conversion attempt in front of the plain robot's decision. The attempt looks for a
 * playable card, checks its price, gathers the player's occupied tower and producer locations, and
 * queues one operation against a randomly chosen one. When any of these steps finds nothing, no
 * operation has been added yet and the base class decides instead.
 */
#include "tools/battle-harness/harness/ConvertingAI.h"

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionOperation.h"
#include "battle/core/BattleExtensionTypes.h"
#include "platform/random/Random.h"

namespace DIDadezazev::BattleHarness {

namespace BattleExtension = Battle::BattleExtension;

namespace {

// Takes the first match in hand order, skipping empty slots, sold-out cards and entries without
// card data. The result is an index into CurrentCardList, or -1 when nothing matches.
std::int32_t conversion_slot(const Battle::BattlePlayer& player) {
    const auto& hand = player.CurrentCardList;
    for (std::int32_t slot = 0; slot < hand.Count(); ++slot) {
        const auto& current = hand[slot];
        if (current && !current->IsSellOut && current->Card &&
            current->Card->ResourceType == Common::ResourceType_Conversion)
            return slot;
    }
    return -1;
}

}  // namespace

void ConvertingAI::on_decide(const std::shared_ptr<Battle::BattlePlayer>& player,
                             Battle::BattleContext& context) {
    // The counter rises before the test, so decisions 1, 3 and 5 go straight to the plain robot
    // and 2, 4 and 6 try a conversion first. A failed attempt still uses up its turn.
    if (++_decisions % 2 == 0 && try_convert(player, context)) return;
    BattleAI::on_decide(player, context);
}

bool ConvertingAI::try_convert(const std::shared_ptr<Battle::BattlePlayer>& player,
                               Battle::BattleContext& context) {
    if (!player->InfoData) return false;
    const std::int32_t slot = conversion_slot(*player);
    // The slot test must come first, because the price reads the hand at that index. Energy equal
    // to the price is enough.
    if (slot < 0 ||
        player->Energy < BattleExtension::CalculateCardPrice(player, player->CurrentCardList[slot]->Card))
        return false;
    struct Occupied {
        Battle::BattleFixedLocationType type;
        std::int32_t id;
    };
    std::vector<Occupied> occupied;
    for (const auto type :
         {Battle::BattleFixedLocationType_Tower, Battle::BattleFixedLocationType_Producer}) {
        BattleExtension::LocationGroupPtr group;
        if (!BattleExtension::TryGetFixedLocationGroup(*context.Battle, player->InfoData->BattleCamp, type,
                                                       group))
            continue;
        for (const auto& [id, location] : group->FixedLocationDict)
            if (location && !location->UnitList.empty()) occupied.push_back({type, id});
    }
    if (occupied.empty()) return false;
    platform::random::Random random;
    const Occupied chosen =
        occupied[static_cast<std::size_t>(random.Next(0, static_cast<std::int32_t>(occupied.size())))];
    auto opt = std::make_shared<Protocol::Operation>();
    opt->Type = Protocol::OperationType_UseCard;
    opt->CardIndex = slot;
    opt->FixedLocationType = chosen.type;
    opt->FixedLocationId = chosen.id;
    BattleExtension::AddOperation(*context.GameRecord, player, opt);
    return true;
}

}  // namespace DIDadezazev::BattleHarness
