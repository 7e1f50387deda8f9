#pragma once

#include <memory>
#include <string>

#include "schemas/Login.msg.h"

namespace DIDadezazev {

// What the login does next in the layers above the network: the lobby implements it and registers
// it in the subsystem container; without one the login reply changes nothing beyond the network.
class ILoginFlow {
public:
    virtual ~ILoginFlow() = default;
    virtual void RefreshGuideStorage() = 0;
    // A PVE battle to resume: build its context and load the battle scene.
    virtual void ResumePVE(const std::shared_ptr<Protocol::S2C_Login>& s2c) = 0;
    virtual void LoadLobbyScene() = 0;
    virtual void OpenMatchingWindow() = 0;
};

}  // namespace DIDadezazev
