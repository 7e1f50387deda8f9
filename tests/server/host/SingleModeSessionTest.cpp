/*
 * Plays a single-player session against the host: login, tutorial battle, a match against a robot,
 * the settled result and a reload of the stored player table. Each step sends a C2S message and
 * then ticks until the S2C reply shows up in a recorder, so a recorder has to exist before the
 * request whose reply it counts. The fixture holds the framework, host, clock and table that the
 * steps share, and attach() comes before the first login. The last case starts from a hand-written
 * store and checks what loading keeps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/prefs/Prefs.h"
#include "tests/server/host/SingleModeFixture.h"
#include "tools/battle-harness/harness/BattleStateHash.h"

namespace tarvane_test_support {
namespace {

// The part before the first dash is eight characters long and is what a new player is expected to
// get as nickname.
constexpr const char* kUuid = "0f3c2a9e-device-uuid-single-mode";

// Uses the aliasing constructor with an empty owner, so the pointer refers to the framework's
// tables without owning them. The framework must outlive every user of the result.
std::shared_ptr<const IConfigSource> config_of(Framework& framework) {
    return std::shared_ptr<const IConfigSource>(std::shared_ptr<const IConfigSource>(),
                                                &framework.ConfigManager()->Tables());
}

class SingleModeSessionTest : public SingleModeFixture {};

TEST_F(SingleModeSessionTest, ANewPlayerGetsAFreshTokenAndTheTutorialBattle) {
    attach();
    auto reply = login(kUuid);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, Common::Result_Success);
    EXPECT_FALSE(reply->Token.empty());
    EXPECT_NE(reply->Token, kUuid) << "the session token is never the device id";
    EXPECT_EQ(reply->PlayerData->InfoData->SequenceId, 1u);
    EXPECT_EQ(reply->PlayerData->InfoData->Nickname, "0f3c2a9e");
    EXPECT_EQ(reply->PlayerData->State, Common::PlayerState_InPVE);
    EXPECT_TRUE(reply->Battle && reply->GameRecord);
    // Together the two bounds say the reply was stamped within the last 100 ms of the test clock,
    // not with the time of the machine.
    EXPECT_LE(reply->Timestamp, clock_ms);
    EXPECT_GT(reply->Timestamp, clock_ms - 100);
    EXPECT_EQ(table()->NewestPlayerID(), 1u);

    // A second login reuses the row and gives a new token; the old one is refused.
    const std::string first_token = reply->Token;
    auto again = login(kUuid);
    ASSERT_TRUE(again);
    EXPECT_NE(again->Token, first_token);
    EXPECT_EQ(table()->NewestPlayerID(), 1u);
    auto checking = record<S2C_Checking>();
    auto stale = std::make_shared<C2S_SyncTimestamp>();
    // Makes the dispatcher send with the first token again although the second login has replaced
    // it. The refusal arrives as S2C_Checking, which is why that type is recorded and not
    // S2C_SyncTimestamp.
    dispatcher().InsertToken = first_token;
    dispatcher().Send(stale);
    ASSERT_TRUE(ticks_until([&] { return !checking->empty(); }, 20));
    EXPECT_EQ(checking->back()->Result, Common::Result_TokenInvalid);
}

TEST_F(SingleModeSessionTest, ASessionFromLoginThroughTutorialAndARobotMatchToTheSettledResult) {
    attach();
    auto reply = login(kUuid);
    ASSERT_TRUE(reply && reply->Battle);

    // The tutorial battle goes back as it was handed out: the server settles what it is told.
    auto exits = record<S2C_ExitPVE>();
    auto exit_pve = std::make_shared<C2S_ExitPVE>();
    exit_pve->BattleStatus = Protocol::Win;
    exit_pve->Battle = reply->Battle;
    exit_pve->GameRecord = reply->GameRecord;
    dispatcher().Send(exit_pve);
    ASSERT_TRUE(ticks_until([&] { return !exits->empty(); }, 20));
    ASSERT_EQ(exits->back()->Result, Common::Result_Success);
    // Has to stop the test when the list is empty, because the next line reads its first entry.
    ASSERT_FALSE(exits->back()->RewardList.empty());
    EXPECT_EQ(exits->back()->RewardList[0]->Id, Common::CurrencyID_PVEStone);
    EXPECT_EQ(exits->back()->PlayerData->State, Common::PlayerState_Lobby);
    // The same exit again grants nothing more.
    const auto stones = exits->back()->PlayerData->ResourceDict.At(Common::CurrencyID_PVEStone)->Count;
    dispatcher().Send(exit_pve);
    // The first reply is still in the recorder, so waiting for a non-empty list would return at
    // once. Only a count of 2 proves that the repeat was answered.
    ASSERT_TRUE(ticks_until([&] { return exits->size() == 2; }, 20));
    EXPECT_EQ(exits->back()->PlayerData->ResourceDict.At(Common::CurrencyID_PVEStone)->Count, stones);

    // A new player meets a simple robot 200 ms after starting to match.
    auto operations = record<S2C_MatchOperation>();
    auto confirms = record<S2C_MatchConfirm>();
    auto enters = record<S2C_EnterBattle>();
    auto syncs = record<S2C_SyncFrameCmd>();
    auto results = record<S2C_OnBattleResult>();
    auto start = std::make_shared<C2S_MatchOperation>();
    start->Type = MatchOperationType_Start;
    dispatcher().Send(start);
    ASSERT_TRUE(ticks_until([&] { return !enters->empty(); }, 100));
    ASSERT_EQ(operations->size(), 1u);
    EXPECT_EQ(operations->front()->Result, Common::Result_Success);
    EXPECT_NE(operations->front()->DebugMatchMsg.find("SimpleRobot[PVPFriendly]"), std::string::npos);
    EXPECT_EQ(confirms->size(), 1u);
    const auto enter = enters->front();
    ASSERT_EQ(enter->Result, Common::Result_Success);
    EXPECT_EQ(enter->RoomId, 1);
    EXPECT_FALSE(enter->BattleAddress);
    std::shared_ptr<Server::BattleRoom> room = host().BattleServer()->FindRoom(enter->RoomId);
    ASSERT_TRUE(room);

    // Frames flow both ways; after a while the player ends the battle with the debug operation.
    LoopbackBattleClient client(*enter, config_of(*framework), 0, 1);
    // Index of the first frame not yet given to the client. It lives outside the loop so that each
    // frame is handed over once and in order, even when one tick brings several.
    std::size_t seen = 0;
    // Bounded at 400 rounds so that a battle that never ends fails below instead of hanging. The
    // end operation goes out in round 200, which leaves 199 more rounds for the result to arrive.
    for (int i = 0; i < 400 && results->empty(); ++i) {
        std::vector<std::shared_ptr<Operation>> operations_now;
        if (i == 200) {
            auto end = std::make_shared<Operation>();
            end->Type = OperationType_DebugEnd;
            end->WinnerCamp = Common::BattleCamp_Camp_1;
            operations_now.push_back(end);
        }
        if (auto sync = client.NextSync(operations_now)) dispatcher().Send(sync);
        tick(50);
        for (; seen < syncs->size(); ++seen)
            client.OnSyncFrame(*(*syncs)[seen]);
    }
    ASSERT_FALSE(results->empty());
    EXPECT_GT(client.ReceivedSyncs, 100);
    EXPECT_NE(client.Context().Battle->Status, Battle::BattleStatus_Playing);
    const auto result = results->front();
    EXPECT_EQ(result->Result, Common::Result_Success);
    ASSERT_EQ(result->BattlePlayerInfoList.size(), 2u);
    EXPECT_EQ(result->PlayerData->State, Common::PlayerState_Lobby);

    // Confirmed, the room goes 3000 ms later; the result is settled once.
    ASSERT_TRUE(ticks_until([&] { return host().BattleServer()->RoomCount() == 0; }, 200, 50));
    // Counted again after the room has gone, so a second settlement during the closing delay would
    // show up here.
    EXPECT_EQ(results->size(), 1u);
    // The removed room's token entry no longer routes (after what was already on its way).
    ticks(2, 50);
    const std::size_t syncs_before = syncs->size();
    if (auto late = client.NextSync()) dispatcher().Send(late);
    ticks(5, 50);
    EXPECT_EQ(syncs->size(), syncs_before);
    // Taken from the message sent to the player, to be compared with the stored row after the
    // reload.
    const std::int32_t medals = result->PlayerData->BattleData->MedalCount;

    // The player table survives a reload of the store.
    ticks(100, 16);
    // The "{}" default lets an absent entry fail at the contains check below instead of as a parse
    // error.
    const auto document = nlohmann::ordered_json::parse(platform::engine::Prefs::GetString("Storage", "{}"));
    ASSERT_TRUE(document.contains("FakeServerDataBaseStorage"));
    FakeServerDataBaseStorage reloaded;
    std::string error;
    ASSERT_TRUE(reloaded.TryFillFromJson(document["FakeServerDataBaseStorage"], error)) << error;
    EXPECT_EQ(reloaded.NewestPlayerID(), 1u);
    const auto* row = reloaded.ClientInfoDict().Find(kUuid);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)->PlayerData->BattleData->MedalCount, medals);
    // The sum is checked, so the stored row must count exactly one battle whichever side the
    // settlement named as winner.
    EXPECT_EQ((*row)->PlayerData->BattleData->PvpWinnerTimes + (*row)->PlayerData->BattleData->PvpLoserTimes,
              1);
    EXPECT_EQ(reloaded.ClientInfoDict().Count(), 1) << "robots are never stored";
}

// One row that does not parse must not cost the other players their rows.
TEST_F(SingleModeSessionTest, AStoredRowThatDoesNotParseIsLoggedAndDropped) {
    // Must be written before attach(), which loads the store. The row "someone" holds the number 5
    // where an object is expected, while "keeper" is well formed.
    platform::engine::Prefs::SetString(
        "Storage", R"({"FakeServerDataBaseStorage":{"_clientinfodict":{"someone":5,)"
                   R"("keeper":{"Id":"keeper","PlayerData":{"InfoData":{"Id":"keeper","SequenceId":3}}}},)"
                   R"("_newestplayerid":7}})");
    ThreadSafeLogCapture log;
    attach();
    EXPECT_EQ(log.CountContaining("Storage load: _clientinfodict: an entry: expected a message object"), 1u);
    EXPECT_EQ(table()->NewestPlayerID(), 7u);
    EXPECT_EQ(table()->ClientInfoDict().Count(), 1);
    EXPECT_TRUE(table()->ClientInfoDict().Find("keeper"));
    auto reply = login(kUuid);
    ASSERT_TRUE(reply);
    // The next id follows the stored counter, 7 + 1 = 8, and not the highest id among the
    // surviving rows, which would give 3 + 1 = 4.
    EXPECT_EQ(reply->PlayerData->InfoData->SequenceId, 8u);
}

}  // namespace
}  // namespace tarvane_test_support
