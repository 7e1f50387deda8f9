#pragma once

#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"

namespace platform::engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between MinValue and MaxValue set by pressing or dragging along the slider. The fill
// rectangle's anchors cover the value's share of the fill area, the handle's anchors sit at it.
// Presses and drags are measured against the handle's (else the fill's, else the slider's own)
// parent rectangle.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Event<float> onValueChanged;

    SliderDirection Direction = SliderDirection::LeftToRight;

    float MinValue() const { return _min_value; }
    float MaxValue() const { return _max_value; }
    void SetRange(float min_value, float max_value);
    bool WholeNumbers() const { return _whole_numbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return _value; }
    void SetValue(float value) { set(value, true); }
    void SetValueWithoutNotify(float value) { set(value, false); }
    // 0..1 across the range; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* FillRect() const { return _fill_rect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle_rect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    // Moves the value to the pointer's place along the slider.
    void update_drag(const PointerEventData& data);

private:
    void set(float value, bool notify);
    float clamp_value(float value) const;
    void update_visuals();
    bool reversed() const;
    int axis() const;
    RectTransform* drag_area() const;

    float _min_value = 0.0f;
    float _max_value = 1.0f;
    bool _whole_numbers = false;
    float _value = 0.0f;
    Handle<RectTransform> _fill_rect;
    Handle<RectTransform> _handle_rect;
};

}  // namespace platform::engine
