#pragma once

#include <functional>
#include <string>

#include "framework/ui/BaseUI.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

// A toggle element with a callback for the moment it becomes selected and a check mark that is
// shown exactly while it is on.
class TarvaneToggle : public BaseUI {
public:
    // Replaces an earlier callback.
    void BindSelectedCallback(std::function<void()> selected_callback);
    // Switches the toggle on as a tap would (in a group the others switch off).
    void Select();
    void SetToggleGroup(platform::engine::ToggleGroup* toggle_group);
    // The text of every label under the widget, inactive ones included.
    void SetAllText(const std::string& content);

    platform::engine::Toggle* GetToggle() const { return _toggle.Get(); }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void on_value_changed(bool selected);

    platform::engine::Handle<platform::engine::Toggle> _toggle;
    std::function<void()> _selected_callback;
};

}  // namespace DIDadezazev
