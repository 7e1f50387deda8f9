// Under a private Xvfb: what a player sees of the lobby connection and the lobby clock while the
// game stays open, the lobby main window behind. A lobby WebSocket peer on 127.0.0.1 that stops
// and comes back; the in-process lobby of single mode across a UTC midnight.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "framework/ui/CommonWindow.h"
#include "lobby/main/RizeMainUI.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "net/LoginManager.h"
#include "platform/engine/canvas/Text.h"
#include "platform/sdl/SdlWindow.h"
#include "progression/ServerEnvironment.h"
#include "schemas/Login.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/lobby/services/LobbyServicesFixture.h"
#include "tests/support/ScriptedServerClock.h"
#include "tests/support/TestScreen.h"
#include "tests/support/net/TestWebSocketServer.h"

namespace lobby_services_test {
namespace {

using namespace DIDadezazev::Protocol;
using tarvane_test_support::TestWebSocketServer;
using Bytes = TestWebSocketServer::Bytes;

// Length of a UTC day, so a day number times this gives that day's midnight in Unix milliseconds:
// 20,800 days come to 1,797,120,000,000.
constexpr std::int64_t kDayMs = 86'400'000;

class LobbyConnectionScreenTest : public LobbyServicesFixture {
protected:
    // When no screen opens, GTEST_SKIP returns from here before window is set. GoogleTest then
    // leaves out the test body, so no test meets the null pointer.
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        std::string why;
        if (!screen.TryOpen(why)) GTEST_SKIP() << why;
        window = &screen.Window();
    }
    // Window frames of 50 ms game time, a little real time between them for the sockets.
    void Run(int frames, bool capture = false, float dt = 0.05f) {
        // Only the last frame of a run is captured. Each Save in these tests therefore follows a
        // Run that was asked for a capture.
        for (int i = 0; i < frames; ++i) {
            window->Frame(world, dt, capture && i == frames - 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and it
    // is tested once more after the last. The defaults allow 400 frames, which is 20 seconds of
    // game time but may take less than one real second.
    bool RunUntil(const std::function<bool()>& condition, int max_frames = 400, float dt = 0.05f) {
        for (int i = 0; i < max_frames && !condition(); ++i)
            Run(1, false, dt);
        return condition();
    }
    // The 20 frames give the window one second of game time to finish opening. The pointer is
    // returned unchecked, so the callers assert on it.
    RizeMainUI* OpenLobby() {
        auto* main = UI().OpenWindow<RizeMainUI>(RizeMainUI::WindowPath);
        Run(20);
        return main;
    }
    // A dialog that exists but is not in the Opened state does not count as shown.
    bool LoginErrorOpen() const {
        auto* dialog = UI().FindWindow<CommonWindow>();
        return dialog != nullptr && dialog->State() == WindowUI::WindowState::Opened;
    }
    static std::shared_ptr<Common::PlayerData> Player() {
        auto player = MakePlayer();
        player->State = Common::PlayerState_Lobby;
        player->InfoData->Nickname = "Rowan";
        player->BattleData->CurrentMapId = 1;
        player->BattleData->PvpDailyPlayTimes = 3;
        player->BattleData->PveData->PvePlayTimes = 4;
        return player;
    }
    // A lobby peer that answers every login with a session of its own.
    void AnswerLogins(TestWebSocketServer& lobby, const std::string& token) {
        S2C_Login reply;
        reply.Token = token;
        reply.Timestamp = 1'900'000'000'000;
        reply.PlayerData = Player();
        Bytes reply_frame;
        ASSERT_TRUE(dispatcher().TryFrame(reply, reply_frame));
        std::uint16_t login_id = 0;
        ASSERT_TRUE(dispatcher().TryGetProtocolID(&C2S_Login::Descriptor(), login_id));
        // The handler goes on running after this function has returned, so it holds the id and the
        // finished frame by value.
        lobby.SetHandler([login_id, reply_frame](const Bytes& frame) -> std::optional<Bytes> {
            // A frame begins with its protocol id, low byte first: bytes 0x34 0x12 read as 0x1234.
            // The length is tested before the two bytes are read, and frames other than a login
            // get no answer.
            if (frame.size() >= 2 && (frame[0] | (frame[1] << 8)) == login_id) return reply_frame;
            return std::nullopt;
        });
    }

    tarvane_test_support::TestScreen screen;
    // Borrowed from screen, and null until SetUp has opened it.
    platform::sdl::SdlWindow* window = nullptr;
};

// The session token shows which peer answered: "first" before the break, "second" after it. The
// loss itself is noticed through the toast, and the absence of a dialog is checked at three
// moments: just after the loss, during the failing reconnects and after the return.
TEST_F(LobbyConnectionScreenTest, ALostLobbyIsToldOnScreenAndComesBackWithoutADialog) {
    Start();
    LoginManager* login = Register<LoginManager>();
    std::uint16_t port = 0;
    {
        TestWebSocketServer lobby;
        port = lobby.Port();
        AnswerLogins(lobby, "first");
        login->ConnectLobby(lobby.Url(), false, "screen-guest", false);
        ASSERT_TRUE(RunUntil([&] { return dispatcher().InsertToken == "first"; }));
        ASSERT_NE(OpenLobby(), nullptr);
        Run(1, true);
        screen.Save("lobby_online");
    }  // the lobby peer stops
    ASSERT_TRUE(RunUntil([&] { return HasToast(LoginManager::ConnectionLostText); }));
    Run(6, true);
    screen.Save("lobby_connection_lost");
    EXPECT_FALSE(LoginErrorOpen());
    Run(80);  // four seconds: the reconnects fail, one a second
    EXPECT_FALSE(LoginErrorOpen()) << "no dialog once logged in";
    EXPECT_EQ(UI().NetBlockTimes(), 0) << "the lobby stays usable";

    // The new peer must listen on the old port, because ConnectLobby is not called again and the
    // login manager knows just the first address. The token differs because InsertToken may still
    // hold "first", which would make the wait below succeed at once.
    TestWebSocketServer again(std::nullopt, port);
    AnswerLogins(again, "second");
    ASSERT_TRUE(RunUntil([&] { return dispatcher().InsertToken == "second"; }));
    Run(6, true);
    screen.Save("lobby_reconnected");
    EXPECT_TRUE(HasToast(LoginManager::ReconnectedText));
    EXPECT_FALSE(LoginErrorOpen());
}

using tarvane_test_support::ScriptedServerClock;

TEST_F(LobbyConnectionScreenTest, InSingleModeTheRefillCountdownRunsToTheNextMidnightAfterOne) {
    constexpr std::int64_t day = 20'800;
    // 20,800 days plus one day less 20 seconds is 1,797,206,380,000 ms. The clock is set up before
    // the in-process lobby is attached, so the session starts in the last seconds of the day.
    ScriptedServerClock clock(day * kDayMs + kDayMs - 20'000);  // 23:59:40 UTC
    Start();
    const auto attaching = dispatcher().ConnectFakeProtocolServer<TarvaneFakeProtocolServer>();
    ASSERT_TRUE(RunUntil([&] { return attaching.Done(); }));
    std::shared_ptr<S2C_Login> session;
    dispatcher().RegisterProtocolListener<S2C_Login>(
        std::function<void(const std::shared_ptr<S2C_Login>&)>([&](const auto& s2c) { session = s2c; }));
    auto c2s = std::make_shared<C2S_Login>();
    c2s->Uuid = "screen-midnight";
    dispatcher().Send(c2s);
    ASSERT_TRUE(RunUntil([&] { return session != nullptr; }));
    // No LoginManager is registered in this test, so the test itself hands the token and the
    // server time over to the dispatcher and the common data.
    dispatcher().TokenPropertyName = "Token";
    dispatcher().InsertToken = session->Token;
    common_data()->OnReceivedServerTimestamp(session->Timestamp);
    // The day's plays are used up (on this side only: the lobby's refresh brings its own record).
    auto spent = session->PlayerData->Clone();
    // Starting from zero is what lets the later wait for a count above zero prove a refill.
    spent->BattleData->PvpDailyPlayTimes = 0;
    common_data()->SetPlayerData(spent);
    ASSERT_NE(OpenLobby(), nullptr);

    // A lambda that returns a pointer cannot use ASSERT_NE, which returns nothing, so a null is
    // noted here and the callers stop on it.
    auto open_popup = [&] {
        auto* popup = UI().OpenWindow<BattleMainInsufficientUI>(BattleMainInsufficientUI::PvpWindowPath);
        EXPECT_NE(popup, nullptr);
        if (popup) popup->Init(true);
        Run(20, true);
        return popup;
    };
    // Takes the last line of the text: "a\n00:00:19" gives "00:00:19". Without a line break rfind
    // gives npos, and npos + 1 wraps to 0, so the whole text is returned.
    auto countdown = [](BattleMainInsufficientUI& popup) {
        const std::string text = popup.ContentText()->GetText();
        return text.substr(text.rfind('\n') + 1);
    };
    BattleMainInsufficientUI* popup = open_popup();
    ASSERT_NE(popup, nullptr);
    screen.Save("playtimes_before_midnight");
    // rfind with position 0 is a starts-with test. At most 20 seconds are left at this point, so
    // hours and minutes must both read 00, whatever the seconds are.
    EXPECT_EQ(countdown(*popup).rfind("00:00:", 0), 0u) << countdown(*popup);
    popup->Close();
    Run(20);

    clock.Advance(60'000);  // 00:00:40, the game still open
    // Steps of half a second let 200 frames cover 100 seconds of game time. The record is fetched
    // anew in each check, since the refresh may put another in its place.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto player = common_data()->PlayerData();
            return player && player->BattleData && player->BattleData->PvpDailyPlayTimes > 0;
        },
        200, 0.5f))
        << "the plays were not refilled";
    popup = open_popup();
    ASSERT_NE(popup, nullptr);
    screen.Save("playtimes_after_midnight");
    // Forty seconds past midnight leave 23:59:20. The prefix accepts 23:50:00 to 23:59:59, so time
    // spent waiting for the refill does not upset the check.
    EXPECT_EQ(countdown(*popup).rfind("23:5", 0), 0u) << countdown(*popup);
}

}  // namespace
}  // namespace lobby_services_test
