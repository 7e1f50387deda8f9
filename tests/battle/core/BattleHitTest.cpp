/*
 * Covers what a hit does and when a product hits. The first fixture calls ApplyCollision directly
 * with a product, an affect and a list of victims, then reads hit points, status, attached effects
 * and the battle's statistics. The derived fixture runs the collision pass over a product group
 * and sees hits through OnApplyCollision or lost hit points. There the units must be in the battle
 * before the UnitCache is built from it, and product ticks come before the collision pass of the
 * same frame.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleExtensionCollision.h"
#include "battle/tick/BattleTickExtension.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/battle/support/BattleUnitFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;

std::shared_ptr<BattleAffect> affect_of(BattleAffectType type, std::int32_t power) {
    auto affect = std::make_shared<BattleAffect>();
    affect->Type = type;
    affect->Power = property_of(power);
    return affect;
}

// A debuff lasting 5, stored as a raw Fix64 value. The id is the key under which a target keeps
// the effect, and the Debuff type is what immunity acts on.
std::shared_ptr<BattleAttachEffect> slow_effect(std::int32_t id) {
    auto effect = std::make_shared<BattleAttachEffect>();
    effect->Type = BattleAttachEffectType_Debuff;
    effect->Id = id;
    effect->Duration = std::make_shared<BattleSchedulerProperty>();
    BattlePropertyExtension::InitRaw(effect->Duration, Fix64(5).Raw());
    return effect;
}

// The product stands for a shot fired by tower 7 with config id 201. Kills are credited to the
// tower, while statistics are filed under the config id. battle must stay declared before context,
// which is built from it.
class BattleHitTest : public ::testing::Test {
protected:
    BattleHitTest()
        : battle(two_player_battle(Common::LevelType_PVP)), context(context_of(battle, game_record(1))) {
        product->SrcUnit = target(Tower_Camp_1, 7);
        product->SrcConfigReference = std::make_shared<BattleConfigReference>();
        product->SrcConfigReference->ConfigId = 201;
    }

    // Each victim gets a new id, so several can share one battle. It starts out Moving so that a
    // death shows as a change of status, and it has an empty attach property ready to receive
    // effects.
    std::shared_ptr<BattleUnit> victim(std::int32_t hp, std::int32_t defence) {
        auto unit = unit_at(Soldier_Camp_2, ++_next_id, 0, 0);
        set_hp(*unit, hp, 100);
        unit->Property->Defence = property_of(defence);
        unit->Property->AttachProperty = std::make_shared<BattleUnitAttachProperty>();
        unit->Status = BattleUnitStatus_Moving;
        return unit;
    }

    // Looks up the entry by camp 1 and config id 201, neither the product's id nor the tower's.
    // Call it after a hit has been applied, as that is what creates the entry.
    std::shared_ptr<BattleStatisticsUnit> statistics() const {
        return battle->Statistics->CampDict.At(1)->UnitDict.At(201);
    }

    std::shared_ptr<Battle> battle;
    std::unique_ptr<BattleContext> context;
    std::shared_ptr<BattleUnit> product = unit_at(Product_Camp_1, 1, 0, 0);

private:
    std::int32_t _next_id = 0;
};

TEST_F(BattleHitTest, DamageAgainstDefence) {
    // Damage is power * (1 - defence / 100), taken from 100 hit points. Power 100 against defence
    // 20 deals 80 and leaves 20; power 10 against defence 150 deals -5 and leaves 105.
    struct Case {
        std::int32_t power, defence, hp_after;
        bool dead;
    };
    // Defence above 100 turns the damage negative: the hit heals (past the maximum, as only the
    // lower bound applies to a subtraction).
    const Case cases[] = {
        {100, 20, 20, false}, {100, 0, 0, true}, {100, 100, 100, false}, {10, 150, 105, false}};
    for (const Case& c : cases) {
        auto unit = victim(100, c.defence);
        BattleExtension::ApplyCollision(product, affect_of(BattleAffectType_Hurt, c.power), {unit}, *context);
        // defence / 100 is not exact in Fix64, so the damage is off by a few raw steps.
        EXPECT_NEAR(static_cast<float>(Fix64::FromRaw(unit->Property->Hp->Value)),
                    static_cast<float>(c.hp_after), 1e-4f)
            << c.power << "/" << c.defence;
        // Checked in both directions: defence 100 reduces the damage to nothing and must leave the
        // victim alive.
        EXPECT_EQ(unit->Status == BattleUnitStatus_WaitRemoveByDeath, c.dead);
    }
}

TEST_F(BattleHitTest, KillCreditsTheSourceAndAttachesNothing) {
    auto unit = victim(50, 0);
    auto affect = affect_of(BattleAffectType_Hurt, 80);
    affect->AttachEffectList.Add(slow_effect(3));
    BattleExtension::ApplyCollision(product, affect, {unit}, *context);
    // 80 damage on 50 hit points stops at zero instead of going to -30.
    EXPECT_EQ(Fix64::FromRaw(unit->Property->Hp->Value), Fix64(0));
    EXPECT_EQ(unit->Status, BattleUnitStatus_WaitRemoveByDeath);
    ASSERT_NE(unit->KillerUnit, nullptr);
    // The killer is the product's SrcUnit, the tower, and not the product that touched the victim.
    EXPECT_EQ(unit->KillerUnit->ClassifyId, Tower_Camp_1);
    EXPECT_EQ(unit->KillerUnit->UnitId, 7);
    // The affect carried a debuff, but a victim that dies from the hit doesn't receive it.
    EXPECT_TRUE(unit->Property->AttachProperty->AttachEffectDict.empty());
    // Counts the full 80 dealt, not the 50 hit points the victim had left.
    EXPECT_EQ(Fix64::FromRaw(statistics()->HurtValue), Fix64(80));
}

TEST_F(BattleHitTest, DebuffImmunityKeepsEffectsOff) {
    auto affect = affect_of(BattleAffectType_Hurt, 10);
    affect->AttachEffectList.Add(slow_effect(3));
    auto plain = victim(100, 0);
    auto immune = victim(100, 0);
    immune->Property->SpecialAdvancedValue = BattleUnitSpecialAdvanced_ImmunityDebuff;
    // Both victims take the same affect in one call, so the special value is the sole difference
    // between them.
    BattleExtension::ApplyCollision(product, affect, {plain, immune}, *context);
    EXPECT_TRUE(plain->Property->AttachProperty->AttachEffectDict.ContainsKey(3));
    EXPECT_TRUE(immune->Property->AttachProperty->AttachEffectDict.empty());
    // Immunity stops the effect, not the damage: 100 - 10 leaves 90.
    EXPECT_EQ(Fix64::FromRaw(immune->Property->Hp->Value), Fix64(90));
}

TEST_F(BattleHitTest, HealingCountsFullPowerEvenAtFullHp) {
    auto full = victim(100, 0);
    auto hurt = victim(60, 0);
    BattleExtension::ApplyCollision(product, affect_of(BattleAffectType_Cure, 30), {full, hurt}, *context);
    // Healing is capped at the maximum, unlike negative damage, which can go past it.
    EXPECT_EQ(Fix64::FromRaw(full->Property->Hp->Value), Fix64(100));
    EXPECT_EQ(Fix64::FromRaw(hurt->Property->Hp->Value), Fix64(90));
    // Two targets at 30 each, although just 30 hit points were really restored.
    EXPECT_EQ(Fix64::FromRaw(statistics()->CureValue), Fix64(60));
}

TEST_F(BattleHitTest, StatisticsOfOneAttackerKindShareOneEntry) {
    auto second = unit_at(Product_Camp_1, 2, 0, 0);
    // The products have different ids but share config 201, so their damage adds up in one entry:
    // 10 + 15 = 25.
    second->SrcConfigReference = product->SrcConfigReference;
    BattleExtension::ApplyCollision(product, affect_of(BattleAffectType_Hurt, 10), {victim(100, 0)},
                                    *context);
    BattleExtension::ApplyCollision(second, affect_of(BattleAffectType_Hurt, 15), {victim(100, 0)}, *context);
    EXPECT_EQ(battle->Statistics->CampDict.Count(), 1);
    EXPECT_EQ(battle->Statistics->CampDict.At(1)->BattleCamp, Common::BattleCamp_Camp_1);
    EXPECT_EQ(Fix64::FromRaw(statistics()->HurtValue), Fix64(25));
    EXPECT_EQ(statistics()->UnitId, 201);
}

TEST_F(BattleHitTest, TargetWithoutHitPointsIsLoggedAndSkipped) {
    EventLog log(*context);
    // Built without victim(), so no hit points are set on it.
    auto ghost = unit_at(Soldier_Camp_2, 9, 0, 0);
    std::int32_t raised = 0;
    context->OnApplyCollision.Subscribe([&](const auto&, const auto&, const auto&) { ++raised; });
    BattleExtension::ApplyCollision(product, affect_of(BattleAffectType_Hurt, 10), {ghost}, *context);
    EXPECT_EQ(log.lines.size(), 1u);
    // The event is still raised once for the collision, so a subscriber can't take it as proof
    // that a target lost hit points.
    EXPECT_EQ(raised, 1);
}

// Collision checkers: on which visits a product hits.
class BattleCollisionPassTest : public BattleHitTest {
protected:
    // Runs the collision pass the given number of times and returns the visits, counted from 1, on
    // which the product hit. A hit is recognized by the event counter rising during a visit, so it
    // doesn't depend on the damage dealt.
    std::vector<int> hit_visits(BattleCollisionCheckerType type, std::initializer_list<std::int32_t> frames,
                                int visits) {
        // One test calls this repeatedly on the same battle, and units left from an earlier call
        // would take part again.
        battle->ClassifyGroupList.Clear();
        auto shot = unit_at(Product_Camp_1, 1, 0, 0);
        shot->Status = BattleUnitStatus_Moving;
        shot->ColliderInfo->Checker->Type = type;
        // This style goes for Movement->TargetUnit, which leaves the checker type as the one thing
        // that decides about a hit.
        shot->ColliderInfo->Checker->Style = BattleCollisionCheckerStyle_Target;
        for (const auto frame : frames)
            shot->ColliderInfo->Checker->FrameList.Add(frame);
        shot->AffectDict.Set(BattleAffectType_Hurt, affect_of(BattleAffectType_Hurt, 1));
        // Enough hit points to outlast one damage on each visit; a dead target could end the hits
        // early.
        auto enemy = victim(1000, 0);
        shot->Movement->TargetUnit = target(enemy->ClassifyId, enemy->Id);
        enemy->ColliderInfo->Collider->Rect->Position = point(500, 500);  // far away: no overlap needed
        auto group = add_units(*battle, Product_Camp_1, {shot});
        add_units(*battle, Soldier_Camp_2, {enemy});
        // Built after both groups are added, because the target is looked up by class and id
        // through the units it was given.
        context->UnitCache = std::make_shared<BattleUnitCache>(*battle);
        std::vector<int> hits;
        std::int32_t raised = 0;
        const auto id =
            context->OnApplyCollision.Subscribe([&](const auto&, const auto&, const auto&) { ++raised; });
        for (int visit = 1; visit <= visits; ++visit) {
            const std::int32_t before = raised;
            BattleTickExtension::tick_product_collision(group, Fix64(1), *context);
            if (raised > before) hits.push_back(visit);
        }
        // The handler refers to the local counter, so it must be gone before this function
        // returns; context lives on and raises the event again in later calls.
        context->OnApplyCollision.Unsubscribe(id);
        return hits;
    }
};

TEST_F(BattleCollisionPassTest, CheckerVisitTables) {
    // Frames count from 0 and visits from 1, so target frame 3 hits on visit 4. A loop frame of 2
    // repeats every three visits, on 3, 6 and 9, and a loop frame of 0 hits on each visit.
    struct Case {
        BattleCollisionCheckerType type;
        std::initializer_list<std::int32_t> frames;
        std::vector<int> hits;
    };
    const Case cases[] = {
        {BattleCollisionCheckerType_EveryFrame, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {BattleCollisionCheckerType_TargetFrame, {0}, {1}},
        {BattleCollisionCheckerType_TargetFrame, {3}, {4}},
        {BattleCollisionCheckerType_LoopFrame, {0}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {BattleCollisionCheckerType_LoopFrame, {2}, {3, 6, 9}},
        {BattleCollisionCheckerType_FrameList, {0, 5}, {1, 6}},
        {BattleCollisionCheckerType_None, {0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit_visits(c.type, c.frames, 9), c.hits) << "checker type " << c.type;
}

TEST_F(BattleCollisionPassTest, MissingFrameListIsLoggedAndNeverHits) {
    EventLog log(*context);
    for (const auto type : {BattleCollisionCheckerType_TargetFrame, BattleCollisionCheckerType_LoopFrame}) {
        // The log is shared by both rounds, and the count below is for one round: one line for
        // each of the three visits.
        log.lines.clear();
        EXPECT_TRUE(hit_visits(type, {}, 3).empty());
        ASSERT_EQ(log.lines.size(), 3u);
        EXPECT_NE(log.lines[0].find("BattleCollisionCheckerType.TargetFrame error, framelist was 0"),
                  std::string::npos);
    }
}

TEST_F(BattleCollisionPassTest, ArrivedProductIsMarkedAndHitsInTheSameFrame) {
    auto shot = unit_at(Product_Camp_1, 1, 0, 0);
    shot->Status = BattleUnitStatus_Moving;
    shot->ColliderInfo->Checker->Type = BattleCollisionCheckerType_ArrivedEvent;
    shot->ColliderInfo->Checker->Style = BattleCollisionCheckerStyle_Range;
    shot->ColliderInfo->Collider->Rect->Size = point(5, 5);
    // The soldiers stand in both filters and the product carries both affects. If both were
    // applied, 10 damage and 10 healing would cancel out and the hit would be invisible.
    shot->ClassifyFilter->Attack.Add(Soldier_Camp_2);
    shot->ClassifyFilter->Cure.Add(Soldier_Camp_2);
    shot->AffectDict.Set(BattleAffectType_Hurt, affect_of(BattleAffectType_Hurt, 10));
    shot->AffectDict.Set(BattleAffectType_Cure, affect_of(BattleAffectType_Cure, 10));
    auto enemy = victim(50, 0);
    // Both units are at the origin with colliders of 5 by 5, so they overlap and the range check
    // finds the enemy as soon as the arrival allows it.
    enemy->ColliderInfo->Collider->Rect->Size = point(5, 5);
    auto group = add_units(*battle, Product_Camp_1, {shot});
    add_units(*battle, Soldier_Camp_2, {enemy});
    context->UnitCache = std::make_shared<BattleUnitCache>(*battle);
    BattleTickExtension::tick_product_collision(group, Fix64(1), *context);
    EXPECT_EQ(Fix64::FromRaw(enemy->Property->Hp->Value), Fix64(50));  // not arrived yet
    // The same pass has to notice the arrival, mark the product for removal and still apply its
    // hit; marking it first must not cost it the hit.
    shot->Movement->Status = BattleMovementStatus_Arrived;
    BattleTickExtension::tick_product_collision(group, Fix64(1), *context);
    EXPECT_EQ(shot->Status, BattleUnitStatus_WaitRemoveByArrived);
    EXPECT_EQ(Fix64::FromRaw(enemy->Property->Hp->Value), Fix64(40));  // hurt only, never healed
}

TEST_F(BattleCollisionPassTest, AProductWhoseLifeEndsInThisFrameStillHits) {
    auto shot = unit_at(Product_Camp_1, 1, 0, 0);
    shot->Status = BattleUnitStatus_Moving;
    shot->ColliderInfo->Checker->Type = BattleCollisionCheckerType_EveryFrame;
    shot->ColliderInfo->Checker->Style = BattleCollisionCheckerStyle_Target;
    shot->AffectDict.Set(BattleAffectType_Hurt, affect_of(BattleAffectType_Hurt, 10));
    // The life equals the one frame step used below, so it runs out exactly in that tick.
    shot->Property->LifeDuration =
        BattlePropertyExtension::InitRaw(std::make_shared<BattleSchedulerProperty>(), Fix64(1).Raw());
    auto enemy = victim(50, 0);
    shot->Movement->TargetUnit = target(enemy->ClassifyId, enemy->Id);
    auto group = add_units(*battle, Product_Camp_1, {shot});
    add_units(*battle, Soldier_Camp_2, {enemy});
    context->UnitCache = std::make_shared<BattleUnitCache>(*battle);
    // Must run before the collision pass: it sets the removal status, and the test is about a
    // product that already has this status when collisions are checked.
    BattleTickExtension::tick_product(group, Fix64(1), *context);
    EXPECT_EQ(shot->Status, BattleUnitStatus_WaitRemoveByLifeDuration);
    BattleTickExtension::tick_product_collision(group, Fix64(1), *context);
    // Skipping products marked this way in the collision pass would leave the enemy at 50 and lose
    // the last hit of a shot.
    EXPECT_EQ(Fix64::FromRaw(enemy->Property->Hp->Value), Fix64(40));
}

}  // namespace
}  // namespace DIDadezazev::Battle
