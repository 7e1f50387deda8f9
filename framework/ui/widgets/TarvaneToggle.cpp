/*
 * Wraps a toggle so that its owner hears only about selection. on_create binds the listener, which
 * shows or hides the check graphic and then runs the owner's callback; the toggle is held by a
 * handle, so calls made after it is gone do nothing.
 */
#include "framework/ui/widgets/TarvaneToggle.h"

#include "framework/utils/ComponentUtils.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

using platform::engine::Toggle;

void TarvaneToggle::on_create() {
    _toggle = register_toggle(
        &transform(), [this](bool selected) { on_value_changed(selected); }, true);
}

// The binding removed every other value listener, so the one left is ours.
void TarvaneToggle::on_destroy() {
    if (Toggle* toggle = _toggle.Get()) toggle->onValueChanged.RemoveAllListeners();
    _toggle = {};
}

void TarvaneToggle::on_value_changed(bool selected) {
    Toggle* toggle = _toggle.Get();
    if (platform::engine::Graphic* mark = toggle ? toggle->CheckGraphic() : nullptr)
        mark->gameObject().SetActive(selected);
    // Switching off updates the mark but stays silent, and an unset callback is skipped.
    if (selected && _selected_callback) _selected_callback();
}

void TarvaneToggle::BindSelectedCallback(std::function<void()> selected_callback) {
    // Holds one callback: a later binding replaces the earlier one, and an empty function turns
    // the notice off.
    _selected_callback = std::move(selected_callback);
}

void TarvaneToggle::Select() {
    if (Toggle* toggle = _toggle.Get()) toggle->SetIsOn(true);
}

void TarvaneToggle::SetToggleGroup(platform::engine::ToggleGroup* toggle_group) {
    if (Toggle* toggle = _toggle.Get()) toggle->SetGroup(toggle_group);
}

void TarvaneToggle::SetAllText(const std::string& content) {
    ForEachComponentInChildren<platform::engine::Text>(
        gameObject(), [&](platform::engine::Text& text) { text.SetText(content); });
}

}  // namespace DIDadezazev
