/*
 * Deals a player's hand, plays cards from it and keeps the price and score figures that follow
 * from play. UseCard checks the slot and the energy, lets ApplyCard carry out the effect, and then
 * charges the player and refills the slot with a card of the same type. The price is shared by the
 * whole hand and kept in the player's CardPool, where count_use raises it while a card is being
 * applied. UseCard therefore has to read the price before it calls ApplyCard.
 */
#include <string>

#include "battle/common/BattleRecordAccess.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleEnumText.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionCardPool.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev::Battle {

namespace BattleExtension {
namespace {
bool apply_location_card(const PlayerPtr& battle_player, const std::shared_ptr<BattleCard>& battle_card,
                         BattleFixedLocationType fixed_location_type, BattleContext& context);
void increase_use_count(const PlayerPtr& battle_player, Common::ResourceType resource_type,
                        const ::DIDadezazev::Battle::BattleLevel& battle_level);
}  // namespace
}  // namespace BattleExtension

namespace {

using CardPtr = std::shared_ptr<BattleCard>;
using Fix64 = platform::fix64::Fix64;

// Gives 0 for a player without info data. The id is used here for log entries, not for lookups.
std::int32_t battle_player_id_of(const BattlePlayer& player) {
    return player.InfoData ? player.InfoData->BattlePlayerId : 0;
}

// Asks just whether the camp has such a group on the map; the group itself is dropped.
bool has_location_group(const Battle& battle, Common::BattleCamp camp, BattleFixedLocationType type) {
    BattleExtension::LocationGroupPtr group;
    return BattleExtension::FindFixedLocationGroup(battle.BattleMap, camp, type, group);
}

// A battle without a level has no prices to raise.
void count_use(const BattleExtension::PlayerPtr& battle_player, Common::ResourceType type,
               BattleContext& context) {
    if (context.Battle->BattleLevel)
        BattleExtension::increase_use_count(battle_player, type, *context.Battle->BattleLevel);
}

}  // namespace

// Appends to CurrentCardList without clearing it, so a second call would add another hand behind
// the first. Each type contributes at most one card.
void BattleExtension::InitCurrentCard(const PlayerPtr& battle_player, Common::LevelType,
                                      BattleContext& context) {
    if (!battle_player) return;
    const Battle& battle = *context.Battle;
    const auto camp = camp_of(*battle_player);
    const std::int32_t player_id = battle_player_id_of(*battle_player);
    // The order of this list is the order of the hand. Types left out or skipped leave no gap, so
    // an index does not stand for a fixed type: without a tower group, the producer card is at
    // index 0 if it can be drawn.
    std::vector<Common::ResourceType> types;
    if (has_location_group(battle, camp, BattleFixedLocationType_Tower))
        types.push_back(Common::ResourceType_Tower);
    if (has_location_group(battle, camp, BattleFixedLocationType_Producer))
        types.push_back(Common::ResourceType_Producer);
    types.push_back(Common::ResourceType_Conversion);
    types.push_back(Common::ResourceType_Gobble);

    std::string dealt;
    for (const auto type : types) {
        // A missing pool or a failed draw costs the player that one card; the other types are
        // still dealt.
        const auto pool = FindCardTypePool(battle_player, type);
        if (!pool) {
            context.AddEventLog("Player[{0}] Not Found CardTypePool: {1}", player_id, EnumText(type));
            continue;
        }
        const auto card = random_card(battle_player, pool, context, nullptr);
        if (!card) {
            context.AddEventLog("Player[{0}] random card was null: {1}", player_id, EnumText(type));
            continue;
        }
        auto current = std::make_shared<BattleCurrentCard>();
        current->Card = card;
        battle_player->CurrentCardList.Add(current);
        if (!dealt.empty()) dealt += ",";
        dealt += std::to_string(card->ResourceConfigId);
    }
    context.AddEventLog("Player[{0}] GenerateCurrentCard: {1}", player_id, dealt);
}

