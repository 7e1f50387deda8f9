#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace DIDadezazev {

class Framework;
class UDPClientThread;
class WebSocketConnection;

// What the message dispatcher needs of the network module that owns it: the sockets its frames
// go out on, and the framework they both serve. The dispatcher is built below that module, so it
// knows it by this face alone.
class IProtocolTransport {
public:
    virtual ~IProtocolTransport() = default;
    virtual void SendWebSocketBuffers(std::vector<std::uint8_t> buffers, std::function<void(bool)> callback,
                                      std::shared_ptr<WebSocketConnection> connection) = 0;
    virtual void SendUDPBuffers(std::span<const std::uint8_t> buffers,
                                const std::shared_ptr<UDPClientThread>& udp_client, bool log) = 0;
    virtual DIDadezazev::Framework* Framework() const = 0;
};

}  // namespace DIDadezazev
