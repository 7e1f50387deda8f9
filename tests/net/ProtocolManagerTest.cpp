/*
 * Drives the dispatcher end to end: messages are framed with an id, raw frames are fed in, and
 * queued messages reach listeners and reply waiters when a frame of the fixture runs. Arriving
 * data is only queued at first, so a test calls frame() before it looks at what a listener or
 * waiter saw. Outgoing messages go either to an in-process server, attached through a routine that
 * has to be run to its end, or on to framing and the network. Waiters also share the net block
 * counter, and the tests check that it returns to its earlier value after a reply, a time-out or a
 * replacement.
 */
#include "net/ProtocolManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "net/FakeProtocolServer.h"
#include "schemas/Common.msg.h"
#include "schemas/FrameSync.msg.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "tests/support/net/NetFixture.h"

namespace DIDadezazev {
namespace {

using Protocol::C2S_Heartbeat;
using Protocol::C2S_Login;
using Protocol::S2C_Checking;
using Protocol::S2C_Heartbeat;
using Protocol::S2C_Login;
using tarvane_test_support::ThreadSafeLogCapture;
using Bytes = std::vector<std::uint8_t>;

// The in-process server of these tests: answers a login, records everything else.
class RecordingServer : public FakeProtocolServer {
public:
    // Holds the shared pointers the handlers were given, not copies, so a test can compare an
    // entry with the object it sent and learn whether the very same object arrived.
    std::vector<ProtocolPtr> Received;
    std::string ReplyToken = "fresh-token";

