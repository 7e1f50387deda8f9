#include <gtest/gtest.h>

#include "tests/server/host/SingleModeFixture.h"
#include "tools/battle-harness/harness/BattleStateHash.h"

namespace tarvane_test_support {
namespace {

class PvpHashTest : public SingleModeFixture {};

// The client's copy of a robot battle and the room's copy agree after every frame, although a
// fifth of the messages are lost and a tenth swapped with the next one each way, while the player
// buys cards and merges (operations lost with their uploads included): every sync carries all
// groups the client has not acknowledged, and the client files them by the driver's own rule.
TEST_F(PvpHashTest, ClientAndRoomAgreeAfterEveryFrameWhileMessagesAreLostAndSwapped) {
    attach();
    auto reply = login("pvp-hash-device-uuid-0001");
    ASSERT_TRUE(reply && reply->Battle && reply->PlayerData && reply->PlayerData->InfoData);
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
    LoopbackBattleClient client(*enters->front(), config, 20, 77, reply->PlayerData->InfoData->Id);
    client.SetReorderPercent(10);
    ASSERT_TRUE(client.Player());
    BattleHarness::BattleStateHasher hasher;
    std::map<std::int32_t, std::uint64_t> room_hashes;
    std::int32_t sent_operations = 0;
    std::size_t seen = 0;
    for (int i = 0;
         i < 1200 && (results->empty() || client.Context().Battle->Status == Battle::BattleStatus_Playing);
         ++i) {
        std::vector<std::shared_ptr<Operation>> operations;
        // The first upload buys a card before the room has run its first frame.
        if (i % 5 == 0) operations = client.PlayerOperations();
        if (i >= 700) {
            auto end = std::make_shared<Operation>();
            end->Type = OperationType_DebugEnd;
            end->WinnerCamp = Common::BattleCamp_Camp_2;
            operations.push_back(end);
        }
        sent_operations += static_cast<std::int32_t>(operations.size());
        for (const auto& upload : client.NextUploads(operations))
            dispatcher().Send(upload);
        tick(50);
        room_hashes[room->BattleContext->GameRecord->FrameCount] = hasher.Hash(*room->BattleContext);
        for (; seen < syncs->size(); ++seen)
            client.OnSyncFrame(*(*syncs)[seen]);
    }
    ASSERT_FALSE(results->empty());
    EXPECT_GT(client.DroppedSyncs, 20);
    EXPECT_GT(client.ReorderedSyncs, 10);
    EXPECT_GT(client.DroppedUploads, 20);
    EXPECT_GT(client.ReorderedUploads, 10);
    EXPECT_GT(client.LostOperations, 0);
    ASSERT_NE(room->BattleContext->Battle->Status, Battle::BattleStatus_Playing);
    ASSERT_EQ(client.Context().Battle->Status, room->BattleContext->Battle->Status);
    EXPECT_GT(room->BattleContext->GameRecord->FrameCount, 600);

    // Both players played: their operations travelled to the client inside the groups.
    const std::int32_t own = client.Player()->InfoData->BattlePlayerId;
    std::int32_t robot_commands = 0;
    std::int32_t own_operations = 0;
    std::int32_t own_merges = 0;
    for (const auto& [frame_id, group] : room->BattleContext->GameRecord->FrameCmdGroupDict)
        for (const auto& cmd : group->CmdList) {
            robot_commands += room->BattleContext->IsAI(cmd->PlayerId) ? 1 : 0;
            if (cmd->PlayerId != own) continue;
            own_operations += static_cast<std::int32_t>(cmd->OptList.size());
            for (const auto& operation : cmd->OptList)
                own_merges += operation->Type == OperationType_Merge ? 1 : 0;
        }
    EXPECT_GT(robot_commands, 0);
    EXPECT_GT(own_operations, 10);
    EXPECT_GT(own_merges, 0);
    EXPECT_LT(own_operations, sent_operations);
    EXPECT_GT(client.Player()->UseCardCount, 3);

    // The first upload's card was filed in frame 0 and reached the client in that frame's group.
    const auto* room_first = room->BattleContext->GameRecord->FrameCmdGroupDict.Find(0);
    ASSERT_TRUE(room_first && *room_first && !(*room_first)->CmdList.empty());
    const auto* client_first = client.Context().GameRecord->FrameCmdGroupDict.Find(0);
    ASSERT_TRUE(client_first && *client_first);
    EXPECT_EQ((*client_first)->CmdList.size(), (*room_first)->CmdList.size());

    // The room runs one frame per 50 ms tick, so its hash is known for every frame the client ran.
    ASSERT_GT(client.FrameHashes.size(), 600u);
    for (const auto& [frame, hash] : client.FrameHashes) {
        const auto found = room_hashes.find(frame);
        ASSERT_NE(found, room_hashes.end()) << "frame " << frame;
        ASSERT_EQ(hash, found->second) << "the copies part after frame " << frame;
    }
}

}  // namespace
}  // namespace tarvane_test_support
