#include "lobby/common/LobbySceneChange.h"

#include <utility>

#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseLoadingScene.h"
#include "framework/scene/SceneManager.h"

namespace DIDadezazev {

namespace {
constexpr const char* kBattleScenePath = "Prefab/Tarvane/Scene/TarvaneBattleScene";

LobbySceneChangeHooks& hooks() {
    static LobbySceneChangeHooks value;
    return value;
}
}  // namespace

void SetLobbySceneChangeHooks(LobbySceneChangeHooks value) {
    hooks() = std::move(value);
}

const LobbySceneChangeHooks& GetLobbySceneChangeHooks() {
    return hooks();
}

void LoadBattleSceneBehindLoading() {
    if (hooks().LoadBattleScene) {
        hooks().LoadBattleScene();
        return;
    }
    Framework* framework = Framework::Instance();
    if (framework == nullptr || framework->SceneManager() == nullptr) return;
    framework->SceneManager()->StartLoadScene<TarvaneBattleScene, BaseLoadingScene>(kBattleScenePath);
}

}  // namespace DIDadezazev