    // Only these two classes get a handler. Another class sent to this server ends in the "not
    // found listener" warning, which the last test relies on.
    void OnRegisterProtocolReceiver() override {
        RegisterProtocolListener<C2S_Login>([this](const std::shared_ptr<C2S_Login>& login) {
            Received.push_back(login);
            // The reply lives on the handler's stack, while the client sees it one frame later, so
            // Send has to take its own copy before the handler returns.
            S2C_Login reply;
            reply.Token = ReplyToken;
            reply.Timestamp = 42;
            Send(reply);
        });
        RegisterProtocolListener<C2S_Heartbeat>(
            [this](const std::shared_ptr<C2S_Heartbeat>& heartbeat) { Received.push_back(heartbeat); });
    }
};

class ProtocolManagerTest : public tarvane_test_support::NetFixture {
protected:
    // A failed framing is reported with EXPECT and not ASSERT, because ASSERT returns without a
    // value and this method has to return the frame. The caller then goes on with whatever the
    // frame holds.
    Bytes frame_of(const platform::proto::Message& message) {
        Bytes frame;
        EXPECT_TRUE(dispatcher().TryFrame(message, frame));
        return frame;
    }
    // Takes the message through real framing and parsing, as if it had come from the network, and
    // leaves it queued. Several arrivals before one frame() are therefore handled in the same
    // tick.
    template <class M>
    void arrive(const M& message) {
        const Bytes frame = frame_of(message);
        ASSERT_TRUE(dispatcher().OnReceivedBuffers(frame));
    }
    RecordingServer& attach() {
        // Attaching is a routine, so the server can be fetched only after run_until has finished
        // it; the pointer is dereferenced here without a check. The returned reference is for use
        // until the server is disconnected.
        Routine attaching = dispatcher().ConnectFakeProtocolServer<RecordingServer>();
        run_until(attaching);
        return *dispatcher().GetFakeProtocolServer<RecordingServer>();
    }
};

TEST_F(ProtocolManagerTest, FramesCarryTheTableIdLittleEndianBeforeTheEncoding) {
    start();
    C2S_Login login;
    login.Uuid = "u";
    // C2S_Login is 1001 in the shipped table.
    EXPECT_EQ(frame_of(login), (Bytes{0xE9, 0x03, 10, 1, 'u'}));
    // The heartbeat has no field set, so its frame is the bare id: 0x03 * 256 + 0xED = 1005.
    EXPECT_EQ(frame_of(S2C_Heartbeat()), (Bytes{0xED, 0x03}));
    std::uint16_t id = 0;
    EXPECT_TRUE(dispatcher().TryGetProtocolID(&Common::S2C_ServerError::Descriptor(), id));
    EXPECT_EQ(id, 2001);
    EXPECT_EQ(dispatcher().ProtocolWaitTime, 1.0f);
}

TEST_F(ProtocolManagerTest, AMissingIdTableIsLoggedAndNothingCanBeFramed) {
    // The path has to be changed before start(), since the table is loaded while the manager
    // initialises. The capture below is also opened first, or the load error would be missed.
    context.ProtocolMapConfigPath = "Config/Common/NoSuchTable";
    ThreadSafeLogCapture log;
    start();
    EXPECT_TRUE(
        log.Contains("[E]> ProtocolManager on_init: protocol [Config/Common/NoSuchTable] load failed"));
    Bytes frame;
    EXPECT_FALSE(dispatcher().TryFrame(C2S_Login(), frame));
    // With no id to be found, Send reports the class name in the log and returns normally, so the
    // sender gets no exception.
    dispatcher().Send(std::make_shared<C2S_Login>());
    EXPECT_TRUE(log.Contains("[E]> ProtocolManager.Send error, not found protocol: C2S_Login"));
}

TEST_F(ProtocolManagerTest, BadFramesAreRejectedWithClearErrors) {
    start();
    ThreadSafeLogCapture log;
    // Two bytes are needed for an id, so an empty buffer and a single byte are both refused before
    // any lookup. The third frame is long enough, but 0xFFFF, or 65535, is not in the table. The
    // log shows bytes in decimal, hence 233 for 0xE9.
    EXPECT_FALSE(dispatcher().OnReceivedBuffers(Bytes{}));
    EXPECT_FALSE(dispatcher().OnReceivedBuffers(Bytes{0xE9}));
    EXPECT_FALSE(dispatcher().OnReceivedBuffers(Bytes{0xFF, 0xFF, 1}));
    EXPECT_TRUE(log.Contains("[E]> OnReceivedBuffers Error, buffers: []"));
    EXPECT_TRUE(log.Contains("[E]> OnReceivedBuffers Error, buffers: [233]"));
    EXPECT_TRUE(log.Contains("[E]> ProtocolManager.OnReceivedBuffers error, not found protocol: 65535"));
    // A known id with a body that is no valid encoding: raised for the transport to log.
    EXPECT_THROW(dispatcher().OnReceivedBuffers(Bytes{0xEA, 0x03, 0x12, 0x05, 'a'}), std::runtime_error);
    // A known id with an empty body is the message with every field at its default.
    std::shared_ptr<S2C_Login> received;
    dispatcher().RegisterProtocolListener<S2C_Login>(
        [&](const std::shared_ptr<S2C_Login>& m) { received = m; });
    // 0x03EA is 1002, the id of S2C_Login. The frame is accepted although the one before it threw,
    // so a bad body does not stop later frames. The listener has not run yet; that takes the
    // frame() below.
    EXPECT_TRUE(dispatcher().OnReceivedBuffers(Bytes{0xEA, 0x03}));
    frame();
    ASSERT_NE(received, nullptr);
    EXPECT_TRUE(received->Equals(S2C_Login()));
}

TEST_F(ProtocolManagerTest, TheTokenIsWrittenIntoRequestsOnlyAfterLogin) {
    start();
    RecordingServer& server = attach();
    auto early = std::make_shared<C2S_Heartbeat>();
    early->Token = "kept";
    // Neither token setting has been made at this point, so the sender's own value has to survive.
    dispatcher().Send(early);
    dispatcher().TokenPropertyName = "Token";
    dispatcher().InsertToken = "session-1";
    auto late = std::make_shared<C2S_Heartbeat>();
    late->Token = "whatever the sender wrote";
    // The token is written into the caller's own object, not into a copy: late->Token reads
    // "session-1" afterwards, and the server receives that same pointer. A sender that keeps a
    // message must expect its field to be overwritten.
    dispatcher().Send(late);
    auto login = std::make_shared<C2S_Login>();
    login->Uuid = "device";
    dispatcher().Send(login);
    frame();
    EXPECT_EQ(early->Token, "kept");
    EXPECT_EQ(late->Token, "session-1");
    EXPECT_EQ(login->Uuid, "device");
    // The server got the objects themselves, in order.
    ASSERT_EQ(server.Received.size(), 3u);
    EXPECT_EQ(server.Received[0], early);
    EXPECT_EQ(server.Received[1], late);
}

TEST_F(ProtocolManagerTest, ListenersRunNewestFirstAndADeregisteredOneNoLonger) {
    start();
    std::vector<std::string> calls;
    // The returned handle is what deregistering needs later. The second registration ignores its
    // own handle, so that listener stays for the whole test.
    auto first = dispatcher().RegisterProtocolListener<S2C_Checking>(
        [&](const std::shared_ptr<S2C_Checking>&) { calls.push_back("first"); });
    dispatcher().RegisterProtocolListener<S2C_Checking>(
        [&](const std::shared_ptr<S2C_Checking>&) { calls.push_back("second"); });
    arrive(S2C_Checking());
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    dispatcher().DeregisterProtocolListener<S2C_Checking>(first);
    // Handles are looked up under the message class, so one that belongs to S2C_Checking matches
    // nothing under S2C_Heartbeat and the call must leave the other lists alone.
    dispatcher().DeregisterProtocolListener<S2C_Heartbeat>(first);  // no entry: nothing happens
    arrive(S2C_Checking());
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first", "second"}));
}

// A listener that throws is logged; the other listeners, the rest of the queue and the waiters
// still run, and the queue's lock is free (a delivery from the listener itself does not block).
TEST_F(ProtocolManagerTest, AThrowingListenerIsLoggedAndTheDispatchGoesOn) {
    start();
    ThreadSafeLogCapture log;
    std::vector<std::string> calls;
    dispatcher().RegisterProtocolListener<S2C_Checking>(
        [&](const std::shared_ptr<S2C_Checking>&) { calls.push_back("older"); });
    dispatcher().RegisterProtocolListener<S2C_Checking>([&](const std::shared_ptr<S2C_Checking>&) {
        calls.push_back("thrower");
        // Delivers a message in the middle of a dispatch. It joins the queue for the next tick,
        // which is why "heartbeat" is absent from the first comparison and present only after the
        // second frame().
        dispatcher().OnReceivedProtocol(std::make_shared<S2C_Heartbeat>());
        throw std::runtime_error("boom");
    });
    dispatcher().RegisterProtocolListener<S2C_Heartbeat>(
        [&](const std::shared_ptr<S2C_Heartbeat>&) { calls.push_back("heartbeat"); });
    bool login_done = false;
    // The waiter has no failure callback, and the final false keeps it from raising the net block.
    // It is here to show that waiters are still served in a tick where a listener threw.
    dispatcher().Send<S2C_Login>(
        std::make_shared<C2S_Login>(), [&](const std::shared_ptr<S2C_Login>&) { login_done = true; }, {},
        nullptr, false);
    arrive(S2C_Checking());
    arrive(S2C_Login());
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "older"}));
    EXPECT_TRUE(login_done);
    EXPECT_TRUE(log.Contains("[E]> ProtocolManager listener of S2C_Checking failed: boom"));
    frame();  // what the listener delivered arrives in the next tick
    EXPECT_EQ(calls.back(), "heartbeat");
}

