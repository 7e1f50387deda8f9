#pragma once

#include <array>

#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// The transform of a user-interface object: a rectangle placed inside its parent's rectangle.
// Anchors (0..1 of the parent's rectangle) give the reference area; the pivot (0..1 of the own
// rectangle) is the point that the local position places. Sizes and positions are in the parent's
// local units, y upwards.
//
// The local position stays the stored truth (code that moves a user-interface object through the
// Transform interface sees the same numbers); the anchored position is the local position seen
// from the anchor reference point. Resizing a rectangle keeps every child's anchored position, so
// children stay attached to their anchors. Re-parenting keeps the local position.
class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return _anchor_min; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return _anchor_max; }
    void SetAnchorMax(Vector2 value);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    Vector2 SizeDelta() const { return _size_delta; }
    void SetSizeDelta(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The own rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a world point, brought into local space, lies inside the own rectangle.
    bool ContainsWorldPoint(Vector3 world_point) const;

private:
    Rect parent_rect() const;
    Rect rect_in(const Rect& parent) const;
    Vector2 anchor_reference(const Rect& parent) const;
    template <class Change>
    void change_keeping_anchored(Change change);
    void children_follow(const Rect& before, const Rect& after);
    void parent_rect_changed(const Rect& before, const Rect& after);

    Vector2 _anchor_min{0.5f, 0.5f};
    Vector2 _anchor_max{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _size_delta{100.0f, 100.0f};
};

// User-interface objects carry a RectTransform: the object's plain Transform is swapped for one in
// place (parent, sibling index, children and local values kept); an existing one is returned.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace platform::engine
