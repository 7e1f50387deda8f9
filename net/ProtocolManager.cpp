#include "net/ProtocolManager.h"

#include "net/NetManager.h"

namespace DIDadezazev {

Routine ProtocolManager::DisconnectFakeProtocolServer(std::type_index server_type) {
    co_await deregister_submodule(server_type);
    _fake_protocol_server = nullptr;
}

}  // namespace DIDadezazev