TEST_F(ProtocolManagerTest, OneWaiterPerReplyClassAndAReplacedOneGivesBackItsBlock) {
    start();
    std::vector<std::string> calls;
    dispatcher().Send<S2C_Login>(
        std::make_shared<C2S_Login>(),
        [&](const std::shared_ptr<S2C_Login>&) { calls.push_back("first ok"); },
        [&] { calls.push_back("first failed"); });
    EXPECT_EQ(net_block(), 1);
    // The second wait for S2C_Login takes the place of the first. The old one gives back its block
    // and the new one takes its own, 1 - 1 + 1 = 1, so the counter does not climb. Neither
    // callback of the replaced waiter is called, not even the failing one.
    dispatcher().Send<S2C_Login>(
        std::make_shared<C2S_Login>(),
        [&](const std::shared_ptr<S2C_Login>& reply) { calls.push_back("second ok " + reply->Token); },
        [&] { calls.push_back("second failed"); });
    EXPECT_EQ(net_block(), 1);
    EXPECT_EQ(dispatcher().WaitingCount(), 1u);
    S2C_Login earlier;
    earlier.Token = "a";
    S2C_Login later;
    later.Token = "b";
    // Both replies are queued before the tick, yet the waiter is completed once and with the later
    // of them, so the expected text ends in "b".
    arrive(earlier);
    arrive(later);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second ok b"}));
    EXPECT_EQ(net_block(), 0);
    EXPECT_EQ(dispatcher().WaitingCount(), 0u);
}

TEST_F(ProtocolManagerTest, AWaiterTimesOutOnceItsFrameTimeReachesTheWaitTime) {
    start();
    // The value -1 means that the callback has not run. It stores the counter as seen from inside
    // the failure callback, so the expected 0 proves that the block is lowered before the callback
    // is called.
    std::int32_t block_when_failed = -1;
    dispatcher().Send<S2C_Login>(std::make_shared<C2S_Login>(), {}, [&] { block_when_failed = net_block(); });
    // 1.0 s in quarter-second frames: three frames leave it waiting, the fourth times it out.
    frames(3, 250);
    EXPECT_EQ(block_when_failed, -1);
    frame(250);
    EXPECT_EQ(block_when_failed, 0);
    EXPECT_EQ(dispatcher().WaitingCount(), 0u);
}

