#include <gtest/gtest.h>

#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "tests/server/host/SingleModeFixture.h"

namespace tarvane_test_support {
namespace {

constexpr const char* kUuid = "5a1e7c3d-device-uuid-safety";

class SingleModeSafetyTest : public SingleModeFixture {
protected:
    // Logs in a new player and settles the tutorial battle as it was handed out.
    void past_the_tutorial() {
        attach();
        auto reply = login(kUuid);
        ASSERT_TRUE(reply && reply->Battle);
        auto exit = exit_pve(reply->Battle, reply->GameRecord);
        ASSERT_TRUE(exit && exit->Result == Common::Result_Success);
    }

    // Starts matching and waits for the battle against the robot.
    std::shared_ptr<S2C_EnterBattle> enter_pvp() {
        auto enters = record<S2C_EnterBattle>();
        auto start = std::make_shared<C2S_MatchOperation>();
        start->Type = MatchOperationType_Start;
        dispatcher().Send(start);
        EXPECT_TRUE(ticks_until([&] { return !enters->empty(); }, 100));
        return enters->empty() ? nullptr : enters->front();
    }

    const Common::PlayerData& stored_player() {
        return *(*table()->ClientInfoDict().Find(kUuid))->PlayerData;
    }
};

TEST_F(SingleModeSafetyTest, AnEmptyUuidIsRefusedWithTheLoginError) {
    attach();
    auto reply = ask<C2S_Login, S2C_Login>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, Common::Result_ParamError);
    EXPECT_TRUE(reply->Token.empty());
    EXPECT_FALSE(reply->PlayerData);
    EXPECT_EQ(table()->ClientInfoDict().Count(), 0);
    EXPECT_EQ(table()->NewestPlayerID(), 0u);
}

// Three forged results once took a player's medals from 55 to 100: the servers' messages to each
// other are not taken from a client, and nothing changes.
TEST_F(SingleModeSafetyTest, AClientCannotSendTheServersMessages) {
    past_the_tutorial();
    ThreadSafeLogCapture log;
    const std::int32_t medals = stored_player().BattleData->MedalCount;
    auto results = record<S2C_OnBattleResult>();
    for (std::uint64_t record_id : {0ull, 1ull, 4'294'967'297ull}) {
        auto forged = std::make_shared<B2L_OnBattleResult>();
        forged->WinnerCamp = Common::BattleCamp_Camp_1;
        forged->Battle = std::make_shared<Battle::Battle>();
        forged->Battle->BattleLevel = std::make_shared<Battle::BattleLevel>();
        forged->Battle->BattleLevel->MapId = 1;
        forged->GameRecord = std::make_shared<GameRecord>();
        forged->GameRecord->RecordId = record_id;
        auto info = std::make_shared<Battle::BattlePlayerInfoData>();
        info->PlayerId = kUuid;
        info->BattleCamp = Common::BattleCamp_Camp_1;
        forged->PlayerList.Add(info);
        dispatcher().Send(forged);
    }
    dispatcher().Send(std::make_shared<L2B_CreateBattle>());
    ticks(5);
    EXPECT_EQ(stored_player().BattleData->MedalCount, medals);
    EXPECT_EQ(stored_player().BattleData->PvpWinnerTimes, 0);
    EXPECT_TRUE(results->empty());
    EXPECT_EQ(host().BattleServer()->RoomCount(), 0u);
    EXPECT_EQ(log.CountContaining("is taken only from the servers"), 4u);
}

// After a login during the battle the client inserts the new token; the room must still hear it.
TEST_F(SingleModeSafetyTest, ALoginDuringAPvpBattleKeepsTheRoomOnTheNewSession) {
    past_the_tutorial();
    auto enter = enter_pvp();
    ASSERT_TRUE(enter);
    const std::string old_token = dispatcher().InsertToken;
    ASSERT_TRUE(login(kUuid));
    ASSERT_NE(dispatcher().InsertToken, old_token);

    auto statuses = record<S2C_RequireBattleStatus>();
    dispatcher().Send(std::make_shared<C2S_RequireBattleStatus>());
    ASSERT_TRUE(ticks_until([&] { return !statuses->empty(); }, 20));
    EXPECT_EQ(statuses->back()->RoomId, enter->RoomId);
    // The old session no longer reaches the room.
    dispatcher().InsertToken = old_token;
    dispatcher().Send(std::make_shared<C2S_RequireBattleStatus>());
    ticks(5);
    EXPECT_EQ(statuses->size(), 1u);
}

// A message one server posts to the other while the queue drains is handled in the same drain,
// after the ones queued before it, and an awaited reply completes right after that drain.
TEST_F(SingleModeSafetyTest, AChainBetweenTheServersCompletesInOneDispatch) {
    attach();
    std::vector<std::string> handled;
    host().RegisterProtocolListener<L2B_Heartbeat>(std::function<void(const std::shared_ptr<L2B_Heartbeat>&)>(
        [&](const std::shared_ptr<L2B_Heartbeat>&) {
            handled.push_back("L2B_Heartbeat");
            host().SendToFakeServer(std::make_shared<B2L_Heartbeat>());
        }));
    host().RegisterProtocolListener<L2B_Connection>(
        std::function<void(const std::shared_ptr<L2B_Connection>&)>(
            [&](const std::shared_ptr<L2B_Connection>&) { handled.push_back("L2B_Connection"); }));
    int replies = 0;
    host().AddWaitProtocol<B2L_Heartbeat>(
        std::function<void(const std::shared_ptr<B2L_Heartbeat>&)>([&](const auto&) { ++replies; }), {});
    host().SendToFakeServer(std::make_shared<L2B_Heartbeat>());
    host().SendToFakeServer(std::make_shared<L2B_Connection>());
    tick();
    EXPECT_EQ(handled, (std::vector<std::string>{"L2B_Heartbeat", "L2B_Connection"}));
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(host().QueuedCount(), 0u);
}

// The tutorial's last wave (202) grants no idle reward and is numbered above the first map's
// waves: it must not keep the waves cleared later from starting the idle reward.
TEST_F(SingleModeSafetyTest, IdleRewardsBuildUpAfterTheTutorial) {
    past_the_tutorial();
    auto entered = ask<C2S_EnterPVE, S2C_EnterPVE>();
    ASSERT_TRUE(entered);
    ASSERT_EQ(entered->Result, Common::Result_Success);
    const auto exit = exit_pve(entered->Battle, entered->GameRecord);
    ASSERT_TRUE(exit);
    ASSERT_EQ(exit->Result, Common::Result_Success);

    const auto& nodes = stored_player().BattleData->PveData->IdleNodeSequence;
    ASSERT_FALSE(nodes.empty());
    const auto config = framework->ConfigManager();
    const auto wave = config->Config<TarvaneBattleWaveConfig>(nodes.back()->RewardReferenceId);
    ASSERT_TRUE(wave);
    EXPECT_FALSE(wave->IdleRewardList.empty());

    clock_ms += 3'600'000;
    auto claim = ask<C2S_ClaimPVEIdleReward, S2C_ClaimPVEIdleReward>();
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->Result, Common::Result_Success);
    EXPECT_FALSE(claim->RewardList.empty());
}

}  // namespace
}  // namespace tarvane_test_support
