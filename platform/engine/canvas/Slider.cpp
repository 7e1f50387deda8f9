/*
 * Keeps a value inside a range and shows it by moving the anchors of the fill and handle
 * rectangles. Code and pointer input meet in set, which clamps, stores, redraws and then notifies,
 * in that order. A press or drag is turned into a 0..1 share of the drag area first and reaches
 * set through SetNormalizedValue.
 */
#include "platform/engine/canvas/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

void Slider::SetRange(float min_value, float max_value) {
    _min_value = min_value;
    _max_value = max_value;
    set(_value, true);
    // Needed even after set, which returns early when the value survives the new range. Value 5 in
    // 0..10 stays 5 in 0..20, but its share drops from 0.5 to 0.25.
    update_visuals();
}

void Slider::SetWholeNumbers(bool value) {
    _whole_numbers = value;
    set(_value, true);
    update_visuals();
}

float Slider::clamp_value(float value) const {
    // The bounds may be given in either order, while std::clamp requires low not to exceed high.
    const float low = std::min(_min_value, _max_value);
    const float high = std::max(_min_value, _max_value);
    const float clamped = std::clamp(value, low, high);
    return _whole_numbers ? std::round(clamped) : clamped;
}

void Slider::set(float value, bool notify) {
    const float clamped = clamp_value(value);
    // An unchanged value neither redraws nor notifies, so a drag that stays on the same whole
    // number is silent.
    if (clamped == _value) return;
    _value = clamped;
    update_visuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below. A descending range works: value 2 between 10 and
    // 0 gives (2 - 10) / (0 - 10) = 0.8.
    if (_max_value == _min_value) return 0.0f;
    return std::clamp((_value - _min_value) / (_max_value - _min_value), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_min_value + (_max_value - _min_value) * std::clamp(value, 0.0f, 1.0f));
}

bool Slider::reversed() const {
    return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill_rect = rect;
    update_visuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle_rect = rect;
    update_visuals();
}

// Only the anchors on the sliding axis change; those across it keep their layout. With a share of
// 0.25, a reversed slider fills 0.75..1 and puts its handle at 0.75.
void Slider::update_visuals() {
    const float n = NormalizedValue();
    const int a = axis();
    if (RectTransform* fill = _fill_rect.Get()) {
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        min[a] = reversed() ? 1.0f - n : 0.0f;
        max[a] = reversed() ? 1.0f : n;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = _handle_rect.Get()) {
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

RectTransform* Slider::drag_area() const {
    for (RectTransform* part : {_handle_rect.Get(), _fill_rect.Get()})
        if (part != nullptr)
            if (auto* parent = dynamic_cast<RectTransform*>(part->Parent())) return parent;
    return &EnsureRectTransform(gameObject());
}

void Slider::update_drag(const PointerEventData& data) {
    RectTransform* area = drag_area();
    Canvas* canvas = Canvas::Of(gameObject());
    if (area == nullptr || canvas == nullptr) return;
    const Vector3 local = area->InverseTransformPoint(canvas->ScreenToWorld(data.Position));
    const Rect rect = area->GetRect();
    const int a = axis();
    const float extent = a == 0 ? rect.width : rect.height;
    if (extent <= 0.0f) return;
    // Measured from the rectangle's lower edge on the axis, since local coordinates start at the
    // pivot. With x = -100 and width 200, a pointer at local 50 gives 150 / 200 = 0.75. Points
    // beyond either end are clamped by SetNormalizedValue.
    const float along = ((a == 0 ? local.x : local.y) - (a == 0 ? rect.x : rect.y)) / extent;
    SetNormalizedValue(reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) update_drag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActiveAndEnabled() && IsInteractable()) update_drag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // The handle follows the pointer from the first pixel.
    data.UseDragThreshold = false;
}

}  // namespace platform::engine
