/*
 * Checks that the battle display keeps its views, sounds, bars, floating texts and tutorial
 * triggers in step with the simulation. Most tests start a battle through the client fixture, edit
 * a classify group's unit list by hand, call Sync and look at what the display or the recording
 * services hold afterwards. Sync compares the lists with the views it already has, so a unit must
 * be synced once before its move or removal can be seen. The event tests call the display's
 * handlers directly instead. Records are cleared after the setup wherever the setup itself could
 * add to them.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleExtensionUnit.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "platform/fix64/Fix64.h"
#include "tests/battle_client/support/BattleClientFixture.h"

namespace tarvane_battle_client_test {
namespace {

using platform::fix64::Fix64;

// Used wherever the local camp does not matter; the tests that choose the local camp start level 1
// instead.
constexpr std::int32_t kPveLevel = 2;

// A scripted battle: robots on both sides, synced batch by batch, views checked against the
// units after every batch (the removed units of a batch are still held by their views, so nothing
// reads a freed unit; the sanitizer build runs this too).
TEST(BattleDisplaySync, ViewsFollowTheUnitsBatchByBatch) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(f.services->Missing.empty()) << f.services->Missing.front();
    f.driver->ChangeAI(Common::BattleCamp_Camp_1, true);
    f.driver->DebugAddEnergy(500);
    std::int32_t created = 0;
    std::int32_t destroyed = 0;
    // At most 600 batches of 100 ms, one minute of battle; a battle that is decided earlier ends
    // the loop.
    for (int batch = 0; batch < 600 && f.Context().Battle->Status == Battle::BattleStatus_Playing; ++batch) {
        f.driver->MillisecondTick(100);
        // The frame lasts as long as the tick, 0.1 s for 100 ms, so animations and simulation
        // advance at the same pace.
        f.world.RunFrame(0.1f);
        // The stats cover one sync only, so they have to be added up after every batch.
        created += f.Display()->LastSyncStats().Created;
        destroyed += f.Display()->LastSyncStats().Destroyed;
        f.ExpectViewsMatchUnits();
        // Stops at the first batch that does not match, so one fault is not reported hundreds of
        // times. A failure before the loop counts too and ends it after one batch.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(created, 10);
    EXPECT_GT(destroyed, 0);
    for (const std::string& missing : f.services->Missing)
        ADD_FAILURE() << "template missing: " << missing;
}

// Builds a unit by hand with its config reference and the whole chain of objects down to the
// collider position. The coordinates are whole battle units stored as raw Fix64, and 100 of them
// make one display unit, so 300 is shown at 3.0.
std::shared_ptr<Battle::BattleUnit> fake_unit(Battle::BattleClassifyID classify, std::int32_t id,
                                              std::int32_t config, std::int64_t x, std::int64_t y) {
    auto unit = std::make_shared<Battle::BattleUnit>();
    unit->ClassifyId = classify;
    unit->Id = id;
    unit->ConfigReference = std::make_shared<Battle::BattleConfigReference>();
    unit->ConfigReference->ConfigId = config;
    unit->ConfigReference->MergeLevel = 1;
    unit->ColliderInfo = std::make_shared<Battle::BattleColliderInfo>();
    unit->ColliderInfo->Collider = std::make_shared<Battle::BattleCollider>();
    unit->ColliderInfo->Collider->Rect = std::make_shared<Battle::BattleRect>();
    unit->ColliderInfo->Collider->Rect->Position = std::make_shared<Battle::BattleVector2>();
    unit->ColliderInfo->Collider->Rect->Position->X = Fix64(static_cast<std::int32_t>(x)).Raw();
    unit->ColliderInfo->Collider->Rect->Position->Y = Fix64(static_cast<std::int32_t>(y)).Raw();
    return unit;
}

// This is the running battle's own group, so a change to its UnitList is what the next Sync sees.
std::shared_ptr<Battle::BattleClassifyGroup> group_of(BattleClientFixture& f,
                                                      Battle::BattleClassifyID classify) {
    return Battle::BattleExtension::RequireBattleClassifyGroup(*f.Context().Battle, classify);
}

// A unit at the origin added to its group and given its view by a sync.
std::shared_ptr<Battle::BattleUnit> shown_unit(BattleClientFixture& f, Battle::BattleClassifyID classify,
                                               std::int32_t id, std::int32_t config) {
    // The unit goes to the end of its group, which lets callers remove it again by the last index.
    auto unit = fake_unit(classify, id, config, 0, 0);
    group_of(f, classify)->UnitList.Add(unit);
    f.Display()->Sync(true);
    return unit;
}

TEST(BattleDisplaySync, ProductsWithoutSoundPlayTheAttackSoundOncePerBatch) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    // This template holds nothing but the display component. It has to be registered before the
    // sync that creates the product views.
    f.services->Templates["Prefab/Tarvane/Unit/0/Product_0"] =
        platform::engine::Template(nlohmann::ordered_json::parse(
            R"({"Name": "Product_0", "Components": [{"Type": "BattleUnitDisplay"}]})"));
    auto products = group_of(f, Battle::Product_Camp_1);
    // Two products without a sound of their own arrive in the same batch and share one
    // "Battle_Attack".
    products->UnitList.Add(fake_unit(Battle::Product_Camp_1, 901, 99, 0, 0));
    products->UnitList.Add(fake_unit(Battle::Product_Camp_1, 902, 99, 100, 0));
    products->UnitList.Add(fake_unit(Battle::Product_Camp_1, 903, 1, 100, 0));  // has "Arrow_Shoot"
    f.services->Sounds.clear();
    f.Display()->Sync(false);
    EXPECT_EQ(f.services->SoundCount("Battle_Attack"), 1u);
    EXPECT_EQ(f.services->SoundCount("Arrow_Shoot"), 1u);
    // Cleared so that the next count belongs to the second sync alone; that sync finds no new
    // product and stays silent.
    f.services->Sounds.clear();
    f.Display()->Sync(false);
    EXPECT_EQ(f.services->SoundCount("Battle_Attack"), 0u);
}

// A projectile that arrives makes one "Battle_Hit" in the sync of its batch and none in later ones.
TEST(BattleDisplaySync, AnArrivedProjectilePlaysTheHitSoundInItsBatchOnly) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    f.services->Templates["Prefab/Tarvane/Unit/0/Product_0"] =
        platform::engine::Template(nlohmann::ordered_json::parse(
            R"({"Name": "Product_0", "Components": [{"Type": "BattleUnitDisplay"}]})"));
    auto product = shown_unit(f, Battle::Product_Camp_1, 904, 99);
    product->Movement = std::make_shared<Battle::BattleMovement>();
    product->Movement->Type = Battle::BattleMovementType_Follow;
    f.services->Sounds.clear();
    // The status event comes while the product is still in its group, and the removal follows
    // before the sync, so the first sync already finds the unit gone.
    f.Context().OnUnitStatusChange.Invoke(product, Battle::BattleUnitStatus_WaitRemoveByArrived, nullptr);
    auto products = group_of(f, Battle::Product_Camp_1);
    products->UnitList.RemoveAt(products->UnitList.size() - 1);
    std::vector<std::size_t> hits_after_sync;
    for (int batch = 0; batch < 3; ++batch) {
        f.Display()->Sync(false);
        hits_after_sync.push_back(f.services->SoundCount("Battle_Hit"));
    }
    // The sounds are not cleared between syncs, so the counts are running totals: 1, 1, 1 means
    // one hit in the first sync and none in the next two. A repeated hit would give 1, 2, 3.
    EXPECT_EQ(hits_after_sync, (std::vector<std::size_t>{1, 1, 1}));
}

// Own units get the bar templates with {0} = 1 and the others those with 2, from either camp.
TEST(BattleDisplaySync, OwnAndEnemyBarsComeFromTheirOwnTemplates) {
    struct Case {
        Common::BattleCamp local;
        Battle::BattleClassifyID unit;
        const char* bar;
    };
    // All four pairs of local camp and unit camp: the bar depends on whether the two are equal,
    // not on which camp the unit belongs to.
    const Case cases[] = {
        {Common::BattleCamp_Camp_1, Battle::Tower_Camp_1, "Scene/ProducerHp_Player_1"},
        {Common::BattleCamp_Camp_1, Battle::Tower_Camp_2, "Scene/ProducerHp_Player_2"},
        {Common::BattleCamp_Camp_2, Battle::Tower_Camp_2, "Scene/ProducerHp_Player_1"},
        {Common::BattleCamp_Camp_2, Battle::Tower_Camp_1, "Scene/ProducerHp_Player_2"},
    };
    for (const Case& c : cases) {
        BattleClientFixture f;
        f.Start(1, c.local);
        // Forgets the UI loaded by the start; the comparison below then demands exactly one load,
        // the bar of the new unit.
        f.services->LoadedUI.clear();
        shown_unit(f, c.unit, 950, 101);
        EXPECT_EQ(f.services->LoadedUI, std::vector<std::string>{c.bar})
            << "local camp " << c.local << ", unit " << static_cast<int>(c.unit);
    }
}

TEST(BattleDisplaySync, CampTwoSeesTheFieldMirrored) {
    struct Case {
        Common::BattleCamp camp;
        float y;
    };
    // The tower belongs to camp 1 in both cases, so only the local camp decides the flip: y 500 is
    // shown at 5.0 for camp 1 and at -5.0 for camp 2, while x 300 stays at 3.0.
    for (const Case c : {Case{Common::BattleCamp_Camp_2, -5.0f}, Case{Common::BattleCamp_Camp_1, 5.0f}}) {
        BattleClientFixture f;
        f.Start(1, c.camp);
        auto towers = group_of(f, Battle::Tower_Camp_1);
        towers->UnitList.Add(fake_unit(Battle::Tower_Camp_1, 950, 101, 300, 500));
        f.Display()->Sync(false);
        BattleUnitDisplay* view = nullptr;
        // Has to be an ASSERT, because the lines below dereference the view.
        ASSERT_TRUE(f.Display()->TryGetUnitDisplay(*towers->UnitList.back(), view));
        const auto local = view->transform().LocalPosition();
        EXPECT_FLOAT_EQ(local.x, 3.0f);
        EXPECT_FLOAT_EQ(local.y, c.y);
        EXPECT_FLOAT_EQ(local.z, c.y);  // depth is the display y
        EXPECT_EQ(f.Display()->IsReverse(), c.camp == Common::BattleCamp_Camp_2);
    }
}

TEST(BattleDisplaySync, AUnitMadeAndRemovedInOneBatchNeverGetsAView) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    auto towers = group_of(f, Battle::Tower_Camp_1);
    towers->UnitList.Add(fake_unit(Battle::Tower_Camp_1, 960, 101, 0, 0));
    // The unit is gone again before any sync has seen it, so the sync has nothing to create.
    towers->UnitList.RemoveAt(towers->UnitList.size() - 1);
    f.Display()->Sync(false);
    EXPECT_EQ(f.Display()->LastSyncStats().Created, 0);
}

// A new unit snaps every view synced after it in its group: a moved tower behind a new first unit
// is placed at once, one before a new last unit glides.
TEST(BattleDisplaySync, ANewUnitPlacesTheLaterViewsOfItsGroupAtOnce) {
    for (const bool new_first : {true, false}) {
        BattleClientFixture f;
        f.Start(kPveLevel);
        auto moved = shown_unit(f, Battle::Tower_Camp_1, 990, 101);
        auto towers = group_of(f, Battle::Tower_Camp_1);
        // Moved only after its view was placed at 0, so the view is out of date when the next sync
        // begins.
        moved->ColliderInfo->Collider->Rect->Position->X = Fix64(300).Raw();
        auto added = fake_unit(Battle::Tower_Camp_1, 991, 101, 100, 0);
        if (new_first)
            towers->UnitList.Insert(0, added);
        else
            towers->UnitList.Add(added);
        // No frame runs after this sync, so a gliding view is still at 0. With the new unit at
        // index 0 the moved tower is synced after it and jumps to 3.0; with the new unit last, the
        // moved tower is synced first and has not left 0.
        f.Display()->Sync(false);
        BattleUnitDisplay* view = nullptr;
        ASSERT_TRUE(f.Display()->TryGetUnitDisplay(*moved, view));
        EXPECT_FLOAT_EQ(view->transform().LocalPosition().x, new_first ? 3.0f : 0.0f) << new_first;
    }
}

// A gone unit shows its energy drop only when it was an enemy killed by anything but a wave
// monster.
TEST(BattleDisplaySync, AKilledEnemyShowsItsEnergyDrop) {
    struct Case {
        Battle::BattleClassifyID unit, killer;
        std::size_t drops;
    };
    // Every case ends with the same death status, so only the unit's camp and its killer make the
    // difference.
    const Case cases[] = {
        {Battle::Tower_Camp_2, Battle::Soldier_Camp_1, 1},
        {Battle::Tower_Camp_2, Battle::LevelSoldier_Camp_1, 0},
        {Battle::Tower_Camp_1, Battle::Soldier_Camp_2, 0},  // the local camp's own unit
        {Battle::Tower_Camp_2, Battle::Classify_None, 0},   // no killer: removed, not killed
    };
    for (const Case& c : cases) {
        // A new battle for each case, so texts from an earlier case cannot enter the count.
        BattleClientFixture f;
        f.Start(kPveLevel);
        auto unit = shown_unit(f, c.unit, 995, 101);
        auto group = group_of(f, c.unit);
        // Without a killer KillerUnit stays null, which the sync has to accept.
        if (c.killer != Battle::Classify_None) {
            unit->KillerUnit = std::make_shared<Battle::BattleUnitTarget>();
            unit->KillerUnit->ClassifyId = c.killer;
        }
        unit->Status = Battle::BattleUnitStatus_WaitRemoveByDeath;
        group->UnitList.RemoveAt(group->UnitList.size() - 1);
        f.Display()->Sync(false);
        EXPECT_EQ(f.Display()->FloatingTextCount(), c.drops)
            << static_cast<int>(c.unit) << " by " << static_cast<int>(c.killer);
    }
}

// Only a unit that died plays its die animation; removed for any other reason, its view goes at
// once.
TEST(BattleDisplaySync, OnlyADeadUnitsViewPlaysItsDieAnimation) {
    struct Case {
        Battle::BattleUnitStatus status;
        bool still_shown;
    };
    const Case cases[] = {
        {Battle::BattleUnitStatus_WaitRemoveByDeath, true},
        {Battle::BattleUnitStatus_WaitRemoveByMerge, false},
        {Battle::BattleUnitStatus_WaitRemoveByLifeDuration, false},
    };
    for (const Case& c : cases) {
        BattleClientFixture f;
        f.Start(kPveLevel);
        auto unit = shown_unit(f, Battle::Tower_Camp_1, 996, 101);
        BattleUnitDisplay* view = nullptr;
        ASSERT_TRUE(f.Display()->TryGetUnitDisplay(*unit, view));
        // The handle is taken while the view still exists. Afterwards the raw view pointer may
        // dangle, whereas the handle answers null once the object is destroyed.
        const platform::engine::Handle<GameObject> object(&view->gameObject());
        unit->Status = c.status;
        auto group = group_of(f, Battle::Tower_Camp_1);
        group->UnitList.RemoveAt(group->UnitList.size() - 1);
        f.Display()->Sync(false);
        // One short frame is enough for a view removed at once to disappear, but too short for a
        // die animation to finish.
        f.world.RunFrame(0.016f);
        EXPECT_EQ(object.Get() != nullptr, c.still_shown) << "status " << c.status;
    }
}

TEST(BattleDisplayEvents, FloatingTextsRemoveThemselves) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    auto unit = shown_unit(f, Battle::Tower_Camp_1, 970, 101);
    f.Display()->OnDropEnergy(unit, 7);
    // An empty reward still makes a text, hence the count of 2 below.
    f.Display()->OnDropReward(unit, {});
    EXPECT_EQ(f.Display()->FloatingTextCount(), 2u);
    // 80 frames of 0.02 s are 1.6 s. No sync runs in between, so the texts must end through the
    // passing of frames alone.
    for (int i = 0; i < 80; ++i)
        f.world.RunFrame(0.02f);
    EXPECT_EQ(f.Display()->FloatingTextCount(), 0u);
}

TEST(BattleDisplayEvents, MergeAndWaveTriggersReachTheTutorial) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    // Drops the triggers recorded during the start, since the whole list is compared below.
    f.services->Guides.clear();
    f.Display()->OnApplyMerge(nullptr, Battle::BattleFixedLocationType_Tower, 1, 2, nullptr, nullptr);
    f.Display()->OnNextWaveTrigger(nullptr, Common::BattleCamp_Camp_2, 3);
    using Trigger = std::pair<std::int32_t, std::string>;
    // The order counts. The merge of a tower gives the first two entries, "All" before "Tower";
    // wave id 3 gives the last two, "3" and "3#0".
    const std::vector<Trigger> expected{{6, "All"}, {6, "Tower"}, {7, "3"}, {14, "3#0"}};
    EXPECT_EQ(f.services->Guides, expected);
}

TEST(BattleDisplayEvents, ArrivedSoldierShowsItsEnergyAndLosesItsViewAtOnce) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    auto unit = shown_unit(f, Battle::Soldier_Camp_2, 980, 301);
    auto soldiers = group_of(f, Battle::Soldier_Camp_2);
    // The handler runs while the soldier is still in its group and takes the view away itself,
    // before any sync.
    f.Display()->OnUnitStatusChange(unit, Battle::BattleUnitStatus_WaitRemoveByArrived, nullptr);
    BattleUnitDisplay* view = nullptr;
    EXPECT_FALSE(f.Display()->TryGetUnitDisplay(*unit, view));
    EXPECT_EQ(f.Display()->FloatingTextCount(), 1u);
    soldiers->UnitList.RemoveAt(soldiers->UnitList.size() - 1);
    f.Display()->Sync(false);
    // The view was already gone when the unit left its group, so the sync must not count it as
    // destroyed a second time.
    EXPECT_EQ(f.Display()->LastSyncStats().Destroyed, 0);
}

}  // namespace
}  // namespace tarvane_battle_client_test
