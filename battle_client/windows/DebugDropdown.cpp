/*
 * Keeps an option list, a chosen index and the label text in step. Changes to the list or the
 * index end in refresh_label, and set is the one place that fires onValueChanged.
 */
#include "battle_client/windows/DebugDropdown.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace DIDadezazev {

// Returns to index 0 without firing onValueChanged, so listeners are not told.
void DebugDropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    refresh_label();
}

void DebugDropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    refresh_label();
}

void DebugDropdown::Next() {
    if (_options.empty()) return;
    // With 3 options, index 2 moves to 3 % 3 = 0; with a single option the index stays 0 and no
    // event fires.
    SetValue((_value + 1) % static_cast<int>(_options.size()));
}

void DebugDropdown::set(int value, bool notify) {
    if (value < 0) value = 0;
    const bool changed = value != _value;
    _value = value;
    // Redrawn before the event, so a listener already finds the new value and label.
    refresh_label();
    if (notify && changed) onValueChanged.Invoke(_value);
}

void DebugDropdown::refresh_label() {
    platform::engine::Transform* label = transform().Find("Label");
    auto* text = label ? label->gameObject().GetComponent<platform::engine::Text>() : nullptr;
    if (text == nullptr) return;
    const bool valid = _value >= 0 && _value < static_cast<int>(_options.size());
    // An index with no option behind it shows an empty label.
    text->SetText(valid ? _options[static_cast<std::size_t>(_value)] : std::string());
}

}  // namespace DIDadezazev
