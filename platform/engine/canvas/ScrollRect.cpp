/*
 * Scrolls a content rectangle behind a viewport by moving the content's anchored position.
 * Dragging, the wheel and the normalized setter all measure content and view in viewport space,
 * move the content, and end in NotifyIfMoved, which tells listeners when the normalized position
 * differs from the last one reported. Each of these paths calls record_start before its first
 * move, so that there is a position to compare with. A drag also depends on the pointer and
 * content positions stored by OnBeginDrag, which hold until OnEndDrag.
 */
#include "platform/engine/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

void ScrollRect::Awake() {
    EnsureRectTransform(gameObject());
}

RectTransform* ScrollRect::Viewport() const {
    // Without a viewport set, the object's own rectangle serves as the view.
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return &EnsureRectTransform(gameObject());
}

namespace {
// A local point of the node in the local space of an ancestor, one parent at a time. Unlike a
// trip through world space it holds while a node further up is scaled to nothing, as a window is
// at the start of its opening animation.
Vector3 point_in_ancestor(const Transform& node, const Transform& ancestor, Vector3 p) {
    for (const Transform* at = &node; at != &ancestor && at != nullptr; at = at->Parent()) {
        const Vector3 scale = at->LocalScale();
        const float radians = at->LocalRotationZ() * 3.14159265358979f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Scale, then rotation, then translation: point (10, 0) under scale 2, a turn of 90
        // degrees and position (5, 0) becomes (20, 0), (0, 20) and at last (5, 20). Only the
        // rotation about z is taken into account.
        const Vector3 scaled{p.x * scale.x, p.y * scale.y, p.z * scale.z};
        p = Vector3{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z} + at->LocalPosition();
    }
    return p;
}
}  // namespace

ScrollRect::Bounds ScrollRect::view_bounds() const {
    const Rect r = Viewport()->GetRect();
    return {r.Min(), r.Min() + r.Size()};
}

// The content's rectangle in viewport space, widened to the view where it is smaller, so that
// small content sits by its pivot and never counts as scrollable.
ScrollRect::Bounds ScrollRect::content_bounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr) return view_bounds();
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    // Straight up to the viewport where the content lies under it, so that a window still
    // scaled to nothing by its opening animation scrolls as it will show.
    bool under_viewport = false;
    for (const Transform* up = content->Parent(); up != nullptr && !under_viewport; up = up->Parent())
        under_viewport = up == viewport;
    const Rect r = content->GetRect();
    // All four corners are needed, since under rotation any of them can be the extreme one.
    for (const Vector2 corner :
         {r.Min(), r.Min() + r.Size(), Vector2{r.XMin(), r.YMax()}, Vector2{r.XMax(), r.YMin()}}) {
        const Vector3 local = corner.ToVector3();
        const Vector3 p = under_viewport ? point_in_ancestor(*content, *viewport, local)
                                         : viewport->InverseTransformPoint(content->TransformPoint(local));
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    const Bounds view = view_bounds();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 300 high, content 200 high and pivot 1, the excess of 100 all goes below:
        // the top edge stays and the hidden size becomes 0.
        const float excess = view.Size()[axis] - b.Size()[axis];
        if (excess <= 0.0f) continue;
        const float pivot = content->Pivot()[axis];
        b.min[axis] -= excess * pivot;
        b.max[axis] += excess * (1.0f - pivot);
    }
    return b;
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds view = view_bounds();
    const Bounds content = content_bounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // The result is 0 when the lower or left edges meet and 1 when the upper or right edges
        // do. A view from 0 to 100 over content from -150 to 150 hides 200 and gives 0.75. Nothing
        // clamps it, so content past its edge reads outside 0..1.
        const float hidden = content.Size()[axis] - view.Size()[axis];
        if (hidden <= 0.0f)
            result[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (view.min[axis] - content.min[axis]) / hidden;
    }
    return result;
}

