/*
 * Drives the casts of a single tower through their cycle of interval, front swing, release and
 * back swing, and checks targets, products, energy and announced statuses. A test gives the tower
 * a cast, adds enemies and steps whole seconds with frame(), which renews the unit cache and ticks
 * the tower alone. Enemies and products therefore stay where they were put, and products pile up
 * in the battle's group list, where products() finds them. The test on units waiting for removal
 * calls the tower and producer passes directly instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/tick/BattleTickExtension.h"
#include "framework/config/records/TarvaneBattleProductConfig.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/battle/support/BattleUnitFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;

// EscapeValue is the time already elapsed, in raw units. An elapsed value equal to the duration
// gives a timer that is due: timer(1, 1) fires in the next tick.
std::shared_ptr<BattleSchedulerProperty> timer(std::int32_t seconds, std::int32_t elapsed = 0) {
    auto scheduler =
        BattlePropertyExtension::InitRaw(std::make_shared<BattleSchedulerProperty>(), Fix64(seconds).Raw());
    scheduler->EscapeValue = Fix64(elapsed).Raw();
    return scheduler;
}

// Both swings last one second, which is one frame, so a cast started in frame n releases in frame
// n + 1 unless a test replaces a swing. Power 7 is also what an energy cast pays per release.
std::shared_ptr<BattleUnitCastProperty> cast_of(BattleAffectType affect_type, std::int32_t interval,
                                                std::int32_t target_count = 1) {
    auto cast = std::make_shared<BattleUnitCastProperty>();
    cast->AffectType = affect_type;
    cast->Power = property_of(7);
    // The tower stands at x 0 and the enemies at 10 to 40, so range does not decide any of these
    // tests.
    cast->Range = property_of(100);
    cast->TargetCount = property_of(target_count);
    cast->Interval = timer(interval);
    cast->FrontSwing = timer(1);
    cast->BackSwing = timer(1);
    cast->ProductId = 900;
    return cast;
}

class BattleCastTest : public ::testing::Test {
protected:
    // The tables and the tower have default initializers, so both exist before this body runs and
    // fills them. The tower is added to the battle first, which makes its group number 0 in
    // ClassifyGroupList.
    BattleCastTest() : battle(two_player_battle(Common::LevelType_PVP)) {
        auto product = std::make_shared<TarvaneBattleProductConfig>();
        // The ID must equal the ProductId set in cast_of, otherwise the release finds no row and
        // makes no product.
        product->ID = 900;
        product->MovementType = BattleMovementType_Follow;
        product->CollisionCheckerType = BattleCollisionCheckerType_ArrivedEvent;
        product->CheckerStyle = BattleCollisionCheckerStyle_Target;
        product->ColliderSize = {10, 10};
        tables->Add<TarvaneBattleProductConfig>(product);
        context = std::make_unique<BattleContext>(tables, nullptr, battle, game_record(1));
        tower->Status = BattleUnitStatus_Idle;
        // The class that enemy() uses, so its units are the ones this tower may attack.
        tower->ClassifyFilter->Attack.Add(Soldier_Camp_2);
        auto hurt = std::make_shared<BattleAffect>();
        hurt->Type = BattleAffectType_Hurt;
        tower->AffectDict.Set(BattleAffectType_Hurt, hurt);
        add_units(*battle, Tower_Camp_1, {tower});
    }

    std::shared_ptr<BattleUnit> enemy(std::int32_t id, std::int32_t x) {
        auto unit = unit_at(Soldier_Camp_2, id, x, 0);
        walk(*unit, {{0, 0}, {50, 0}, {100, 0}}, 1);
        unit->Status = BattleUnitStatus_Moving;
        add_units(*battle, Soldier_Camp_2, {unit});
        return unit;
    }

    void frame() {
        // The cache is built from the battle's current groups, so an enemy added between two
        // frames is seen in the next one.
        context->UnitCache = std::make_shared<BattleUnitCache>(*battle);
        BattleTickExtension::tick_cast(tower, Fix64(1), *context, false);
    }

    // Returns a copy of the list, which is empty while no release has created the product group
    // yet.
    std::vector<std::shared_ptr<BattleUnit>> products() const {
        for (const auto& group : battle->ClassifyGroupList) {
            if (group->ClassifyId == Product_Camp_1) return {group->UnitList.begin(), group->UnitList.end()};
        }
        return {};
    }

    std::shared_ptr<BattleConfigTables> tables = std::make_shared<BattleConfigTables>();
    std::shared_ptr<Battle> battle;
    std::unique_ptr<BattleContext> context;
    std::shared_ptr<BattleUnit> tower = unit_at(Tower_Camp_1, 1, 0, 0);
};

// Four frames against an interval of 2 leave the elapsed time at 2, not 4: a waiting cast stays
// due without saving up further releases. That is why the swing starts in the very frame in which
// an enemy is present.
TEST_F(BattleCastTest, TowerWithoutTargetWaitsAtItsPeriodThenSwingsAtOnce) {
    tower->Property->Attack = cast_of(BattleAffectType_Hurt, 2);
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(tower->Status, BattleUnitStatus_Idle);
    EXPECT_EQ(tower->Property->Attack->Interval->EscapeValue, Fix64(2).Raw());
    enemy(1, 20);
    frame();
    EXPECT_EQ(tower->Status, BattleUnitStatus_FrontSwing);
    EXPECT_TRUE(tower->Property->Attack->InActive);
    frame();  // the front swing ends: release, back swing
    EXPECT_EQ(tower->Status, BattleUnitStatus_BackSwing);
    EXPECT_EQ(products().size(), 1u);
}

// The locked target gets its product even with a target count of 0, and each further one needs
// another enemy: 3 targets with 2 enemies make 2 products.
TEST_F(BattleCastTest, TargetCountAddsProductsTowardOtherUnitsOnly) {
    struct Case {
        std::int32_t target_count, enemies;
        std::size_t products;
    };
    for (const Case& c : {Case{1, 4, 1}, Case{2, 4, 2}, Case{3, 4, 3}, Case{3, 2, 2}, Case{0, 2, 1}}) {
        // Emptying the list removes the products and enemies of the previous case, but also the
        // tower's group, so the tower has to be added again.
        battle->ClassifyGroupList.Clear();
        add_units(*battle, Tower_Camp_1, {tower});
        tower->Status = BattleUnitStatus_Idle;
        tower->Property->Attack = cast_of(BattleAffectType_Hurt, 1, c.target_count);
        for (std::int32_t id = 1; id <= c.enemies; ++id)
            enemy(id, 10 * id);
        // The first frame completes the interval and starts the front swing; the second ends the
        // swing and releases.
        frame();
        frame();
        const auto made = products();
        ASSERT_EQ(made.size(), c.products) << c.target_count << " targets, " << c.enemies << " enemies";
        std::set<std::int32_t> aimed;
        for (const auto& product : made)
            aimed.insert(product->Movement->TargetUnit->UnitId);
        EXPECT_EQ(aimed.size(), made.size());  // never a second product toward the locked target
        EXPECT_EQ(made[0]->Movement->TargetUnit->UnitId, tower->Property->Attack->LockUnit->UnitId);
    }
}

// The interval counts from the release: with interval 2, front swing 1 and a long back swing the
// tower releases every third frame, never in every frame of its back swing.
TEST_F(BattleCastTest, TheReleaseRestartsTheInterval) {
    enemy(1, 20);
    tower->Property->Attack = cast_of(BattleAffectType_Hurt, 2);
    tower->Property->Attack->BackSwing = timer(5);
    std::vector<int> release_frames;
    for (int i = 1; i <= 9; ++i) {
        // Products are not ticked here and so do not disappear; a larger count means a release in
        // this frame.
        const std::size_t before = products().size();
        frame();
        if (products().size() > before) release_frames.push_back(i);
    }
    // Frame 2 completes the interval and starts the swing, and frame 3 releases and sets the
    // interval back to 0. Frames 4 and 5 fill it again during the back swing, so the next release
    // is in frame 6.
    EXPECT_EQ(release_frames, (std::vector<int>{3, 6, 9}));
}

// A waiting unit that locks a target stops with Idle, announced only when it was not idle yet;
// the swing is announced when the interval comes round.
TEST_F(BattleCastTest, LockingATargetAnnouncesIdleOnlyWhenTheUnitWasNotIdle) {
    struct Case {
        BattleUnitStatus start;
        std::vector<BattleUnitStatus> announced;
    };
    const Case cases[] = {
        {BattleUnitStatus_Idle, {BattleUnitStatus_FrontSwing}},
        {BattleUnitStatus_Moving, {BattleUnitStatus_Idle, BattleUnitStatus_FrontSwing}},
    };
    enemy(1, 20);
    for (const Case& c : cases) {
        tower->Status = c.start;
        // Interval 3 separates the two announcements: the lock happens in an earlier frame than
        // the swing, which starts in the third.
        tower->Property->Attack = cast_of(BattleAffectType_Hurt, 3);
        std::vector<BattleUnitStatus> announced;
        const auto subscription = context->OnUnitStatusChange.Subscribe(
            [&](const auto&, BattleUnitStatus status, const auto&) { announced.push_back(status); });
        for (int i = 0; i < 3; ++i)
            frame();
        // The callback holds a reference to this case's vector, so it must be gone before the
        // vector is destroyed at the end of the loop body.
        context->OnUnitStatusChange.Unsubscribe(subscription);
        EXPECT_EQ(announced, c.announced) << "from status " << c.start;
    }
}

// Skill2 keeps the tower in a ten-second front swing while Attack waits with 1 of its 5 seconds
// elapsed. After one more second None still has 1, Reset has 0 and Independent has 2. None and
// Independent also keep the half second of front swing, while Reset clears it.
TEST_F(BattleCastTest, IntervalTypesWhileAnotherCastSwings) {
    struct Case {
        BattleUnitCastIntervalType type;
        std::int32_t escape_after;
    };
    enemy(1, 20);
    for (const Case& c : {Case{BattleUnitCastIntervalType_None, 1}, Case{BattleUnitCastIntervalType_Reset, 0},
                          Case{BattleUnitCastIntervalType_Independent, 2}}) {
        tower->Status = BattleUnitStatus_FrontSwing;
        tower->Property->Skill2 = cast_of(BattleAffectType_Hurt, 1);
        tower->Property->Skill2->FrontSwing = timer(10);
        tower->Property->Skill2->InActive = true;
        tower->Property->Attack = cast_of(BattleAffectType_Hurt, 5);
        tower->Property->Attack->IntevalType = c.type;
        tower->Property->Attack->Interval->EscapeValue = Fix64(1).Raw();
        tower->Property->Attack->FrontSwing->EscapeValue = Fix64(1).Raw() / 2;
        frame();
        EXPECT_EQ(tower->Property->Attack->Interval->EscapeValue, Fix64(c.escape_after).Raw())
            << "type " << c.type;
        EXPECT_EQ(tower->Property->Attack->FrontSwing->EscapeValue,
                  c.type == BattleUnitCastIntervalType_Reset ? 0 : Fix64(1).Raw() / 2);
    }
}

// The energy cast does not wait for Skill2 to finish: with interval 1 it pays 7 in each of the two
// frames. The same 14 must reach both the player and the drop event.
TEST_F(BattleCastTest, EnergyCastPaysDuringAnotherSwing) {
    tower->Status = BattleUnitStatus_FrontSwing;
    tower->Property->Skill2 = cast_of(BattleAffectType_Hurt, 1);
    tower->Property->Skill2->FrontSwing = timer(10);
    tower->Property->Skill2->InActive = true;
    tower->Property->Skill1 = cast_of(BattleAffectType_Energy, 1);
    std::int32_t dropped = 0;
    context->OnDropEnergy.Subscribe([&](const auto&, std::int32_t amount) { dropped += amount; });
    frame();
    frame();
    EXPECT_EQ(battle->PlayerList[0]->Energy, 14);
    EXPECT_EQ(dropped, 14);
}

// Units waiting for removal are still walked by the unit passes: a tower merged away in the
// last frame's operations pays its energy cast, a producer merged away produces.
TEST_F(BattleCastTest, UnitPassesStillRunUnitsWaitingForRemoval) {
    tower->Status = BattleUnitStatus_WaitRemoveByMerge;
    // A duration of zero leaves no deploy time to wait out, so a single tick is enough for the
    // cast.
    tower->Property->DeployDuration = timer(0);
    tower->Property->Attack = cast_of(BattleAffectType_Energy, 1);
    // This test does not go through frame(), so it has to provide the cache itself.
    context->UnitCache = std::make_shared<BattleUnitCache>(*battle);
    BattleTickExtension::tick_tower(battle->ClassifyGroupList[0], Fix64(1), *context);
    EXPECT_EQ(battle->PlayerList[0]->Energy, 7);

    auto producer = unit_at(Producer_Camp_1, 1, 0, 0);
    producer->Status = BattleUnitStatus_WaitRemoveByMerge;
    producer->Property->DeployDuration = timer(0);
    // Already due, so one tick must produce exactly once.
    producer->Property->ProduceInterval = timer(1, 1);
    const auto group = add_units(*battle, Producer_Camp_1, {producer});
    std::int32_t produced = 0;
    context->OnTriggerProduce.Subscribe([&](Common::BattleCamp, const auto&, std::int32_t) { ++produced; });
    BattleTickExtension::tick_producer(group, Fix64(1), *context);
    EXPECT_EQ(produced, 1);
}

// The release in the second frame sets the interval to 0 and the third frame fills it again, with
// four of the five back swing seconds still to come. The cut-off back swing must be reset to 0, or
// the next one would start partly used.
TEST_F(BattleCastTest, ShortIntervalStartsTheNextSwingDuringTheBackSwing) {
    enemy(1, 20);
    tower->Property->Attack = cast_of(BattleAffectType_Hurt, 1);
    tower->Property->Attack->BackSwing = timer(5);
    frame();  // interval reached: front swing
    frame();  // release, back swing
    ASSERT_EQ(tower->Status, BattleUnitStatus_BackSwing);
    frame();  // the interval comes round before the back swing ends
    EXPECT_EQ(tower->Status, BattleUnitStatus_FrontSwing);
    EXPECT_EQ(tower->Property->Attack->BackSwing->EscapeValue, 0);
}

// Only the products need the row: the release still searches and locks a new target when the
// locked one is gone.
TEST_F(BattleCastTest, MissingProductRowIsLoggedAndTheSwingGoesOn) {
    EventLog log(*context);
    enemy(1, 20);
    tower->Property->Attack = cast_of(BattleAffectType_Hurt, 1);
    // The fixture adds only row 900, so the lookup of this id fails at the release.
    tower->Property->Attack->ProductId = 12345;
    frame();  // front swing at enemy 1
    ASSERT_EQ(tower->Property->Attack->LockUnit->UnitId, 1);
    // The enemy group is the last one because it was added after the tower's. Emptying it takes
    // enemy 1 off the field while the cast still holds it as LockUnit.
    battle->ClassifyGroupList.back()->UnitList.Clear();
    enemy(2, 30);
    frame();
    EXPECT_TRUE(products().empty());
    EXPECT_EQ(tower->Status, BattleUnitStatus_BackSwing);
    EXPECT_EQ(tower->Property->Attack->LockUnit->UnitId, 2);
    // The new lock has to reach the tower as well as its cast.
    EXPECT_EQ(tower->LockUnit->UnitId, 2);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("not found product_config: 12345"), std::string::npos);
}

}  // namespace
}  // namespace DIDadezazev::Battle
