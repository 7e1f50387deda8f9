/*
 * Drives the lobby manager's calls against a scripted in-process server and checks what the player
 * and the shared data see afterwards. A test scripts a reply, calls the manager, runs a few frames
 * so that request and reply can pass through the dispatcher, then reads request counts, toasts,
 * windows and share data. The server, the player record and the share data are common to the steps
 * within a test, so later steps build on what earlier ones left. Where the clock matters, the test
 * sets the server time itself just before the call.
 */
#include <gtest/gtest.h>

#include "battle/context/BattleContext.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Match.msg.h"
#include "tests/lobby/services/LobbyServicesFixture.h"
#include "tests/support/net/TestWebSocketServer.h"

namespace lobby_services_test {
namespace {

using namespace DIDadezazev::Protocol;

// One text serves both the local check and the server's refusal; HasToast looks for a message
// equal to the whole string, so the wording must match exactly.
constexpr const char* kNoExploreTimes = "Your explore times already use up!";

class LobbyManagerTest : public LobbyServicesFixture {
protected:
    // The base setup and StartScripted run first, because the share data that takes the player is
    // reached through the running framework.
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        server = &StartScripted();
        player = MakePlayer();
        common_data()->SetPlayerData(player);
    }
    ScriptedLobbyServer* server = nullptr;
    // The same object the common share data holds, so a test that edits it changes what the lobby
    // manager reads.
    std::shared_ptr<Common::PlayerData> player;
};

TEST_F(LobbyManagerTest, PveEntryWithNoPlaysLeftSendsNothingAndTheServersRefusalReadsTheSame) {
    server->On<C2S_EnterPVE>([this](const C2S_EnterPVE&) {
        S2C_EnterPVE reply;
        reply.Result = Common::Result_LackResource;
        server->Send(reply);
    });
    player->BattleData->PveData->PvePlayTimes = 0;
    lobby().RequireEnterPve();
    Frames(5);
    EXPECT_EQ(server->Count<C2S_EnterPVE>(), 0);
    EXPECT_TRUE(HasToast(kNoExploreTimes));
    EXPECT_EQ(UI().NetBlockTimes(), 0);

    // With 2 plays the local check passes and the request goes out, so this time the refusal comes
    // from the server's LackResource.
    player->BattleData->PveData->PvePlayTimes = 2;
    lobby().RequireEnterPve();
    Frames(5);
    EXPECT_EQ(server->Count<C2S_EnterPVE>(), 1);
    EXPECT_TRUE(HasToast(kNoExploreTimes));
    // A refused entry must neither load the battle scene nor leave a battle context behind.
    EXPECT_EQ(scene_change->BattleSceneLoads, 0);
    EXPECT_EQ(battle_data()->BattleContext(), nullptr);
    EXPECT_EQ(UI().NetBlockTimes(), 0) << "the waiting block comes down with the reply";
}

TEST_F(LobbyManagerTest, ARewardVideoClaimIsRetriedOnceThenTimesOut) {
    server->On<C2S_ShowRewardVideo>();  // never answered
    int claimed = 0;
    lobby().ClaimAdsReward(Common::RewardVideoPlace_PVPTimes, 1, [&] { ++claimed; });
    Frames(5);
    EXPECT_EQ(server->Count<C2S_ShowRewardVideo>(), 1);
    EXPECT_GT(UI().NetBlockTimes(), 0);
    // The fixture's one-second timeout passes without a reply and the same request goes out again;
    // the player is told nothing until the second one also times out.
    EXPECT_TRUE(FramesUntil([&] { return server->Count<C2S_ShowRewardVideo>() == 2; }, 120));
    EXPECT_FALSE(HasToast("Connect timeout!"));
    EXPECT_TRUE(FramesUntil([&] { return HasToast("Connect timeout!"); }, 120));
    // Runs well past the second timeout to show that no third request follows and the block is
    // gone.
    Frames(150);
    EXPECT_EQ(server->Count<C2S_ShowRewardVideo>(), 2);
    EXPECT_EQ(server->Last<C2S_ShowRewardVideo>()->Place, Common::RewardVideoPlace_PVPTimes);
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(UI().NetBlockTimes(), 0);
}

TEST_F(LobbyManagerTest, ARewardVideoClaimStoresTheRecordAndRunsTheCallbackOnlyOnSuccess) {
    // The handler captures this by reference, so assigning it later changes the next reply.
    Common::Result answer = Common::Result_LackResource;
    server->On<C2S_ShowRewardVideo>([&](const C2S_ShowRewardVideo&) {
        S2C_ShowRewardVideo reply;
        reply.Result = answer;
        if (answer == Common::Result_Success) reply.PlayerData = MakePlayer("rewarded");
        server->Send(reply);
    });
    int claimed = 0;
    lobby().ClaimAdsReward(Common::RewardVideoPlace_PVETimes, 1, [&] { ++claimed; });
    Frames(5);
    EXPECT_TRUE(HasToast("AD reward already use up!"));
    EXPECT_EQ(claimed, 0);
    // Compares pointers: the refusal carried no player record, and the one stored in SetUp must
    // still be in place.
    EXPECT_EQ(common_data()->PlayerData(), player);

    answer = Common::Result_Success;
    lobby().ClaimAdsReward(Common::RewardVideoPlace_PVETimes, 1, [&] { ++claimed; });
    Frames(5);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(common_data()->PlayerData()->InfoData->Id, "rewarded");
    lobby().ClaimAdsReward(Common::RewardVideoPlace_PVETimes, 0, nullptr);  // no callback: nothing breaks
    Frames(5);
}

TEST_F(LobbyManagerTest, ADiamondPaymentReportsItsOutcomeAndQueuesTheCosts) {
    Common::Result answer = Common::Result_Success;
    bool answered = true;
    server->On<C2S_DiamondPay>([&](const C2S_DiamondPay&) {
        if (!answered) return;
        S2C_DiamondPay reply;
        reply.Result = answer;
        if (answer == Common::Result_Success) {
            reply.PlayerData = MakePlayer("paid");
            auto cost = std::make_shared<Common::RewardData>();
            cost->Id = Common::CurrencyID_Diamond;
            cost->Count = 20;
            reply.CostList.Add(cost);
        }
        server->Send(reply);
    });
    std::vector<bool> outcomes;
    // Collects the callback's results in call order, so one list shows every payment's outcome.
    auto record = [&](bool ok) { outcomes.push_back(ok); };

    lobby().DiamondPay(DiamondPayPlacement_PvpTimes, record);
    Frames(5);
    lobby().DiamondPay(DiamondPayPlacement_PveTimes, record);
    Frames(5);
    std::vector<std::int32_t> reasons;
    for (const auto& change : analytics->ItemChanges) {
        EXPECT_TRUE(change.Cost);
        EXPECT_EQ(change.Rewards.size(), 1u);
        reasons.push_back(change.Reason);
    }
    // The placement decides the reason passed to analytics: PvpTimes gives 7 and PveTimes gives 8,
    // each with the single cost entry from the reply.
    EXPECT_EQ(reasons, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(common_data()->PlayerData()->InfoData->Id, "paid");

    answer = Common::Result_LackResource;
    lobby().DiamondPay(DiamondPayPlacement_PvpTimes, record);
    Frames(5);
    EXPECT_TRUE(HasToast("Purchase failed!"));

    // From here the server stays silent. Two successes and one refusal are already recorded, so
    // the fourth outcome can only come from the timeout, and it must be false.
    answered = false;
    lobby().DiamondPay(DiamondPayPlacement_PvpTimes, record);
    EXPECT_TRUE(FramesUntil([&] { return outcomes.size() == 4; }, 150));
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, false, false}));
    lobby().DiamondPay(DiamondPayPlacement_PvpTimes, nullptr);
    Frames(100);
}

