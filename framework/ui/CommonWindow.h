#pragma once

#include <optional>

#include "framework/ui/CommonWindowData.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

// The dialog: title, text and up to three buttons (close, confirm, cancel). One window: opening it
// while it is open refreshes it with the new content and callbacks.
class CommonWindow : public WindowUI {
public:
    using Data = CommonWindowData;

    void Refresh(Data data);

protected:
    void on_create() override;

private:
    // Each button closes the dialog first, then calls its callback (read before closing).
    void on_close_button();
    void on_confirm_button();
    void on_cancel_button();
    void close_then(std::function<void()> Data::*callback);
    static void set_text(const platform::engine::Handle<platform::engine::Text>& label,
                         const std::string& text);

    platform::engine::Handle<platform::engine::Button> _close_button;
    platform::engine::Handle<platform::engine::Button> _confirm_button;
    platform::engine::Handle<platform::engine::Button> _cancel_button;
    platform::engine::Handle<platform::engine::Text> _confirm_text;
    platform::engine::Handle<platform::engine::Text> _cancel_text;
    platform::engine::Handle<platform::engine::Text> _title_text;
    platform::engine::Handle<platform::engine::Text> _content_text;
    std::optional<Data> _data;
};

}  // namespace DIDadezazev
