#pragma once

#include <memory>
#include <string>

#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/InputField.h"

namespace DIDadezazev {

// The nickname window: a new name is checked on the device, then set on the lobby server.
class RizeMainChangeNameUI : public WindowUI {
public:
    static inline const std::string WindowPath = "Common/Common_ChangeName";

    // Leaves only a successful rename as the way out.
    void HideClose();
    platform::engine::InputField* NameInput() const { return _name_input; }
    void Confirm() { on_confirm_clicked(); }

protected:
    void on_create() override;

private:
    void on_text_changed(const std::string& text);
    void on_confirm_clicked();

    platform::engine::InputField* _name_input = nullptr;
    platform::engine::Button* _confirm_button = nullptr;
    platform::engine::Button* _close_button = nullptr;
    std::shared_ptr<CommonShareData> _common_data;
};

}  // namespace DIDadezazev
