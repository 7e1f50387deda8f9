/*
 * Runs a battle room against a recording server and a clock that the test moves by hand. Tests
 * send client syncs and tick the room, then read its wait state, the frames it sent, the commands
 * it filed and the result uploads it started. The server never answers an upload by itself: it
 * keeps the handlers, and the test calls them to play the lobby's part. Time passes only through
 * tick, which moves the clock and the room together.
 */
#include <gtest/gtest.h>

#include "progression/ServerEnvironment.h"
#include "server/battle/BattleRoom.h"
#include "tests/progression/ProgressionTestSupport.h"
#include "tests/support/LogCapture.h"

namespace tarvane_test_support {
namespace {

using namespace DIDadezazev::Server;
using namespace DIDadezazev::Progression;
using namespace DIDadezazev::Protocol;

// A client whose record is made up from its battle id. A controller level other than zero makes
// the room treat it as a robot, as the robot test does with level 3.
class TestClient : public IClientContext {
public:
    explicit TestClient(std::int32_t battle_player_id, std::int32_t controller_level = 0)
        : _data(std::make_shared<ClientData>()) {
        _data->Id = "player-" + std::to_string(battle_player_id);
        _data->BattlePlayerId = battle_player_id;
        _data->ControllerLevel = controller_level;
    }
    std::shared_ptr<ClientData> Data() const override { return _data; }

private:
    std::shared_ptr<ClientData> _data;
};

// A battle server that records what a room sends and holds the pending upload's handlers.
class TestBattleServer : public IBattleServerContext {
public:
    // Owned here and only lent out by ConfigManager, so this server has to outlive a room that
    // reads its tables.
    Tables fixture;
    bool allow_debug = true;
    std::vector<std::pair<std::int32_t, std::shared_ptr<S2C_SyncFrameCmd>>> syncs;
    std::vector<ProtocolPtr> uploads;
    ProtocolCallback on_success;
    FailedCallback on_failed;
    int destroyed = 0;

    // Keeps frame syncs alone, paired with the receiver's battle id; a protocol of another type is
    // dropped without a trace.
    void SendProtocol(const ProtocolPtr& protocol, const IClientContext& client, bool) override {
        if (auto sync = std::dynamic_pointer_cast<S2C_SyncFrameCmd>(protocol))
            syncs.emplace_back(client.Data()->BattlePlayerId, sync);
    }
    std::shared_ptr<const IConfigSource> ConfigManager() const override {
        // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing,
        // so releasing it never deletes the fixture member.
        return std::shared_ptr<const IConfigSource>(std::shared_ptr<void>(), &fixture.tables);
    }
    bool AllowDebug() const override { return allow_debug; }
    void SendProtocolToLobbyServer(const ProtocolPtr& protocol) override { uploads.push_back(protocol); }
    // Each upload with handlers replaces the stored pair, so on_success and on_failed belong to
    // the newest upload. The list in uploads keeps growing and shows how many tries were made.
    void SendProtocolToLobbyServer(const ProtocolPtr& protocol, ProtocolType, ProtocolCallback success,
                                   FailedCallback failed) override {
        uploads.push_back(protocol);
        on_success = std::move(success);
        on_failed = std::move(failed);
    }
    using IBattleServerContext::SendProtocolToLobbyServer;
    void CreateBattle(const std::shared_ptr<L2B_CreateBattle>&, const RoomCallback&) override {}
    // Only counts the request. The test still holds the room, which lets it tick a removed room
    // and see that nothing more happens.
    void DestroyBattle(const BattleRoom&) override { ++destroyed; }
};

class BattleRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock captures this fixture, so TearDown has to reset it before the fixture goes
        // away.
        Progression::ServerEnvironment::SetClock([this] { return now; });
        auto& game = server.fixture.Game(1);
        // Logic and net frames are both 100 ms, so one tick of 100 ms covers exactly one of each.
        game.LogicFrameMillisecond = 100;
        game.NetFrameMillisecond = 100;
    }
    void TearDown() override { Progression::ServerEnvironment::SetClock({}); }

