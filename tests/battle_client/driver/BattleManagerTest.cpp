/*
 * Feeds BattleManager elapsed time and server messages by hand, then checks how many logic frames
 * run and which operations are queued or sent. The PVE tests hand milliseconds to TickPve, which
 * turns them into frames by the current period. The PVP tests pass messages to OnSyncFrameCmd and
 * then call TickPvp, which runs frames towards the server's frame id and sends through the
 * recording channel. Progress is read from the battle record's frame counter, mostly as a
 * difference from a start value.
 */
#include <gtest/gtest.h>

#include "tests/battle_client/support/BattleClientFixture.h"

namespace tarvane_battle_client_test {
namespace {

constexpr std::int32_t kPveLevel = 2;
constexpr std::int32_t kPvpLevel = 1;

std::int32_t frames(const BattleClientFixture& f) {
    return f.Context().GameRecord->FrameCount;
}

// The shipped logic frame is 50 ms; speed 0.5 gives the 100 ms period of the stepping table.
TEST(BattleManagerPve, RunsWholePeriodsAndKeepsTheRemainder) {
    // frames_after is a running total since the start and is indexed together with ticks, so both
    // lists of a row need the same length.
    struct Case {
        float speed;
        std::vector<std::int64_t> ticks;
        std::vector<std::int32_t> frames_after;
    };
    // In the last row the period is 50 ms: 49 ms runs nothing, 1 more completes a frame, and 120
    // ms adds two frames with 20 ms left, 3 in all.
    const Case cases[] = {
        {0.5f, {250, 50}, {2, 3}},   // 2 frames, 50 ms kept; the next 50 ms completes a third
        {2.0f, {100, 100}, {4, 8}},  // period 25 ms: four frames per 100 ms
        {1.0f, {49, 1, 120}, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        BattleClientFixture f;
        f.Start(kPveLevel);
        ASSERT_TRUE(f.driver->ChangeBattleSpeed(c.speed));
        const std::int32_t start = frames(f);
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            f.driver->TickPve(c.ticks[i], false);
            EXPECT_EQ(frames(f) - start, c.frames_after[i]) << "speed " << c.speed << " tick " << i;
        }
    }
}

TEST(BattleManagerPve, SpeedChangesThePeriodButNotTheSimulatedFrame) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    EXPECT_EQ(f.driver->TickMillisecond, 50);
    EXPECT_TRUE(f.driver->ChangeBattleSpeed(2.0f));
    EXPECT_EQ(f.driver->TickMillisecond, 25);
    // Zero, negative and speeds whose period rounds to 0 ms would freeze the battle: refused.
    for (const float refused : {0.0f, -1.0f, 100.0f}) {
        // A refused call leaves no trace: period and speed stay as the last accepted change set
        // them.
        EXPECT_FALSE(f.driver->ChangeBattleSpeed(refused)) << refused;
        EXPECT_EQ(f.driver->TickMillisecond, 25);
        EXPECT_FLOAT_EQ(f.driver->BattleSpeed, 2.0f);
    }
}

TEST(BattleManagerPve, ALongHitchRunsAtMostTheCapAndDropsTheRest) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    const std::int32_t start = frames(f);
    // 10000 ms hold 200 periods of 50 ms, so the cap decides the count.
    f.driver->TickPve(10000, false);
    EXPECT_EQ(frames(f) - start, BattleManager::MaxPveFramesPerTick);
    // What is left is below one period: the next ordinary tick runs at most one frame.
    f.driver->TickPve(16, false);
    // Had the backlog been kept, these 16 ms would start another large batch.
    EXPECT_LE(frames(f) - start, BattleManager::MaxPveFramesPerTick + 1);
}

TEST(BattleManagerPve, PausedRunsNothingButAForcedWinRunsOneFrameWithTheQueue) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    f.driver->ChangePlayingStatus(false);
    // Requests are accepted during the pause and wait in the queue until a frame runs.
    f.driver->DebugAddEnergy(50);
    const std::int32_t start = frames(f);
    f.driver->TickPve(500, false);
    EXPECT_EQ(frames(f), start);
    EXPECT_EQ(f.driver->CachedOperations().size(), 1u);

    // DebugWin runs its frame without a tick and in spite of the pause, and that frame takes the
    // whole queue along.
    f.driver->DebugWin();
    EXPECT_EQ(frames(f), start + 1);
    EXPECT_TRUE(f.driver->CachedOperations().empty());
    std::shared_ptr<Protocol::FrameCmdGroup> group;
    // Commands are filed under the frame count from before the frame ran, so the group sits at
    // start, not start + 1.
    ASSERT_TRUE(f.Context().GameRecord->FrameCmdGroupDict.TryGetValue(start, group));
    std::vector<Protocol::OperationType> types;
    for (const auto& cmd : group->CmdList)
        for (const auto& operation : cmd->OptList)
            types.push_back(operation->Type);
    EXPECT_EQ(types, (std::vector<Protocol::OperationType>{Protocol::OperationType_DebugEnergy,
                                                           Protocol::OperationType_DebugEnd}));
    EXPECT_EQ(f.Context().Battle->Status, Battle::BattleStatus_Camp_1_Win);
}

