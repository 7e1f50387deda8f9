/*
 * Drives a WebSocketClient against a test server, plain and over TLS, and checks which events it
 * reports and in what order; the last test covers URL parsing. EventLog turns each event into a
 * line of text, so comparing one list checks kind, order and content together. Tests wait for a
 * number of events before they compare. The log is declared before the client, because the
 * callbacks write into it.
 */
#include "platform/net/ws/WebSocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/ws/WebSocketUrl.h"
#include "tests/support/net/TestWebSocketServer.h"

namespace platform::net::ws {
namespace {

using tarvane_test_support::TestCertificate;
using tarvane_test_support::TestWebSocketServer;
using Bytes = std::vector<std::uint8_t>;

// Collects the client's events, which arrive on its own thread.
class EventLog {
public:
    // The callbacks capture this, so the log must stay in place while the client lives. The second
    // argument of OnError is dropped, and an empty close reason leaves a trailing space, as in
    // "close 1006 ".
    WebSocketEvents Events() {
        WebSocketEvents events;
        events.OnOpen = [this] { add("open"); };
        events.OnClose = [this](std::uint16_t code, const std::string& reason) {
            add("close " + std::to_string(code) + " " + reason);
        };
        events.OnError = [this](const std::string& error, const std::string&) { add("error " + error); };
        events.OnBinary = [this](Bytes bytes) { add("binary " + std::string(bytes.begin(), bytes.end())); };
        events.OnText = [this](const std::string& text) { add("text " + text); };
        return events;
    }
    // Waits (bounded, so a fault fails instead of hanging) until `count` events arrived.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(_lock);
        _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _events.size() >= count; });
        // After a timeout this list is shorter than count.
        return _events;
    }

private:
    void add(std::string event) {
        std::lock_guard lock(_lock);
        _events.push_back(std::move(event));
        _changed.notify_all();
    }
    std::mutex _lock;
    std::condition_variable _changed;
    std::vector<std::string> _events;
};

// A literal becomes a string first and so would end at a zero byte. In \x02hello the escape stops
// at h, which is no hex digit; a letter from a to f there would become part of it.
Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(WebSocketClientTest, OpensEchoesBinaryAndClosesWithCodeAndReason) {
    TestWebSocketServer server;
    EventLog log;
    WebSocketClient client(server.Url(), log.Events());
    EXPECT_EQ(client.State(), ReadyState::Closed);
    ASSERT_TRUE(client.Connect());
    // Connect returns true only once the connection is open, so no wait is needed here.
    EXPECT_EQ(client.State(), ReadyState::Open);
    std::promise<bool> written;
    // The callback refers to the local promise, which must live until it has run; the get below
    // waits for that.
    client.Send(bytes_of("\x01\x02hello"), [&](bool ok) { written.set_value(ok); });
    EXPECT_TRUE(written.get_future().get());
    EXPECT_EQ(log.WaitFor(2), (std::vector<std::string>{"open", "binary \x01\x02hello"}));
    client.Close(1000, "OnGameQuit");
    EXPECT_EQ(log.WaitFor(3).back(), "close 1000 OnGameQuit");
    EXPECT_EQ(client.State(), ReadyState::Closed);
    EXPECT_EQ(server.Received(), (std::vector<Bytes>{bytes_of("\x01\x02hello")}));
}

TEST(WebSocketClientTest, AServerCloseIsReportedAndTheSameClientConnectsAgain) {
    TestWebSocketServer server;
    EventLog log;
    WebSocketClient client(server.Url(), log.Events());
    ASSERT_TRUE(client.Connect());
    // Waits until the server's side is open too, so that CloseAll has a connection to close.
    ASSERT_TRUE(server.WaitOpen(1));
    server.CloseAll(4000, "bye");
    EXPECT_EQ(log.WaitFor(2).back(), "close 4000 bye");
    ASSERT_TRUE(client.Connect());
    client.Send(bytes_of("again"));
    // The four events are open, close, the second open and the echo.
    EXPECT_EQ(log.WaitFor(4).back(), "binary again");
    EXPECT_EQ(server.AcceptedCount(), 2u);
}

TEST(WebSocketClientTest, TextFromTheServerArrivesAsText) {
    TestWebSocketServer server;
    EventLog log;
    WebSocketClient client(server.Url(), log.Events());
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(server.WaitOpen(1));
    server.SendTextToAll("notice");
    EXPECT_EQ(log.WaitFor(2).back(), "text notice");
}