// Draws from the pool of the old card's type, so a slot keeps its type through refills. The result
// itself is not null, but its Card is null when there was no old card or the draw failed. UseCard
// rejects such a slot.
std::shared_ptr<BattleCurrentCard> BattleExtension::GenerateSingleCard(
    const PlayerPtr& battle_player, const std::shared_ptr<BattleCurrentCard>& old_card,
    BattleContext& context) {
    auto current = std::make_shared<BattleCurrentCard>();
    if (old_card && old_card->Card)
        current->Card = random_card(
            battle_player, FindCardTypePool(battle_player, old_card->Card->ResourceType), context, nullptr);
    return current;
}

// The price does not depend on the card: whatever is played next costs the pool's TotalPrice.
// Without a pool it is 0.
std::int32_t BattleExtension::CalculateCardPrice(const PlayerPtr& battle_player, const CardPtr&) {
    return battle_player && battle_player->CardPool ? battle_player->CardPool->TotalPrice : 0;
}

namespace BattleExtension {
namespace {
void increase_use_count(const PlayerPtr& battle_player, Common::ResourceType,
                        const ::DIDadezazev::Battle::BattleLevel& battle_level) {
    if (!battle_player || !battle_player->CardPool) return;
    auto& pool = *battle_player->CardPool;
    ++pool.TotalUseCount;
    // SummonCount feeds CalculateScore, so a use counted here raises the score as well as the
    // price. Conversion cards come through here too.
    if (battle_player->InfoData) ++battle_player->InfoData->SummonCount;
    // Computed afresh from the use count rather than added to the last price. With a base of 10
    // and an increase of 5, the price is 15 after the first counted use and 20 after the second.
    pool.TotalPrice = battle_level.BasePrice + battle_level.IncreasePrice * pool.TotalUseCount;
}
}  // namespace
}  // namespace BattleExtension

bool BattleExtension::UseCard(const PlayerPtr& battle_player, std::int32_t card_index,
                              BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                              BattleContext& context) {
    if (!battle_player) return false;
    const std::int32_t player_id = battle_player_id_of(*battle_player);
    // The bounds are tested first because the subscript relies on them. The Card test catches a
    // slot whose refill failed.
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
    // This is a copy of the pointer, which keeps the played slot's record alive after the list
    // entry is overwritten below.
    const auto old = battle_player->CurrentCardList[static_cast<std::size_t>(card_index)];
    const std::int32_t price = battle_player->CardPool->TotalPrice;
    const std::int32_t config_id = old->Card->ResourceConfigId;
    // Energy equal to the price is enough: 10 energy buys a card at 10 and leaves 0.
    if (battle_player->Energy < price) {
        context.AddEventLog("{0} UseCard [{1}] Error: Energy not enough {2} > {3}", player_id, config_id,
                            price, battle_player->Energy);
        return false;
    }
    // Nothing is charged and the slot stays as it is unless the card was applied, so a refused
    // card can be tried again.
    if (!ApplyCard(battle_player, old->Card, fixed_location_type, fixed_location_id, context)) {
        context.AddEventLog("{0} UseCard [{1}] Error: ApplyCardFailed", player_id, config_id);
        return false;
    }
    // The price read before the card was applied is paid, though applying it raised the next one.
    battle_player->Energy -= price;
    // The marked record leaves the hand just below. The mark tells other holders of it that the
    // card is spent, and the hand search in FindCard skips records marked this way.
    old->IsSellOut = true;
    ++battle_player->UseCardCount;
    // The new card takes the same index, so the other cards in the hand keep theirs.
    battle_player->CurrentCardList[static_cast<std::size_t>(card_index)] =
        GenerateSingleCard(battle_player, old, context);
    context.AddEventLog("{0} UseCard [{1}]", player_id, config_id);
    return true;
}

