#pragma once

#include <set>
#include <string>
#include <typeindex>

#include "framework/core/Module.h"

namespace DIDadezazev {

class NetManager;

// The message dispatcher, the network module's submodule.
class ProtocolManager : public Module<NetManager> {
public:
    // Message types that are dropped silently when nobody listens or waits for them.
    std::set<std::string> LogExceptProtocolType;
    bool IsLogExcept = true;

    // Takes out the in-process protocol server of the given type (waiting for its clean-up) and
    // forgets it.
    Routine DisconnectFakeProtocolServer(std::type_index server_type);

    BaseModule* FakeProtocolServer() const { return _fake_protocol_server; }

private:
    BaseModule* _fake_protocol_server = nullptr;
};

}  // namespace DIDadezazev
