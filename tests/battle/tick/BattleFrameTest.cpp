/*
 * Tests how a battle frame applies the operations that players have queued, and how a game record
 * stores them. AddOperation files an operation under the record's current FrameCount, grouped by
 * player; ApplyCmd applies the group of that frame, and TickDrive does the same and also ticks the
 * battle and raises the count. Results are read from the players, the battle status and the exact
 * lines of the event log. The last test covers serializing and cloning the record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <stdexcept>

#include "battle/core/BattleExtensionOperation.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Battle {
namespace {

using platform::fix64::Fix64;
using Protocol::Operation;
using Protocol::OperationType;
namespace Ext = BattleExtension;
using Lines = std::vector<std::string>;

// The tests count frames and do not measure time, so the length of a frame does not affect what
// they expect.
const Fix64 kFrame = Fix64(0.05f);

std::shared_ptr<Operation> op(OperationType type) {
    auto operation = std::make_shared<Operation>();
    operation->Type = type;
    return operation;
}

// The index points into the player's CurrentCardList, and an index without a card is logged as an
// error when the operation is applied.
std::shared_ptr<Operation> use_card(std::int32_t card_index) {
    auto operation = op(Protocol::OperationType_UseCard);
    operation->CardIndex = card_index;
    return operation;
}

std::shared_ptr<Operation> debug_energy(std::int32_t energy) {
    auto operation = op(Protocol::OperationType_DebugEnergy);
    operation->Energy = energy;
    return operation;
}

// WinnerCamp carries the camp for the invincibility switch too, not only for the end of a battle.
std::shared_ptr<Operation> camp_op(OperationType type, Common::BattleCamp camp) {
    auto operation = op(type);
    operation->WinnerCamp = camp;
    return operation;
}

std::shared_ptr<Operation> add_unit(BattleFixedLocationType type, std::int32_t location_id) {
    auto operation = op(Protocol::OperationType_DebugAddUnit);
    operation->UnitCamp = Common::BattleCamp_Camp_1;
    operation->UnitType = Tower;
    operation->FixedLocationType = type;
    operation->FixedLocationId = location_id;
    operation->UnitId = 101;
    return operation;
}

// Members are initialized in the order of their declaration, and each needs the earlier ones: the
// context takes the battle and the record, and the log takes the context. Moving a declaration
// would pass an object that is not built yet.
struct FrameTest : testing::Test {
    explicit FrameTest(Common::LevelType level_type = Common::LevelType_PVP)
        : battle(test_support::two_player_battle(level_type)),
          record(test_support::game_record(5)),
          context(test_support::context_of(battle, record)),
          log(*context) {}

    // The index is the place in PlayerList, while ids start at 1: player(0) has id 1 and is p1 in
    // the log.
    std::shared_ptr<BattlePlayer> player(std::int32_t index) { return battle->PlayerList[index]; }

    void add(std::int32_t index, const std::shared_ptr<Operation>& operation) {
        Ext::AddOperation(*record, player(index), operation);
    }

    // A frame that applies only the operations (the tick has nothing to do here).
    void apply() { Ext::ApplyCmd(*record, *context); }

    std::shared_ptr<Battle> battle;
    std::shared_ptr<Protocol::GameRecord> record;
    std::unique_ptr<BattleContext> context;
    test_support::EventLog log;
};

TEST_F(FrameTest, AddOperationKeepsOneCommandPerPlayerInFirstUseOrder) {
    record->FrameCount = 4;
    // Player 2 acts first and so gets the first command of the group. Its second operation joins
    // that command instead of opening a third one.
    const auto first = debug_energy(1);
    add(1, first);
    add(0, debug_energy(2));
    add(1, debug_energy(3));

    const auto group = record->FrameCmdGroupDict.At(4);
    EXPECT_EQ(group->FrameId, 4);
    ASSERT_EQ(group->CmdList.size(), 2u);
    EXPECT_EQ(group->CmdList[0]->PlayerId, 2);
    EXPECT_EQ(group->CmdList[0]->FrameId, 4);
    EXPECT_EQ(group->CmdList[1]->PlayerId, 1);
    ASSERT_EQ(group->CmdList[0]->OptList.size(), 2u);
    EXPECT_EQ(group->CmdList[0]->OptList[0], first);  // the operation itself, not a copy
    EXPECT_EQ(record->FrameCmdGroupDict.Count(), 1);
}

TEST_F(FrameTest, AFrameWithoutCommandsTicksAndCountsAndADecidedBattleDoesNothing) {
    Ext::TickDrive(*context, kFrame);
    EXPECT_EQ(record->FrameCount, 1);
    ASSERT_NE(context->UnitCache, nullptr);
    ASSERT_NE(context->FrameCache, nullptr);
    EXPECT_NE(context->FrameCache->WaveClearDict, nullptr);  // the removal pass ran
    // Holding the old cache keeps its memory in use, so the new one cannot get the same address
    // and the comparison below is reliable.
    const auto first_cache = context->UnitCache;
    Ext::TickDrive(*context, kFrame);
    EXPECT_NE(context->UnitCache, first_cache);  // renewed every frame

    // Once a side has won, TickDrive leaves the queued operation unapplied and the count at 2.
    battle->Status = BattleStatus_Camp_1_Win;
    add(0, debug_energy(5));
    Ext::TickDrive(*context, kFrame);
    EXPECT_EQ(record->FrameCount, 2);
    EXPECT_EQ(player(0)->Energy, 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FrameTest, OnlyTheFirstCardUseOfAFrameTakesEffectWhoeverIssuedIt) {
    add(0, use_card(0));
    add(0, use_card(1));
    add(1, use_card(0));
    apply();
    // The single line shows that the other two uses were not tried: both players have no cards, so
    // each attempt would have logged its own error.
    EXPECT_EQ(log.lines, Lines{"[0] 1 UseCard Error: not found card index = 0 in CurrentCardList"});

    // A card use that fails for lack of energy still takes the frame's one card use.
    record->FrameCount = 1;
    log.lines.clear();
    auto card = std::make_shared<BattleCurrentCard>();
    card->Card = std::make_shared<BattleCard>();
    card->Card->ResourceConfigId = 301;
    player(0)->CurrentCardList.Add(card);
    // The price that is checked comes from the card pool, not from the card: 10 against an energy
    // of 3.
    player(0)->CardPool->TotalPrice = 10;
    player(0)->Energy = 3;
    add(0, use_card(0));
    // Player 2 has no cards, so trying this use would add an error line; the expected log has
    // none. The energy operation after it still counts, because the limit concerns card uses only.
    add(1, use_card(0));
    add(1, debug_energy(4));
    apply();
    EXPECT_EQ(log.lines, (Lines{"[1] 1 UseCard [301] Error: Energy not enough 10 > 3",
                                "[1] DebugEnergy player[p2] add energy 4, now energy: 4"}));
    EXPECT_EQ(player(0)->Energy, 3);
}

// AddOperation takes the operation of a player who is not in the battle; the player is looked up
// only when the commands are applied. The command is then skipped with an error, and the next
// player's command goes on.
TEST_F(FrameTest, ACommandOfAnUnknownPlayerIsLoggedAndDropped) {
    auto stranger = test_support::player(7, "p7");
    Ext::AddOperation(*record, stranger, debug_energy(9));
    add(0, debug_energy(2));
    apply();
    EXPECT_EQ(log.lines, (Lines{"[0] ApplyCmd Error, not found Player[7]",
                                "[0] DebugEnergy player[p1] add energy 2, now energy: 2"}));
    EXPECT_EQ(player(0)->TotalEarnEnergy, 2);
}

TEST_F(FrameTest, DebugEndDecidesTheBattleButTheFrameFinishesItsOperations) {
    // Naming no camp is logged but does not keep the next operation from giving the win to camp 2.
    add(0, camp_op(Protocol::OperationType_DebugEnd, Common::BattleCamp_Camp_None));
    add(0, camp_op(Protocol::OperationType_DebugEnd, Common::BattleCamp_Camp_2));
    add(0, debug_energy(6));
    Ext::TickDrive(*context, kFrame);
    EXPECT_EQ(battle->Status, BattleStatus_Camp_2_Win);
    EXPECT_EQ(log.lines, (Lines{"[0] DebugEnd player[p1] winner camp: CampNone",
                                "[0] DebugEnd player[p1] winner camp: Camp2",
                                "[0] DebugEnergy player[p1] add energy 6, now energy: 6"}));
    EXPECT_EQ(record->FrameCount, 1);

    // The battle is already decided, so this operation is not applied and cannot change the
    // winner.
    add(0, camp_op(Protocol::OperationType_DebugEnd, Common::BattleCamp_Camp_1));
    Ext::TickDrive(*context, kFrame);
    EXPECT_EQ(battle->Status, BattleStatus_Camp_2_Win);
    EXPECT_EQ(record->FrameCount, 1);
}

// The stop reaches beyond the command it occurs in: player 1 loses the 10 that follow, and player
// 2 loses the 20 of a separate command. Only the energy queued before the stop arrives.
TEST_F(FrameTest, AddingAUnitOnAnOccupiedLocationStopsTheRestOfTheFrame) {
    const auto group = test_support::add_group(*battle->BattleMap, Common::BattleCamp_Camp_1,
                                               BattleFixedLocationType_Tower, {1, 2});
    // The unit placed here is what makes location 2 occupied, while location 1 stays free.
    group->FixedLocationDict.At(2)->UnitList.Add(test_support::target(Tower_Camp_1, 1));

    add(0, add_unit(BattleFixedLocationType_Tower, 1));  // free: produced, the frame goes on
    add(0, add_unit(BattleFixedLocationType_Tower, 0));  // no location: produced without one
    add(0, debug_energy(1));
    add(0, add_unit(BattleFixedLocationType_Tower, 2));  // occupied: stop
    add(0, debug_energy(10));
    add(1, debug_energy(20));
    apply();
    EXPECT_EQ(player(0)->Energy, 1);
    EXPECT_EQ(player(1)->Energy, 0);
}

// Operations are filed under FrameCount, so the count must go on during a pause for later
// operations to land in a frame of their own.
TEST_F(FrameTest, APausedBattleStillAppliesOperationsAndCountsFrames) {
    context->PauseBattle = true;
    add(0, debug_energy(3));
    Ext::TickDrive(*context, kFrame);
    EXPECT_EQ(player(0)->Energy, 3);
    EXPECT_EQ(record->FrameCount, 1);
}

TEST_F(FrameTest, AnOperationThatThrowsIsReportedAndTheFrameGoesOn) {
    context->OnEventLog.Subscribe([](const std::string& line) {
        // The comma keeps the match to an amount of exactly 1; without it, 10 or 12 would match
        // too. The exception leaves through the log call while the operation is being applied.
        if (line.find("add energy 1,") != std::string::npos) throw std::runtime_error("view failed");
    });
    tarvane_test_support::LogCapture capture;
    add(0, debug_energy(1));
    add(0, debug_energy(2));
    Ext::TickDrive(*context, kFrame);
    // 1 + 2: the energy was added before the log line was sent, and the exception does not take it
    // back.
    EXPECT_EQ(player(0)->Energy, 3);
    EXPECT_EQ(record->FrameCount, 1);
    EXPECT_TRUE(capture.Contains("[E]> BattleExtension ApplyCmd error: view failed"));
    EXPECT_EQ(log.lines.back(), "[0] DebugEnergy player[p1] add energy 2, now energy: 3");
}

// The first request is ignored because the fixture's level is PVP. Under PVE, naming camp 1 makes
// player 1 invincible but not player 2, and naming camp 2 later switches player 1 off again.
TEST_F(FrameTest, InvincibilityIsADebugSwitchOfPveBattlesOnly) {
    add(0, camp_op(Protocol::OperationType_DebugPveInvincibility, Common::BattleCamp_Camp_1));
    apply();
    EXPECT_FALSE(player(0)->Invincibility);

    battle->BattleLevel->Type = Common::LevelType_PVE;
    // ApplyCmd does not raise the count, so the test does it by hand; otherwise the new operations
    // would join the command of the frame already applied.
    record->FrameCount = 1;
    add(0, camp_op(Protocol::OperationType_DebugPveInvincibility, Common::BattleCamp_Camp_1));
    add(1, camp_op(Protocol::OperationType_DebugPveInvincibility, Common::BattleCamp_Camp_1));
    apply();
    EXPECT_TRUE(player(0)->Invincibility);
    EXPECT_FALSE(player(1)->Invincibility);

    record->FrameCount = 2;
    add(0, camp_op(Protocol::OperationType_DebugPveInvincibility, Common::BattleCamp_Camp_2));
    apply();
    EXPECT_FALSE(player(0)->Invincibility);

    battle->BattleLevel = nullptr;  // a battle without a level is reported, not read
    record->FrameCount = 3;
    add(0, camp_op(Protocol::OperationType_DebugPveInvincibility, Common::BattleCamp_Camp_1));
    apply();
    // The log was not cleared in between, so this also shows that the refusal under PVP and the
    // successful switches write no line.
    EXPECT_EQ(log.lines, Lines{"[3] DebugPveInvincibility Error, battle has no level"});
}

TEST_F(FrameTest, GameRecordRoundTripsWithItsMapOrderAndClonesShareNothing) {
    // The frames are deliberately out of order: a map that sorted its keys would come back as 2,
    // 5, 9 and fail the comparison of keys. The client ids 2 and 1 below serve the same purpose.
    for (const std::int32_t frame : {9, 2, 5}) {
        record->FrameCount = frame;
        add(frame == 2 ? 1 : 0, debug_energy(frame));
    }
    for (const std::int32_t id : {2, 1}) {
        auto status = std::make_shared<Protocol::SyncFrameClientStatus>();
        status->ServerFrameId = id * 10;
        record->ClientStatusDict.Set(id, status);
    }

    const auto parsed = Protocol::GameRecord::Parser().ParseFrom(record->Serialize());
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(parsed->Equals(*record));
    EXPECT_EQ(parsed->FrameCmdGroupDict.Keys(), (std::vector<std::int32_t>{9, 2, 5}));
    EXPECT_EQ(parsed->ClientStatusDict.Keys(), (std::vector<std::int32_t>{2, 1}));
    ASSERT_NE(parsed->DropTreatureChestRandomData, nullptr);  // seed 0, times 0: still present

    const auto copy = record->Clone();
    // The changes go through nested pointers on purpose. A clone that copied only the outer maps
    // would share these objects, and the original would show 99 instead of 9, 10 and 0.
    copy->FrameCmdGroupDict.At(9)->CmdList[0]->OptList[0]->Energy = 99;
    copy->ClientStatusDict.At(1)->ServerFrameId = 99;
    copy->DropTreatureChestRandomData->Times = 99;
    EXPECT_EQ(record->FrameCmdGroupDict.At(9)->CmdList[0]->OptList[0]->Energy, 9);
    EXPECT_EQ(record->ClientStatusDict.At(1)->ServerFrameId, 10);
    EXPECT_EQ(record->DropTreatureChestRandomData->Times, 0);
    // Equality has to look into the nested objects, since the keys and the number of entries are
    // still the same in both records.
    EXPECT_FALSE(copy->Equals(*record));
}

}  // namespace
}  // namespace DIDadezazev::Battle
