#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::net::udp {

// A UDP socket connected to one peer (Boost.Asio) with its own receive thread. Being connected,
// the socket only ever receives the peer's datagrams; anyone else's are dropped by the system.
// Every socket operation runs on the receive thread, so sends, reopening and closing from other
// threads never race with the pending receive. Stop (and the destructor) closes the socket, wakes
// and joins the thread.
class UdpClient {
public:
    using Received = std::function<void(std::vector<std::uint8_t> bytes)>;
    using Failed = std::function<void(const std::string& error)>;

    // `received` and `failed` (receive errors) run on the receive thread named `thread_name`. The
    // pending receive of a socket that Stop closes or Open replaces fails once, through `failed`.
    UdpClient(std::string thread_name, Received received, Failed failed);
    ~UdpClient();
    UdpClient(const UdpClient&) = delete;
    UdpClient& operator=(const UdpClient&) = delete;

    // Resolves host:port, opens a socket connected to it and starts receiving; replaces the
    // current socket (its close error, if any, goes to `close_error`).
    bool Open(const std::string& host, std::int32_t port, std::string& error,
              std::string* close_error = nullptr);
    // One datagram; `sent` is the byte count written.
    bool Send(std::span<const std::uint8_t> bytes, std::size_t& sent, std::string& error);
    void Stop();
    // The local port of the current socket (0 when none).
    std::uint16_t LocalPort() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform::net::udp
