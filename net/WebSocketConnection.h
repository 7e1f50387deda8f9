#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/ws/WebSocketClient.h"
#include "platform/proto/Message.h"

namespace DIDadezazev {

// The settings of one WebSocket connection, filled by whoever opens it.
class WebSocketConnectConfig {
public:
    using TextCallback = std::function<void(const std::string&)>;

    std::string Address;
    TextCallback OnWebSocketOpen;
    TextCallback OnWebSocketError;
    TextCallback OnWebSocketClose;
    std::int64_t HeartbeatInterval = 0;  // milliseconds
    // Sent every HeartbeatInterval of this connection's count on the default (lobby) connection;
    // none for no heartbeat.
    std::shared_ptr<platform::proto::Message> HeartbeatProtocol;
    // Extra trust for wss (a private authority); the system store is always used.
    platform::net::ws::TlsSettings Tls;
};

// One connection of the network module.
class WebSocketConnection {
public:
    std::shared_ptr<WebSocketConnectConfig> Config;
    std::int64_t HeartbeatEscapeTime = 0;  // milliseconds
    std::unique_ptr<platform::net::ws::WebSocketClient> WebSocket;
    // Whether the first open or close after the connect still owes the waiting block its end.
    bool ConnectDirty = false;
};

}  // namespace DIDadezazev
