/*
 * Exercises the network manager over loopback WebSocket and UDP sockets, with test servers in the
 * same process. Connection callbacks append a line to a shared event list, and tests step frames
 * until an expected line appears before they compare order, block count, connection list and
 * received bytes. Each test calls start() before it touches net() or dispatcher(). Where the
 * result comes from a network thread and extra frames would disturb it, settles() waits in real
 * time instead. Log captures cover what is reported by no callback, such as UDP failures.
 */
#include "net/NetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/Format.h"
#include "schemas/FrameSync.msg.h"
#include "schemas/Login.msg.h"
#include "tests/support/net/NetFixture.h"
#include "tests/support/net/TestUdpPeer.h"
#include "tests/support/net/TestWebSocketServer.h"

namespace DIDadezazev {
namespace {

using platform::text::Format;
using Protocol::C2S_Heartbeat;
using Protocol::S2C_Login;
using tarvane_test_support::TestCertificate;
using tarvane_test_support::TestUdpPeer;
using tarvane_test_support::TestWebSocketServer;
using tarvane_test_support::ThreadSafeLogCapture;
using Bytes = std::vector<std::uint8_t>;

// Waits, without running frames, until the network threads have delivered (at most ten seconds).
bool settles(const std::function<bool()>& condition) {
    // The condition is tested before the clock, so one that already holds returns true at once. A
    // steady clock keeps the limit independent of changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string closed_url() {
    // The server is destroyed on return, after its address has been copied into the result.
    // Nothing listens on that port any more, so a connect to it fails quickly instead of hanging.
    TestWebSocketServer gone;
    return gone.Url();
}

// Adds recorded callbacks and frame building to the shared fixture, so that tests can compare
// whole sequences and exact bytes.
class NetManagerTest : public tarvane_test_support::NetFixture {
protected:
    // A config whose callbacks record what ran, in order.
    std::shared_ptr<WebSocketConnectConfig> config_for(const std::string& address, const std::string& name) {
        auto config = std::make_shared<WebSocketConnectConfig>();
        config->Address = address;
        // The callbacks run long after this function has returned, so they keep their own copy of
        // the name. They also hold the fixture pointer and must not run after the test has ended.
        config->OnWebSocketOpen = [this, name](const std::string&) { events.push_back(name + " open"); };
        // The reason is appended even when it is empty. A close without a reason is therefore
        // recorded as "lobby close " with a trailing space, and tests have to search for exactly
        // that.
        config->OnWebSocketClose = [this, name](const std::string& reason) {
            events.push_back(name + " close " + reason);
        };
        config->OnWebSocketError = [this, name](const std::string& error) {
            events.push_back(name + " error " + error);
        };
        return config;
    }
    // Matches the whole line, not a part of it, so the reason or error text must be given in full.
    bool has_event(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    Bytes frame_of(const platform::proto::Message& message) {
        Bytes frame;
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // On failure the test is marked as failed and goes on with whatever the frame holds.
        EXPECT_TRUE(dispatcher().TryFrame(message, frame));
        return frame;
    }

    std::vector<std::string> events;
};

TEST_F(NetManagerTest, AnOpenRunsOnTheMainTickAndClosesTheWaitingBlockOutright) {
    start();
    TestWebSocketServer server;
    // Passing true raises the waiting block, which makes 1; the request below raises it to 2. The
    // open then sets it to 0 instead of taking off its own 1.
    auto connection = net().ConnectWebSocket(config_for(server.Url(), "lobby"), true);
    framework->UIManager()->AddCommonNetBlock();  // another request raised it meanwhile
    EXPECT_EQ(net_block(), 2);
    EXPECT_TRUE(events.empty());  // nothing runs on the client's thread
    ASSERT_TRUE(frames_until([&] { return has_event("lobby open"); }));
    EXPECT_EQ(net_block(), 0);
    EXPECT_EQ(net().Connections().size(), 1u);
}

TEST_F(NetManagerTest, AFailedConnectIsAnErrorAndACloseThatLowersTheBlockOnce) {
    start();
    const std::string url = closed_url();
    framework->UIManager()->AddCommonNetBlock();
    auto connection = net().ConnectWebSocket(config_for(url, "lobby"), true);
    ASSERT_TRUE(frames_until([&] { return has_event("lobby close "); }));
    // Comparing the whole list fixes the order, error before close, and shows that neither is
    // reported twice.
    EXPECT_EQ(events, (std::vector<std::string>{"lobby error WebSocket connect failed", "lobby close "}));
    // Two were raised, one by hand and one by the connect, and the failure takes back just one.
    // This differs from a successful open, which clears the count.
    EXPECT_EQ(net_block(), 1);
}

TEST_F(NetManagerTest, FramesTravelBothWaysWithTheTokenInserted) {
    start();
    TestWebSocketServer server;
    S2C_Login reply;
    reply.Token = "t-1";
    const Bytes reply_frame = frame_of(reply);
    // Any frame gets the login reply, so the heartbeat sent below can stand in for a real login
    // request.
    server.SetHandler([reply_frame](const Bytes&) { return std::optional<Bytes>(reply_frame); });
    // A Send without a connection argument goes out on DefaultConnection, so it has to be set
    // before the first one.
    net().DefaultConnection = net().ConnectWebSocket(config_for(server.Url(), "lobby"), false);
    ASSERT_TRUE(frames_until([&] { return has_event("lobby open"); }));
    dispatcher().TokenPropertyName = "Token";
    dispatcher().InsertToken = "session";
    std::shared_ptr<S2C_Login> received;
    dispatcher().Send<S2C_Login>(std::make_shared<C2S_Heartbeat>(),
                                 [&](const std::shared_ptr<S2C_Login>& m) { received = m; });
    ASSERT_TRUE(frames_until([&] { return received != nullptr; }));
    EXPECT_EQ(received->Token, "t-1");
    // The message was sent without a token. The expected copy has it set by hand, so equal frames
    // show that the dispatcher filled in the named property before it encoded the message.
    C2S_Heartbeat sent;
    sent.Token = "session";
    const std::vector<Bytes> got = server.Received();
    ASSERT_EQ(got, (std::vector<Bytes>{frame_of(sent)}));
    EXPECT_EQ(got[0][0], 0xEC);  // C2S_Heartbeat is 1004, low byte first
    EXPECT_EQ(got[0][1], 0x03);
}

TEST_F(NetManagerTest, SendingOnASocketThatIsNotOpenReportsItsState) {
    start();
    ThreadSafeLogCapture log;
    // With no default connection there is no config whose error callback could run, so the failure
    // appears in the log. Once a connection exists but is closed, the same call reports through
    // that callback and names the state.
    dispatcher().Send(std::make_shared<C2S_Heartbeat>());
    EXPECT_TRUE(log.Contains("[E]> SendWebSocketBuffers Error, WebSocket Was Null"));
    net().DefaultConnection = net().ConnectWebSocket(config_for(closed_url(), "lobby"), false);
    ASSERT_TRUE(frames_until([&] { return has_event("lobby close "); }));
    dispatcher().Send(std::make_shared<C2S_Heartbeat>());
    EXPECT_TRUE(has_event("lobby error WebSocket Is Not Connected : Closed"));
}

// Every connection's count fires once per interval, and every heartbeat goes on the lobby
// connection: the battle server never receives one.
TEST_F(NetManagerTest, HeartbeatsOfEveryConnectionGoOnTheLobbyConnectionOnly) {
    start();
    TestWebSocketServer lobby;
    TestWebSocketServer battle;
    lobby.SetHandler([](const Bytes&) { return std::nullopt; });
    battle.SetHandler([](const Bytes&) { return std::nullopt; });
    auto lobby_config = config_for(lobby.Url(), "lobby");
    auto battle_config = config_for(battle.Url(), "battle");
    for (auto& config : {lobby_config, battle_config}) {
        // Both connections get the same interval and message, so the frames alone can't tell whose
        // count sent a heartbeat; the total has to show it.
        config->HeartbeatInterval = 100;
        config->HeartbeatProtocol = std::make_shared<C2S_Heartbeat>();
    }
    net().DefaultConnection = net().ConnectWebSocket(lobby_config, false);
    auto battle_connection = net().ConnectWebSocket(battle_config, false);
    ASSERT_TRUE(frames_until([&] { return has_event("lobby open") && has_event("battle open"); }));
    // Markers around the counted frames: frames of one connection arrive in order, so all that
    // came before a marker has arrived once the marker has.
    auto marker = [](std::int32_t tag) {
        auto ping = std::make_shared<Protocol::C2S_UDPPing>();
        ping->Tag = tag;
        return ping;
    };
    dispatcher().Send(marker(1));
    // No frames while waiting: they would count on.
    ASSERT_TRUE(settles([&] {
        const auto got = lobby.Received();
        return !got.empty() && got.back() == frame_of(*marker(1));
    }));
    // The frames run while connecting have already moved the counts by an unknown amount. Starting
    // both from 0 makes 250 ms contain the 100 and 200 ms marks and no third one.
    for (const auto& connection : net().Connections())
        connection->HeartbeatEscapeTime = 0;
    frames(25, 10);  // 250 ms: each of the two counts fires twice
    dispatcher().Send(marker(2));
    // The battle server should receive nothing but this marker. Once it has arrived, any heartbeat
    // sent earlier on that connection would have arrived before it.
    dispatcher().Send(marker(2), battle_connection);
    const Bytes end_marker = frame_of(*marker(2));
    ASSERT_TRUE(settles([&] {
        const auto got = lobby.Received();
        return !got.empty() && got.back() == end_marker && battle.ReceivedCount() >= 1;
    }));
    const std::vector<Bytes> on_lobby = lobby.Received();
    const auto first = std::find(on_lobby.begin(), on_lobby.end(), frame_of(*marker(1)));
    ASSERT_NE(first, on_lobby.end());
    // The range starts after the first marker and stops before the last frame, the second marker.
    // Two connections firing twice each leave four heartbeats in between; any other frame there
    // would fail the comparison.
    EXPECT_EQ(std::vector<Bytes>(first + 1, on_lobby.end() - 1),
              std::vector<Bytes>(4, frame_of(C2S_Heartbeat())));
    EXPECT_EQ(battle.Received(), (std::vector<Bytes>{end_marker}));
}

TEST_F(NetManagerTest, ACloseFromTheServerIsReportedAndTheConnectionConnectsAgain) {
    start();
    TestWebSocketServer server;
    auto connection = net().ConnectWebSocket(config_for(server.Url(), "lobby"), false);
    ASSERT_TRUE(frames_until([&] { return has_event("lobby open"); }));
    ASSERT_TRUE(server.WaitOpen(1));
    server.CloseAll(1001, "restart");
    ASSERT_TRUE(frames_until([&] { return has_event("lobby close restart"); }));
    // A closed connection stays on the list, and the retry below connects that same object again.
    EXPECT_TRUE(net().IsListed(connection));
    EXPECT_TRUE(net().RetryConnectWebSocket(connection));
    // Open, close, open makes three events. Waiting for the count matters, because "lobby open"
    // has been in the list since the first connect and has_event would be true at once.
    ASSERT_TRUE(frames_until([&] { return events.size() == 3; }));
    EXPECT_EQ(events.back(), "lobby open");
    EXPECT_EQ(server.AcceptedCount(), 2u);
}

// A connect on a connection that is connecting or open replaces its session; the replaced
// session's aborted read is never reported as a close of the connection.
TEST_F(NetManagerTest, ReconnectingAConnectingOrOpenConnectionReportsOnlyTheNewSession) {
    start();
    TestWebSocketServer server;
    auto connection = net().ConnectWebSocket(config_for(server.Url(), "lobby"), false);
    // The replaced session ends before the new one opens, so a close of it would come first.
    EXPECT_TRUE(net().RetryConnectWebSocket(connection));  // while the first connect is under way
    // Waits for the first event of any kind, not for an open, so that a close of the replaced
    // session would be caught by the comparison.
    ASSERT_TRUE(frames_until([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"lobby open"}));
    EXPECT_TRUE(net().RetryConnectWebSocket(connection));  // while open
    ASSERT_TRUE(frames_until([&] { return events.size() >= 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"lobby open", "lobby open"}));
    EXPECT_EQ(connection->WebSocket->State(), platform::net::ws::ReadyState::Open);
    // An open state alone could still belong to the wrong socket. A frame that reaches the server
    // shows that sending uses the new session.
    dispatcher().Send(std::make_shared<C2S_Heartbeat>(), connection);
    EXPECT_TRUE(settles([&] { return server.ReceivedCount() == 1; }));
    EXPECT_FALSE(has_event("lobby error WebSocket Is Not Connected : Closed"));
}

TEST_F(NetManagerTest, ATextFrameIsAWarningAndABadFrameLeavesTheSocketOpen) {
    start();
    TestWebSocketServer server;
    net().DefaultConnection = net().ConnectWebSocket(config_for(server.Url(), "lobby"), false);
    ASSERT_TRUE(frames_until([&] { return has_event("lobby open"); }));
    ASSERT_TRUE(server.WaitOpen(1));
    ThreadSafeLogCapture log;
    bool login = false;
    dispatcher().RegisterProtocolListener<S2C_Login>(
        [&](const std::shared_ptr<S2C_Login>&) { login = true; });
    server.SendTextToAll("hello");
    // The first two bytes, low byte first, give 0x03EA, which is 1002, and the log names S2C_Login
    // for it. The id is known, then, and it is the body that fails to parse.
    server.SendToAll(Bytes{0xEA, 0x03, 0x12, 0x05});
    // A valid message sent last works as a marker: frames of one connection arrive in order, so
    // once the listener has run, the text and the bad frame have been handled too. Its arrival
    // also shows that the socket survived them.
    server.SendToAll(frame_of(S2C_Login()));
    ASSERT_TRUE(frames_until([&] { return login; }));
    EXPECT_TRUE(log.Contains("[W]> WebSocket OnMessage Opcode IsText: hello"));
    EXPECT_EQ(log.CountContaining("S2C_Login does not parse"), 1u);
}

TEST_F(NetManagerTest, ClearAllConnectionEmptiesTheListAndKeepsTheDefault) {
    start();
    TestWebSocketServer server;
    auto connection = net().ConnectWebSocket(config_for(server.Url(), "lobby"), false);
    net().DefaultConnection = connection;
    ASSERT_TRUE(frames_until([&] { return has_event("lobby open"); }));
    // The reason given here comes back in the close callback, so clearing the list does not
    // silence the connection's own report.
    net().ClearAllConnection(1000, "OnGameReset");
    ASSERT_TRUE(frames_until([&] { return has_event("lobby close OnGameReset"); }));
    EXPECT_TRUE(net().Connections().empty());
    // The default pointer is not reset, so code that uses it later finds a closed connection and
    // not null.
    EXPECT_EQ(net().DefaultConnection, connection);
}

TEST_F(NetManagerTest, WssVerifiesTheServerAndRefusesAMismatchedCertificate) {
    start();
    const TestCertificate good = TestCertificate::Make({"IP:127.0.0.1"});
    const TestCertificate other = TestCertificate::Make({"DNS:lobby.example"});
    TestWebSocketServer trusted(good);
    TestWebSocketServer mismatched(other);
    auto trusted_config = config_for(trusted.Url(), "good");
    trusted_config->Tls.ExtraAuthorityPem = good.CertificatePem;
    auto mismatched_config = config_for(mismatched.Url(), "bad");
    mismatched_config->Tls.ExtraAuthorityPem = other.CertificatePem;
    net().ConnectWebSocket(trusted_config, false);
    net().ConnectWebSocket(mismatched_config, false);
    ASSERT_TRUE(frames_until([&] { return has_event("good open") && has_event("bad close "); }));
    EXPECT_TRUE(has_event("bad error WebSocket tls handshake failed"));
    EXPECT_FALSE(has_event("bad open"));
}

TEST_F(NetManagerTest, UdpFramesReachTheDispatcherOnlyFromTheBattleServer) {
    start();
    TestUdpPeer battle_server;
    TestUdpPeer stranger;
    auto client = net().StartListeningUDP("127.0.0.1", battle_server.Port());
    std::vector<std::int32_t> tags;
    dispatcher().RegisterProtocolListener<Protocol::S2C_UDPPing>(
        [&](const std::shared_ptr<Protocol::S2C_UDPPing>& ping) { tags.push_back(ping->Tag); });
    Protocol::S2C_UDPPing ping;
    ping.Tag = 666;
    // The stranger sends first, so its 666 would normally be seen before the 7. Datagrams from two
    // sockets have no guaranteed order, which is why three more frames run before the tags are
    // compared.
    stranger.SendTo(client->LocalPort(), frame_of(ping));
    ping.Tag = 7;
    battle_server.SendTo(client->LocalPort(), frame_of(ping));
    ASSERT_TRUE(frames_until([&] { return !tags.empty(); }));
    frames(3);
    EXPECT_EQ(tags, (std::vector<std::int32_t>{7}));
    auto request = std::make_shared<Protocol::C2S_UDPPing>();
    request->Tag = 5;
    dispatcher().SendByUDP(request);
    Protocol::C2S_UDPPing expected;
    expected.Tag = 5;
    ASSERT_TRUE(frames_until([&] { return !battle_server.Received().empty(); }));
    EXPECT_EQ(battle_server.Received()[0], frame_of(expected));
}

TEST_F(NetManagerTest, StartingASecondUdpChannelStopsTheFirst) {
    start();
    TestUdpPeer first_server;
    TestUdpPeer second_server;
    auto first = net().StartListeningUDP("127.0.0.1", first_server.Port());
    auto second = net().StartListeningUDP("127.0.0.1", second_server.Port());
    EXPECT_EQ(first->State(), UdpClientState::WaitingStop);
    EXPECT_EQ(net().CurrentUDPClient(), second);
    // With null as the client the bytes go out on the current UDP client, which is the second one
    // by now. The empty list at the first server confirms it.
    net().SendUDPBuffers(Bytes{0xF4, 0x17}, nullptr, false);
    ASSERT_TRUE(frames_until([&] { return !second_server.Received().empty(); }));
    EXPECT_TRUE(first_server.Received().empty());
    net().StopListeningUDP();
    EXPECT_EQ(net().CurrentUDPClient(), nullptr);
    EXPECT_EQ(second->State(), UdpClientState::WaitingStop);
}

// A socket closed by Stop, or replaced after a failed send, wakes its waiting receive: one
// "UDPClient Received Exception: " line each time.
TEST_F(NetManagerTest, StoppingOrReplacingTheUdpSocketLogsItsWokenReceive) {
    start();
    TestUdpPeer battle_server;
    ThreadSafeLogCapture log;
    auto client = net().StartListeningUDP("127.0.0.1", battle_server.Port());
    const std::string woken = "UDPClient Received Exception: ";
    // 70000 bytes exceed the 65507 a UDP datagram can carry over IPv4, so the failure is certain
    // and needs no broken network. The client answers it by connecting a new socket, which wakes
    // the receive waiting on the old one.
    client->Send(Bytes(70000, 1), false);  // more than a datagram holds: the send fails
    EXPECT_EQ(log.CountContaining("[E]> UDP Send Exception: hostname=[127.0.0.1]"), 1u);
    EXPECT_TRUE(log.Contains(Format("[I]> UDP Client TryConnet: 127.0.0.1:{0}", battle_server.Port())));
    // The receive thread writes this line in its own time, so it is waited for. After
    // StopListeningUDP() no wait is needed, and the count goes from 1 to 2.
    EXPECT_TRUE(settles([&] { return log.CountContaining(woken) == 1; }));
    net().StopListeningUDP();  // Stop waits for the receive thread
    EXPECT_EQ(log.CountContaining(woken), 2u);
}

// The system reports the refusal on the receive side; it is logged and the loop goes on.
TEST_F(NetManagerTest, ARefusingBattleServerIsLoggedAndTheChannelLivesOn) {
    start();
    std::uint16_t closed_port = 0;
    {
        // The peer exists just long enough to get a port from the system; at the end of the block
        // the port is closed again.
        TestUdpPeer gone;
        closed_port = gone.Port();
    }
    ThreadSafeLogCapture log;
    auto client = net().StartListeningUDP("127.0.0.1", closed_port);
    client->Send(Bytes{1, 2}, true);
    ASSERT_TRUE(frames_until([&] { return log.CountContaining("UDPClient Received Exception: ") >= 1; }));
    // UDP does not wait for the receiver, so the send itself succeeds with both bytes although
    // nobody listens.
    EXPECT_TRUE(log.Contains("[I]> UDP Send Data Length = 2, Result = 2"));
    EXPECT_EQ(client->State(), UdpClientState::Receiving);
    net().StopListeningUDP();
}

}  // namespace
}  // namespace DIDadezazev
