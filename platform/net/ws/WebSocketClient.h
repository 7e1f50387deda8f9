#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::net::ws {

enum class ReadyState { Connecting, Open, Closing, Closed };
// "Connecting", "Open", "Closing", "Closed".
const char* ReadyStateName(ReadyState state);

// Where a wss connection finds the authorities it trusts: the system store, and optionally one
// more (a test's own authority), as PEM text.
struct TlsSettings {
    bool UseSystemTrustStore = true;
    std::string ExtraAuthorityPem;
};

// The client's events, all delivered on its own I/O thread.
struct WebSocketEvents {
    std::function<void()> OnOpen;
    // Close code (1006 when the connection was lost or never opened) and reason.
    std::function<void(std::uint16_t code, const std::string& reason)> OnClose;
    // What failed and the underlying error's text.
    std::function<void(const std::string& error, const std::string& exception)> OnError;
    std::function<void(std::vector<std::uint8_t> bytes)> OnBinary;
    std::function<void(const std::string& text)> OnText;
    std::function<void()> OnPing;
};

// A WebSocket client over Boost.Beast: ws:// plain, wss:// through OpenSSL with the peer's
// certificate and host name verified (a failed verification is an error, never a fallback).
// One I/O thread per client; every connect starts a new session on the same client, so a closed
// client may be connected again. A connect while a session is open or connecting drops that
// session without a word: none of its events (its close above all) is delivered after it.
// Destroying the client drops the connection and joins the thread; no event is delivered after
// the destructor has begun.
class WebSocketClient {
public:
    WebSocketClient(std::string url, WebSocketEvents events, TlsSettings tls = {});
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    const std::string& Url() const;
    ReadyState State() const;

    void ConnectAsync();
    // Connects and waits until the connection is open (true) or has failed (false). Never call it
    // from an event handler.
    bool Connect();
    // One binary message; `completed` (on the I/O thread) says whether it was written. Dropped with
    // completed(false) unless the connection is open.
    void Send(std::vector<std::uint8_t> bytes, std::function<void(bool)> completed = {});
    // Closes without a status code, or with code and reason.
    void Close();
    void Close(std::uint16_t code, std::string reason);

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace platform::net::ws
