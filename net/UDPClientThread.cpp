/*
 * Runs a UdpClient for one remote host and port, and shares an atomic state between the calling
 * threads and the receive callback. Start builds the client and opens it, Send writes to it, and a
 * failed send goes on to reconnect, which reopens the same client with the stored address. Socket
 * failures are only logged, so callers get no result to test.
 */
#include "net/UDPClientThread.h"

#include "framework/core/Logger.h"
#include "framework/utils/Utils.h"
#include "platform/net/udp/UdpClient.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::text::Format;

namespace {
constexpr std::int64_t kRetryIntervalMs = 1000;
}

// Defined here because the header only forward-declares UdpClient, and unique_ptr needs the
// complete type to destroy it.
UDPClientThread::UDPClientThread() = default;

// The receive callback captures this, so the client has to be stopped before the members go away.
UDPClientThread::~UDPClientThread() {
    Stop();
}

void UDPClientThread::Start(std::string host_name, std::int32_t port) {
    Logger::Log(Format("UDPClientThread.Start: {0}:{1}", host_name, port));
    _host_name = std::move(host_name);
    _port = port;
    _udp_client = std::make_unique<platform::net::udp::UdpClient>(
        "UDPListener",
        [this](std::vector<std::uint8_t> bytes) {
            if (_udp_client_state.load() == UdpClientState::WaitingStop) return;
            // A standard exception from the handler ends here as a log line, so one bad datagram
            // does not unwind into the receive loop.
            try {
                if (OnReceivedBuffers) OnReceivedBuffers(bytes);
            } catch (const std::exception& e) {
                Logger::Log(Format("UDPClient Received Exception: {0}", e.what()));
            }
        },
        [](const std::string& error) { Logger::Log(Format("UDPClient Received Exception: {0}", error)); });
    std::string error;
    if (!_udp_client->Open(_host_name, _port, error))
        Logger::Error(
            Format("UDP Send Exception 2: hostname=[{0}], port=[{1}], e={2}", _host_name, _port, error));
    // Set even when Open failed: Send then still tries, fails and reaches reconnect. After an
    // earlier Stop this also lifts WaitingStop.
    _udp_client_state = UdpClientState::Receiving;
}

void UDPClientThread::Stop() {
    // The state changes first, so callbacks and sends that run while the client shuts down already
    // turn away.
    _udp_client_state = UdpClientState::WaitingStop;
    if (_udp_client) _udp_client->Stop();
}

void UDPClientThread::Send(std::span<const std::uint8_t> bytes, bool log) {
    if (_udp_client == nullptr || _udp_client_state.load() == UdpClientState::WaitingStop) return;
    std::size_t sent = 0;
    std::string error;
    if (_udp_client->Send(bytes, sent, error)) {
        if (log) Logger::Log(Format("UDP Send Data Length = {0}, Result = {1}", bytes.size(), sent));
        return;
    }
    // The datagram that failed is not sent again after the reconnect.
    Logger::Error(Format("UDP Send Exception: hostname=[{0}], port=[{1}], e={2}", _host_name, _port, error));
    reconnect();
}

void UDPClientThread::reconnect() {
    const std::int64_t now = Utils::TotalMilliseconds();
    // The gap counts from the last attempt, successful or not: after one at 5000, a failure at
    // 5900 is skipped and one at 6000 tries again.
    if (now - _last_retry_timestamp < kRetryIntervalMs) return;
    _last_retry_timestamp = now;
    Logger::Log(Format("UDP Client TryConnet: {0}:{1}", _host_name, _port));
    std::string error;
    std::string close_error;
    const bool opened = _udp_client->Open(_host_name, _port, error, &close_error);
    if (!close_error.empty()) Logger::Log(Format("UDPClient Close Error: {0}", close_error));
    if (!opened)
        Logger::Error(
            Format("UDP Send Exception 2: hostname=[{0}], port=[{1}], e={2}", _host_name, _port, error));
}

std::uint16_t UDPClientThread::LocalPort() const {
    return _udp_client ? _udp_client->LocalPort() : 0;
}

}  // namespace DIDadezazev
