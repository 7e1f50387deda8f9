/*
 * Places a pointing hand beside a target on a simulated portrait screen and checks the chosen side
 * and the resulting rectangles. Each case builds its own world, lets PointAt move the hand, then
 * compares hand, target and screen as boxes in world space. The choice of side is also tested
 * alone, through ChooseSide, with plain corner coordinates and no scene.
 */
#include "framework/ui/widgets/GuideHand.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace DIDadezazev {
namespace {

using platform::engine::RectTransform;
using platform::engine::Vector2;
using Side = GuideHand::Side;

struct Box {
    float left, bottom, right, top;
};

// Takes corner 0 as bottom left and corner 2 as top right without sorting them, so the result
// holds only for rectangles that are neither rotated nor mirrored.
Box world_box(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap. A hand whose top
// is exactly at the target's bottom passes.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// A portrait screen of 1080 x 1920 units (origin in its middle) with a target of 200 x 100 at a
// place, and the hand under another node of the screen, as the tutorial's pointer has it.
struct Screen {
    platform::engine::World world;
    RectTransform* root = nullptr;
    RectTransform* target = nullptr;
    platform::engine::Image* hand = nullptr;

    Screen(Vector2 target_at, Vector2 pointer_at) {
        auto& screen = world.CreateGameObject("Screen");
        root = &EnsureRectTransform(screen);
        root->SetSizeDelta({1080.0f, 1920.0f});
        auto& target_object = world.CreateGameObject("Target", root);
        target = &EnsureRectTransform(target_object);
        target->SetSizeDelta({200.0f, 100.0f});
        target->SetAnchoredPosition(target_at);
        auto& pointer = world.CreateGameObject("Pointer", root);
        EnsureRectTransform(pointer).SetAnchoredPosition(pointer_at);
        // The hand hangs two levels below the screen root, so its local position is not a screen
        // position: placing it correctly has to allow for the pointer node's offset.
        auto& finger = world.CreateGameObject("Finger", &pointer.transform());
        EnsureRectTransform(finger);
        hand = &finger.AddComponent<platform::engine::Image>();
    }
};

TEST(GuideHandTest, TheHandPointsAtTheTargetFromTheSideWithRoomAndNeverCoversIt) {
    struct Case {
        const char* name;
        Vector2 target;
        Side side;
    };
    // The screen reaches from -540 to 540 and from -960 to 960. A target centred at y -900 ends at
    // -950, which leaves 10 units below it; one centred at x 430 ends at 530, which leaves 10 on
    // its right.
    const Case cases[] = {
        {"middle of the screen: from below", {0.0f, 0.0f}, Side::Below},
        {"on the bottom edge: from the right", {0.0f, -900.0f}, Side::Right},
        {"bottom right corner: from the left", {430.0f, -900.0f}, Side::Left},
        {"top edge: from below", {0.0f, 900.0f}, Side::Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer's node sits anywhere (on the target's centre, as the tutorial places it).
        Screen screen(c.target, {c.target.x + 13.0f, c.target.y - 7.0f});
        EXPECT_EQ(GuideHand::PointAt(*screen.hand, *screen.target, nullptr), c.side);
        const Box hand = world_box(dynamic_cast<const RectTransform&>(screen.hand->transform()));
        const Box target = world_box(*screen.target);
        const Box bounds = world_box(*screen.root);
        EXPECT_FALSE(overlap(hand, target)) << "the hand covers what it points at";
        EXPECT_GE(hand.left, bounds.left);
        EXPECT_LE(hand.right, bounds.right);
        EXPECT_GE(hand.bottom, bounds.bottom);
        // The fingertip touches the middle of the target's side.
        const float mid_x = (target.left + target.right) / 2.0f;
        const float mid_y = (target.bottom + target.top) / 2.0f;
        switch (c.side) {
            case Side::Below:
                // Together with the overlap check this allows a gap of 0 to 6 units. For the
                // target in the middle, whose bottom is at -50, the hand's top must lie between
                // -56 and -50.
                EXPECT_NEAR(hand.top, target.bottom, 6.0f);
                EXPECT_NEAR((hand.left + hand.right) / 2.0f, mid_x, 1.0f);
                break;
            case Side::Right:
                EXPECT_NEAR(hand.left, target.right, 6.0f);
                EXPECT_NEAR((hand.bottom + hand.top) / 2.0f, mid_y, 1.0f);
                break;
            case Side::Left:
                EXPECT_NEAR(hand.right, target.left, 6.0f);
                EXPECT_NEAR((hand.bottom + hand.top) / 2.0f, mid_y, 1.0f);
                break;
            case Side::Above:
                EXPECT_NEAR(hand.bottom, target.top, 6.0f);
                break;
        }
    }
}

// The target spans the full width from -540 to 540 and stands on the lower bound of -960, so there
// are 0 units to the left, to the right and below. Only the 1820 units from -860 up to 960 remain.
TEST(GuideHandTest, ATargetWithNoRoomBesideItIsPointedAtFromAbove) {
    // A target that fills the width of a short screen, on its bottom edge.
    EXPECT_EQ(
        GuideHand::ChooseSide({-540.0f, -960.0f}, {540.0f, -860.0f}, {-540.0f, -960.0f}, {540.0f, 960.0f}),
        Side::Above);
}

}  // namespace
}  // namespace DIDadezazev
