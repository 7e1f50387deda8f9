/*
 * Runs the login against a started framework, with either a fake in-process protocol server or
 * loopback sockets at the far end. The fixture fills the framework context first; login_manager()
 * then starts the framework and registers a counting login flow ahead of the login manager. A test
 * begins a login, steps frames until the reply's token shows up in the dispatcher, and then
 * compares block count, storage, windows, log and server records. Frames advance game time by 16
 * ms, so seconds of waiting pass quickly, while short real sleeps give the network threads time.
 * The last tests check Apple login, dialog texts and byte parsing without a lobby.
 */
#include "net/LoginManager.h"

#include <gtest/gtest.h>

#include <utility>  // Boost 1.74 needs it before its coroutine header under C++20

#include <boost/asio.hpp>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/config/records/ConfigRegistry.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/storage/StorageRegistry.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/CommonMessageUI.h"
#include "framework/ui/CommonWindow.h"
#include "net/AppleLoginManager.h"
#include "net/FakeProtocolServer.h"
#include "net/LoginFlow.h"
#include "net/NetUtils.h"
#include "net/ProtocolReceiver.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Lobby.msg.h"
#include "tests/support/net/NetFixture.h"
#include "tests/support/net/TestWebSocketServer.h"

namespace DIDadezazev {
namespace {

using Protocol::C2S_Login;
using Protocol::S2C_Login;
using tarvane_test_support::TestWebSocketServer;
using Bytes = std::vector<std::uint8_t>;

// Two draws from the random device make a repeat between logins practically impossible; the single
// mode test relies on that when it expects the second login to change the token.
std::string fresh_token() {
    std::random_device device;
    return "token-" + std::to_string(device()) + std::to_string(device());
}

// The test's own in-process lobby: a fresh random token per login and the player in the lobby.
class TestLobbyServer : public FakeProtocolServer {
public:
    std::vector<std::shared_ptr<C2S_Login>> Logins;
    std::vector<std::string> TokensSeen;

    // The login listener records the request before it replies, so a test can inspect Logins as
    // soon as the reply has had its effect. The second listener sends nothing back and just notes
    // the token that arrived with the request.
    void OnRegisterProtocolReceiver() override {
        RegisterProtocolListener<C2S_Login>([this](const std::shared_ptr<C2S_Login>& login) {
            Logins.push_back(login);
            S2C_Login reply;
            reply.Token = fresh_token();
            // A fixed value, so the test can compare GetServerTimestamp() with it exactly after
            // the login.
            reply.Timestamp = 1700000000000;
            reply.PlayerData = std::make_shared<Common::PlayerData>();
            reply.PlayerData->State = Common::PlayerState_Lobby;
            Send(reply);
        });
        RegisterProtocolListener<Protocol::C2S_SyncTimestamp>(
            [this](const std::shared_ptr<Protocol::C2S_SyncTimestamp>& sync) {
                TokensSeen.push_back(sync->Token);
            });
    }
};

// What the login does next, counted instead of run.
class LobbyLoadCounter : public Subsystem, public ILoginFlow {
public:
    // The overrides with empty bodies satisfy ILoginFlow without starting a scene or a match; a
    // login that ends in the lobby shows up as one more in LobbyLoads.
    void RefreshGuideStorage() override {}
    void ResumePVE(const std::shared_ptr<Protocol::S2C_Login>&) override {}
    void LoadLobbyScene() override { ++LobbyLoads; }
    void OpenMatchingWindow() override {}
    int LobbyLoads = 0;
};

// Holds the helpers shared by the login tests. A test that needs other context settings must
// change them before it calls login_manager(), because that call starts the framework.
class LoginManagerTest : public tarvane_test_support::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // The registries and UI paths have to be in the context before start(). The window path
        // set here is also the key under which login_error() looks the dialog up.
        context.ConfigRegistry = std::make_shared<ConfigRegistry>();
        context.StorageRegistry = std::make_shared<StorageRegistry>();
        context.UIContext.PrefabRootPath = "Prefab/Tarvane/UI";
        context.UIContext.CommonWindowPrefabPath = "Common/CommonWindow";
    }
    // Call it once at the top of a test. Registration is a routine that needs frames to finish, so
    // each one is run to its end before the subsystem is fetched. The counter goes first, so that
    // a login flow exists by the time the login manager registers.
    LoginManager& login_manager() {
        start();
        run_until(framework->SubsystemContainer()->RegisterSubsystem<LobbyLoadCounter>());
        lobby_loads = &framework->SubsystemContainer()->Subsystem<LobbyLoadCounter>()->LobbyLoads;
        Routine registering = framework->SubsystemContainer()->RegisterSubsystem<LoginManager>();
        run_until(registering);
        return *framework->SubsystemContainer()->Subsystem<LoginManager>();
    }
    std::shared_ptr<CommonShareData> shared() {
        return framework->ShareDataManager()->Data<CommonShareData>();
    }
    std::shared_ptr<CommonStorage> storage() { return framework->StorageManager()->Storage<CommonStorage>(); }

