#pragma once

#include <string>
#include <vector>

#include "platform/engine/canvas/Text.h"
#include "platform/engine/input/Event.h"
#include "platform/engine/scene/Component.h"

namespace DIDadezazev {

// The drop-down of the developer windows: a list of options and the chosen index, shown on the
// node's "Label" text; a tap on the node's button moves to the next option.
class DebugDropdown : public platform::engine::Component {
public:
    platform::engine::Event<int> onValueChanged;

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    const std::vector<std::string>& Options() const { return _options; }
    int Value() const { return _value; }
    void SetValue(int value) { set(value, true); }
    void SetValueWithoutNotify(int value) { set(value, false); }
    void Next();

private:
    void set(int value, bool notify);
    void refresh_label();

    std::vector<std::string> _options;
    int _value = 0;
};

}  // namespace DIDadezazev
