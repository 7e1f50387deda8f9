#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/net/TestCertificate.h"

namespace tarvane_test_support {

// A Beast WebSocket server on 127.0.0.1 at a port the system chooses, plain or TLS, on its own
// thread. It records every binary message it receives and answers each through the handler (an echo
// unless told otherwise); the test can also push messages and close every connection.
class TestWebSocketServer {
public:
    using Bytes = std::vector<std::uint8_t>;
    // The reply to one received message, or none.
    using Handler = std::function<std::optional<Bytes>(const Bytes&)>;

    // Port 0: one the system chooses; another: that one (a server started again where one stopped).
    explicit TestWebSocketServer(std::optional<TestCertificate> tls = std::nullopt, std::uint16_t port = 0);
    ~TestWebSocketServer();

    std::uint16_t Port() const;
    std::string Url(const std::string& host = "127.0.0.1") const;

    void SetHandler(Handler handler);
    std::vector<Bytes> Received() const;
    std::size_t ReceivedCount() const;
    std::size_t AcceptedCount() const;
    std::size_t OpenCount() const;
    // Waits (at most ten seconds) until that many connections have finished their handshake.
    bool WaitOpen(std::size_t count) const;

    void SendToAll(const Bytes& bytes);
    void SendTextToAll(const std::string& text);
    void CloseAll(std::uint16_t code, const std::string& reason);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace tarvane_test_support