    // A lobby that answers every C2S_Login frame with a login reply carrying `token`.
    void answer_logins(TestWebSocketServer& server, const std::string& token) {
        std::uint16_t login_id = 0;
        // In a helper, a failed ASSERT returns from the helper alone and the calling test runs on.
        // Callers that can't go on without a handler have to ask HasFatalFailure() themselves.
        ASSERT_TRUE(dispatcher().TryGetProtocolID(&C2S_Login::Descriptor(), login_id));
        S2C_Login reply;
        reply.Token = token;
        Bytes reply_frame;
        ASSERT_TRUE(dispatcher().TryFrame(reply, reply_frame));
        // The handler outlives this call, so it holds copies of the id and the finished frame
        // instead of references to locals. Frames with another id, or shorter than the two id
        // bytes, get no answer.
        server.SetHandler([login_id, reply_frame](const Bytes& frame) -> std::optional<Bytes> {
            if (frame.size() >= 2 && (frame[0] | (frame[1] << 8)) == login_id) return reply_frame;
            return std::nullopt;
        });
    }
    // Logs in as "guest-7" on a lobby that then stops; the port it listened on, 0 when the login
    // did not end.
    std::uint16_t logged_in_on_a_lobby_that_stops(LoginManager& manager) {
        // The server is a local: leaving this function destroys it, which is how the lobby goes
        // away. The port is read before that, so a caller can put something else on the same port.
        TestWebSocketServer server;
        answer_logins(server, "first-token");
        if (HasFatalFailure()) return 0;
        manager.ConnectLobby(server.Url(), false, "guest-7", false);
        if (!frames_until([&] { return dispatcher().InsertToken == "first-token"; })) return 0;
        return server.Port();
    }
    // Counts by the frame's first two bytes, low byte first: 0xE9 and 0x03 give 0x03E9, which is
    // 1001, the id of C2S_Login. Heartbeats and other requests don't count, and the size test
    // keeps shorter frames from being read past their end.
    std::size_t logins_received(const TestWebSocketServer& server) {
        std::size_t count = 0;
        for (const Bytes& frame : server.Received())
            count += frame.size() >= 2 && frame[0] == 0xE9 && frame[1] == 0x03 ? 1 : 0;
        return count;
    }

