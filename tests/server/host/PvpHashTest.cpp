#include <gtest/gtest.h>

#include "tests/server/host/SingleModeFixture.h"
#include "tools/battle-harness/harness/BattleStateHash.h"

namespace tarvane_test_support {
namespace {

class PvpHashTest : public SingleModeFixture {};

// The client's copy of a robot battle and the room's copy end in equal states although a fifth
// of the frame syncs are lost each way: every sync carries all groups the client has not run.
TEST_F(PvpHashTest, ClientAndRoomReachTheSameStateWithAFifthOfTheSyncsDropped) {
    attach();
    auto reply = login("pvp-hash-device-uuid-0001");
    ASSERT_TRUE(reply && reply->Battle);
    auto exits = record<S2C_ExitPVE>();
    auto exit_pve = std::make_shared<C2S_ExitPVE>();
    exit_pve->Battle = reply->Battle;
    exit_pve->GameRecord = reply->GameRecord;
    dispatcher().Send(exit_pve);
    ASSERT_TRUE(ticks_until([&] { return !exits->empty(); }, 20));

    auto enters = record<S2C_EnterBattle>();
    auto syncs = record<S2C_SyncFrameCmd>();
    auto results = record<S2C_OnBattleResult>();
    auto start = std::make_shared<C2S_MatchOperation>();
    start->Type = MatchOperationType_Start;
    dispatcher().Send(start);
    ASSERT_TRUE(ticks_until([&] { return !enters->empty(); }, 100));
    std::shared_ptr<Server::BattleRoom> room = host().BattleServer()->FindRoom(enters->front()->RoomId);
    ASSERT_TRUE(room);

    const auto config = std::shared_ptr<const IConfigSource>(std::shared_ptr<const IConfigSource>(),
                                                             &framework->ConfigManager()->Tables());
    LoopbackBattleClient client(*enters->front(), config, 20, 77);
    std::size_t seen = 0;
    for (int i = 0;
         i < 900 && (results->empty() || client.Context().Battle->Status == Battle::BattleStatus_Playing);
         ++i) {
        std::vector<std::shared_ptr<Operation>> operations;
        if (i == 500) {
            auto end = std::make_shared<Operation>();
            end->Type = OperationType_DebugEnd;
            end->WinnerCamp = Common::BattleCamp_Camp_2;
            operations.push_back(end);
        }
        if (auto sync = client.NextSync(operations)) dispatcher().Send(sync);
        tick(50);
        for (; seen < syncs->size(); ++seen)
            client.OnSyncFrame(*(*syncs)[seen]);
    }
    ASSERT_FALSE(results->empty());
    EXPECT_GT(client.DroppedSyncs, 20);
    ASSERT_NE(room->BattleContext->Battle->Status, Battle::BattleStatus_Playing);
    ASSERT_EQ(client.Context().Battle->Status, room->BattleContext->Battle->Status);
    EXPECT_GT(room->BattleContext->GameRecord->FrameCount, 400);
    // The robot played: its operations travelled to the client inside the groups.
    std::int32_t robot_commands = 0;
    for (const auto& [frame_id, group] : client.Context().GameRecord->FrameCmdGroupDict)
        for (const auto& cmd : group->CmdList)
            robot_commands += room->BattleContext->IsAI(cmd->PlayerId) ? 1 : 0;
    EXPECT_GT(robot_commands, 0);
    BattleHarness::BattleStateHasher hasher;
    EXPECT_EQ(hasher.Hash(client.Context()), hasher.Hash(*room->BattleContext));
}

}  // namespace
}  // namespace tarvane_test_support
