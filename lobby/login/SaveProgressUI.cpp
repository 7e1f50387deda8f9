/*
 * Connects the window's two buttons; the login press reads the stored callback at that moment, so
 * Init may follow on_create, and an empty callback is skipped.
 */
#include "lobby/login/SaveProgressUI.h"

#include <utility>

namespace DIDadezazev {

void SaveProgressUI::Init(std::function<void()> apple_login_callback) {
    _apple_login_callback = std::move(apple_login_callback);
}

void SaveProgressUI::on_create() {
    register_button("Content/LoginGroup/LoginButton", [this] {
        if (_apple_login_callback) _apple_login_callback();
    });
    register_button("Content/TitleGroup/CloseButton", [this] { Close(); });
}

}  // namespace DIDadezazev