    // A room of two humans over a battle that has been decided already when decided is set.
    std::shared_ptr<BattleRoom> make_room(bool decided = false, std::vector<std::int32_t> levels = {0, 0}) {
        auto battle = std::make_shared<Battle::Battle>();
        battle->Status = decided ? Battle::BattleStatus_Camp_1_Win : Battle::BattleStatus_Playing;
        auto record = std::make_shared<GameRecord>();
        // These limits set the timing the tests count on: a start-up wait of 5 s, then at most
        // three waits of 20 s for a silent player.
        record->MaxWaitTimes = 3;
        record->StartWaitMillisecond = 5000;
        record->MaxWaitMillisecond = 20000;
        std::vector<std::shared_ptr<IClientContext>> clients;
        for (std::int32_t id = 1; id <= 2; ++id) {
            record->ClientStatusDict.Set(id, std::make_shared<SyncFrameClientStatus>());
            // Battle ids start at 1 and the levels at index 0, so levels needs at least two
            // entries.
            clients.push_back(std::make_shared<TestClient>(id, levels[static_cast<std::size_t>(id - 1)]));
        }
        auto room = std::make_shared<BattleRoom>();
        EXPECT_TRUE(
            BattleRoomExtension::Init(*room, server, clients, 1, battle, record, server.ConfigManager()));
        return room;
    }
    // Files one sync as if it came from the player. It goes straight to the room without a tick,
    // so several sends in a row fall into the same server frame.
    void send(BattleRoom& room, std::int32_t player, std::int32_t client_frame,
              std::vector<OperationType> operations = {}) {
        auto c2s = std::make_shared<C2S_SyncFrameCmd>();
        c2s->RoomId = room.ID;
        c2s->ClientFrameId = client_frame;
        c2s->ReceiveServerFrameId = -1;  // has run nothing yet
        for (OperationType type : operations) {
            auto operation = std::make_shared<Operation>();
            operation->Type = type;
            c2s->OptList.Add(operation);
        }
        BattleRoomExtension::OnClientSyncFrame(room, c2s, player);
    }
    void tick(BattleRoom& room, std::int64_t ms) {
        // The clock moves first, so the room already reads the new time while it handles the same
        // span.
        now += ms;
        BattleRoomExtension::Tick(room, ms);
    }

    std::int64_t now = 1'000'000;
    TestBattleServer server;
};

TEST_F(BattleRoomTest, TheStartUpWaitEndsWhenEveryHumanHasSpoken) {
    LogCapture log;
    auto room = make_room();
    send(*room, 1, 1);
    // One of two humans has spoken, so the room must still wait; only the second sync lets the
    // next tick end it.
    tick(*room, 100);
    EXPECT_EQ(room->SyncFrameType, SyncFrameType_Wait);
    send(*room, 2, 1);
    tick(*room, 100);
    EXPECT_EQ(room->SyncFrameType, SyncFrameType_Sync);
    EXPECT_TRUE(log.Contains("[I]> [1] End Wait: All Player Connected."));
}