TEST_F(ProtocolManagerTest, AReplyArrivingInTheTimeOutTickCompletesTheWait) {
    start();
    std::string outcome;
    dispatcher().Send<S2C_Login>(
        std::make_shared<C2S_Login>(), [&](const std::shared_ptr<S2C_Login>&) { outcome = "ok"; },
        [&] { outcome = "failed"; });
    // Three frames bring the wait to 0.75 s. The reply is queued before the fourth, which brings
    // it to the full 1.0 s, so replies have to be matched before waiters are timed out in a tick.
    frames(3, 250);
    arrive(S2C_Login());
    frame(250);
    EXPECT_EQ(outcome, "ok");
    EXPECT_EQ(net_block(), 0);
}

TEST_F(ProtocolManagerTest, AWaitWithoutTheBlockNeverTouchesIt) {
    start();
    // Raises the counter to 1 by hand. If the waiter without a block lowered it on failure, the
    // counter would drop to 0 and show the mistake; starting from 0 would test less.
    framework->UIManager()->AddCommonNetBlock();
    bool failed = false;
    dispatcher().Send<S2C_Login>(
        std::make_shared<C2S_Login>(), {}, [&] { failed = true; }, nullptr, false);
    // Five quarter-second frames make 1.25 s, past the wait time of 1.0 s, so the failure callback
    // must have run by now.
    frames(5, 250);
    EXPECT_TRUE(failed);
    EXPECT_EQ(net_block(), 1);
    dispatcher().Send<S2C_Login>(std::make_shared<C2S_Login>(), {});
    EXPECT_EQ(net_block(), 2);
    arrive(S2C_Login());
    frame();
    EXPECT_EQ(net_block(), 1);  // success with no callback still lowers it
}

TEST_F(ProtocolManagerTest, TheUnhandledWarningSkipsTheExceptedTypesWhileIsLogExcept) {
    start();
    // The exception list alone silences the warning, as IsLogExcept is already on here. Turning
    // the flag off further down brings the warning back although the list still names the class.
    dispatcher().LogExceptProtocolType = {"S2C_Heartbeat"};
    ThreadSafeLogCapture log;
    arrive(S2C_Heartbeat());
    frame();
    EXPECT_EQ(log.CountContaining("not found listener"), 0u);
    dispatcher().IsLogExcept = false;
    arrive(S2C_Heartbeat());
    frame();
    EXPECT_TRUE(log.Contains("[W]> ProtocolManager warning, protocol: S2C_Heartbeat not found listener"));
}

TEST_F(ProtocolManagerTest, PrintedMessagesMaskTheTokenAndTheAccountIdAndStopAt1024) {
    S2C_Login reply;
    reply.Token = "secret-token";
    reply.Timestamp = 7;
    const std::string printed = ProtocolManager::print_protocol(reply);
    EXPECT_EQ(printed.find("secret-token"), std::string::npos) << printed;
    EXPECT_NE(printed.find("***"), std::string::npos) << printed;
    C2S_Login login;
    login.Uuid = "device-id-123";
    EXPECT_EQ(ProtocolManager::print_protocol(login).find("device-id-123"), std::string::npos);
    Protocol::C2S_SetInfoData long_name;
    long_name.Nickname = std::string(3000, 'n');
    // The nickname alone has 3000 characters, so the printed text is cut, and the limit covers the
    // whole result: exactly 1024 characters, with nothing added after the cut.
    EXPECT_EQ(ProtocolManager::print_protocol(long_name).size(), 1024u);
}

TEST_F(ProtocolManagerTest, SendLogLinesNeverShowTheSessionToken) {
    start();
    attach();
    dispatcher().TokenPropertyName = "Token";
    dispatcher().InsertToken = "session-secret";
    ThreadSafeLogCapture log;
    dispatcher().Send(std::make_shared<Protocol::C2S_SyncTimestamp>());
    // No frame runs between the send and this count, so the one line that names the class comes
    // from Send itself. A frame would add the server's "not found listener" warning, which names
    // the class too.
    EXPECT_EQ(log.CountContaining("C2S_SyncTimestamp"), 1u);
    EXPECT_EQ(log.CountContaining("session-secret"), 0u);
}