TEST(BattleManagerPve, RequestsQueueOneOperationEach) {
    BattleClientFixture f;
    f.Start(kPveLevel);
    const auto player = f.driver->BattlePlayer();
    ASSERT_FALSE(player->CurrentCardList.empty());
    f.driver->RequireBuyCard(player, player->CurrentCardList[0], Battle::BattleFixedLocationType_None, 0);
    // A card that isn't in the player's list is still queued, with index -1 instead of a position.
    f.driver->RequireBuyCard(player, std::make_shared<Battle::BattleCurrentCard>(),
                             Battle::BattleFixedLocationType_None, 0);
    f.driver->RequireMerge(player, Battle::BattleFixedLocationType_Tower, 1, 2);
    const auto& queued = f.driver->CachedOperations();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].Operation->CardIndex, 0);
    EXPECT_EQ(queued[1].Operation->CardIndex, -1);
    EXPECT_EQ(queued[2].Operation->Type, Protocol::OperationType_Merge);
    EXPECT_EQ(queued[2].Operation->FixedLocationId, 1);
    EXPECT_EQ(queued[2].Operation->TargetFixedLocationId, 2);
}

// The default room matches the one StartWith puts into the share data. The timestamp decides which
// message is kept as the newest, while the frame id sets how far the client may run.
std::shared_ptr<Protocol::S2C_SyncFrameCmd> sync(std::int32_t server_frame, std::int64_t timestamp,
                                                 Protocol::SyncFrameType type = Protocol::SyncFrameType_Sync,
                                                 std::int32_t room = 77) {
    auto s2c = std::make_shared<Protocol::S2C_SyncFrameCmd>();
    s2c->ServerFrameId = server_frame;
    s2c->Timestamp = timestamp;
    s2c->SyncFrameType = type;
    s2c->RoomId = room;
    return s2c;
}

TEST(BattleManagerPvp, CatchesUpAtMostEightFramesPerTick) {
    BattleClientFixture f;
    f.Start(kPvpLevel);
    ASSERT_FALSE(f.driver->IsPVE);
    std::vector<std::int32_t> pending;
    f.driver->OnBatchFinished = [&](std::int32_t n, const auto&) { pending.push_back(n); };
    const std::int32_t start = frames(f);
    // The server's frame id is itself still run: start to start + 19 makes 20 frames, split into
    // 8, 8 and 4.
    f.driver->OnSyncFrameCmd(sync(start + 19, 1));
    std::vector<std::int32_t> ran;
    for (int i = 0; i < 4; ++i) {
        const std::int32_t before = frames(f);
        f.driver->TickPvp(16);
        ran.push_back(frames(f) - before);
    }
    EXPECT_EQ(ran, (std::vector<std::int32_t>{8, 8, 4, 0}));
    // The callback gets the gap to the server as it was before the batch: 19, then 19 - 8 = 11,
    // then 11 - 8 = 3. The fourth tick runs nothing and doesn't call it.
    EXPECT_EQ(pending, (std::vector<std::int32_t>{19, 11, 3}));
}

TEST(BattleManagerPvp, MessagesOfAnotherRoomOrNotNewerAreSortedOut) {
    BattleClientFixture f;
    f.Start(kPvpLevel);
    const std::int32_t start = frames(f);
    f.driver->OnSyncFrameCmd(sync(start + 5, 10, Protocol::SyncFrameType_Sync, 12));
    EXPECT_EQ(f.driver->LastReceivedS2C(), nullptr);
    f.driver->OnSyncFrameCmd(sync(start + 5, 10));
    const auto newest = f.driver->LastReceivedS2C();
    f.driver->OnSyncFrameCmd(sync(start + 9, 9));  // newer frames, older timestamp
    EXPECT_EQ(f.driver->LastReceivedS2C(), newest);
    f.driver->TickPvp(16);
    // The message with the older timestamp isn't kept, but its frame id still counts: start + 5
    // alone would allow 6 frames, start + 9 allows 10, and the cap cuts them to 8.
    EXPECT_EQ(frames(f) - start, 8);
}

// The kept message gives way only to one with a later timestamp; an equal one keeps the first.
TEST(BattleManagerPvp, TheKeptMessageGivesWayOnlyToALaterTimestamp) {
    struct Case {
        std::int64_t timestamp;
        bool replaced;
    };
    for (const Case c : {Case{9, false}, Case{10, false}, Case{11, true}}) {
        BattleClientFixture f;
        f.Start(kPvpLevel);
        const std::int32_t start = frames(f);
        f.driver->OnSyncFrameCmd(sync(start + 5, 10));
        const auto later = sync(start + 6, c.timestamp);
        f.driver->OnSyncFrameCmd(later);
        EXPECT_EQ(f.driver->LastReceivedS2C() == later, c.replaced) << "timestamp " << c.timestamp;
    }
}

