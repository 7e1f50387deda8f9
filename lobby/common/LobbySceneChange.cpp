/*
 * Sends the battle scene load to the change service registered in the framework's subsystem
 * container, or starts it on the scene manager behind BaseLoadingScene when there is none.
 */
#include "lobby/common/LobbySceneChange.h"

#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseLoadingScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/subsystem/SubsystemContainer.h"

namespace DIDadezazev {

namespace {
constexpr const char* kBattleScenePath = "Prefab/Tarvane/Scene/TarvaneBattleScene";
}  // namespace

void LoadBattleSceneBehindLoading(Framework* framework) {
    if (framework == nullptr) return;
    SubsystemContainer* container = framework->SubsystemContainer();
    // A missing container counts as a missing service. The return below keeps the two loads from
    // both starting.
    if (ILobbySceneChange* change = container ? container->Service<ILobbySceneChange>() : nullptr) {
        change->LoadBattleScene();
        return;
    }
    if (framework->SceneManager() == nullptr) return;
    framework->SceneManager()->StartLoadScene<TarvaneBattleScene, BaseLoadingScene>(kBattleScenePath);
}

}  // namespace DIDadezazev