// Both transports start alike: the token goes in, an attached in-process server takes the
// message, and a message the id table lacks is logged and dropped.
TEST_F(ProtocolManagerTest, BothTransportsShareTheTokenLoopbackAndFramingSteps) {
    using SendStep = std::function<void(ProtocolManager&, const ProtocolPtr&)>;
    const std::vector<std::pair<const char*, SendStep>> transports = {
        {"WebSocket", [](ProtocolManager& d, const ProtocolPtr& m) { d.Send(m); }},
        {"UDP", [](ProtocolManager& d, const ProtocolPtr& m) { d.SendByUDP(m); }},
    };
    start();
    dispatcher().TokenPropertyName = "Token";
    dispatcher().InsertToken = "session-2";
    // Each pass begins with no server attached, because the pass before it detached its own. The
    // message without an id therefore goes on to framing, where it is logged. The server attached
    // afterwards is a new one, so its list holds exactly one entry in both passes.
    for (const auto& [name, send] : transports) {
        {
            ThreadSafeLogCapture log;
            send(dispatcher(), std::make_shared<Common::RewardData>());
            EXPECT_TRUE(log.Contains("[E]> ProtocolManager.Send error, not found protocol: RewardData"))
                << name;
        }
        RecordingServer& server = attach();
        auto heartbeat = std::make_shared<C2S_Heartbeat>();
        send(dispatcher(), heartbeat);
        frame();
        EXPECT_EQ(heartbeat->Token, "session-2") << name;
        ASSERT_EQ(server.Received.size(), 1u) << name;
        EXPECT_EQ(server.Received[0], heartbeat) << name;
        run_until(dispatcher().DisconnectFakeProtocolServer<RecordingServer>());
    }
}

TEST_F(ProtocolManagerTest, TheLoopbackAnswersWithCopiesInTheNextPass) {
    start();
    RecordingServer& server = attach();
    std::shared_ptr<S2C_Login> reply;
    dispatcher().Send<S2C_Login>(std::make_shared<C2S_Login>(),
                                 [&](const std::shared_ptr<S2C_Login>& m) { reply = m; });
    frame();  // the server's tick runs the handler after the dispatcher's own
    // After the first frame the server has the request and has answered, but the dispatcher had
    // already done its pass, so the reply waits in the queue until the second frame.
    EXPECT_EQ(server.Received.size(), 1u);
    EXPECT_EQ(reply, nullptr);
    frame();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->Token, "fresh-token");
    EXPECT_EQ(reply->Timestamp, 42);
}

TEST_F(ProtocolManagerTest, ADisabledLoopbackLeavesSendsToTheNetwork) {
    start();
    RecordingServer& server = attach();
    // The server stays attached but no longer takes messages. The send falls through to the
    // WebSocket path, and as no socket is open here, the error line is the proof of the route
    // taken.
    server.SetEnable(false);
    ThreadSafeLogCapture log;
    dispatcher().Send(std::make_shared<C2S_Heartbeat>());
    frame();
    EXPECT_TRUE(server.Received.empty());
    EXPECT_TRUE(log.Contains("[E]> SendWebSocketBuffers Error, WebSocket Was Null"));
}

TEST_F(ProtocolManagerTest, DetachingClearsTheLoopbackAndAttachingAgainStartsAfresh) {
    start();
    RecordingServer& first = attach();
    // Leaves an unfinished waiter on the first server, so that detaching has some state to clear
    // away.
    first.AddWaitProtocol<C2S_Login>({}, {});
    Routine detaching = dispatcher().DisconnectFakeProtocolServer<RecordingServer>();
    run_until(detaching);
    EXPECT_EQ(dispatcher().GetFakeProtocolServer(), nullptr);
    // Detaching when nothing is attached must still give a routine that can be run to its end.
    Routine detaching_none = dispatcher().DisconnectFakeProtocolServer<RecordingServer>();
    run_until(detaching_none, 2);
    RecordingServer& second = attach();
    EXPECT_TRUE(second.Received.empty());
    EXPECT_EQ(second.QueuedCount(), 0u);
}

TEST_F(ProtocolManagerTest, TheLoopbackWarnsOfMessagesNoHostedServerHandles) {
    start();
    attach();
    ThreadSafeLogCapture log;
    // The recording server has no handler for this class, and the warning appears only once the
    // server handles its queue in the frame below.
    dispatcher().Send(std::make_shared<Protocol::C2S_SyncTimestamp>());
    frame();
    EXPECT_TRUE(log.Contains("[W]> ProtocolManager warning, protocol: C2S_SyncTimestamp not found listener"));
}

}  // namespace
}  // namespace DIDadezazev
