#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvane_test_support {

// A UDP socket on 127.0.0.1 at a port the system chooses, receiving on its own thread. It records
// every datagram and can send to any local port.
class TestUdpPeer {
public:
    using Bytes = std::vector<std::uint8_t>;

    TestUdpPeer();
    ~TestUdpPeer();

    std::uint16_t Port() const;
    // Answers every datagram with the same bytes, to its sender.
    void SetEcho(bool echo);
    void SendTo(std::uint16_t port, const Bytes& bytes);
    std::vector<Bytes> Received() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace tarvane_test_support
