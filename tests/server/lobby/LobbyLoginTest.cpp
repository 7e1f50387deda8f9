/*
 * Calls the lobby's static handlers directly, without a host or ticks, and checks login, battle
 * pass purchase, diamond shop and debug clock. TestLobby stands in for the server: it supplies
 * config rows and clients, and collects the replies in order, so a result can be read as soon as
 * the handler returns. Config rows and player records are set up first, because the handlers work
 * on them during the call. The debug clock case also touches static state outside its lobby and
 * has to put it back.
 */
#include <gtest/gtest.h>

#include "progression/ServerEnvironment.h"
#include "tests/server/lobby/LobbyTestSupport.h"

namespace tarvane_test_support {
namespace {

using namespace DIDadezazev::Protocol;
using L = LobbyServerExtension;

// One row of the login table: the state found in the record, whether a battle entry message is
// cached for the client, the state login must leave, and how many messages it must send.
struct LoginCase {
    Common::PlayerState stored;
    bool cached_hand_over;
    Common::PlayerState after;
    std::size_t messages;
};

class LoginTransitionTest : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginTransitionTest, StoredStatesBecomeTheStartingState) {
    TestLobby lobby;
    // Guide level 3 is both the entry level and, a few lines down, already passed. That is why the
    // login reply is expected to carry no tutorial battle.
    lobby.fixture.Game(1).EntryGuideLevelID = 3;
    // Login then goes on with this same client context, so the message cached on it below is still
    // there to be found. With a new context the cache would be empty.
    lobby.keep_context_on_login = true;
    auto client = lobby.AddClient("player-01");
    auto& player = *client->Data()->PlayerData;
    player.GuideData = std::make_shared<Common::GuideData>();
    player.GuideData->GuideLevelDict.Set(3, Common::GuideStatus_Pass);
    player.State = GetParam().stored;
    std::shared_ptr<S2C_EnterBattle> hand_over;
    if (GetParam().cached_hand_over) {
        hand_over = std::make_shared<S2C_EnterBattle>();
        hand_over->RoomId = 4;
        ILobbyClientContextExtension::CacheProtocol(*client, hand_over);
    }
    auto c2s = std::make_shared<C2S_Login>();
    c2s->Uuid = "player-01";
    L::OnLogin(lobby, c2s);
    EXPECT_EQ(player.State, GetParam().after);
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(lobby.sent.size(), GetParam().messages);
    auto login = std::dynamic_pointer_cast<S2C_Login>(lobby.sent[0].second);
    ASSERT_TRUE(login) << "the login reply always comes first";
    EXPECT_EQ(login->Result, Common::Result_Success);
    EXPECT_FALSE(login->Battle);
    if (GetParam().messages == 2) {
        // Compares pointers: the cached message itself is sent again, and login sets IsReconnect
        // on that same object.
        EXPECT_EQ(lobby.sent[1].second, hand_over);
        EXPECT_TRUE(hand_over->IsReconnect);
    }
    EXPECT_EQ(lobby.saves, 0) << "login changes the record without saving it";
}

// A stored Playing state survives only with a cached battle entry, which is then sent as the
// second message. Without one there is no battle to return to and the player lands in the lobby,
// as after InPVE or Matching. Settling is left as it is.
INSTANTIATE_TEST_SUITE_P(
    States, LoginTransitionTest,
    ::testing::Values(LoginCase{Common::PlayerState_None, false, Common::PlayerState_Lobby, 1},
                      LoginCase{Common::PlayerState_InPVE, false, Common::PlayerState_Lobby, 1},
                      LoginCase{Common::PlayerState_Matching, false, Common::PlayerState_Lobby, 1},
                      LoginCase{Common::PlayerState_Playing, true, Common::PlayerState_Playing, 2},
                      LoginCase{Common::PlayerState_Playing, false, Common::PlayerState_Lobby, 1},
                      LoginCase{Common::PlayerState_Settling, false, Common::PlayerState_Settling, 1}));

// Same stored state and cached message as in the Playing row that keeps its state, but here login
// builds a new context. Its cache is empty, so the player goes to the lobby and only the login
// reply is sent.
TEST(LoginRules, AFreshLoginContextStartsWithAnEmptyCache) {
    TestLobby lobby;
    lobby.fixture.Game(1).EntryGuideLevelID = 3;
    auto client = lobby.AddClient("player-01");
    client->Data()->PlayerData->State = Common::PlayerState_Playing;
    client->Data()->PlayerData->GuideData = std::make_shared<Common::GuideData>();
    client->Data()->PlayerData->GuideData->GuideLevelDict.Set(3, Common::GuideStatus_Pass);
    ILobbyClientContextExtension::CacheProtocol(*client, std::make_shared<S2C_EnterBattle>());
    auto c2s = std::make_shared<C2S_Login>();
    c2s->Uuid = "player-01";
    ClientPtr logged_in;
    L::OnLogin(lobby, c2s, [&](const ClientPtr& context) { logged_in = context; });
    ASSERT_TRUE(logged_in);
    EXPECT_NE(logged_in, client);
    // Read through the old context: the change shows there as well, so login worked on the record
    // this context refers to.
    EXPECT_EQ(client->Data()->PlayerData->State, Common::PlayerState_Lobby);
    EXPECT_EQ(lobby.sent.size(), 1u);
}

TEST(PassRules, PayUnlockChecksRunInTheirOrder) {
    TestLobby lobby;
    lobby.fixture.Season(1, 0, 4102444800ULL);
    lobby.fixture.PassRow(21, 1, 1, 10);
    lobby.fixture.PassRow(22, 1, 2, 10);
    // The config hands out const rows, so the price is changed in place through a cast. It has to
    // happen before the first unlock call.
    const_cast<TarvaneBattlePassConfig&>(*lobby.config->Config<TarvaneBattlePassConfig>(21))
        .AdvancedOpenCostSone = 30;
    lobby.fixture.Currency(Diamond);
    auto client = lobby.AddClient("player-01");
    client->Data()->PlayerData->BattlePassData->CurrentSeasonId = 1;
    const auto unlock = [&](std::int32_t id) {
        auto c2s = std::make_shared<C2S_PayUnlockBattlePassReward>();
        c2s->BattlePassRewardId = id;
        L::PayUnlockBattlePassReward(lobby, c2s, *client);
        return lobby.Last<S2C_PayUnlockBattlePassReward>()->Result;
    };
    // Each call fails one check later than the one before. Row 22 is refused as the last row
    // although the player has no diamonds, so that check precedes the price. Row 21 then fails on
    // price, and succeeds with exactly 30 diamonds.
    EXPECT_EQ(unlock(99), Common::Result_NotFoundConfig);
    EXPECT_EQ(unlock(22), Common::Result_AlreadyMaxLevel) << "the last row is never bought";
    EXPECT_EQ(unlock(21), Common::Result_LackResource);
    Entry(*client->Data()->PlayerData, Diamond)->Count = 30;
    EXPECT_EQ(unlock(21), Common::Result_Success);
    EXPECT_EQ(Entry(*client->Data()->PlayerData, Diamond)->Count, 0);
    EXPECT_EQ(client->Data()->PlayerData->BattlePassData->BpCoin, 0);
    // The balance is 0 again, yet the answer is not LackResource: a row already bought is refused
    // before its price is looked at.
    EXPECT_EQ(unlock(21), Common::Result_ParamError);
}

TEST(ShopRules, ExtraPlaysCostOneIncreaseMoreEachTime) {
    TestLobby lobby;
    auto& map = lobby.fixture.Map(1, 0, 0);
    map.DiamondPayBasePrice = 10;
    map.DiamondPayIncreasePrice = 5;
    lobby.fixture.Currency(Diamond);
    auto client = lobby.AddClient("player-01");
    Entry(*client->Data()->PlayerData, Diamond)->Count = 50;
    std::vector<std::int32_t> prices;
    // Starting with 50 diamonds, the two PVP purchases cost 10 and 15 and leave 25. PVE counts its
    // own purchases, so it costs 10 again and leaves 15. The third PVP purchase would cost 10 + 2
    // x 5 = 20, which is too much, and trying again changes nothing.
    for (auto place :
         {DiamondPayPlacement_PvpTimes, DiamondPayPlacement_PvpTimes, DiamondPayPlacement_PveTimes,
          DiamondPayPlacement_PvpTimes, DiamondPayPlacement_PvpTimes}) {
        auto c2s = std::make_shared<C2S_DiamondPay>();
        c2s->Place = place;
        L::OnDiamondPay(lobby, c2s, *client);
        auto reply = lobby.Last<S2C_DiamondPay>();
        // Puts prices and failures into one list: a success adds its cost, a failure the negated
        // result code. CostList is read only on success.
        prices.push_back(reply->Result == Common::Result_Success ? reply->CostList[0]->Count
                                                                 : -reply->Result);
    }
    EXPECT_EQ(prices, (std::vector<std::int32_t>{10, 15, 10, -Common::Result_LackResource,
                                                 -Common::Result_LackResource}));
    auto video = std::make_shared<C2S_ShowRewardVideo>();
    video->Place = Common::RewardVideoPlace_DoubleClaim_PveIdleReward;
    L::OnShowRewardVideo(lobby, video, *client);
    EXPECT_EQ(lobby.Last<S2C_ShowRewardVideo>()->Result, Common::Result_ParamError);
}

// The developer's clock override moves the server clock also when a test has stopped it.
TEST(LoginRules, TheDebugTimestampSetsAndResumesTheServerClock) {
    TestLobby lobby;
    auto client = lobby.AddClient("player-01");
    // A constant clock makes the comparisons below exact, with no tolerance for time passing.
    ServerEnvironment::SetClock([] { return std::int64_t{1'700'000'000'000}; });
    const auto sync = [&] {
        L::OnSyncTimestamp(lobby, std::make_shared<C2S_SyncTimestamp>(), *client);
        return lobby.Last<S2C_SyncTimestamp>()->Timestamp;
    };
    auto set = std::make_shared<C2S_DebugTimestamp>();
    set->Timestamp = 1'800'000'000'000;
    L::OnDebugTimestamp(lobby, set, *client);
    EXPECT_EQ(lobby.Last<S2C_DebugTimestamp>()->Timestamp, 1'800'000'000'000);
    EXPECT_EQ(sync(), 1'800'000'000'000);
    auto resume = std::make_shared<C2S_DebugTimestamp>();
    resume->ResumeTimestamp = true;
    L::OnDebugTimestamp(lobby, resume, *client);
    // Resuming drops the override and returns to the clock set by this test, not to the time of
    // the machine.
    EXPECT_EQ(sync(), 1'700'000'000'000);
    // The clock is static and would outlast this test, so the lambda is taken out again for the
    // tests that follow.
    ServerEnvironment::SetClock({});
}

}  // namespace
}  // namespace tarvane_test_support