TEST(BattleManagerPvp, SendsOneSyncPerPeriodNotPerFrame) {
    BattleClientFixture f;
    f.Start(kPvpLevel);
    // 1 s of 16 ms frames with the shipped 100 ms sync period.
    for (int i = 0; i < 63; ++i)
        f.driver->TickPvp(16);
    // 63 ticks of 16 ms make 1008 ms. Carrying the remainder over would give 10 sends, counting
    // from zero after each send one per 7 ticks (112 ms), so 9; both are accepted.
    EXPECT_GE(f.channel->Sent.size(), 9u);
    EXPECT_LE(f.channel->Sent.size(), 10u);
    // A hitch sends one sync, not a burst.
    const std::size_t before = f.channel->Sent.size();
    f.driver->TickPvp(2000);
    f.driver->TickPvp(16);
    EXPECT_EQ(f.channel->Sent.size(), before + 1);
}

TEST(BattleManagerPvp, QueuedOperationsTravelWithTheNextSync) {
    BattleClientFixture f;
    f.Start(kPvpLevel);
    f.driver->DebugAddEnergy(5);
    // Six ticks reach 96 ms and the seventh 112 ms, so the 100 ms period ends exactly once.
    for (int i = 0; i < 7; ++i)
        f.driver->TickPvp(16);
    ASSERT_EQ(f.channel->Sent.size(), 1u);
    EXPECT_EQ(f.channel->Sent[0]->OptList.size(), 1u);
    EXPECT_EQ(f.channel->Sent[0]->RoomId, 77);
    EXPECT_TRUE(f.driver->CachedOperations().empty());
}

TEST(BattleManagerPvp, WaitingWindowOnlyForTheOtherPlayer) {
    BattleClientFixture f;
    f.Start(kPvpLevel);
    const std::int32_t own = f.data->BattlePlayerID();
    // Timestamps rise from message to message here (5, 6, 7), since an equal or older one wouldn't
    // replace the kept message.
    auto wait_self = sync(0, 5, Protocol::SyncFrameType_Wait);
    wait_self->WaitBattlePlayerId = own;
    f.driver->OnSyncFrameCmd(wait_self);
    f.driver->TickPvp(16);
    EXPECT_EQ(f.channel->WaitingSyncs, 0);
    auto wait_other = sync(0, 6, Protocol::SyncFrameType_Wait);
    wait_other->WaitBattlePlayerId = own == 1 ? 2 : 1;
    wait_other->StartWaitTimestamp = f.channel->Now + 5000;  // in the future of the local clock
    f.driver->OnSyncFrameCmd(wait_other);
    // The start time is pulled back to the local clock in the message object itself, on receipt
    // and before a tick runs.
    EXPECT_EQ(wait_other->StartWaitTimestamp, f.channel->Now);
    f.driver->TickPvp(16);
    f.driver->TickPvp(16);
    // The window is updated on each tick of the wait, not just when the wait begins.
    EXPECT_EQ(f.channel->WaitingSyncs, 2);
    f.driver->OnSyncFrameCmd(sync(frames(f), 7));
    f.driver->TickPvp(16);
    EXPECT_EQ(f.channel->Closes, 1);
}

TEST(BattleManagerPvp, QuitFreezesTheDriverAndAsksForTheResultOnce) {
    BattleClientFixture f;
    f.Start(kPvpLevel);
    int asked = 0;
    f.driver->OnCheckDestroyBattle = [&](bool retry) {
        EXPECT_TRUE(retry);
        ++asked;
    };
    // Leaves frames pending, so a standstill afterwards is due to the quit and not to a lack of
    // work.
    f.driver->OnSyncFrameCmd(sync(frames(f) + 3, 1));
    f.driver->OnSyncFrameCmd(sync(0, 2, Protocol::SyncFrameType_Quit));
    const std::int32_t before = frames(f);
    const std::size_t sent = f.channel->Sent.size();
    for (int i = 0; i < 20; ++i)
        f.driver->TickPvp(16);
    EXPECT_EQ(frames(f), before);
    EXPECT_EQ(f.channel->Sent.size(), sent);
    EXPECT_EQ(asked, 1);
}

TEST(BattleManagerPvp, PveOnlyControlsDoNothing) {
    BattleClientFixture f;
    f.Start(kPvpLevel);
    f.driver->ChangeAI(Common::BattleCamp_Camp_1, true);
    EXPECT_FALSE(f.driver->HasAI(Common::BattleCamp_Camp_1));
    f.driver->ChangePveInvincibility(true);
    f.driver->ChangePvePauseWave(true);
    // A queued operation would go out with the next sync, so in PVP these calls must leave the
    // queue empty.
    EXPECT_TRUE(f.driver->CachedOperations().empty());
    EXPECT_FALSE(f.Context().PausePVEWave);
}

}  // namespace
}  // namespace tarvane_battle_client_test
