#pragma once

#include <cstdint>
#include <string>
#include <typeindex>

#include "framework/root/BaseNetManager.h"

namespace DIDadezazev {

class ProtocolManager;

// The network module: WebSocket connections and the message dispatcher.
class NetManager : public BaseNetManager {
public:
    DIDadezazev::ProtocolManager* ProtocolManager() const;

    void ClearAllConnection(std::int32_t code, std::string reason) override;
    Routine DisconnectFakeProtocolServer(std::type_index server_type) override;

    // The last close asked for by ClearAllConnection (code 0 before any).
    std::int32_t LastCloseCode() const { return _last_close_code; }
    const std::string& LastCloseReason() const { return _last_close_reason; }

protected:
    Routine on_init(ParamList param_list) override;

private:
    std::int32_t _last_close_code = 0;
    std::string _last_close_reason;
};

}  // namespace DIDadezazev