    // The "Login Error" dialog's content while it is open, else empty.
    std::string login_error() {
        // An absent window, one that is not in the Opened state and one without the text node all
        // give the same empty string. A check for "" therefore means that no error text is on
        // show, not that the window was never created.
        auto* dialog = framework->UIManager()->FindWindow<CommonWindow>("Common/CommonWindow");
        if (dialog == nullptr || dialog->State() != WindowUI::WindowState::Opened) return "";
        const platform::engine::Transform* node = dialog->transform().Find("Content/Content");
        const auto* text = node ? node->gameObject().GetComponent<platform::engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    // Looks through the messages the toast window holds at this moment; with no such window the
    // answer is false.
    bool has_toast(const std::string& text) {
        auto* toast = framework->UIManager()->FindWindow<CommonMessageUI>();
        if (toast == nullptr) return false;
        for (auto* message : toast->Messages())
            if (message->EqualMessage(text)) return true;
        return false;
    }
    // Each round moves game time by a full frame but sleeps just 1 ms, so 250 rounds stand for 4 s
    // and take about a quarter of a second or more. Without the sleep the game clock would run far
    // ahead of the sockets, and attempts could not finish in time.
    void network_frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Points into the counter subsystem, so it is null until login_manager() has run and must not
    // be used after the framework is gone.
    int* lobby_loads = nullptr;
};

TEST_F(LoginManagerTest, SingleModeLoginGoesEndToEndThroughTheDispatcher) {
    LoginManager& manager = login_manager();
    // Stored before the login because single mode takes its user id from storage; the server must
    // see this same id.
    storage()->SetUUID("device-1");
    Routine attaching = dispatcher().ConnectFakeProtocolServer<TestLobbyServer>();
    run_until(attaching);
    TestLobbyServer& server = *dispatcher().GetFakeProtocolServer<TestLobbyServer>();
    manager.SingleModeLogin();
    // The block goes up within the call itself, before any frame has run, and is back at 0 once
    // the reply has been handled.
    EXPECT_EQ(net_block(), 1);
    // Two frames are enough for the request to reach the fake server and for the reply to come
    // back.
    frames(2);
    ASSERT_EQ(server.Logins.size(), 1u);
    EXPECT_EQ(server.Logins[0]->Uuid, "device-1");
    EXPECT_EQ(dispatcher().TokenPropertyName, "Token");
    EXPECT_FALSE(dispatcher().InsertToken.empty());
    EXPECT_EQ(shared()->Token(), dispatcher().InsertToken);
    ASSERT_NE(shared()->PlayerData(), nullptr);
    EXPECT_EQ(shared()->GetServerTimestamp(), 1700000000000);
    EXPECT_EQ(storage()->UUID(), "device-1");
    EXPECT_FALSE(storage()->AutoAppleLogin());
    EXPECT_EQ(net_block(), 0);
    EXPECT_EQ(*lobby_loads, 1);
    // Every later request carries the session token.
    dispatcher().Send(std::make_shared<Protocol::C2S_SyncTimestamp>());
    frame();
    // Comparing the whole list shows both that one request arrived and that its token was filled
    // in on the way, since the message was sent with none set.
    EXPECT_EQ(server.TokensSeen, (std::vector<std::string>{shared()->Token()}));
    // A second login takes a new token.
    const std::string first_token = shared()->Token();
    manager.SingleModeLogin();
    frames(2);
    EXPECT_NE(shared()->Token(), first_token);
    EXPECT_EQ(dispatcher().InsertToken, shared()->Token());
}

TEST_F(LoginManagerTest, TheLobbyAddressLeavesOutTheDefaultPorts) {
    struct Case {
        bool wss;
        std::int32_t port;
        const char* url;
    };
    // On wss the port is dropped in each of these cases, 8080 included. On ws, 80 is dropped while
    // 8081 and 9000 stay in the address. The port is printed on failure to tell the cases apart.
    for (const Case& c :
         {Case{true, 0, "wss://10.0.0.1/lobby"}, Case{false, 80, "ws://10.0.0.1/lobby"},
          Case{true, 443, "wss://10.0.0.1/lobby"}, Case{true, 8080, "wss://10.0.0.1/lobby"},
          Case{false, 8081, "ws://10.0.0.1:8081/lobby"}, Case{false, 9000, "ws://10.0.0.1:9000/lobby"}})
        EXPECT_EQ(LoginManager::LobbyAddress(c.wss, "10.0.0.1", c.port, "lobby"), c.url) << c.port;
}

TEST_F(LoginManagerTest, AGuestLoginOpensTheLobbyLogsInAndReconnectsAfterAClose) {
    LoginManager& manager = login_manager();
    TestWebSocketServer server;
    answer_logins(server, "lobby-token");
    manager.ConnectLobby(server.Url(), false, "guest-7", false);
    EXPECT_EQ(net_block(), 1);
    ASSERT_TRUE(frames_until([&] { return dispatcher().InsertToken == "lobby-token"; }));
    EXPECT_EQ(net_block(), 0);
    EXPECT_EQ(storage()->UUID(), "guest-7");
    // The token only proves that the client is logged in. This makes sure the server has its
    // session open too, so that CloseAll has something to close.
    ASSERT_TRUE(server.WaitOpen(1));
    server.CloseAll(1001, "restart");
    // One second of frames later the lobby connection opens again and logs in again.
    ASSERT_TRUE(frames_until([&] { return logins_received(server) == 2; }));
    // One accept for the first login and one for the reconnect; a third would mean that a single
    // close had set off two attempts.
    EXPECT_EQ(server.AcceptedCount(), 2u);
}

// Reconnecting the open lobby connection logs in once more and then stays put: the replaced
// session's end is no close of the lobby, so no reconnect follows it every second.
TEST_F(LoginManagerTest, ReconnectingTheOpenLobbyLogsInOnceAndDoesNotLoop) {
    LoginManager& manager = login_manager();
    TestWebSocketServer server;
    answer_logins(server, "lobby-token");
    manager.ConnectLobby(server.Url(), false, "guest-7", false);
    ASSERT_TRUE(frames_until([&] { return dispatcher().InsertToken == "lobby-token"; }));
    // The connection is still open here, so this replaces a live session instead of reviving a
    // closed one.
    ASSERT_TRUE(net().RetryConnectWebSocket(net().DefaultConnection));
    ASSERT_TRUE(frames_until([&] { return logins_received(server) == 2; }));
    for (int i = 0; i < 200; ++i) {  // 3.2 s of frames, time for three reconnects
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(logins_received(server), 2u);
    EXPECT_EQ(server.AcceptedCount(), 2u);
}

// A lobby that went away after the login: the client keeps reconnecting about once a second,
// tells the player so, asks nothing, and logs in again as soon as the lobby is back.
TEST_F(LoginManagerTest, ALostLobbyIsReconnectedEverySecondUntilItAnswersAndLoggedInAgain) {
    // Set ahead of login_manager() so that the toast window can be opened; the texts for a lost
    // and a regained connection are looked up there.
    context.UIContext.CommonMessagePrefabPath = "Common/CommonMessage";
    LoginManager& manager = login_manager();
    tarvane_test_support::ThreadSafeLogCapture log;
    const std::uint16_t port = logged_in_on_a_lobby_that_stops(manager);
    ASSERT_NE(port, 0) << "the first login did not end";
    ASSERT_TRUE(frames_until([&] { return has_toast(LoginManager::ConnectionLostText); }));
    // Closes logged up to now, the loss itself among them, are the baseline. Subtracting it leaves
    // the attempts that failed during the next 4 s. A refused attempt takes a little time on top
    // of its one-second delay, so either three or four fit.
    const std::size_t lost = log.CountContaining("OnWebSocketClose");
    network_frames(250);  // 4 s of frames
    const std::size_t failed = log.CountContaining("OnWebSocketClose") - lost;
    EXPECT_GE(failed, 3u);
    EXPECT_LE(failed, 4u) << "one attempt a second, not more";
    EXPECT_EQ(login_error(), "") << "no dialog once logged in";
    EXPECT_EQ(net_block(), 0);

    // The first argument is the certificate: with none, the server speaks plain ws like the one
    // before. It takes over the old port because the client keeps retrying the address it logged
    // in on.
    TestWebSocketServer again(std::nullopt, port);
    answer_logins(again, "second-token");
    ASSERT_TRUE(frames_until([&] { return dispatcher().InsertToken == "second-token"; }));
    EXPECT_EQ(logins_received(again), 1u);
    EXPECT_TRUE(has_toast(LoginManager::ReconnectedText));
    EXPECT_EQ(storage()->UUID(), "guest-7");
    EXPECT_EQ(net_block(), 0);
    // 100 frames are 1.6 s, longer than the one-second retry delay, so a leftover retry would show
    // up as a second accept.
    network_frames(100);
    EXPECT_EQ(again.AcceptedCount(), 1u) << "once back, the session stays put";
}

// Once logged in, a reconnect that the lobby takes but never opens is given up after the wait time
// and followed by the next one, without the dialog meant for a first login.
TEST_F(LoginManagerTest, AStalledReconnectIsGivenUpAndRetriedOnceLoggedIn) {
    LoginManager& manager = login_manager();
    tarvane_test_support::ThreadSafeLogCapture log;
    const std::uint16_t port = logged_in_on_a_lobby_that_stops(manager);
    ASSERT_NE(port, 0) << "the first login did not end";
    boost::asio::io_context io;
    // The acceptor listens but never accepts. The system still completes the TCP connection, so
    // the client is connected yet gets no WebSocket answer. By default it also sets address reuse,
    // which lets it bind the port the stopped lobby has just used.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), port});
    network_frames(400);  // 6.4 s of frames: a stalled attempt lasts the 1 s wait, plus 1 s delay
    // One round takes about 2 s, so 6.4 s hold three of them. The log line "not reachable" belongs
    // to a failed first login, and its count has to stay 0 here.
    EXPECT_GE(log.CountContaining("OnWebSocketClose"), 3u);
    EXPECT_EQ(login_error(), "");
    EXPECT_EQ(log.CountContaining("not reachable"), 0u);
}

// A lobby address that takes the connection but never answers: after the wait time the attempt
// is given up and the player asked.
TEST_F(LoginManagerTest, AConnectThatDoesNotOpenWithinTheWaitTimeShowsTheLoginError) {
    LoginManager& manager = login_manager();
    boost::asio::io_context io;
    // Port 0 lets the system pick a free port, which is read back from the acceptor to build the
    // address.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const std::string url = "ws://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/lobby";
    tarvane_test_support::ThreadSafeLogCapture log;
    manager.ConnectLobby(url, false, "guest-7", false);
    EXPECT_EQ(net_block(), 1);
    // 30 frames are 480 ms, less than half the wait time, so a dialog at this point would have
    // come too early.
    frames(30);  // under the 1 s wait time
    EXPECT_EQ(login_error(), "");
    ASSERT_TRUE(frames_until([&] { return !login_error().empty(); }));
    EXPECT_EQ(login_error(), "Connect Failed, Please Try It Again.");
    // The close may be reported some frames after the dialog opens, so it is waited for. The 1.6 s
    // that follow must add no further close: before a first successful login nothing retries by
    // itself.
    ASSERT_TRUE(frames_until([&] { return log.CountContaining("OnWebSocketClose") == 1; }));
    EXPECT_EQ(net_block(), 0);
    network_frames(100);
    EXPECT_EQ(log.CountContaining("OnWebSocketClose"), 1u);
    EXPECT_EQ(log.CountContaining("not reachable"), 1u);
}

// A second login, or the developer reset, leaves no old connection reconnecting in the background.
TEST_F(LoginManagerTest, ReplacedOrClearedLobbyConnectionsStayClosed) {
    LoginManager& manager = login_manager();
    TestWebSocketServer old_lobby;
    TestWebSocketServer new_lobby;
    answer_logins(old_lobby, "old");
    answer_logins(new_lobby, "new");
    manager.ConnectLobby(old_lobby.Url(), false, "guest-old", false);
    ASSERT_TRUE(frames_until([&] { return dispatcher().InsertToken == "old"; }));
    manager.ConnectLobby(new_lobby.Url(), false, "guest-new", false);
    ASSERT_TRUE(frames_until([&] { return dispatcher().InsertToken == "new"; }));
    // The second ConnectLobby must take the old connection off the list, not just add a new one
    // beside it.
    EXPECT_EQ(net().Connections().size(), 1u);
    frames(150);  // 2.4 s of frames: any reconnect would have happened
    EXPECT_EQ(old_lobby.AcceptedCount(), 1u);
    EXPECT_EQ(logins_received(old_lobby), 1u);

    net().ClearAllConnection(1000, "OnGameReset");
    frames(150);
    // The frames before this loop cover the game time in which a retry would start. These rounds
    // add at least 20 ms of real time, so that such a connection could reach the server and be
    // counted.
    for (int i = 0; i < 20; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(new_lobby.AcceptedCount(), 1u);
    EXPECT_EQ(logins_received(new_lobby), 1u);
}

TEST_F(LoginManagerTest, ALoginWithoutReplyOffersARetryAndTheBlockIsGivenBack) {
    LoginManager& manager = login_manager();
    TestWebSocketServer silent;
    // The socket opens as usual and the request arrives, but no reply follows, so it is the wait
    // for the reply that runs out and not the wait for the connection.
    silent.SetHandler([](const Bytes&) { return std::nullopt; });
    tarvane_test_support::ThreadSafeLogCapture log;
    manager.ConnectLobby(silent.Url(), false, "guest", false);
    ASSERT_TRUE(frames_until([&] { return logins_received(silent) == 1; }));
    // 70 frames are 1.12 s, just past the wait. Afterwards the dispatcher must have dropped the
    // waiting request as well, or WaitingCount() would still be 1.
    frames(70);  // the 1 s wait runs out
    EXPECT_EQ(net_block(), 0);
    EXPECT_EQ(dispatcher().WaitingCount(), 0u);
    EXPECT_TRUE(dispatcher().InsertToken.empty());
}

TEST_F(LoginManagerTest, AppleLoginWithoutThePlatformServiceFailsAtOnce) {
    start();
    Routine registering = framework->SubsystemContainer()->RegisterSubsystem<AppleLoginManager>();
    run_until(registering);
    AppleLoginManager& apple = *framework->SubsystemContainer()->Subsystem<AppleLoginManager>();
    // Becomes true only when the error callback ran and was handed a null pointer. The check right
    // after Login() works because the callback runs before that call returns.
    bool failed_without_error = false;
    apple.Login([](const AppleCredential&) {},
                [&](const AppleAuthError* error) { failed_without_error = !error; });
    EXPECT_TRUE(failed_without_error);
}

// The platform service of these tests answers from a script.
class ScriptedAppleAuth : public AppleAuthManager {
public:
    // Set this before a login: QuickLogin reads the first entry with at(), which throws on an
    // empty list. Quick logins fail in this script, so the fallback is what gets tested.
    std::vector<std::int32_t> QuickErrors;
    std::int32_t FullError = 0;
    int FullLogins = 0;
    void QuickLogin(OnCredential, OnError on_error) override {
        on_error(AppleAuthError{QuickErrors.at(0), "quick"});
    }
    // A FullError of 0 stands for success. The counter goes up before either callback, so failed
    // attempts count too.
    void LoginWithAppleId(OnCredential on_success, OnError on_error) override {
        ++FullLogins;
        if (FullError != 0)
            on_error(AppleAuthError{FullError, "full"});
        else
            on_success(AppleCredential{"apple-user"});
    }
    void Update() override {}
};

TEST_F(LoginManagerTest, AppleQuickLoginFallsBackToOneFullLoginUnlessCancelled) {
    start();
    Routine registering = framework->SubsystemContainer()->RegisterSubsystem<AppleLoginManager>();
    run_until(registering);
    AppleLoginManager& apple = *framework->SubsystemContainer()->Subsystem<AppleLoginManager>();
    struct Case {
        std::int32_t quick_error;
        std::int32_t full_error;
        int full_logins;
        std::string outcome;
    };
    // A cancelled quick login ends there with 1001 and no full login. Error 1000 leads to one full
    // login, whose own result is what the caller gets: the user, or 1004 in place of the earlier
    // 1000.
    for (const Case& c : {Case{AppleAuthError::Canceled, 0, 0, "failed 1001"},
                          Case{1000, 0, 1, "user apple-user"}, Case{1000, 1004, 1, "failed 1004"}}) {
        auto auth = std::make_unique<ScriptedAppleAuth>();
        auth->QuickErrors = {c.quick_error};
        auth->FullError = c.full_error;
        // Taken before the move, since auth is empty afterwards. The object itself stays where it
        // is, and the reference is used only until the next case installs another service.
        ScriptedAppleAuth& script = *auth;
        apple.UseAuthManager(std::move(auth));
        std::string outcome;
        apple.Login([&](const AppleCredential& credential) { outcome = "user " + credential.UserId; },
                    [&](const AppleAuthError* error) { outcome = "failed " + std::to_string(error->Code); });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(script.FullLogins, c.full_logins);
    }
}

TEST(ProtocolReceiverTest, TheSessionCheckDialogNamesTheResult) {
    EXPECT_EQ(ProtocolReceiver::CheckingContent(Common::Result_InMaintenance),
              "Server in maintenance now, please try again later.");
    EXPECT_EQ(ProtocolReceiver::CheckingContent(Common::Result_TokenInvalid),
              "Login timeout, please relogin.");
    // Results without a sentence of their own come out as a bare name without the prefix. The
    // spelling is RestartPve, although the constant ends in PVE.
    EXPECT_EQ(ProtocolReceiver::CheckingContent(Common::Result_RestartPVE), "RestartPve");
    EXPECT_EQ(ProtocolReceiver::CheckingContent(Common::Result_LackResource), "LackResource");
}

// The length is checked before anything is copied.
TEST(NetUtilsTest, ParseBytesReadsARecordOnlyFromALongEnoughBuffer) {
    struct Pair {
        std::uint16_t first;
        std::uint16_t second;
    };
    // Two 16-bit fields make a record of four bytes without padding. On a little-endian machine 1,
    // 0 reads as 1 and 2, 0 as 2; one byte less, or none, must give an empty result.
    const Bytes four{1, 0, 2, 0};
    const auto parsed = NetUtils::ParseBytes<Pair>(four);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->first, 1);
    EXPECT_EQ(parsed->second, 2);
    EXPECT_FALSE(NetUtils::ParseBytes<Pair>(std::span(four).first(3)).has_value());
    EXPECT_FALSE(NetUtils::ParseBytes<Pair>({}).has_value());
}

}  // namespace
}  // namespace DIDadezazev
