#include "lobby/scene/TarvaneSingleModeScene.h"

#include "framework/ui/UIManager.h"
#include "lobby/scene/LobbyMainWindowOpener.h"

namespace DIDadezazev {

Routine TarvaneSingleModeScene::on_init(ParamList) {
    if (UIManager* ui = Framework() ? Framework()->UIManager() : nullptr)
        _rize_main_ui = platform::engine::Handle<WindowUI>(OpenLobbyMainWindow(*ui));
    SceneMusicName = MusicName;
    co_return;
}

Routine TarvaneSingleModeScene::on_cleanup() {
    co_await platform::engine::NextFrame();
}

}  // namespace DIDadezazev
