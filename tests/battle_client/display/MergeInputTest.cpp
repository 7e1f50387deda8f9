#include <gtest/gtest.h>

#include "tests/battle_client/support/BattleClientFixture.h"
#include "tests/support/PointerDriver.h"

namespace tarvane_battle_client_test {
namespace {

using platform::engine::Vector2;

// A PVE battle with own towers of merge level 1 in slots 1 and 2 and of level 2 in slot 3.
struct MergeFixture : BattleClientFixture {
    explicit MergeFixture(std::int32_t level = 2) {
        Start(level);
        driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, 1, 1, 1);
        driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, 2, 1, 1);
        driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, 3, 1, 2);
        driver->TickPve(50, false);
        // The deploy animation grows the new towers from nothing.
        for (int i = 0; i < 30; ++i)
            world.RunFrame(0.05f);
    }

    Vector2 sign(const char* name) const {
        Transform* at = Display()->BattleMapObject()->transform().Find(std::string("guide_sign/") + name);
        EXPECT_NE(at, nullptr) << name;
        const auto p = at ? at->Position() : platform::engine::Vector3{};
        return {p.x, p.y};
    }

    std::int32_t merges() const {
        std::int32_t count = 0;
        for (const auto& cached : driver->CachedOperations())
            count += cached.Operation->Type == Protocol::OperationType_Merge ? 1 : 0;
        return count;
    }

    void drag(Vector2 from, Vector2 to) {
        Display()->InputStep(true, true, false, from);
        Display()->InputStep(false, true, false, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Display()->InputStep(false, true, false, to);
        Display()->InputStep(false, false, true, to);
    }
};

TEST(MergeInput, DropOnAnEqualUnitQueuesOneMerge) {
    MergeFixture f;
    f.drag(f.sign("sign_Tower_1"), f.sign("sign_Tower_2"));
    ASSERT_EQ(f.merges(), 1);
    const auto& operation = f.driver->CachedOperations().back().Operation;
    EXPECT_EQ(operation->FixedLocationType, Battle::BattleFixedLocationType_Tower);
    EXPECT_EQ(operation->FixedLocationId, 1);
    EXPECT_EQ(operation->TargetFixedLocationId, 2);
    EXPECT_EQ(f.Display()->MergingUnitDisplay(), nullptr);
}

// Every map's template carries a pick area over each own slot: a drag merges on each of them.
TEST(MergeInput, EachMapsSlotsArePickAreas) {
    for (std::int32_t level : {2, 12, 22, 32}) {
        MergeFixture f(level);
        EXPECT_EQ(f.Context().Battle->BattleMap->Id, f.Context().Battle->BattleLevel->MapId) << level;
        f.drag(f.sign("sign_Tower_1"), f.sign("sign_Tower_2"));
        EXPECT_EQ(f.merges(), 1) << level;
    }
}

TEST(MergeInput, InvalidDropsRequestNothing) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"sign_Tower_1", "sign_Tower_1"},  // back onto its own slot
        {"sign_Tower_1", "sign_Tower_3"},  // another merge level
        {"sign_Tower_1", "sign_Tower_4"},  // an empty slot
        {"sign_Tower_4", "sign_Tower_1"},  // nothing to drag
    };
    for (const Case& c : cases) {
        MergeFixture f;
        f.drag(f.sign(c.from), f.sign(c.to));
        EXPECT_EQ(f.merges(), 0) << c.from << " -> " << c.to;
    }
    MergeFixture f;
    f.drag({100, 100}, f.sign("sign_Tower_2"));  // outside every pick area
    EXPECT_EQ(f.merges(), 0);
}

TEST(MergeInput, PreviewFollowsTheTarget) {
    MergeFixture f;
    f.Display()->InputStep(true, true, false, f.sign("sign_Tower_1"));
    BattleUnitDisplay* dragged = f.Display()->MergingUnitDisplay();
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(dragged->InMerging());
    EXPECT_FLOAT_EQ(dragged->transform().LocalPosition().z, -200.0f);
    f.Display()->InputStep(false, true, false, f.sign("sign_Tower_2"));
    BattleUnitDisplay* target = f.Display()->MergingPreviewUnitDisplay();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->InMergingPreview());
    f.Display()->InputStep(false, true, false, f.sign("sign_Tower_3"));  // unequal: the target's preview ends
    EXPECT_EQ(f.Display()->MergingPreviewUnitDisplay(), nullptr);
    EXPECT_FALSE(target->InMergingPreview());
    f.Display()->InputStep(false, false, true, f.sign("sign_Tower_3"));
    EXPECT_EQ(f.merges(), 0);
    EXPECT_TRUE(dragged->gameObject().IsActiveSelf());  // a failed drop leaves the unit visible
}

