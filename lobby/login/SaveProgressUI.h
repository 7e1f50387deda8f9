#pragma once

#include <functional>

#include "framework/ui/WindowUI.h"

namespace DIDadezazev {

// Offers to keep the player's progress by linking the account to sign-in with Apple. The login
// button runs the sign-in step and leaves the window open; the close button closes it.
class SaveProgressUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "Login/LoginWindows";

    void Init(std::function<void()> apple_login_callback);

protected:
    void on_create() override;

private:
    std::function<void()> _apple_login_callback;
};

}  // namespace DIDadezazev
