/*
 * Opens the main lobby window when the scene starts, keeps it behind a handle for later lookup and
 * names the scene's music.
 */
#include "lobby/scene/TarvaneSingleModeScene.h"

#include "framework/ui/UIManager.h"
#include "lobby/main/RizeMainUI.h"

namespace DIDadezazev {

// Null until on_init has run, and also when the window could not be opened.
RizeMainUI* TarvaneSingleModeScene::MainWindow() const {
    return _rize_main_ui.Get();
}

Routine TarvaneSingleModeScene::on_init(ParamList) {
    if (UIManager* ui = Framework() ? Framework()->UIManager() : nullptr)
        _rize_main_ui = platform::engine::Handle<RizeMainUI>(
            ui->OpenWindow<RizeMainUI>(RizeMainUI::WindowPath, UILayer::Common));
    // Set whether or not the window opened, so the music does not depend on the UI.
    SceneMusicName = MusicName;
    co_return;
}

Routine TarvaneSingleModeScene::on_cleanup() {
    co_await platform::engine::NextFrame();
}

}  // namespace DIDadezazev
