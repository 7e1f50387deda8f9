/*
 * Checks how players are sorted into matching pools, paired with each other or given a robot. The
 * session here stands between the test lobby and the real pools: it owns the common pool and a
 * list of appointed ones, and only writes down robot requests. Tests enter clients through the
 * session extension, tick the pool by hand and read the outcome from the messages the lobby
 * recorded. Seeds come from a counter, so random waits repeat from run to run.
 */
#include <gtest/gtest.h>

#include "progression/ServerEnvironment.h"
#include "server/battle/MatchingPool.h"
#include "tests/server/lobby/LobbyTestSupport.h"

namespace tarvane_test_support {
namespace {

using namespace DIDadezazev::Protocol;

// A session over the test lobby that records robot requests and keeps its appointed pools.
class TestSession : public IBattleServerSession {
public:
    explicit TestSession(TestLobby& lobby) : _lobby(lobby), common(std::make_shared<MatchingPool>(*this)) {}

    ILobbyServerContext& LobbyServerContext() const override { return _lobby; }
    bool IsAvailable() const override { return true; }
    // An appointed pool leaves the list when its own removal call returns true; the common pool
    // stays whatever that call returns. The client's link is cleared in either case, even when the
    // pool is null, so it can enter a pool again.
    void RemoveMatchingClient(const std::shared_ptr<MatchingPool>& pool,
                              ILobbyClientContext& client) override {
        if (pool && pool->RemoveMatchingClient(client) && pool != common) std::erase(appointed, pool);
        client.SetMatchingPool(nullptr);
    }
    // No robot joins as a result. A test that wants one in the pool has to add it itself.
    void AppointMatch(const std::shared_ptr<MatchingPool>& pool, Robot::RobotLevel level,
                      const ClientPtr& client) override {
        robot_requests.push_back({pool, level, client});
    }
    std::shared_ptr<MatchingPool> CommonMatchingPool() const override { return common; }
    std::shared_ptr<MatchingPool> CreateAppointMatchingPool() override {
        // The list holds an owning pointer, and erasing the entry can therefore free the pool.
        appointed.push_back(std::make_shared<MatchingPool>(*this));
        return appointed.back();
    }
    void DestoryAppointMatchPool(const std::shared_ptr<MatchingPool>& pool) override {
        std::erase(appointed, pool);
    }

    struct RobotRequest {
        std::shared_ptr<MatchingPool> pool;
        Robot::RobotLevel level;
        ClientPtr client;
    };
    TestLobby& _lobby;
    std::shared_ptr<MatchingPool> common;
    std::vector<std::shared_ptr<MatchingPool>> appointed;
    std::vector<RobotRequest> robot_requests;
};

class MatchingPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Players with a short PVP history fall under this limit and get the friendly simple
        // robot. The 10 wins and 10 losses of a veteran are well past it, which sends them to the
        // common pool.
        lobby.fixture.Game(1).PVPFriendlyTimes = 3;
        // Captures the fixture, so TearDown has to clear the source again.
        ServerEnvironment::SetSeedSource([this] { return ++seed; });
    }
    void TearDown() override { ServerEnvironment::SetSeedSource({}); }

    ClientPtr veteran(const std::string& id, std::int32_t medals) {
        auto client = lobby.AddClient(id, medals);
        client->Data()->PlayerData->BattleData->PvpWinnerTimes = 10;
        client->Data()->PlayerData->BattleData->PvpLoserTimes = 10;
        return client;
    }
    std::shared_ptr<MatchingPool> enter(const ClientPtr& client, std::string& message) {
        return BattleServerSessionExtension::MatchClientPool(session, client, false, message);
    }
    std::vector<std::string> confirmed() const {
        std::vector<std::string> ids;
        // Walks the messages in the order they were sent, so the ids also show who was told first.
        for (const auto& [id, message] : lobby.sent)
            if (std::dynamic_pointer_cast<S2C_MatchConfirm>(message)) ids.push_back(id);
        return ids;
    }

    std::int32_t seed = 0;
    TestLobby lobby;
    TestSession session{lobby};
};

