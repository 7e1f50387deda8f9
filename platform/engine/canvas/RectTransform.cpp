/*
 * Derives rectangles from anchors, pivot and size delta, and keeps anchored positions steady while
 * those inputs change. Nothing is cached: a rectangle is worked out on demand by asking the parent
 * for its own, up the chain of RectTransform ancestors. The setters for anchors, pivot and size
 * delta share one path that reads the old state, applies the change, restores the anchored
 * position and then shifts the children. The offsets are a second view of the anchored position
 * and size delta.
 */
#include "platform/engine/canvas/RectTransform.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

Rect RectTransform::parent_rect() const {
    const auto* parent = dynamic_cast<const RectTransform*>(Parent());
    return parent ? parent->GetRect() : Rect{};
}

// The anchor span scales with the parent and the size delta adds to it: parent width 400, anchors
// 0 and 1 and delta -20 give 380, and pivot 0.5 puts x at -190.
Rect RectTransform::rect_in(const Rect& parent) const {
    const Vector2 size{parent.width * (_anchor_max.x - _anchor_min.x) + _size_delta.x,
                       parent.height * (_anchor_max.y - _anchor_min.y) + _size_delta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    return rect_in(parent_rect());
}

Vector2 RectTransform::anchor_reference(const Rect& parent) const {
    return {parent.x + parent.width * lerp(_anchor_min.x, _anchor_max.x, _pivot.x),
            parent.y + parent.height * lerp(_anchor_min.y, _anchor_max.y, _pivot.y)};
}

Vector2 RectTransform::AnchoredPosition() const {
    return Vector2::From(LocalPosition()) - anchor_reference(parent_rect());
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const Vector2 local = anchor_reference(parent_rect()) + value;
    SetLocalPosition({local.x, local.y, LocalPosition().z});
}

template <class Change>
void RectTransform::change_keeping_anchored(Change change) {
    // Both values must be read before the change, because they derive from the fields it
    // overwrites. The children come last, once the new rectangle is final.
    const Vector2 anchored = AnchoredPosition();
    const Rect before = GetRect();
    change();
    SetAnchoredPosition(anchored);
    children_follow(before, GetRect());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    change_keeping_anchored([&] { _anchor_min = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    change_keeping_anchored([&] { _anchor_max = value; });
}

void RectTransform::SetPivot(Vector2 value) {
    change_keeping_anchored([&] { _pivot = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    change_keeping_anchored([&] { _size_delta = value; });
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_size_delta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_size_delta, Vector2::One() - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored position 0, going from -50 to -30 shifts by 20: the size delta becomes 80 and
// the anchored position 10, so the upper offset stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - OffsetMin();
    const Vector2 anchored = AnchoredPosition() + Vector2::Scale(shift, Vector2::One() - _pivot);
    SetSizeDelta(_size_delta - shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - OffsetMax();
    const Vector2 anchored = AnchoredPosition() + Vector2::Scale(shift, _pivot);
    SetSizeDelta(_size_delta + shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = parent_rect();
    const float parent_size = i == 0 ? parent.width : parent.height;
    Vector2 delta = _size_delta;
    // Solves rect_in for the size delta: parent 400, anchors 0 and 1 and a wanted size of 300 give
    // -100.
    delta[i] = size - parent_size * (_anchor_max[i] - _anchor_min[i]);
    SetSizeDelta(delta);
}

void RectTransform::children_follow(const Rect& before, const Rect& after) {
    if (before == after) return;
    // A child with a plain Transform is passed over, and so is everything below it.
    for (Transform* child : Children())
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->parent_rect_changed(before, after);
}

// Keeps this rectangle's anchored position across a change of the parent's rectangle.
void RectTransform::parent_rect_changed(const Rect& before, const Rect& after) {
    // The parent already has its new rectangle here, so the old own rectangle must come from
    // before; GetRect would give the new one. The recursion ends where a rectangle keeps its size,
    // as with equal anchors.
    const Rect own_before = rect_in(before);
    const Vector2 shift = anchor_reference(after) - anchor_reference(before);
    const Vector3 local = LocalPosition();
    SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    children_follow(own_before, rect_in(after));
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    return {TransformPoint({r.XMin(), r.YMin(), 0.0f}), TransformPoint({r.XMin(), r.YMax(), 0.0f}),
            TransformPoint({r.XMax(), r.YMax(), 0.0f}), TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

bool RectTransform::ContainsWorldPoint(Vector3 world_point) const {
    const Vector3 local = InverseTransformPoint(world_point);
    return GetRect().Contains({local.x, local.y});
}

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* existing = dynamic_cast<RectTransform*>(&object.transform())) return *existing;
    return static_cast<RectTransform&>(object.ReplaceTransform(std::make_unique<RectTransform>()));
}

}  // namespace platform::engine