// Does not look at energy, price or the hand; those belong to UseCard. The location arguments name
// the target of conversion and gobble cards. Producer and tower cards ignore them and take an
// empty location of their own kind.
bool BattleExtension::ApplyCard(const PlayerPtr& battle_player, const CardPtr& battle_card,
                                BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                                BattleContext& context) {
    if (!battle_player || !battle_card) return false;
    switch (battle_card->ResourceType) {
        case Common::ResourceType_Producer:
            return apply_location_card(battle_player, battle_card, BattleFixedLocationType_Producer, context);
        case Common::ResourceType_Tower:
            return apply_location_card(battle_player, battle_card, BattleFixedLocationType_Tower, context);
        case Common::ResourceType_Conversion: {
            LocationPtr location;
            // A missing location and a failed conversion both end in the log entry after this
            // chain and return false, so the use is not counted.
            if (!TryGetFixedLocation(*context.Battle, camp_of(*battle_player), fixed_location_type,
                                     fixed_location_id, location)) {
                context.AddEventLog("ApplyCard Error, {0} not found fixed location : {1}, {2}",
                                    EnumText(Common::ResourceType_Conversion), EnumText(fixed_location_type),
                                    fixed_location_id);
            } else if (apply_conversion(battle_player, location, context)) {
                count_use(battle_player, battle_card->ResourceType, context);
                return true;
            }
            context.AddEventLog("ApplyCard Error, unknow card: [{0}, {1}]", battle_card->ResourceConfigId,
                                EnumText(Common::ResourceType_Conversion));
            return false;
        }
        case Common::ResourceType_Gobble:
            return apply_gobble(battle_player, fixed_location_type, fixed_location_id, context);
        default:
            context.AddEventLog("ApplyCard Error, unknow card: [{0}, {1}]", battle_card->ResourceConfigId,
                                EnumText(battle_card->ResourceType));
            return false;
    }
}

namespace BattleExtension {
namespace {
bool apply_location_card(const PlayerPtr& battle_player, const CardPtr& battle_card,
                         BattleFixedLocationType fixed_location_type, BattleContext& context) {
    const auto camp = camp_of(*battle_player);
    LocationPtr location;
    // Takes the same generator as the card draws, so moving this call before or after a draw can
    // change the results of both.
    if (!TryGetEmptyFixedLocation(*context.Battle, camp, fixed_location_type, context.BattleRandom,
                                  location)) {
        context.AddEventLog("ApplyCard Error, not found empty fixed_location: {0}",
                            EnumText(fixed_location_type));
        return false;
    }
    const auto unit_type = CommonExtension::ToBattleUnitType(fixed_location_type);
    // No unit produced means that the card failed. Returning before count_use keeps the price and
    // the summon count unchanged.
    if (ProduceUnit(context, camp, unit_type, battle_card->ReferenceId, battle_card->Level, 1,
                    battle_card->Stage, Fix64::One, Fix64::One, nullptr, location, false, 1, 0, nullptr)
            .empty())
        return false;
    count_use(battle_player, battle_card->ResourceType, context);
    // Listeners run inside ApplyCard. When UseCard is the caller, they see the use already
    // counted, but the energy not yet taken and the slot not yet refilled.
    context.OnCardStatusChange.Invoke(battle_player, battle_card->ResourceType, 0, 0);
    std::vector<BattleMergeGroup> merge_groups;
    // The groups are needed just to learn whether a merge is possible; the event passes on the
    // location type, not the groups.
    if (TryGetEnableMergeLocation(battle_player, fixed_location_type, context, merge_groups))
        context.OnEnableMerge.Invoke(battle_player, fixed_location_type);
    // Runs on the location filled above, so the unit has to be in place first. Towers have no such
    // step.
    if (fixed_location_type == BattleFixedLocationType_Producer)
        TryTriggerProduce(location, true, camp, context);
    return true;
}
}  // namespace
}  // namespace BattleExtension

// The counts are whole numbers and the factors are raw fixed-point values, hence the two different
// conversions. With factors worth 2, 1 and 3, a player with 5 kills, 4 summons and 1 arrival
// scores 10 + 4 + 3 = 17. A battle without a level scores zero.
BattleExtension::Fix64 BattleExtension::CalculateScore(const BattlePlayerInfoData& info_data,
                                                       const BattleContext& context) {
    const auto& level = context.Battle->BattleLevel;
    if (!level) return Fix64::Zero;
    return Fix64(info_data.KillCount) * Fix64::FromRaw(level->ScoreKillFactor) +
           Fix64(info_data.SummonCount) * Fix64::FromRaw(level->ScoreSummonCardFactor) +
           Fix64(info_data.ArrivedCount) * Fix64::FromRaw(level->ScoreArrivedFactor);
}

}  // namespace DIDadezazev::Battle