void ScrollRect::set_normalized(float value, int axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    const Bounds view = view_bounds();
    const Bounds bounds = content_bounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: with a view from 0 to 100 and content 300 long, value 1
    // wants the content's minimum at -200, which brings its top edge to 100.
    const float wanted_min = view.min[axis] - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    anchored[axis] += wanted_min - bounds.min[axis];
    content->SetAnchoredPosition(anchored);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    // Stores the position before the move; otherwise a first call would only record the new
    // position and notify nobody.
    record_start();
    set_normalized(value, 1);
    NotifyIfMoved();
}

// Returns the correction to add after a move by delta so that no gap opens at an edge. For a view
// from 0 to 100 and content from -200 to 100, a delta of 250 leaves the minimum at 50, so the
// answer is -50. Since content_bounds is never smaller than the view, only one edge can show a
// gap. The small tolerance ignores rounding noise.
Vector2 ScrollRect::clamp_offset(Vector2 delta) const {
    if (Movement == MovementType::Unrestricted) return {};
    const Bounds view = view_bounds();
    Bounds content = content_bounds();
    content.min = content.min + delta;
    content.max = content.max + delta;
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        const float min_offset = view.min[axis] - content.min[axis];
        const float max_offset = view.max[axis] - content.max[axis];
        if (min_offset < -0.001f)
            offset[axis] = min_offset;
        else if (max_offset > 0.001f)
            offset[axis] = max_offset;
    }
    return offset;
}

// Converts the pointer into viewport space; false means that there is no canvas, not that the
// pointer lies outside the view.
bool ScrollRect::pointer_in_viewport(const PointerEventData& data, Vector2& local) const {
    Canvas* canvas = Canvas::Of(gameObject());
    if (canvas == nullptr) return false;
    local = Vector2::From(Viewport()->InverseTransformPoint(canvas->ScreenToWorld(data.Position)));
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* content = _content.Get();
    if (content == nullptr || !IsActiveAndEnabled() || !pointer_in_viewport(data, _pointer_start)) return;
    record_start();
    _content_start = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* content = _content.Get();
    Vector2 local;
    if (!_dragging || content == nullptr || !pointer_in_viewport(data, local)) return;
    // Counted from the start of the drag rather than the last event, so corrections at the edges
    // do not add up: the content meets the pointer again once it returns.
    Vector2 wanted = _content_start + (local - _pointer_start);
    const Vector2 current = content->AnchoredPosition();
    if (!Horizontal) wanted.x = current.x;
    if (!Vertical) wanted.y = current.y;
    // clamp_offset measures the content where it stands now, so it needs the step from the current
    // position, not from the drag's start.
    const Vector2 offset = clamp_offset(wanted - current);
    content->SetAnchoredPosition(wanted + offset);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = _content.Get();
    // The wheel is ignored during a drag, because the next OnDrag would place the content from
    // _content_start and undo the step.
    if (content == nullptr || !IsActiveAndEnabled() || _dragging) return;
    record_start();
    const float distance = data.ScrollDelta.y * ScrollSensitivity;
    Vector2 delta;
    // Vertical wins when both directions are enabled. A positive wheel step moves the content
    // down, towards its top edge.
    if (Vertical)
        delta.y = -distance;
    else if (Horizontal)
        delta.x = distance;
    else
        return;
    const Vector2 wanted = content->AnchoredPosition() + delta;
    content->SetAnchoredPosition(wanted + clamp_offset(delta));
    NotifyIfMoved();
}

// The first look only records where the content starts; nothing has moved yet.
void ScrollRect::record_start() {
    // With no content nothing is marked as recorded, so a later call can still take the starting
    // position.
    if (_reported_once || _content.Get() == nullptr) return;
    _reported_once = true;
    _last_reported = NormalizedPosition();
}

void ScrollRect::NotifyIfMoved() {
    if (_content.Get() == nullptr) return;
    if (!_reported_once) return record_start();
    const Vector2 now = NormalizedPosition();
    if (now == _last_reported) return;
    // Stored before the listeners run, so a listener that scrolls again is compared with the
    // position it was just told about.
    _last_reported = now;
    onValueChanged.Invoke(now);
}

}  // namespace platform::engine
