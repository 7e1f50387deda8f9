/*
 * Runs a real UnitManager through production, combat, scanning, healing, limited life and removal,
 * and checks the state left on the units and in the manager's tables. A test fills a config, makes
 * units from it with the fixture's produce or with ProduceUnit itself, moves time forward with
 * tick and then reads hit points, targets or the unit list. Removal is carried out at the end of a
 * frame, so tests that outlive a unit hold a Handle and ask it, not the raw pointer. Log
 * expectations need a LogCapture that exists before the call that logs.
 */
#include <gtest/gtest.h>

#include "framework/core/Logger.h"
#include "prototype/path/LinkPathExecutor.h"
#include "prototype/unit/UnitHp.h"
#include "tests/prototype/PrototypeWorld.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Prototype::testing {
namespace {

using platform::engine::Handle;
using platform::engine::Vector2;

// Red and blue each list their own number in the first set and the other's in the second, which
// makes them enemies of each other and friends of their own units.
class UnitManagerTest : public PrototypeFixture {
protected:
    std::shared_ptr<UnitCampData> red = camp(1, {1}, {2});
    std::shared_ptr<UnitCampData> blue = camp(2, {2}, {1});
};

TEST_F(UnitManagerTest, ProducedUnitsAreNamedPlacedNumberedAndTabledByCamp) {
    Unit* a = produce(unit_config(100), red, 1.0f, 2.0f);
    Unit* b = produce(unit_config(100), blue, 3.0f, 4.0f);
    EXPECT_EQ(a->gameObject().Name(), "PrototypeUnit");
    EXPECT_EQ(xy(*a), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(a->Data().ID, 0);
    // The second unit gets 1 although it is the first of its camp: numbering runs across camps,
    // starting at 0.
    EXPECT_EQ(b->Data().ID, 1);
    EXPECT_EQ(a->gameObject().Layer(), 9);
    EXPECT_EQ(a->transform().Parent(), unit_root);
    EXPECT_NE(a->Executor(), nullptr);
    EXPECT_EQ(manager->Units(), (std::vector<Unit*>{a, b}));
}

TEST_F(UnitManagerTest, MissingTemplatesAreLoggedAndAnsweredWithNoneOrNoBar) {
    tarvane_test_support::LogCapture log;
    auto config = unit_config(10);
    config->PrefabPath = "Prefab/Tarvane/Unit/Nothing";
    // A missing unit template ends production: the caller gets nullptr and has to check for it.
    EXPECT_EQ(manager->ProduceUnit(config, red, {}), nullptr);
    EXPECT_TRUE(
        log.Contains("[E]> UnitManager.ProduceUnit error, not found prefab: Prefab/Tarvane/Unit/Nothing"));
    // A fresh config, so that the bar path is now the one wrong entry. A missing bar costs the
    // unit its bar, not its existence, which is why Hp() has to be checked for null.
    config = unit_config(10);
    config->HpPrefabPath = "Prefab/Tarvane/Unit/NoBar";
    Unit* unit = manager->ProduceUnit(config, red, {});
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Hp(), nullptr);
    EXPECT_TRUE(
        log.Contains("[E]> UnitManager.ProduceUnit error, not found hp prefab: Prefab/Tarvane/Unit/NoBar"));
}

TEST_F(UnitManagerTest, AManagerWhoseStartUpFailedIsNeverTickedAndProducesNothing) {
    tarvane_test_support::LogCapture log;
    auto& failed = game.host->Create<UnitManager>();
    // Init is handed a string where it expects a UnitManagerContext. It still runs to its end, but
    // leaves the manager not ready, and ProduceUnit and Tick then have to return early.
    game.RunUntil(failed.Init(game.host, {std::string("not a context")}));
    EXPECT_TRUE(log.Contains("[E]> UnitManager create first param must be UnitManagerContext"));
    EXPECT_FALSE(failed.IsReady());
    EXPECT_EQ(failed.ProduceUnit(unit_config(10), red, {}), nullptr);
    failed.Tick(1.0f);  // must not touch tables it never made
    EXPECT_TRUE(failed.Units().empty());
}

TEST_F(UnitManagerTest, AttackFiftyAgainstDefenceTwentyDealsForty) {
    auto shooter_config = unit_config(100);
    shooter_config->Attack = 50.0f;
    shooter_config->AttackInterval = 2.0f;
    shooter_config->AttackRange = 10.0f;
    shooter_config->UnitBulletConfig =
        bullet_config(UnitBulletMovementType::Position, UnitBulletAffectType::Arrived);
    // At 100 units a second the bullet covers the 5 units to the target within a single tick of
    // flight, so the timing below depends on the attack clock alone.
    shooter_config->UnitBulletConfig->Speed = 100.0f;
    auto target_config = unit_config(100);
    target_config->Defence = 20.0f;
    Unit* shooter = produce(shooter_config, red, 0.0f, 0.0f);
    Unit* target = produce(target_config, blue, 5.0f, 0.0f);

    tick(1.0f);  // fires at once: the attack clock starts full
    EXPECT_EQ(shooter->Data().Target.Get(), target);
    ASSERT_EQ(manager->UnitBullets().size(), 1u);
    // The walk along the path is paused while the shooter has a target to fight.
    EXPECT_TRUE(shooter->Executor()->IsPause());
    tick(1.0f);  // the bullet arrives
    // Defence works as a percentage taken off the attack: 50 * (100 - 20) / 100 = 40, so 100 falls
    // to 60.
    EXPECT_EQ(target->Data().Hp.Value(), 60);
    EXPECT_TRUE(manager->UnitBullets().empty());
    tick(1.0f);  // two seconds after the first shot
    tick(1.0f);
    // The third tick completes the two-second interval and fires again, and the fourth brings the
    // second hit: 60 - 40 = 20.
    EXPECT_EQ(target->Data().Hp.Value(), 20);
}

TEST_F(UnitManagerTest, DefenceOfAHundredOrMoreBlocksButEffectsStillAttach) {
    auto shooter_config = unit_config(100);
    shooter_config->Attack = 50.0f;
    auto slow = std::make_shared<UnitAttachEffectConfig>();
    slow->ID = 7;
    slow->Duration = -1.0f;
    // Half of the base speed is taken away: 4 + 4 * -0.5 = 2, the value expected at the end.
    slow->MoveSpeed.push_back({UnitAttachEffectValueStyle::AttachPercentBaseValue, -0.5f});
    shooter_config->AttachEffectConfigList.push_back(slow);
    auto target_config = unit_config(100);
    // Above 100 the percentage formula would turn negative: 50 * (100 - 150) / 100 = -25, which
    // would heal the target. The hit must count as no damage instead, leaving 100 points and no
    // death.
    target_config->Defence = 150.0f;
    target_config->MoveSpeed = 4.0f;
    int deaths = 0;
    target_config->OnDeath = [&](Unit&, UnitData*) { ++deaths; };
    Unit* shooter = produce(shooter_config, red, 0.0f, 0.0f);
    Unit* target = produce(target_config, blue, 1.0f, 0.0f);
    auto config = bullet_config(UnitBulletMovementType::Fixed, UnitBulletAffectType::Arrived);
    config->HitEffectPrefabPath = kHitPath;
    int effects = 0;
    config->OnEffectProduce = [&](UnitEffect&, UnitBullet&) { ++effects; };
    // Fired by hand, so the hit does not depend on the shooter's scan or attack clock.
    fire(shooter, target, config, {0, 0}, {1, 0});
    tick(0.1f);
    EXPECT_EQ(target->Data().Hp.Value(), 100);
    EXPECT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(target->Data().MoveSpeed.Value(), 2.0f);
    // The hit effect appears for a fully blocked hit too, since it belongs to the touch and not to
    // the damage.
    EXPECT_EQ(effects, 1);
}

TEST_F(UnitManagerTest, ALimitedLifeOfTenSecondsRemovesAHundredHpUnitAtTenSeconds) {
    auto config = unit_config(100);
    config->LifeDuration = 10.0f;
    Unit* mortal = produce(config, red, 0.0f, 0.0f);
    Unit* watcher_unit = produce(unit_config(100), blue, 1.0f, 0.0f);
    // Set by hand to have a reference to the unit that is about to go. Target is read through a
    // handle, so it turns to nullptr once the unit is removed.
    watcher_unit->Data().Target = mortal;
    const Handle<Unit> handle(mortal);
    for (int second = 1; second <= 9; ++second) {
        tick(1.0f);
        // ASSERT and not EXPECT: the next line dereferences mortal, which must not happen once the
        // unit is gone.
        ASSERT_TRUE(handle.IsAlive()) << second;
        EXPECT_EQ(mortal->Data().Hp.Value(), 100 - 10 * second);
    }
    // The tenth loss of 10 points brings the unit from 10 to 0, and it is removed within the same
    // tick. From here on mortal dangles and only the handle may be asked.
    tick(1.0f);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(manager->Units(), (std::vector<Unit*>{watcher_unit}));
    EXPECT_EQ(watcher_unit->Data().Target.Get(), nullptr);
}

// In quarter seconds the loss is 2.5 points a tick: whole points are dealt and the half point is
// carried to the next tick.
TEST_F(UnitManagerTest, ALimitedLifeCarriesTheFractionOfAPointToTheNextTick) {
    auto config = unit_config(100);
    config->LifeDuration = 10.0f;
    Unit* mortal = produce(config, red, 0.0f, 0.0f);
    std::vector<int> hp;
    for (int tick_index = 0; tick_index < 4; ++tick_index) {
        tick(0.25f);
        hp.push_back(mortal->Data().Hp.Value());
    }
    // The first tick deals 2 and carries 0.5, the second has 0.5 + 2.5 and deals 3, and the next
    // two repeat this: 100, 98, 95, 93, 90. Nothing is left to carry after the fourth.
    EXPECT_EQ(hp, (std::vector<int>{98, 95, 93, 90}));
    EXPECT_FLOAT_EQ(mortal->Data().LifeDamage, 0.0f);
}

// A tick whose life loss rounds down to no whole point still deals it: a unit already at 0 hit
// points reports its death again in that tick, and is removed at its end.
TEST_F(UnitManagerTest, ALimitedLifeDealsItsLossAlsoWhenItIsBelowOnePoint) {
    auto config = unit_config(100);
    config->LifeDuration = 1000.0f;  // 0.1 points a second
    int deaths = 0;
    config->OnDeath = [&](Unit&, UnitData*) { ++deaths; };
    Unit* mortal = produce(config, red, 0.0f, 0.0f);
    const Handle<Unit> handle(mortal);
    // Killed between ticks. Damage reports the death but does not take the unit out of the tables,
    // so the next tick still finds it there.
    mortal->Damage(nullptr, 100);
    ASSERT_EQ(deaths, 1);
    tick(1.0f);
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(UnitManagerTest, ScansPickTheNearestLaterOnTiesAndKeepATargetInRange) {
    auto config = unit_config(100);
    config->AttackRange = 5.0f;
    Unit* src = produce(config, red, 0.0f, 0.0f);
    Unit* far = produce(unit_config(100), blue, 4.0f, 0.0f);
    Unit* tie_a = produce(unit_config(100), blue, 0.0f, 3.0f);
    Unit* tie_b = produce(unit_config(100), blue, 3.0f, 0.0f);
    Unit* out = produce(unit_config(100), blue, 6.0f, 0.0f);
    (void)out;
    // Both tied units are 3 away, and the one produced later wins. A scan that replaced its best
    // candidate only on a strictly smaller distance would answer tie_a.
    EXPECT_EQ(manager->ScanNearestEnemyUnit(*src, nullptr, UnitTargetFilter::None), tie_b);
    // A target still in range stays, even with a nearer one about.
    EXPECT_EQ(manager->ScanNearestEnemyUnit(*src, far, UnitTargetFilter::None), far);
    // The unit stays in the tables but scans pass over it, which leaves tie_a as the nearest at 3.
    tie_b->Data().IgnoreScan.SetBaseValue(true);
    EXPECT_EQ(manager->ScanNearestEnemyUnit(*src, nullptr, UnitTargetFilter::None), tie_a);
    // A target gone from the tables by its camp change is seen under the new camp at once.
    manager->ChangeUnitCamp(*tie_a, camp(3, {3}, {}));
    // Camp 3 is not among red's enemies, so tie_a no longer counts. With tie_b ignored, far at
    // distance 4 is the nearest left.
    EXPECT_EQ(manager->ScanNearestEnemyUnit(*src, nullptr, UnitTargetFilter::None), far);
}

TEST_F(UnitManagerTest, AHealerSkipsItselfAndFriendsAtFullHealth) {
    auto config = unit_config(100);
    config->AttackRange = 5.0f;
    config->CureFriend = true;
    Unit* healer = produce(config, red, 0.0f, 0.0f);
    // The healer is wounded itself, so the full-health filter alone would not rule it out:
    // ExceptSelf has to do that. The friend at full health in turn is ruled out by
    // ExceptFullHealth.
    healer->Data().Hp.SetValue(50);
    Unit* full = produce(unit_config(100), red, 1.0f, 0.0f);
    (void)full;
    EXPECT_EQ(manager->ScanNearestFriendUnit(
                  *healer, nullptr, UnitTargetFilter::ExceptSelf | UnitTargetFilter::ExceptFullHealth),
              nullptr);
    Unit* wounded = produce(unit_config(100), red, 2.0f, 0.0f);
    wounded->Data().Hp.SetValue(10);
    EXPECT_EQ(manager->ScanNearestFriendUnit(
                  *healer, nullptr, UnitTargetFilter::ExceptSelf | UnitTargetFilter::ExceptFullHealth),
              wounded);
}

TEST_F(UnitManagerTest, DestroyUnitSkipsOnDeathAndDamageAtZeroReportsDeathAgain) {
    auto config = unit_config(10);
    int deaths = 0;
    config->OnDeath = [&](Unit&, UnitData*) { ++deaths; };
    Unit* unit = produce(config, red, 0.0f, 0.0f);
    // 20 points against 10 kill the unit, and the next hit finds it at 0 and reports the death
    // once more. An OnDeath callback therefore has to bear being called twice for one unit.
    EXPECT_TRUE(unit->Damage(nullptr, 20));
    EXPECT_TRUE(unit->Damage(nullptr, 1));
    EXPECT_EQ(deaths, 2);
    tarvane_test_support::LogCapture log;
    // A unit at 0 hit points cannot be brought back by healing; the attempt is logged as an error.
    unit->Cure(nullptr, 5);
    EXPECT_TRUE(log.Contains("[E]> Unit PrototypeUnit already death, can't recover"));
    const Handle<Unit> handle(unit);
    manager->DestroyUnit(unit);
    // No time passes, but the end of the frame is what carries out the destruction.
    game.Frame(0.0f);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_TRUE(manager->Units().empty());
    // A handle to the gone unit does nothing.
    manager->DestroyUnit(handle.Get());
}

TEST_F(UnitManagerTest, TheHpBarHidesAtFullAndZeroAndShowsThePercentBetween) {
    auto config = unit_config(120);
    config->HpPrefabPath = kHpPath;
    Unit* unit = produce(config, red, 0.0f, 0.0f);
    UnitHp* bar = unit->Hp();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject().IsActiveSelf());
    unit->Damage(nullptr, 90);
    EXPECT_TRUE(bar->gameObject().IsActiveSelf());
    auto* slider = bar->gameObject().GetComponent<platform::engine::Slider>();
    ASSERT_NE(slider, nullptr);
    // 120 - 90 leaves 30 points, and 30 / 120 = 0.25. The slider takes a fraction from 0 to 1, not
    // a number of points.
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    unit->Damage(nullptr, 30);
    EXPECT_FALSE(bar->gameObject().IsActiveSelf());
}

TEST_F(UnitManagerTest, ProductionRunsOnItsIntervalAndDrivesTheProgressFill) {
    auto config = unit_config(10);
    config->ProduceInterval = 2.0f;
    int produced = 0;
    config->OnProduceUnit = [&](Unit&) { ++produced; };
    Unit* unit = produce(config, red, 0.0f, 0.0f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(unit->CalculateProduceProgress(), 0.5f);
    // The unit template must have a child called Progress, as the result of Find is dereferenced
    // at once.
    auto* fill = unit->transform().Find("Progress")->gameObject().GetComponent<platform::engine::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    tick(1.0f);
    EXPECT_EQ(produced, 1);
    // Producing restarts the clock, so progress falls back to 0 in the tick that fills it and is
    // not seen at 1.
    EXPECT_EQ(unit->CalculateProduceProgress(), 0.0f);
}

}  // namespace
}  // namespace DIDadezazev::Prototype::testing
