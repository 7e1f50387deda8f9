/*
 * Gates presses, clicks and tints on one interactable check that is worked out anew at each call,
 * so no cached state can go stale.
 */
#include "platform/engine/canvas/Selectable.h"

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableOf(gameObject());
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return Colors.DisabledColor;
    return _pressed ? Colors.PressedColor : Colors.NormalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Clears without the interactable check, so a control disabled in mid-press does not stay
    // pressed.
    _pressed = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace platform::engine
