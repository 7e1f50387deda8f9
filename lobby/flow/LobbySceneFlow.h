#pragma once

#include <memory>

#include "framework/subsystem/Subsystem.h"
#include "lobby/common/LobbySceneChange.h"
#include "net/LoginFlow.h"

namespace DIDadezazev {

// The game flow's scene changes as the network's login and the lobby services ask for them: the
// lobby and battle scenes behind the loading scene, a PVE battle resumed from the login reply, the
// matching window reopened and the tutorial's saved progress refreshed.
class LobbySceneFlow : public Subsystem, public ILoginFlow, public ILobbySceneChange {
public:
    void RefreshGuideStorage() override;
    void ResumePVE(const std::shared_ptr<Protocol::S2C_Login>& s2c) override;
    void LoadLobbyScene() override;
    void OpenMatchingWindow() override;
    void LoadBattleScene() override;
};

}  // namespace DIDadezazev
