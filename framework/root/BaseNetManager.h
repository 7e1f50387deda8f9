#pragma once

#include <cstdint>
#include <string>
#include <typeindex>

#include "framework/core/Module.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

class ProtocolManager;

// The network module as the framework sees it. The module itself belongs to the net layer, which
// is built on the framework, so the framework cannot name it: the net layer's NetManager derives
// from this, and FrameworkContext.NetModule tells the framework which type to register as its
// thirteenth module. The framework, the root behaviour and the layers above that only send
// messages reach it through these operations.
class BaseNetManager : public Module<Framework> {
public:
    // Closes every WebSocket connection with the close code and reason.
    virtual void ClearAllConnection(std::int32_t code, std::string reason) = 0;
    // The message dispatcher (a class of the net layer; the framework only hands it on).
    virtual DIDadezazev::ProtocolManager* ProtocolManager() const = 0;
    // Takes the in-process protocol server of the given type out of the message dispatcher.
    virtual Routine DisconnectFakeProtocolServer(std::type_index server_type) = 0;
    // The framework this network module was registered on; its parts reach the framework here.
    DIDadezazev::Framework* Framework() const { return main_module(); }
};

}  // namespace DIDadezazev
