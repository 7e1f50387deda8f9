#include "net/NetManager.h"

#include "net/ProtocolManager.h"

namespace DIDadezazev {

DIDadezazev::ProtocolManager* NetManager::ProtocolManager() const {
    return submodule<DIDadezazev::ProtocolManager>();
}

Routine NetManager::on_init(ParamList) {
    co_await register_submodule<DIDadezazev::ProtocolManager>();
}

void NetManager::ClearAllConnection(std::int32_t code, std::string reason) {
    _last_close_code = code;
    _last_close_reason = std::move(reason);
}

Routine NetManager::DisconnectFakeProtocolServer(std::type_index server_type) {
    if (DIDadezazev::ProtocolManager* dispatcher = ProtocolManager())
        co_await dispatcher->DisconnectFakeProtocolServer(server_type);
}

}  // namespace DIDadezazev
