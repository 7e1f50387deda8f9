#pragma once

namespace DIDadezazev {

class Framework;

// How the lobby services change to the battle scene: the game flow registers the load behind its
// loading scene in the subsystem container; without one the battle scene is loaded behind the
// framework's plain loading scene.
class ILobbySceneChange {
public:
    virtual ~ILobbySceneChange() = default;
    // Loads the battle scene "Prefab/Tarvane/Scene/TarvaneBattleScene" with no parameters.
    virtual void LoadBattleScene() = 0;
};

// Starts the battle scene load (through the registered change, else the plain load).
void LoadBattleSceneBehindLoading(Framework* framework);

}  // namespace DIDadezazev
