/*
 * Opens the login window when the scene starts and keeps a handle to it for LoginUI.
 */
#include "lobby/TarvaneLoginScene.h"

#include "framework/ui/UIManager.h"
#include "lobby/login/TarvaneLoginUI.h"

namespace DIDadezazev {

TarvaneLoginUI* TarvaneLoginScene::LoginUI() const {
    return _login_ui.Get();
}

Routine TarvaneLoginScene::on_init(ParamList) {
    if (UIManager* ui = Framework() ? Framework()->UIManager() : nullptr)
        _login_ui = platform::engine::Handle<TarvaneLoginUI>(
            ui->OpenWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath, UILayer::Common));
    co_return;
}

Routine TarvaneLoginScene::on_cleanup() {
    // Cleanup takes one more frame; the window is not closed here.
    co_await platform::engine::NextFrame();
}

}  // namespace DIDadezazev
