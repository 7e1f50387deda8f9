#include <gtest/gtest.h>

#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "tests/lobby/services/LobbyServicesFixture.h"
#include "tests/support/net/NetFixture.h"

namespace lobby_services_test {
namespace {

using namespace DIDadezazev::Protocol;

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kDay = 20'500;

class CommonManagerTest : public LobbyServicesFixture {
protected:
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        server = &StartScripted();
        server->On<C2S_SyncTimestamp>();
        server->On<C2S_DailyRefresh>();
        dispatcher().TokenPropertyName = "Token";
        dispatcher().InsertToken = "session-token";
    }
    void clock_reply(std::int64_t timestamp) {
        auto s2c = std::make_shared<S2C_SyncTimestamp>();
        s2c->Timestamp = timestamp;
        dispatcher().OnReceivedProtocol(s2c);
        Frames(2);
    }

    ScriptedLobbyServer* server = nullptr;
};

// Logged in (a token), the clock asks every minute, over the lobby connection or, in single mode,
// the in-process lobby; at most one request a minute either way.
TEST_F(CommonManagerTest, TheClockAsksTheLobbyEveryMinuteOnceLoggedInOnlineOrInSingleMode) {
    dispatcher().InsertToken.clear();
    common_data()->OnReceivedServerTimestamp(1'000'000);
    Frames(130, 0.5f);
    EXPECT_EQ(server->Count<C2S_SyncTimestamp>(), 0) << "no token, no request";
    EXPECT_GE(common_data()->GetServerTimestamp(), 1'000'000 + 64'000) << "the clock runs all the same";

    struct Case {
        const char* name;
        bool lobby_connection;
    };
    for (const Case& c : {Case{"single mode", false}, Case{"lobby connection", true}}) {
        SCOPED_TRACE(c.name);
        if (c.lobby_connection) FakeLobbyConnection();
        dispatcher().InsertToken = "session-token";
        const int before = server->Count<C2S_SyncTimestamp>();
        Frames(121, 0.5f);
        // At most one minute passes between requests, and the overshoot is dropped.
        EXPECT_GE(server->Count<C2S_SyncTimestamp>() - before, 1);
        const int after_first = server->Count<C2S_SyncTimestamp>();
        Frames(120, 0.5f);
        EXPECT_EQ(server->Count<C2S_SyncTimestamp>() - after_first, 1);
        EXPECT_EQ(server->Last<C2S_SyncTimestamp>()->Token, "session-token");
    }
}

// With neither a lobby connection nor an in-process lobby there is no one to ask.
TEST_F(CommonManagerTest, TheClockAsksNoOneWithoutALobby) {
    tarvane_test_support::ThreadSafeLogCapture log;
    RunUntil(dispatcher().DisconnectFakeProtocolServer<ScriptedLobbyServer>());
    Frames(130, 0.5f);
    EXPECT_EQ(log.CountContaining("C2S_SyncTimestamp"), 0u);
    EXPECT_EQ(log.CountContaining("WebSocket Was Null"), 0u);
}

// A login applies the daily refresh, so its day counts as checked: the first clock reply after a
// midnight that fell since the login asks for the refresh.
TEST_F(CommonManagerTest, AMidnightBetweenTheLoginAndTheFirstClockReplyBringsTheRefresh) {
    auto login = std::make_shared<S2C_Login>();
    login->Timestamp = kDay * kDayMs + kDayMs - 30'000;  // 23:59:30
    dispatcher().OnReceivedProtocol(login);
    Frames(2);
    EXPECT_EQ(common().LastCheckDay(), kDay);
    clock_reply((kDay + 1) * kDayMs + 30'000);
    EXPECT_EQ(server->Count<C2S_DailyRefresh>(), 1);

    auto refused = std::make_shared<S2C_Login>();
    refused->Result = Common::Result_InMaintenance;
    refused->Timestamp = (kDay + 5) * kDayMs;
    dispatcher().OnReceivedProtocol(refused);
    Frames(2);
    EXPECT_EQ(common().LastCheckDay(), kDay + 1) << "a refused login checked nothing";
}

TEST_F(CommonManagerTest, OneDailyRefreshWhenAClockReplyFallsOnALaterDay) {
    FakeLobbyConnection();
    // The first reply only records the day, even on a new day.
    clock_reply(kDay * kDayMs + kDayMs - 1);  // 23:59:59.999
    EXPECT_EQ(server->Count<C2S_DailyRefresh>(), 0);
    EXPECT_EQ(common().LastCheckDay(), kDay);
    // The clock restarts from the reply and has counted only the frames since.
    EXPECT_GE(common_data()->GetServerTimestamp(), kDay * kDayMs + kDayMs - 1);
    EXPECT_LT(common_data()->GetServerTimestamp(), kDay * kDayMs + kDayMs + 100);

    clock_reply((kDay + 1) * kDayMs + 59'999);  // a minute later, after midnight
    EXPECT_EQ(server->Count<C2S_DailyRefresh>(), 1);
    EXPECT_FALSE(server->Last<C2S_DailyRefresh>()->Force);

    clock_reply((kDay + 1) * kDayMs + 119'999);  // the same day
    EXPECT_EQ(server->Count<C2S_DailyRefresh>(), 1);

    clock_reply(kDay * kDayMs);  // an earlier day lowers the record and sends nothing
    EXPECT_EQ(server->Count<C2S_DailyRefresh>(), 1);
    EXPECT_EQ(common().LastCheckDay(), kDay);
}

TEST_F(CommonManagerTest, ADailyRefreshReplyReplacesThePlayerRecordOnlyOnSuccess) {
    tarvane_test_support::ThreadSafeLogCapture log;
    auto original = MakePlayer("before");
    common_data()->SetPlayerData(original);

    auto refused = std::make_shared<S2C_DailyRefresh>();
    refused->Result = Common::Result_StateError;
    refused->PlayerData = MakePlayer("refused");
    dispatcher().OnReceivedProtocol(refused);
    Frames(2);
    EXPECT_EQ(common_data()->PlayerData(), original);
    EXPECT_EQ(log.CountContaining("DailyRefresh Result: StateError"), 1u);

    auto granted = std::make_shared<S2C_DailyRefresh>();
    granted->PlayerData = MakePlayer("after");
    dispatcher().OnReceivedProtocol(granted);
    Frames(2);
    ASSERT_TRUE(common_data()->PlayerData());
    EXPECT_EQ(common_data()->PlayerData()->InfoData->Id, "after");
    EXPECT_EQ(log.CountContaining("DailyRefresh Result: Success"), 1u);
}

TEST_F(CommonManagerTest, TheShippedWordListIsLoaded) {
    EXPECT_GT(common().CensoredWordCount(), 5u);
    EXPECT_TRUE(common().ContainCensoredWord("xxFuCkxx"));
    EXPECT_FALSE(common().ContainCensoredWord("Gentle Player"));
}

}  // namespace
}  // namespace lobby_services_test
