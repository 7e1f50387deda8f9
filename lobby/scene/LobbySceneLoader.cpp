/*
 * Starts each scene change through the framework's scene manager and pairs every target scene with
 * the same loading scene type. Without a scene manager the request is dropped silently, so a
 * caller gets no sign that nothing was started.
 */
#include "lobby/scene/LobbySceneLoader.h"

#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/scene/TarvaneCommonLoadingScene.h"
#include "lobby/scene/TarvaneSingleModeScene.h"

namespace DIDadezazev::LobbySceneLoader {

void LoadLobbyScene(Framework& framework) {
    if (SceneManager* scenes = framework.SceneManager())
        scenes->StartLoadScene<TarvaneSingleModeScene, TarvaneCommonLoadingScene>();
}

// This load passes an explicit template path, while the other two pass none.
void LoadBattleScene(Framework& framework) {
    if (SceneManager* scenes = framework.SceneManager())
        scenes->StartLoadScene<TarvaneBattleScene, TarvaneCommonLoadingScene>(BattleScenePath);
}

void LoadLoginScene(Framework& framework) {
    if (SceneManager* scenes = framework.SceneManager())
        scenes->StartLoadScene<TarvaneLoginScene, TarvaneCommonLoadingScene>();
}

}  // namespace DIDadezazev::LobbySceneLoader
