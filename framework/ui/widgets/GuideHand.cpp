/*
 * Places a hand image beside a target, fingertip towards it. PointAt measures the target and its
 * outermost rectangle in the space of the hand's parent, lets ChooseSide pick a side from the two
 * boxes, has pose set pivot, size and sprite, and then moves the pivot to the fingertip point.
 * PointUpAt skips the measuring and uses the Below pose at a given world point. No state is kept
 * here: the hand's own pivot and sprite tell whether a sprite must be loaded.
 */
#include "framework/ui/widgets/GuideHand.h"

#include <algorithm>
#include <string>

#include "framework/resources/ResourcesManager.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"

namespace DIDadezazev {

using platform::engine::RectTransform;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {

// The fingertip stops this far from the target's edge.
constexpr float kGap = 4.0f;

// A side says where the hand lies and the sprite where it points, so they are opposite: a hand on
// the Right shows hand_left.
const char* sprite_name(GuideHand::Side side) {
    switch (side) {
        case GuideHand::Side::Below:
            return "hand_up";
        case GuideHand::Side::Above:
            return "hand_down";
        case GuideHand::Side::Right:
            return "hand_left";
        case GuideHand::Side::Left:
            return "hand_right";
    }
    return "hand_up";
}

// The fingertip is the middle of the edge the hand points at.
Vector2 tip_pivot(GuideHand::Side side) {
    switch (side) {
        case GuideHand::Side::Below:
            return {0.5f, 1.0f};
        case GuideHand::Side::Above:
            return {0.5f, 0.0f};
        case GuideHand::Side::Right:
            return {0.0f, 0.5f};
        case GuideHand::Side::Left:
            return {1.0f, 0.5f};
    }
    return {0.5f, 1.0f};
}

bool upright(GuideHand::Side side) {
    return side == GuideHand::Side::Below || side == GuideHand::Side::Above;
}

// The topmost rectangle above a node: the screen's canvas.
const RectTransform* screen_of(const platform::engine::Transform& node) {
    // The walk starts at the node itself and the last rectangle met wins, so a target with no
    // rectangle above it serves as its own screen.
    const RectTransform* root = nullptr;
    for (const platform::engine::Transform* t = &node; t != nullptr; t = t->Parent())
        if (const auto* rect = dynamic_cast<const RectTransform*>(t)) root = rect;
    return root;
}

// The lower-left and upper-right corners of a rectangle in the local space of another node.
std::pair<Vector2, Vector2> box_in(const RectTransform& rect, const platform::engine::Transform* space) {
    // The limits start inverted so that the first corner replaces them. Every corner is folded in
    // because a rotated rectangle has no fixed lowest corner; the result is the axis-aligned box
    // around it.
    Vector2 low{1e30f, 1e30f};
    Vector2 high{-1e30f, -1e30f};
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const Vector3 p = space ? space->InverseTransformPoint(corner) : corner;
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, high};
}

}  // namespace

GuideHand::Side GuideHand::ChooseSide(Vector2 target_min, Vector2 target_max, Vector2 bounds_min,
                                      Vector2 bounds_max) {
    const float reach = Length + kGap;
    const float half = Width * 0.5f;
    const float mid_x = (target_min.x + target_max.x) * 0.5f;
    const float mid_y = (target_min.y + target_max.y) * 0.5f;
    const bool fits_across = mid_x - half >= bounds_min.x && mid_x + half <= bounds_max.x;
    const bool fits_along = mid_y - half >= bounds_min.y && mid_y + half <= bounds_max.y;
    // The reach is 120 + 4 = 124 and the half width 52. With bounds from (0, 0) to (1000, 1000), a
    // target from (200, 100) to (300, 160) fails here, as 100 - 124 is below 0; Right then fits,
    // since 300 + 124 = 424 and 130 - 52 = 78. Above is the fallback and is taken without a test
    // for room.
    if (fits_across && target_min.y - reach >= bounds_min.y) return Side::Below;
    if (fits_along && target_max.x + reach <= bounds_max.x) return Side::Right;
    if (fits_along && target_min.x - reach >= bounds_min.x) return Side::Left;
    return Side::Above;
}

void GuideHand::pose(platform::engine::Image& hand, Side side, UIManager* ui) {
    auto* rect = dynamic_cast<RectTransform*>(&hand.transform());
    if (rect == nullptr) return;
    const Vector2 pivot = tip_pivot(side);
    // The pivot tells the pose: a hand that keeps its side keeps its sprite (the mask window
    // places its hand every frame).
    const bool kept = hand.GetSprite() && rect->Pivot().x == pivot.x && rect->Pivot().y == pivot.y;
    // Must follow the comparison above, which reads the pivot left by the previous pose.
    rect->SetPivot(pivot);
    rect->SetSizeDelta(upright(side) ? Vector2{Width, Length} : Vector2{Length, Width});
    ResourcesManager* resources = ui && ui->Framework() ? ui->Framework()->ResourcesManager() : nullptr;
    if (kept || resources == nullptr) return;
    const std::string name = std::string(SpriteFolder) + sprite_name(side);
    if (auto sprite = resources->LoadResource<platform::engine::Sprite>(name))
        hand.SetSprite(std::move(sprite));
}

GuideHand::Side GuideHand::PointAt(platform::engine::Image& hand, const RectTransform& target,
                                   UIManager* ui) {
    platform::engine::Transform* space = hand.transform().Parent();
    const auto [low, high] = box_in(target, space);
    Vector2 bounds_low{-1e30f, -1e30f};
    Vector2 bounds_high{1e30f, 1e30f};
    if (const RectTransform* screen = screen_of(target))
        std::tie(bounds_low, bounds_high) = box_in(*screen, space);
    const Side side = ChooseSide(low, high, bounds_low, bounds_high);
    pose(hand, side, ui);
    const float mid_x = (low.x + high.x) * 0.5f;
    const float mid_y = (low.y + high.y) * 0.5f;
    Vector2 tip{mid_x, low.y - kGap};
    if (side == Side::Above) tip = {mid_x, high.y + kGap};
    if (side == Side::Right) tip = {high.x + kGap, mid_y};
    if (side == Side::Left) tip = {low.x - kGap, mid_y};
    const Vector3 local{tip.x, tip.y, 0.0f};
    // The tip was worked out in the parent's space, while SetPosition takes a world point; without
    // a parent the two are the same.
    hand.transform().SetPosition(space ? space->TransformPoint(local) : local);
    return side;
}

void GuideHand::PointUpAt(platform::engine::Image& hand, Vector3 world_tip, UIManager* ui) {
    pose(hand, Side::Below, ui);
    hand.transform().SetPosition(world_tip);
}

}  // namespace DIDadezazev
