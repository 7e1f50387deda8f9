#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::net::udp {
class UdpClient;
}

namespace DIDadezazev {

enum class UdpClientState { None = 0, Receiving = 1, WaitingStop = 2 };

// The client end of a battle's UDP channel: a socket connected to the battle server (datagrams
// from anyone else never arrive), a receive thread "UDPListener" handing every datagram to
// OnReceivedBuffers, and a send that recreates the socket at most once a second when sending fails.
// Stop closes the socket and joins the thread.
class UDPClientThread {
public:
    UDPClientThread();
    ~UDPClientThread();

    // Called on the receive thread.
    std::function<void(std::span<const std::uint8_t>)> OnReceivedBuffers;
    std::int32_t ListenerPort = 0;

    void Start(std::string host_name, std::int32_t port);
    void Stop();
    void Send(std::span<const std::uint8_t> bytes, bool log);

    UdpClientState State() const { return _udp_client_state.load(); }
    std::uint16_t LocalPort() const;

private:
    void reconnect();

    std::unique_ptr<platform::net::udp::UdpClient> _udp_client;
    std::atomic<UdpClientState> _udp_client_state{UdpClientState::None};
    std::string _host_name;
    std::int32_t _port = 0;
    std::int64_t _last_retry_timestamp = 0;
};

}  // namespace DIDadezazev