TEST(WebSocketClientTest, ASendBeforeTheOpenIsRefused) {
    TestWebSocketServer server;
    EventLog log;
    WebSocketClient client(server.Url(), log.Events());
    std::promise<bool> written;
    // The refusal comes through the callback as false. The callback must run even though nothing
    // is sent, or the get below would never return.
    client.Send(bytes_of("early"), [&](bool ok) { written.set_value(ok); });
    EXPECT_FALSE(written.get_future().get());
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

TEST(WebSocketClientTest, ARefusedConnectIsAnErrorThenAnAbnormalClose) {
    std::string url;
    {
        // Destroyed at the end of this block, which leaves a URL where this server no longer
        // listens.
        TestWebSocketServer gone;
        url = gone.Url();
    }
    EventLog log;
    WebSocketClient client(url, log.Events());
    EXPECT_FALSE(client.Connect());
    // 1006 stands for a connection that ended without a close frame; it is reported locally and
    // never sent.
    EXPECT_EQ(log.WaitFor(2), (std::vector<std::string>{"error WebSocket connect failed", "close 1006 "}));
}

TEST(WebSocketClientTest, TlsWithATrustedCertificateForTheAddressOpens) {
    const TestCertificate certificate = TestCertificate::Make({"IP:127.0.0.1", "DNS:localhost"});
    TestWebSocketServer server(certificate);
    EventLog log;
    // The server's own certificate is handed over as the one to trust, and its alternative names
    // include the address.
    WebSocketClient client(server.Url(), log.Events(), TlsSettings{true, certificate.CertificatePem});
    ASSERT_TRUE(client.Connect());
    client.Send(bytes_of("secure"));
    EXPECT_EQ(log.WaitFor(2), (std::vector<std::string>{"open", "binary secure"}));
}

// A certificate for another host, or one nobody vouches for, is refused: never a plain fallback.
TEST(WebSocketClientTest, TlsRefusesACertificateForAnotherHostOrAnUnknownAuthority) {
    // Each row breaks one condition: the first certificate is trusted but names another host, the
    // second names the address but is not trusted. A refusal therefore has a single cause.
    struct Case {
        const char* name;
        std::vector<std::string> alt_names;
        bool trust_it;
    };
    for (const Case& c : {Case{"another host", {"DNS:lobby.example"}, true},
                          Case{"unknown authority", {"IP:127.0.0.1"}, false}}) {
        const TestCertificate certificate = TestCertificate::Make(c.alt_names);
        TestWebSocketServer server(certificate);
        EventLog log;
        WebSocketClient client(server.Url(), log.Events(),
                               TlsSettings{true, c.trust_it ? certificate.CertificatePem : std::string()});
        EXPECT_FALSE(client.Connect()) << c.name;
        EXPECT_EQ(log.WaitFor(2),
                  (std::vector<std::string>{"error WebSocket tls handshake failed", "close 1006 "}))
            << c.name;
        EXPECT_EQ(server.ReceivedCount(), 0u);
    }
}

TEST(WebSocketClientTest, DestroyingAnOpenClientJoinsItsThreadWithoutEvents) {
    TestWebSocketServer server;
    EventLog log;
    {
        // Goes out of scope while open and without Close, so the destructor has to end its thread,
        // and no close event may follow.
        WebSocketClient client(server.Url(), log.Events());
        ASSERT_TRUE(client.Connect());
    }
    // The open event races the destruction and may be dropped with it; nothing else may come.
    const std::vector<std::string> events = log.WaitFor(1);
    // If the open event was dropped, the wait above lasts its full ten seconds.
    EXPECT_TRUE(events.empty() || events == std::vector<std::string>{"open"}) << events.size();
}

TEST(WebSocketUrlTest, SplitsSchemeHostPortAndTarget) {
    struct Case {
        const char* url;
        bool ok;
        // The defaults let a refused URL be listed with just its text and false.
        bool secure = false;
        const char* host = "";
        const char* port = "";
        const char* target = "";
    };
    // A missing port becomes 443 for wss and 80 for ws, and a missing path becomes a slash.
    // Refused are another scheme, an empty host, a colon with no port, and a port above 65535 such
    // as 99999.
    for (const Case& c : {Case{"ws://127.0.0.1:8080/lobby", true, false, "127.0.0.1", "8080", "/lobby"},
                          Case{"wss://lobby.example/game", true, true, "lobby.example", "443", "/game"},
                          Case{"ws://host", true, false, "host", "80", "/"}, Case{"http://host/", false},
                          Case{"ws://:80/", false}, Case{"ws://host:99999/", false},
                          Case{"ws://host:/x", false}, Case{"ws:///x", false}}) {
        WebSocketUrl parsed;
        ASSERT_EQ(WebSocketUrl::TryParse(c.url, parsed), c.ok) << c.url;
        if (!c.ok) continue;
        EXPECT_EQ(parsed.Secure, c.secure) << c.url;
        EXPECT_EQ(parsed.Host, c.host) << c.url;
        EXPECT_EQ(parsed.Port, c.port) << c.url;
        EXPECT_EQ(parsed.Target, c.target) << c.url;
    }
}

}  // namespace
}  // namespace platform::net::ws
