#pragma once

#include "net/FakeProtocolServer.h"
#include "net/ProtocolManager.h"

namespace DIDadezazev {

// The in-process protocol server of single mode, a submodule of the message dispatcher.
class TarvaneFakeProtocolServer : public FakeProtocolServer {
public:
    void OnRegisterProtocolReceiver() override {}
};

}  // namespace DIDadezazev