// Pressed, held and moved with the pointer, a frame after each event: moved off every target, a
// drag ends both glows, the target's and the dragged unit's own, and the drag goes on.
TEST(MergeInput, MovingOffEveryTargetEndsBothPreviews) {
    MergeFixture f;
    tarvane_test_support::EventSystemSink pointer(f.world);
    const auto screen = [&](Vector2 world) {
        const auto p = f.services->Main->WorldToScreenPoint({world.x, world.y, 0.0f});
        return Vector2{p.x, p.y};
    };
    const auto frame = [&] { f.world.RunFrame(0.016f); };
    pointer.Down(screen(f.sign("sign_Tower_1")));
    frame();
    BattleUnitDisplay* dragged = f.Display()->MergingUnitDisplay();
    ASSERT_NE(dragged, nullptr);
    const auto glows = [](const BattleUnitDisplay* view) {
        const Transform* glow = view->transform().Find("effect_hight_light");
        EXPECT_NE(glow, nullptr);
        return glow != nullptr && glow->gameObject().IsActiveSelf();
    };
    pointer.Move(screen(f.sign("sign_Tower_2")));
    frame();
    BattleUnitDisplay* target = f.Display()->MergingPreviewUnitDisplay();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(glows(dragged));
    ASSERT_TRUE(glows(target));
    const Vector2 nowhere{270.0f, 900.0f};  // the top of the screen: the other camp's half
    pointer.Move(nowhere);
    frame();
    EXPECT_EQ(f.Display()->MergingPreviewUnitDisplay(), nullptr);
    EXPECT_FALSE(target->InMergingPreview());
    EXPECT_FALSE(glows(target));
    EXPECT_FALSE(glows(dragged));
    EXPECT_EQ(f.Display()->MergingUnitDisplay(), dragged);
    pointer.Up(nowhere);
    frame();
    EXPECT_EQ(f.merges(), 0);
}

// At the maximum merge level an equal target is not previewed, but the drop still asks for the
// merge: the simulation decides.
TEST(MergeInput, AnEqualUnitAtTheMaximumLevelShowsNoPreviewButTheDropStillAsks) {
    MergeFixture f;
    f.Context().Battle->BattleConfigPool->CommonConfig->MaxMergeLevel = 1;
    f.Display()->InputStep(true, true, false, f.sign("sign_Tower_1"));
    BattleUnitDisplay* dragged = f.Display()->MergingUnitDisplay();
    ASSERT_NE(dragged, nullptr);
    f.Display()->InputStep(false, true, false, f.sign("sign_Tower_2"));
    EXPECT_EQ(f.Display()->MergingPreviewUnitDisplay(), nullptr);
    EXPECT_FALSE(dragged->InMergingPreview());
    f.Display()->InputStep(false, false, true, f.sign("sign_Tower_2"));
    EXPECT_EQ(f.merges(), 1);
}

TEST(MergeInput, PausedOrEndedBattlesReadNoInput) {
    MergeFixture f;
    f.driver->ChangePlayingStatus(false);
    f.drag(f.sign("sign_Tower_1"), f.sign("sign_Tower_2"));
    EXPECT_EQ(f.merges(), 0);
}

TEST(MergeInput, TapToInspectOpensTheUnitInfoInsteadOfADrag) {
    MergeFixture f;
    f.driver->ChangeViewUnit(true);
    BattleUnitDisplay* opened = nullptr;
    f.Display()->OnOpenUnitInfo = [&](BattleUnitDisplay& view) { opened = &view; };
    f.Display()->InputStep(true, true, false, f.sign("sign_Tower_1"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Unit->FixedLocationId, 1);
    EXPECT_EQ(f.Display()->MergingUnitDisplay(), nullptr);
}

}  // namespace
}  // namespace tarvane_battle_client_test
