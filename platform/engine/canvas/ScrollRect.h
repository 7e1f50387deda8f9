#pragma once

#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/Event.h"
#include "platform/engine/input/PointerEvents.h"

namespace platform::engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

// A viewport onto a larger content rectangle that a drag moves. Normalized positions run 0..1
// per axis: 0 shows the content's left or bottom edge, 1 its right or top edge. Elastic content
// is held inside its bounds like Clamped (no spring-back animation), and a released drag stops
// at once (no inertia). onValueChanged reports every change of the normalized position, however
// the content moved (drag, wheel, code, tween); changes made outside a drag are reported by the canvas
// update of the frame.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Event<Vector2> onValueChanged;

    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    // Content units one wheel click moves.
    float ScrollSensitivity = 60.0f;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    Vector2 NormalizedPosition() const;
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // The wheel moves the content along the scrolling axis (vertical first), held inside its
    // bounds.
    void OnScroll(PointerEventData& data) override;

    // Reports a position change not yet reported (the canvas update calls this every frame).
    void NotifyIfMoved();
    void Awake() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
    };
    Bounds view_bounds() const;
    Bounds content_bounds() const;
    bool pointer_in_viewport(const PointerEventData& data, Vector2& local) const;
    void set_normalized(float value, int axis);
    Vector2 clamp_offset(Vector2 delta) const;
    void record_start();

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _dragging = false;
    Vector2 _pointer_start;
    Vector2 _content_start;
    Vector2 _last_reported{-1.0f, -1.0f};
    bool _reported_once = false;
};

}  // namespace platform::engine