TEST_F(LobbyManagerTest, AMatchStartCarriesTheSwitchesAndOpensTheMatchingWindowOnSuccess) {
    Common::Result answer = Common::Result_PlayerStateError;
    server->On<C2S_MatchOperation>([&](const C2S_MatchOperation&) {
        S2C_MatchOperation reply;
        reply.Result = answer;
        server->Send(reply);
    });
    common_data()->OnReceivedServerTimestamp(5'000'000);
    common_data()->SetIgnoreRuler(true);
    lobby().RequireEnterPvp();
    // Read before any frame runs, while the clock still stands at exactly 5,000,000: the time is
    // stamped when the request is made, not when the reply arrives.
    EXPECT_EQ(common_data()->LastUpdateUDPTimestamp(), 5'000'000);
    Frames(5);
    auto sent = server->Last<C2S_MatchOperation>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Type, MatchOperationType_Start);
    EXPECT_TRUE(sent->IgnoreRuler);
    // No area has been set yet, so the field goes out empty; the second request below carries
    // "asia".
    EXPECT_EQ(sent->AppointAreaName, "");
    EXPECT_TRUE(HasToast("PlayerStateError"));
    EXPECT_EQ(UI().FindWindow<RizeMainMatchingUI>(), nullptr);

    answer = Common::Result_Success;
    common_data()->SetAppointAreaName("asia");
    lobby().RequireEnterPvp();
    Frames(5);
    EXPECT_EQ(server->Last<C2S_MatchOperation>()->AppointAreaName, "asia");
    auto* window = UI().FindWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Layer(), UILayer::Common);
}

