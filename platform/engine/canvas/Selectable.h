#pragma once

#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/input/Event.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Handle.h"

namespace platform::engine {

// Tints of a control's target graphic by state (multiplied into its colour when drawn).
struct ColorBlock {
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of the controls a player operates. A control reacts only while it is interactable:
// its own flag and every canvas group above it.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _target_graphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _target_graphic = graphic; }
    ColorBlock Colors;
    // The tint for the target graphic in the present state.
    Color CurrentTint() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override { _pressed = false; }

private:
    bool _interactable = true;
    bool _pressed = false;
    Handle<Graphic> _target_graphic;
};

// A button: a click while it is active and interactable calls the click listeners.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace platform::engine
