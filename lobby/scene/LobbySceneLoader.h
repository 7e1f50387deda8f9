#pragma once

namespace DIDadezazev {

class Framework;

// The scene changes of the game flow, each behind the black loading mask. A change asked for
// while another load runs is refused by the scene manager.
namespace LobbySceneLoader {

constexpr const char* BattleScenePath = "Prefab/Tarvane/Scene/TarvaneBattleScene";

// The lobby scene, from the default scene template.
void LoadLobbyScene(Framework& framework);
// The battle scene; the shared battle record must hold the battle already.
void LoadBattleScene(Framework& framework);
// Back to the login scene (after a connection or server error).
void LoadLoginScene(Framework& framework);

}  // namespace LobbySceneLoader

}  // namespace DIDadezazev