TEST_F(LobbyManagerTest, TheUdpCheckWaitsFiveSecondsAndRestartsOnlyASilentChannel) {
    auto address = std::make_shared<BattleAddress>();
    address->Ip = "127.0.0.1";
    address->PureIp = "127.0.0.1";
    address->Port = 9;  // discard: nothing is sent to it here
    battle_data()->SetBattleUDPAddress(address);
    const std::int64_t checked = 7'000'000;
    common_data()->SetLastUpdateUDPTimestamp(checked);

    common_data()->OnReceivedServerTimestamp(checked + 4999);
    // The last message is older than the last check, but only 4999 ms have passed, so the check
    // neither moves the time nor starts a client.
    lobby().CheckUpdateUDP(checked - 1);
    EXPECT_EQ(common_data()->LastUpdateUDPTimestamp(), checked);
    EXPECT_EQ(net().CurrentUDPClient(), nullptr);

    // A frame message since the last check: the channel is alive, only the time moves on.
    common_data()->OnReceivedServerTimestamp(checked + 5000);
    // Exactly 5000 ms is enough for a check. The message at 7,000,010 is later than the last check
    // at 7,000,000, so no restart is needed.
    lobby().CheckUpdateUDP(checked + 10);
    EXPECT_EQ(common_data()->LastUpdateUDPTimestamp(), checked + 5000);
    EXPECT_EQ(net().CurrentUDPClient(), nullptr);

    // None since: the channel is started again on the host name.
    common_data()->OnReceivedServerTimestamp(checked + 10'000);
    // The same message time now counts as silence, since 7,000,010 lies before the last check at
    // 7,005,000, and another 5000 ms have passed.
    lobby().CheckUpdateUDP(checked + 10);
    EXPECT_EQ(common_data()->LastUpdateUDPTimestamp(), checked + 10'000);
    EXPECT_NE(net().CurrentUDPClient(), nullptr);
    net().StopListeningUDP();
}

TEST_F(LobbyManagerTest, AReconnectionOpensTheBattleSocketWhateverTheResultAndDisconnectNeedsALobby) {
    auto s2c = std::make_shared<S2C_EnterBattle>();
    s2c->IsReconnect = true;
    // An error result on purpose: for a reconnection the socket must open all the same.
    s2c->Result = Common::Result_PlayerStateError;
    s2c->BattleAddress = std::make_shared<BattleAddress>();
    // A room that takes the socket and never answers, so it stays open whatever the timing.
    tarvane_test_support::TestWebSocketServer room;
    room.SetHandler([](const auto&) { return std::nullopt; });
    s2c->BattleAddress->Ip = "127.0.0.1";
    s2c->BattleAddress->Port = room.Port();
    s2c->BattleAddress->ServicePath = "battle";
    dispatcher().OnReceivedProtocol(s2c);
    Frames(2);
    const auto connection = battle_data()->BattleConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Config->Address, "ws://127.0.0.1:" + std::to_string(room.Port()) + "/battle");
    EXPECT_EQ(scene_change->BattleSceneLoads, 0);

    // Without a lobby connection the battle socket stays.
    lobby().DisconnectBattle();
    EXPECT_EQ(battle_data()->BattleConnection(), connection);
    // With a default connection present, the same call now drops the battle connection.
    FakeLobbyConnection();
    lobby().DisconnectBattle();
    EXPECT_EQ(battle_data()->BattleConnection(), nullptr);
    // Removes the lobby connection set above so that teardown does not find it.
    net().DefaultConnection = nullptr;
}

}  // namespace
}  // namespace lobby_services_test
