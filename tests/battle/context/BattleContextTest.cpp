/*
 * Covers the object that a running battle is handled through: its log and event hooks, its robots,
 * its two random sequences, and the repairs it makes when built over incomplete or parsed records.
 * Random draws are counted in the game record, which lets a context built later continue from the
 * same place. The last test shows what rules do when the context has no configuration.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai/BattleAI.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionProduce.h"
#include "platform/random/Random.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Battle {
namespace {

// Works out the expected number separately: a new generator with the same seed, moved on by the
// given number of draws. A seed of -77 and a skip of 5 give the sixth number of that sequence.
std::int32_t sample_after(std::int32_t seed, std::int32_t skip) {
    platform::random::Random random(seed);
    for (std::int32_t i = 0; i < skip; ++i)
        random.Next();
    return random.Next();
}

TEST(BattleContextTest, LogLinesCarryTheFrameNumberAndReachEverySubscriber) {
    auto record = test_support::game_record(1);
    record->FrameCount = 12;
    auto context = test_support::context_of(test_support::two_player_battle(Common::LevelType_PVE), record);
    std::vector<std::string> events;
    std::vector<std::string> infos;
    // Logged before anyone subscribes, so it is lost; it must not be kept and delivered to later
    // subscribers.
    context->AddEventLog("nobody listens");
    context->OnEventLog.Subscribe([&](const std::string& line) { events.push_back("a" + line); });
    context->OnEventLog.Subscribe([&](const std::string& line) { events.push_back("b" + line); });
    context->OnInfoLog.Subscribe([&](const std::string& line) { infos.push_back(line); });

    context->AddEventLog("x");
    context->AddEventLog("{0} UseCard [{1}]", 2, 301);
    context->AddInfoLog("RemoveUnit [{0}-{1}]", "SoldierCamp2", 4);
    // Without arguments the text is passed on as it is, so braces in a plain message are not taken
    // for placeholders.
    context->AddInfoLog("{not a format}");

    EXPECT_EQ(events, (std::vector<std::string>{"a[12] x", "b[12] x", "a[12] 2 UseCard [301]",
                                                "b[12] 2 UseCard [301]"}));
    EXPECT_EQ(infos, (std::vector<std::string>{"[12] RemoveUnit [SoldierCamp2-4]", "[12] {not a format}"}));
}

TEST(BattleContextTest, HooksCallTheirSubscribersInOrderAndSurviveUnsubscribingWhileCalled) {
    BattleEvent<int> hook;
    std::vector<std::string> calls;
    // Declared before the first subscriber, which captures it by reference and reads it only when
    // called. By then it holds the id returned by the second Subscribe.
    std::int32_t second = 0;
    hook.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        hook.Unsubscribe(second);
    });
    second = hook.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });
    // An empty callback is not stored, and the returned id of 0 says so.
    EXPECT_EQ(hook.Subscribe(nullptr), 0);

    hook.Invoke(1);  // the call in progress still reaches the second subscriber
    hook.Invoke(2);
    // The first call removes the second subscriber while the hook is still running, yet that run
    // completes for both. From the next call on only the first is left, which is why the later
    // Unsubscribe returns false.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_FALSE(hook.Unsubscribe(second));
    hook.Clear();
    EXPECT_FALSE(hook.HasSubscriber());
    hook.Invoke(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(BattleContextTest, RobotsAreStoredByBattlePlayerId) {
    auto context = test_support::context_of(test_support::two_player_battle(Common::LevelType_PVP),
                                            test_support::game_record(1));
    EXPECT_TRUE(context->AIDict.empty());
    context->AddAI(2, 1);
    // Adding a robot for a player who already has one replaces it: one entry remains, with control
    // level 4.
    context->AddAI(2, 4);
    ASSERT_EQ(context->AIDict.size(), 1u);
    EXPECT_EQ(context->AIDict.at(2)->ControlLevel(), 4);
    EXPECT_TRUE(context->IsAI(2));
    EXPECT_FALSE(context->IsAI(1));
    // Player 1 has no robot, so this changes nothing, and player 2's robot stays.
    context->RemoveAI(1);
    EXPECT_EQ(context->AIDict.size(), 1u);
    context->RemoveAI(2);
    EXPECT_FALSE(context->IsAI(2));
}

// The record says 5 and 3 numbers were already drawn, so the context has to skip that many before
// its first draw. Each draw then raises the matching counter, to 6 and 4. The two sequences have
// their own seeds and counts, so drawing from one does not move the other.
TEST(BattleContextTest, AContextOverAReceivedRecordContinuesBothRandomSequences) {
    auto record = test_support::game_record(-77);
    record->RandomTimes = 5;
    record->DropTreatureChestRandomData->Seed = 901;
    record->DropTreatureChestRandomData->Times = 3;
    auto context = test_support::context_of(test_support::two_player_battle(Common::LevelType_PVP), record);

    EXPECT_EQ(context->BattleRandom.Next(), sample_after(-77, 5));
    EXPECT_EQ(context->TreasureChestRandom.Next(), sample_after(901, 3));
    EXPECT_EQ(record->RandomTimes, 6);
    EXPECT_EQ(record->DropTreatureChestRandomData->Times, 4);
    EXPECT_EQ(context->UnitCache, nullptr);
    EXPECT_EQ(context->FrameCache, nullptr);
    EXPECT_FALSE(context->PauseBattle);
    EXPECT_FALSE(context->PausePVEWave);
}

TEST(BattleContextTest, MissingRecordsAreReplacedSoTheSourcesHaveSomewhereToCount) {
    auto without_chest_data = std::make_shared<Protocol::GameRecord>();
    auto context =
        test_support::context_of(test_support::two_player_battle(Common::LevelType_PVP), without_chest_data);
    // The missing part is created inside the caller's own record, not in a private copy, so the
    // count made by the next draw can be read from it.
    ASSERT_NE(without_chest_data->DropTreatureChestRandomData, nullptr);
    context->TreasureChestRandom.Next(10);
    EXPECT_EQ(without_chest_data->DropTreatureChestRandomData->Times, 1);

    // Must exist before the context below, because the two expected errors are logged from here
    // on.
    tarvane_test_support::LogCapture log;
    BattleContext empty(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(empty.Battle, nullptr);
    ASSERT_NE(empty.GameRecord, nullptr);
    empty.BattleRandom.Next();
    EXPECT_EQ(empty.GameRecord->RandomTimes, 1);
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 2u);
}

// A battle read from bytes gets its hand cards shared with their pool cards again, so a draw
// that counts on a pool card shows in the hand as in the battle it was copied from.
TEST(BattleContextTest, AParsedBattleSharesItsHandCardsWithThePool) {
    auto battle = test_support::two_player_battle(Common::LevelType_PVP);
    auto pool = std::make_shared<BattleCardTypePool>();
    pool->ResourceType = Common::ResourceType_Tower;
    for (const std::int32_t id : {11, 12, 12}) {  // two equal cards: the first is taken
        auto card = std::make_shared<BattleCard>();
        card->ResourceConfigId = id;
        card->ResourceType = Common::ResourceType_Tower;
        card->Weight = 1;
        pool->CardList.Add(card);
    }
    battle->PlayerList[0]->CardPool->CardTypePoolList.Add(pool);
    auto current = std::make_shared<BattleCurrentCard>();
    // The hand holds the second of the two equal cards, and this choice makes the two outcomes
    // below differ.
    current->Card = pool->CardList[2];
    battle->PlayerList[0]->CurrentCardList.Add(current);

    auto copy = std::make_shared<::DIDadezazev::Battle::Battle>();
    ASSERT_TRUE(copy->TryMergeFrom(battle->SerializeToString()));
    const auto& copied_pool = copy->PlayerList[0]->CardPool->CardTypePoolList[0];
    // After parsing, the hand card is a separate object with the same content. Building the
    // context links it to the first equal pool card, index 1, since the bytes can't tell which of
    // the two was meant.
    ASSERT_NE(copy->PlayerList[0]->CurrentCardList[0]->Card, copied_pool->CardList[1]);
    const auto context = test_support::context_of(copy, test_support::game_record(1));
    EXPECT_EQ(copy->PlayerList[0]->CurrentCardList[0]->Card, copied_pool->CardList[1]);
    // The live battle keeps its own sharing.
    const auto live = test_support::context_of(battle, test_support::game_record(1));
    // This hand card already is one of the pool's objects, so it must stay at index 2 and not move
    // to the first equal card.
    EXPECT_EQ(battle->PlayerList[0]->CurrentCardList[0]->Card, pool->CardList[2]);
}

// Every rule reaches the configuration through one guard: without one it refuses with a line
// naming itself instead of dereferencing nothing.
TEST(BattleContextTest, RulesWithoutConfigurationRefuseThroughTheGuard) {
    BattleContext context(nullptr, nullptr, test_support::two_player_battle(Common::LevelType_PVP),
                          test_support::game_record(1));
    // Subscribes to the context's event log, so it has to be set up before the rules are called.
    test_support::EventLog log(context);
    tarvane_test_support::LogCapture errors;
    EXPECT_TRUE(BattleExtension::ProduceUnit(context, Common::BattleCamp_Camp_1, Tower, 201, 1, 1, 0,
                                             platform::fix64::Fix64::One, platform::fix64::Fix64::One,
                                             nullptr, nullptr, false, 1, 0, nullptr)
                    .empty());
    auto unit = std::make_shared<BattleUnit>();
    unit->ConfigReference = std::make_shared<BattleConfigReference>();
    BattleExtension::Upgrade(unit, 1, context);
    // Each refused rule leaves exactly one line. The count is asserted first because the checks
    // below index into the list.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "[0] ProduceUnit error, the battle has no configuration");
    EXPECT_EQ(log.lines[1], "[0] Upgrade error, the battle has no configuration");
}

}  // namespace
}  // namespace DIDadezazev::Battle
