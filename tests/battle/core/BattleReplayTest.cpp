/*
 * Plays one fixed list of operations twice, each time in a fresh world, and requires equal battle
 * states after every frame. Each run queues the operations due in a frame, drives one tick of
 * fixed length and stores a clone of the battle. Comparing frame by frame, and not just at the
 * end, names the first frame at which two runs part. A last check on the card pool keeps the test
 * from passing on battles in which nothing happened.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/core/BattleExtensionOperation.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "tests/battle/support/BattleWorldFixture.h"

namespace DIDadezazev::Battle {
namespace {

using Fix64 = platform::fix64::Fix64;
using test_support::BattleWorldFixture;

struct RecordedOperation {
    std::int32_t frame;
    std::int32_t player_index;
    Protocol::OperationType type;
    std::int32_t card_index;
    BattleFixedLocationType location_type;
    std::int32_t location_id;
    std::int32_t target_location_id;
};

// Builds a new operation object on each call, so the two runs share no operation that one of them
// could change.
std::shared_ptr<Protocol::Operation> operation_of(const RecordedOperation& recorded) {
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = recorded.type;
    operation->CardIndex = recorded.card_index;
    operation->FixedLocationType = recorded.location_type;
    operation->FixedLocationId = recorded.location_id;
    operation->TargetFixedLocationId = recorded.target_location_id;
    return operation;
}

// Runs the recorded operations over a fresh battle and keeps a copy of the state after each frame.
std::vector<std::shared_ptr<Battle>> run(const std::vector<RecordedOperation>& operations,
                                         std::int32_t frames) {
    BattleWorldFixture world;
    const auto context = world.create_pvp();
    std::vector<std::shared_ptr<Battle>> states;
    // A quarter is exact in binary fixed point, so the step itself brings in no rounding.
    const Fix64 dt = Fix64(1) / Fix64(4);
    for (std::int32_t frame = 0; frame < frames; ++frame) {
        for (const auto& recorded : operations) {
            // The whole list is scanned in each frame, so operations of the same frame are queued
            // in list order.
            if (recorded.frame != frame) continue;
            const auto player = context->Battle->PlayerList[static_cast<std::size_t>(recorded.player_index)];
            BattleExtension::AddOperation(*context->GameRecord, player, operation_of(recorded));
        }
        // The tick follows the queueing, so a frame's operations are already waiting when that
        // frame is driven.
        BattleExtension::TickDrive(*context, dt);
        // The context's battle goes on changing, so the copy is essential: storing the pointer
        // itself would make every entry show the final state.
        states.push_back(context->Battle->Clone());
    }
    return states;
}

TEST(BattleReplayTest, TheSameOperationsGiveTheSameBattleAfterEveryFrame) {
    using Protocol::OperationType_Merge;
    using Protocol::OperationType_UseCard;
    // Frame 0 has no operation and is a plain tick. The merge in frame 5 names tower locations 1
    // and 2 as source and target, so it comes after the card uses of frames 1, 3 and 4.
    const std::vector<RecordedOperation> operations{
        {1, 0, OperationType_UseCard, 0, BattleFixedLocationType_None, 0, 0},
        {2, 1, OperationType_UseCard, 0, BattleFixedLocationType_None, 0, 0},
        {3, 0, OperationType_UseCard, 0, BattleFixedLocationType_None, 0, 0},
        {4, 0, OperationType_UseCard, 1, BattleFixedLocationType_None, 0, 0},
        {5, 0, OperationType_Merge, 0, BattleFixedLocationType_Tower, 1, 2},
        {6, 1, OperationType_UseCard, 2, BattleFixedLocationType_Tower, 1, 0},
        {7, 0, OperationType_UseCard, 3, BattleFixedLocationType_Tower, 2, 0},
    };
    const auto first = run(operations, 60);
    const auto second = run(operations, 60);
    // The loop indexes both lists by the same frame number, so a difference in length must stop
    // the test here.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_TRUE(first[frame]->Equals(*second[frame])) << "frame " << frame;
    // The operations did something: cards were bought.
    EXPECT_GT(first.back()->PlayerList[0]->CardPool->TotalUseCount, 0);
}

}  // namespace
}  // namespace DIDadezazev::Battle