TEST_F(MatchingPoolTest, PoolChoiceFollowsThePvpHistory) {
    struct Case {
        std::int32_t wins, losses, win_streak, lose_streak;
        bool appointed;
        Robot::RobotLevel level;
        const char* label;
    };
    // One row for each outcome: a newcomer with two losses, an experienced player on a losing
    // streak of two, and the same player without a streak. The first row has that streak as well,
    // so the friendly rule must win over it.
    const Case cases[] = {
        {0, 2, 0, 2, true, Robot::RobotLevel_Simple, "SimpleRobot[PVPFriendly]"},
        {10, 10, 0, 2, true, Robot::RobotLevel_Middle, "MiddleRobot[Lose2]"},
        {10, 10, 0, 0, false, Robot::RobotLevel_Simple, "CommonMatch"},
    };
    for (const Case& c : cases) {
        auto client = lobby.AddClient(std::string("client-") + c.label, 0);
        // The history has to be in place before the client enters, because the pool is chosen at
        // that moment.
        auto& data = *client->Data()->PlayerData->BattleData;
        data.PvpWinnerTimes = c.wins;
        data.PvpLoserTimes = c.losses;
        data.PvpContinuationWinnerTimes = c.win_streak;
        data.PvpContinuationLoserTimes = c.lose_streak;
        std::string message;
        auto pool = enter(client, message);
        EXPECT_NE(message.find(c.label), std::string::npos) << message;
        EXPECT_EQ(pool != session.common, c.appointed) << c.label;
        EXPECT_EQ(client->MatchingPool(), pool);
        if (c.appointed) {
            EXPECT_EQ(pool->RobotLevel(), c.level);
            if (c.level == Robot::RobotLevel_Simple) {
                // The simple robot's wait is fixed at 200 ms, while the middle one's is drawn from
                // 2000 up to but not including 5000, so only its range can be checked.
                EXPECT_EQ(pool->RobotDelay(), 200);
            }
            if (c.level == Robot::RobotLevel_Middle) {
                EXPECT_GE(pool->RobotDelay(), 2000);
                EXPECT_LT(pool->RobotDelay(), 5000);
            }
        }
        // Entering twice must hand back the pool the client is in, not a second one.
        std::string again;
        EXPECT_EQ(enter(client, again), pool);
        EXPECT_NE(again.find("Already in MatchPool"), std::string::npos);
    }
}

TEST_F(MatchingPoolTest, TheFewestMedalsArePairedAndTheFirstClientKeepsItsRobotTimer) {
    std::string message;
    auto first = veteran("medals-100", 100);
    auto pool = enter(first, message);
    ASSERT_EQ(pool, session.common);
    EXPECT_GE(pool->RobotDelay(), 3500);
    EXPECT_LT(pool->RobotDelay(), 4500);
    // 300 enters before 200 on purpose: pairing by arrival would match 100 with 300 and leave 200
    // behind.
    enter(veteran("medals-300", 300), message);
    enter(veteran("medals-200", 200), message);
    // 100 ms is far below the robot wait of at least 3500 ms, so this match can only come from
    // pairing the players.
    pool->OnMillisecondTick(100);
    EXPECT_EQ(confirmed(), (std::vector<std::string>{"medals-100", "medals-200"}));
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_TRUE(pool->Contains("medals-300"));
    EXPECT_FALSE(pool->HasRobotTimer()) << "the robot timer went with its client";
    EXPECT_EQ(first->MatchingPool(), nullptr);
}

TEST_F(MatchingPoolTest, ALonePlayerGetsItsRobotAfterThePoolsWait) {
    auto client = lobby.AddClient("newcomer", 0);
    std::string message;
    auto pool = enter(client, message);
    ASSERT_NE(pool, session.common);
    // Twelve ticks of 16 ms stay below the 200 ms wait; the thirteenth reaches 208 and sends the
    // request.
    for (int i = 0; i < 12; ++i)
        pool->OnMillisecondTick(16);
    EXPECT_TRUE(session.robot_requests.empty()) << "192 ms";
    pool->OnMillisecondTick(16);
    ASSERT_EQ(session.robot_requests.size(), 1u);
    EXPECT_EQ(session.robot_requests[0].level, Robot::RobotLevel_Simple);
    EXPECT_EQ(session.robot_requests[0].pool, pool);
    EXPECT_EQ(session.robot_requests[0].client, client);
    // The timer is used up by its one request, so later ticks cannot ask for a second robot.
    EXPECT_FALSE(pool->HasRobotTimer());
}

TEST_F(MatchingPoolTest, AMatchThatEmptiesAnAppointedPoolGivesThePoolUpSafelyDuringItsTick) {
    auto client = lobby.AddClient("newcomer", 0);
    std::string message;
    // Held weakly so that the test itself does not keep the pool alive; expired below then proves
    // that the last owner let go.
    std::weak_ptr<MatchingPool> pool = enter(client, message);
    auto robot = veteran("robot", 50);
    // The test makes no tick of its own here: the join already leads to the pairing. The locked
    // pointer is a temporary that ends with this statement.
    LobbyServerExtension::RobotJoinMatchingPool(lobby, robot, pool.lock());
    EXPECT_EQ(confirmed(), (std::vector<std::string>{"newcomer", "robot"})) << "fewest medals first";
    EXPECT_TRUE(session.appointed.empty());
    EXPECT_TRUE(pool.expired());
    // The battle could not be made from these records: both are told and back in the lobby.
    EXPECT_EQ(client->Data()->PlayerData->State, Common::PlayerState_Lobby);
    EXPECT_EQ(lobby.Last<S2C_EnterBattle>()->Result, Common::Result_CreateBattleFailed);
}

}  // namespace
}  // namespace tarvane_test_support