TEST_F(BattleRoomTest, ASilentPlayerCostsTheStartUpWaitAndThreeWaitsOfTwentySeconds) {
    LogCapture log;
    auto room = make_room();
    std::int32_t frame = 0;
    std::vector<std::int64_t> wait_starts;
    // 1200 ticks of 100 ms make 120 s. The start-up wait and three waits take about 65 s, which
    // leaves ample time for a fourth wait to show up if the limit did not hold.
    for (int i = 0; i < 1200; ++i) {
        send(*room, 1, ++frame);
        // Read before the tick, so that a start time is stored only on the tick where the wait for
        // player 2 begins, not on each tick it lasts.
        const bool was_waiting = room->SyncFrameType == SyncFrameType_Wait && room->WaitBattlePlayerID == 2;
        tick(*room, 100);
        if (!was_waiting && room->WaitBattlePlayerID == 2) wait_starts.push_back(now);
    }
    EXPECT_TRUE(log.Contains("[I]> [1] End Wait: Already Max Wait Time."));
    ASSERT_EQ(wait_starts.size(), 3u);
    std::vector<std::string> starts;
    // Drops the 5 characters of the level prefix and keeps the next 34, which end right after the
    // comma behind Times; the rest of the line is not compared.
    for (const std::string& line : log.Texts())
        if (line.rfind("[I]> [1] Start Wait: Player=2", 0) == 0) starts.push_back(line.substr(5, 34));
    EXPECT_EQ(starts, (std::vector<std::string>{"[1] Start Wait: Player=2, Times=1,",
                                                "[1] Start Wait: Player=2, Times=2,",
                                                "[1] Start Wait: Player=2, Times=3,"}));
    for (std::size_t i = 1; i < wait_starts.size(); ++i)
        EXPECT_EQ(wait_starts[i] - wait_starts[i - 1], 20100) << "a wait of 20 s, then one tick of play";
    EXPECT_EQ(room->BattleContext->GameRecord->ClientStatusDict.At(2)->WaitTimes, 3);
    EXPECT_EQ(room->SyncFrameType, SyncFrameType_Sync);
}

