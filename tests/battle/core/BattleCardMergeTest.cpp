/*
 * Checks the rules for using cards, for merging, converting and gobbling units, and for producing
 * new ones, in a PVP battle. The fixture creates the context, prepares its unit cache and then
 * records the log lines. Tests usually fill slots of camp 1 with tower_on, run a BattleExtension
 * call and look at its traces: unit status, slot contents, player energy and log text. Units that
 * are merged away, converted or eaten are marked with a WaitRemove status by these calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionCardPool.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle/random/BattleRandom.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "tests/battle/support/BattleWorldFixture.h"

namespace DIDadezazev::Battle {
namespace {

using Fix64 = platform::fix64::Fix64;
using test_support::BattleWorldFixture;
using UnitPtr = BattleExtension::UnitPtr;

// A PVP battle with the unit index ready and player 1's event log collected.
class BattleCardMergeTest : public testing::Test {
protected:
    void SetUp() override {
        context = world.create_pvp();
        // A fatal failure in SetUp also keeps the test body from running, so no test works with a
        // null context. The log is subscribed after InitCache, so lines written earlier are not in
        // it.
        ASSERT_TRUE(context);
        BattleExtension::InitCache(*context);
        context->OnEventLog.Subscribe([this](const std::string& line) { log.push_back(line); });
        player = context->Battle->PlayerList[0];
    }

    BattleExtension::LocationPtr slot(BattleFixedLocationType type, std::int32_t id) {
        BattleExtension::LocationPtr location;
        BattleExtension::TryGetFixedLocation(*context->Battle, Common::BattleCamp_Camp_1, type, id, location);
        return location;
    }

    // Goes through ProduceUnit, so the slot's list and the unit id are set as in play. Card level
    // and merge level are separate numbers: merging compares the second, while gobbling picks its
    // victim by the first. Gives null when nothing was produced.
    UnitPtr tower_on(std::int32_t slot_id, std::int32_t config_id, std::int32_t card_level = 1,
                     std::int32_t merge_level = 1) {
        const auto units = BattleExtension::ProduceUnit(
            *context, Common::BattleCamp_Camp_1, Tower, config_id, card_level, merge_level, 0, Fix64::One,
            Fix64::One, nullptr, slot(BattleFixedLocationType_Tower, slot_id), false, 1, 0, nullptr);
        return units.empty() ? nullptr : units[0];
    }

    bool logged(const std::string& text) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Hands out the player's own pool, not a copy, so a test can change what later draws see.
    std::shared_ptr<BattleCardTypePool> tower_pool() {
        return BattleExtension::FindCardTypePool(player, Common::ResourceType_Tower);
    }

    BattleWorldFixture world;
    std::shared_ptr<BattleContext> context;
    BattleExtension::PlayerPtr player;
    std::vector<std::string> log;
};

// These are positions in the player's current hand, not config ids:
// EnergyBelowThePriceChangesNothing matches kTowerCard with hand[0].
constexpr std::int32_t kTowerCard = 0;
constexpr std::int32_t kProducerCard = 1;
constexpr std::int32_t kGobbleCard = 3;

TEST_F(BattleCardMergeTest, PriceRisesByUseAndAGobbleIsNotCounted) {
    // The gobble card needs an eater on slot 1 and a victim, here on slot 2. Slot 3 stays free for
    // the tower card used later.
    tower_on(1, 201);
    tower_on(2, 201, 2);
    // Energy starts at 100. The gobble costs 10 and leaves the price at 10; the tower card costs
    // 10 and lifts it to 15; the producer card costs 15 and lifts it to 20. Energy therefore runs
    // 100, 90, 80, 65.
    ASSERT_TRUE(BattleExtension::UseCard(player, kGobbleCard, BattleFixedLocationType_Tower, 1, *context));
    EXPECT_EQ(player->Energy, 90);
    EXPECT_EQ(player->CardPool->TotalPrice, 10);

    ASSERT_TRUE(BattleExtension::UseCard(player, kTowerCard, BattleFixedLocationType_None, 0, *context));
    // The price read before the card raised it is the one paid.
    EXPECT_EQ(player->Energy, 80);
    EXPECT_EQ(player->CardPool->TotalPrice, 15);
    ASSERT_TRUE(BattleExtension::UseCard(player, kProducerCard, BattleFixedLocationType_None, 0, *context));
    EXPECT_EQ(player->Energy, 65);
    EXPECT_EQ(player->CardPool->TotalPrice, 20);
    EXPECT_EQ(player->InfoData->SummonCount, 2);
    EXPECT_EQ(player->CurrentCardList.Count(), 4);
}

TEST_F(BattleCardMergeTest, EnergyBelowThePriceChangesNothing) {
    player->Energy = 9;
    // A copy of the list, so that a card swapped in the player's hand would show up in the
    // comparison.
    const auto hand = player->CurrentCardList;
    EXPECT_FALSE(BattleExtension::UseCard(player, kTowerCard, BattleFixedLocationType_None, 0, *context));
    EXPECT_TRUE(logged("1 UseCard [" + std::to_string(hand[0]->Card->ResourceConfigId) +
                       "] Error: Energy not enough 10 > 9"));
    EXPECT_EQ(player->Energy, 9);
    EXPECT_EQ(player->CurrentCardList[0], hand[0]);
    player->Energy = 10;
    EXPECT_TRUE(BattleExtension::UseCard(player, kTowerCard, BattleFixedLocationType_None, 0, *context));
    EXPECT_EQ(player->Energy, 0);
}

TEST_F(BattleCardMergeTest, AFullTowerRowRefusesATowerCard) {
    // The tower row has three slots. The refusal comes without payment, as the energy check shows.
    for (std::int32_t id = 1; id <= 3; ++id)
        tower_on(id, 201);
    EXPECT_FALSE(BattleExtension::UseCard(player, kTowerCard, BattleFixedLocationType_None, 0, *context));
    EXPECT_TRUE(logged("ApplyCard Error, not found empty fixed_location: Tower"));
    EXPECT_EQ(player->Energy, 100);
}

TEST_F(BattleCardMergeTest, WeightedDrawsAreTakenFromTheEndOfTheList) {
    const auto pool = tower_pool();
    const std::vector<std::shared_ptr<BattleCard>> cards(pool->CardList.begin(), pool->CardList.end());
    ASSERT_EQ(cards.size(), 3u);  // weights 1, 1, 2
    // r = 0 and 1 take the third card, 2 the second, 3 the first.
    const std::size_t expected[] = {2, 2, 1, 0};
    for (int i = 0; i < 40; ++i) {
        // Draws from a copy of the game record, so it foresees the number that random_card will
        // draw next without using it up. The upper bound is exclusive: r runs from 0 to 3,
        // matching the total weight 1 + 1 + 2 = 4.
        BattleRandom shadow(std::make_shared<Protocol::GameRecord>(*context->GameRecord));
        const std::int32_t r = shadow.Next(0, 4);
        const auto card = BattleExtension::random_card(cards, 4, *context);
        EXPECT_EQ(card, cards[expected[r]]) << "r = " << r;
    }
}

TEST_F(BattleCardMergeTest, EqualMergeLevelsMergeWhateverTheConfiguration) {
    // The configurations differ, 201 and 202, while both merge levels are 2, so equal levels are
    // enough for a merge.
    const auto dragged = tower_on(1, 201, 1, 2);
    const auto other = tower_on(2, 202, 1, 2);
    // Production adds the deploy offset (0, 5) to the slot.
    EXPECT_EQ(dragged->ColliderInfo->Collider->Rect->Position->Y,
              slot(BattleFixedLocationType_Tower, 1)->Position->Y + Fix64(5).Raw());
    // The unit dragged from slot 1 survives, rises from merge level 2 to 3 and moves to slot 2;
    // the unit that stood there is marked for removal.
    ASSERT_TRUE(BattleExtension::ApplyMerge(player, BattleFixedLocationType_Tower, 1, 2, *context));
    EXPECT_EQ(dragged->ConfigReference->MergeLevel, 3);
    EXPECT_EQ(dragged->FixedLocationId, 2);
    EXPECT_TRUE(dragged->ColliderInfo->Collider->Rect->Position->Equals(
        *slot(BattleFixedLocationType_Tower, 2)->Position));
    EXPECT_EQ(other->Status, BattleUnitStatus_WaitRemoveByMerge);
    EXPECT_TRUE(slot(BattleFixedLocationType_Tower, 1)->UnitList.empty());
    EXPECT_EQ(tower_pool()->MergeTimes, 1);
    EXPECT_TRUE(logged("1 Apply Merge Tower, 1, 2 Success"));
}

// merges tells whether two units of this level may merge: at 3 they still can and reach the
// maximum of 4, at 4 they cannot.
struct MergeCase {
    std::int32_t merge_level;
    bool merges;
};

class BattleMergeLevelTest : public BattleCardMergeTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(BattleMergeLevelTest, MergesOnlyBelowTheMaximum) {
    tower_on(1, 201, 1, GetParam().merge_level);
    tower_on(2, 201, 1, GetParam().merge_level);
    EXPECT_EQ(BattleExtension::ApplyMerge(player, BattleFixedLocationType_Tower, 1, 2, *context),
              GetParam().merges);
    EXPECT_EQ(logged("1 Apply Merge Tower, 1, 2 Failed"), !GetParam().merges);
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleMergeLevelTest,
                         testing::Values(MergeCase{1, true}, MergeCase{3, true}, MergeCase{4, false}));

TEST_F(BattleCardMergeTest, MergingOntoTheSameSlotIsSilent) {
    tower_on(1, 201);
    // Dropping a unit on its own slot is refused without a log line, unlike a refusal because of
    // the maximum level, which writes one.
    EXPECT_FALSE(BattleExtension::ApplyMerge(player, BattleFixedLocationType_Tower, 1, 1, *context));
    EXPECT_TRUE(log.empty());
}

TEST_F(BattleCardMergeTest, MergeGroupsFollowSlotOrder) {
    // Slots 1 and 3 share level 1 and form a group. The single unit of level 2 has no partner, so
    // its level gets no group.
    const std::int32_t levels[] = {1, 2, 1};
    for (std::int32_t id = 1; id <= 3; ++id)
        tower_on(id, 201, 1, levels[id - 1]);
    std::vector<BattleMergeGroup> groups;
    ASSERT_TRUE(
        BattleExtension::TryGetEnableMergeLocation(player, BattleFixedLocationType_Tower, *context, groups));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].MergeLevel, 1);
    ASSERT_EQ(groups[0].LocationList.size(), 2u);
    EXPECT_EQ(groups[0].LocationList[1]->Id, 3);
}

TEST_F(BattleCardMergeTest, ConversionReplacesTheUnitWithAnotherOfTheSameType) {
    const auto old = tower_on(1, 201, 2, 3);
    ASSERT_TRUE(BattleExtension::apply_conversion(player, slot(BattleFixedLocationType_Tower, 1), *context));
    EXPECT_EQ(old->Status, BattleUnitStatus_WaitRemoveByConversion);
    const auto& entries = slot(BattleFixedLocationType_Tower, 1)->UnitList;
    // The old unit is marked but still in the slot's list, so the new one is the second entry.
    // Entries are references that the unit cache resolves to units.
    ASSERT_EQ(entries.size(), 2u);
    UnitPtr fresh;
    ASSERT_TRUE(context->UnitCache->TryGetUnit(entries[1], fresh));
    EXPECT_NE(fresh->ConfigReference->ConfigId, 201);
    EXPECT_EQ(fresh->ConfigReference->Level, 2);
    EXPECT_EQ(fresh->ConfigReference->MergeLevel, 3);
}

TEST_F(BattleCardMergeTest, ConversionWithOnlyTheConvertedCardFailsAndKeepsTheUnit) {
    const auto pool = tower_pool();
    const auto own = pool->CardList[0];
    pool->CardList.Clear();
    pool->CardList.Add(own);
    // TotalWeight has to follow the change to the list, since draws are made against the total.
    pool->TotalWeight = own->Weight;
    const auto unit = tower_on(1, own->ReferenceId);
    EXPECT_FALSE(BattleExtension::apply_conversion(player, slot(BattleFixedLocationType_Tower, 1), *context));
    EXPECT_TRUE(logged("apply_conversion error, no other card in card_type_pool: Tower"));
    EXPECT_EQ(unit->Status, BattleUnitStatus_Idle);
    EXPECT_EQ(slot(BattleFixedLocationType_Tower, 1)->UnitList.size(), 1u);
}

TEST_F(BattleCardMergeTest, ConversionOnAnEmptySlotFails) {
    EXPECT_FALSE(BattleExtension::apply_conversion(player, slot(BattleFixedLocationType_Tower, 1), *context));
    EXPECT_TRUE(logged("apply_conversion error, fixed_location was empty"));
}

TEST_F(BattleCardMergeTest, GobbleEatsTheLowestCardLevelAndGrowsByIt) {
    const auto gobbler = tower_on(1, 201, 1, 1);
    const auto high = tower_on(2, 201, 3);
    const auto low = tower_on(3, 201, 2);
    // The eater's merge level grows by the card level of its victim: 1 + 2 = 3. The victim is the
    // tower of card level 2, as the other one has 3.
    ASSERT_TRUE(BattleExtension::apply_gobble(player, BattleFixedLocationType_Tower, 1, *context));
    EXPECT_EQ(gobbler->ConfigReference->MergeLevel, 3);
    EXPECT_EQ(low->Status, BattleUnitStatus_WaitRemoveByGobble);
    EXPECT_EQ(high->Status, BattleUnitStatus_Idle);
    EXPECT_FALSE(BattleExtension::apply_gobble(player, BattleFixedLocationType_Producer, 1, *context));
    EXPECT_TRUE(logged("apply_gobble error, not found fixed_location_id: 1"));
}

TEST_F(BattleCardMergeTest, ProducedUnitsGetIdsInTheirGroupAndFormationStarts) {
    const auto producer = BattleExtension::ProduceUnit(
        *context, Common::BattleCamp_Camp_1, Producer, 301, 1, 1, 0, Fix64::One, Fix64::One, nullptr,
        slot(BattleFixedLocationType_Producer, 1), false, 1, 0, nullptr);
    ASSERT_EQ(producer.size(), 1u);
    EXPECT_EQ(producer[0]->Id, 1);
    EXPECT_TRUE(producer[0]->AffectDict.ContainsKey(BattleAffectType_Produce));
    // This call and the next differ only in the 0 and 1 near the end, and that places the units 80
    // apart on x.
    const auto first =
        BattleExtension::ProduceUnit(*context, Common::BattleCamp_Camp_1, Soldier, 301, 1, 1, 0, Fix64::One,
                                     Fix64::One, nullptr, nullptr, false, 2, 0, nullptr);
    const auto second =
        BattleExtension::ProduceUnit(*context, Common::BattleCamp_Camp_1, Soldier, 301, 1, 1, 0, Fix64::One,
                                     Fix64::One, nullptr, nullptr, false, 2, 1, nullptr);
    ASSERT_EQ(first.size(), 1u);
    // The producer made first has id 1 in its own group, so the second soldier gets 2, not 3.
    EXPECT_EQ(second[0]->Id, 2);
    // A circle of configured size 40 has radius 20; the two starts are 4 radii apart.
    EXPECT_EQ(first[0]->ColliderInfo->Collider->Rect->Size->X, Fix64(20).Raw());
    EXPECT_EQ(second[0]->ColliderInfo->Collider->Rect->Position->X -
                  first[0]->ColliderInfo->Collider->Rect->Position->X,
              Fix64(80).Raw());
    EXPECT_EQ(first[0]->Movement->Type, BattleMovementType_LinkPathPoint);
    EXPECT_EQ(first[0]->Status, BattleUnitStatus_Moving);
    // ProduceUnit refuses the type Product with an empty list and a log line; such units come from
    // ProduceProduct.
    EXPECT_TRUE(BattleExtension::ProduceUnit(*context, Common::BattleCamp_Camp_1, Product, 301, 1, 1, 0,
                                             Fix64::One, Fix64::One, nullptr, nullptr, false, 1, 0, nullptr)
                    .empty());
    EXPECT_TRUE(logged("ProduceUnit error, produce_info Type is Product."));
}

TEST_F(BattleCardMergeTest, AProducerCardProducesAtOnce) {
    ASSERT_TRUE(BattleExtension::UseCard(player, kProducerCard, BattleFixedLocationType_None, 0, *context));
    const auto soldiers = BattleExtension::Find(*context->Battle, Soldier_Camp_1);
    // No frame is run between the card and this check. Find gives null while the group does not
    // exist, hence the ASSERT before the access.
    ASSERT_TRUE(soldiers);
    EXPECT_EQ(soldiers->UnitList.Count(), 1);
}

TEST_F(BattleCardMergeTest, AChainedProductCarriesTheBasePowerWithItsOwnFactor) {
    const auto tower = tower_on(1, 201);
    const auto target = tower_on(2, 202);
    auto power = std::make_shared<BattleProperty>();
    // With base power 100 the first product's factor of 1.5 gives 150.
    BattlePropertyExtension::SetBaseValue(power, 100);
    auto hurt = std::make_shared<BattleAffect>();
    hurt->Type = BattleAffectType_Hurt;
    const auto first = BattleExtension::ProduceProduct(*context, 1, power, hurt, tower, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ClassifyId, Product_Camp_1);
    const auto& first_power = first->AffectDict.At(BattleAffectType_Hurt)->Power;
    EXPECT_EQ(BattlePropertyExtension::GetValue(first_power), Fix64(150));
    // A fixed product gets a life timer even of 0 seconds, and names its chained product.
    EXPECT_TRUE(first->Property->LifeDuration);
    ASSERT_TRUE(first->AffectDict.ContainsKey(BattleAffectType_Produce));
    EXPECT_EQ(first->AffectDict.At(BattleAffectType_Produce)->ProduceInfo->ConfigId, 2);

    // first_power is worth 150, but the chained product continues from its base value: 100 * 1.2 =
    // 120. Building on the finished value would give 180.
    const auto chained = BattleExtension::ProduceProduct(*context, 2, first_power, hurt, first, target);
    ASSERT_TRUE(chained);
    // 0.2 comes from a float, so the factor is a hair above it.
    EXPECT_EQ(BattlePropertyExtension::GetValue(chained->AffectDict.At(BattleAffectType_Hurt)->Power).ToInt(),
              120);
    EXPECT_FALSE(chained->Property->LifeDuration);  // a follower with no life span has no timer
    // The source still names the tower, config 201, although the direct producer was the first
    // product.
    EXPECT_EQ(chained->SrcConfigReference->ConfigId, 201);
    EXPECT_TRUE(chained->Movement->TargetUnit);
    EXPECT_FALSE(BattleExtension::ProduceProduct(*context, 99, power, hurt, tower, nullptr));
}

TEST_F(BattleCardMergeTest, ProductionOnALocationNeedsItsFlagOrTheArgument) {
    const auto location = slot(BattleFixedLocationType_Producer, 1);
    // A producer placed this way does not make a soldier yet, as the first Find check below shows;
    // a producer card does so at once.
    BattleExtension::ProduceUnit(*context, Common::BattleCamp_Camp_1, Producer, 301, 1, 1, 0, Fix64::One,
                                 Fix64::One, nullptr, location, false, 1, 0, nullptr);
    // With the flag off, the call produces only when its second argument is true, and even then
    // the flag stays off.
    location->EnableProduce = false;
    EXPECT_FALSE(BattleExtension::TryTriggerProduce(location, false, Common::BattleCamp_Camp_1, *context));
    EXPECT_FALSE(BattleExtension::Find(*context->Battle, Soldier_Camp_1));
    EXPECT_TRUE(BattleExtension::TryTriggerProduce(location, true, Common::BattleCamp_Camp_1, *context));
    EXPECT_FALSE(location->EnableProduce);
    EXPECT_EQ(BattleExtension::Find(*context->Battle, Soldier_Camp_1)->UnitList.Count(), 1);
}

TEST_F(BattleCardMergeTest, StatusChangesPauseAndResumeMovement) {
    const auto soldier =
        BattleExtension::ProduceUnit(*context, Common::BattleCamp_Camp_1, Soldier, 301, 1, 1, 0, Fix64::One,
                                     Fix64::One, nullptr, nullptr, false, 1, 0, nullptr)[0];
    // A produced soldier is already moving. Idle pauses its movement and turns its collider
    // static; Moving reverses both.
    EXPECT_FALSE(soldier->ColliderInfo->Collider->IsStatic);
    BattleExtension::SetStatus(soldier, BattleUnitStatus_Idle, nullptr, *context);
    EXPECT_EQ(soldier->Movement->Status, BattleMovementStatus_Pausing);
    EXPECT_TRUE(soldier->ColliderInfo->Collider->IsStatic);
    BattleExtension::SetStatus(soldier, BattleUnitStatus_Moving, nullptr, *context);
    EXPECT_EQ(soldier->Movement->Status, BattleMovementStatus_Moving);
    EXPECT_FALSE(soldier->ColliderInfo->Collider->IsStatic);
}

}  // namespace
}  // namespace DIDadezazev::Battle
