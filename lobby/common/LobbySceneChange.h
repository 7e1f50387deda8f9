#pragma once

#include <functional>

namespace DIDadezazev {

// How the lobby services change scenes. The game flow installs the load behind its loading scene;
// until then the battle scene is loaded behind the framework's plain loading scene.
struct LobbySceneChangeHooks {
    // Loads the battle scene "Prefab/Tarvane/Scene/TarvaneBattleScene" with no parameters.
    std::function<void()> LoadBattleScene;
};
void SetLobbySceneChangeHooks(LobbySceneChangeHooks hooks);
const LobbySceneChangeHooks& GetLobbySceneChangeHooks();

// Starts the battle scene load (through the installed hook, else the plain load).
void LoadBattleSceneBehindLoading();

}  // namespace DIDadezazev