TEST_F(BattleRoomTest, FrameSyncsSendTheNewestGroupFirstAndSkipWhatWasAcknowledged) {
    auto room = make_room();
    auto& record = *room->BattleContext->GameRecord;
    for (std::int32_t frame_id : {1, 2, 3}) {
        auto group = std::make_shared<FrameCmdGroup>();
        group->FrameId = frame_id;
        for (std::int32_t player : {1, 2}) {
            auto cmd = std::make_shared<FrameCmd>();
            cmd->FrameId = frame_id;
            cmd->PlayerId = player;
            group->CmdList.Add(cmd);
        }
        record.FrameCmdGroupDict.Set(frame_id, group);
    }
    // One above the newest group, so the sync carries server frame 3.
    record.FrameCount = 4;
    // Player 1 has frame 1 and still needs 2 and 3, while player 2 has 3 already and needs
    // nothing.
    record.ClientStatusDict.At(1)->ServerFrameId = 1;
    record.ClientStatusDict.At(2)->ServerFrameId = 3;
    BattleRoomExtension::SyncFrame(*room, false);
    ASSERT_EQ(server.syncs.size(), 1u) << "a client that has the server frame gets nothing";
    const auto& [player, sync] = server.syncs[0];
    EXPECT_EQ(player, 1);
    EXPECT_EQ(sync->ServerFrameId, 3);
    std::vector<std::pair<std::int32_t, std::int32_t>> order;
    // Groups run from newest to oldest, but commands inside a group keep the order they were added
    // in.
    for (const auto& cmd : sync->CmdList)
        order.emplace_back(cmd->FrameId, cmd->PlayerId);
    EXPECT_EQ(order, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 1}, {3, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(sync->RoomId, 1);
    EXPECT_EQ(sync->Timestamp, now);
}

TEST_F(BattleRoomTest, RobotsGetNoFramesAndOperationsGoToTheNextFrame) {
    auto room = make_room(false, {0, 3});
    EXPECT_TRUE(room->BattleContext->IsAI(2));
    send(*room, 1, 1, {OperationType_UseCard});
    send(*room, 1, 1, {OperationType_UseCard});  // an equal client frame is filed again
    // A reference to the stored group: no tick comes between the sends, so later commands land in
    // this same group and show in its size.
    const auto& group = room->BattleContext->GameRecord->FrameCmdGroupDict.At(0);
    EXPECT_EQ(group->CmdList.size(), 2u);
    send(*room, 1, 0, {OperationType_UseCard});  // older: only the time is taken
    EXPECT_EQ(group->CmdList.size(), 2u);
    // Moves the count on by hand so that there are frames to send. Player 2 has acknowledged none
    // of them and is left out only for being a robot.
    room->BattleContext->GameRecord->FrameCount = 2;
    BattleRoomExtension::SyncFrame(*room, false);
    ASSERT_EQ(server.syncs.size(), 1u);
    EXPECT_EQ(server.syncs[0].first, 1);
}

TEST_F(BattleRoomTest, DebugOperationsAreDroppedBeforeFilingUnlessTheHostAllowsDebug) {
    server.allow_debug = false;
    auto room = make_room();
    send(*room, 1, 1, {OperationType_DebugEnd, OperationType_UseCard, OperationType_DebugAddUnit});
    const auto& group = room->BattleContext->GameRecord->FrameCmdGroupDict.At(0);
    // Three operations go in and one comes out: the two debug ones are removed, and the command is
    // still filed for the card.
    ASSERT_EQ(group->CmdList.size(), 1u);
    ASSERT_EQ(group->CmdList[0]->OptList.size(), 1u);
    EXPECT_EQ(group->CmdList[0]->OptList[0]->Type, OperationType_UseCard);
    send(*room, 2, 1, {OperationType_DebugEnergy});
    EXPECT_EQ(group->CmdList.size(), 1u) << "nothing is filed for a sync holding only refused operations";
    // Flipped on a room that is already running, so the permission has to be asked for at each
    // sync and not remembered from Init.
    server.allow_debug = true;
    send(*room, 2, 2, {OperationType_DebugEnergy});
    EXPECT_EQ(group->CmdList.size(), 2u);
}

TEST_F(BattleRoomTest, TheRoomAsksToGoThreeSecondsAfterTheLobbyConfirmedTheResult) {
    LogCapture log;
    auto room = make_room(true);
    send(*room, 1, 1);
    send(*room, 2, 1);
    tick(*room, 100);  // leaves the start-up wait
    tick(*room, 100);  // decided: the upload starts
    ASSERT_EQ(room->UploadStatus, Protocol::BattleResultUploadStatus_Uploading);
    ASSERT_EQ(server.uploads.size(), 1u);
    auto b2l = std::dynamic_pointer_cast<B2L_OnBattleResult>(server.uploads[0]);
    EXPECT_EQ(b2l->WinnerCamp, Common::BattleCamp_Camp_1);
    auto rejected = std::make_shared<L2B_OnBattleResult>();
    rejected->Result = Common::Result_CreateBattleFailed;
    // A refusal retries at once: the second upload is there before another tick. It brings new
    // handlers, so the on_failed called below answers the second try and the last on_success the
    // third.
    server.on_success(rejected);
    EXPECT_TRUE(log.Contains("[E]> UploadBattleResult Failed, Retry Upload: CreateBattleFailed"));
    EXPECT_EQ(server.uploads.size(), 2u);
    server.on_failed();
    EXPECT_TRUE(log.Contains("[E]> UploadBattleResult Timeout, Retry Upload"));
    // Keeps its default Result, which the room takes as confirmation.
    auto accepted = std::make_shared<L2B_OnBattleResult>();
    server.on_success(accepted);
    EXPECT_EQ(room->UploadStatus, Protocol::BattleResultUploadStatus_UploadFinished);
    // 29 ticks give 2900 ms, just short of the three seconds; the next one reaches 3000 and asks
    // for removal.
    for (int i = 0; i < 29; ++i)
        tick(*room, 100);
    EXPECT_EQ(server.destroyed, 0);
    tick(*room, 100);
    EXPECT_EQ(server.destroyed, 1);
    tick(*room, 100);
    EXPECT_EQ(server.destroyed, 1) << "a removed room no longer ticks";
    // The last frames went out with the decided frame count.
    ASSERT_FALSE(server.syncs.empty());
    EXPECT_EQ(server.syncs.back().second->ServerFrameId, room->BattleContext->GameRecord->FrameCount);
}

}  // namespace
}  // namespace tarvane_test_support
