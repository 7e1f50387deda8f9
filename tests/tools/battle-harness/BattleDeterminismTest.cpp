/*
 * Replays stored battles and compares the state hash after each frame with the hashes kept in the
 * fixture files. The parameterized suite reads one fixture per test and runs it in three ways:
 * twice from the start, resumed from a copy taken mid-battle, and with listeners attached. Two
 * further tests record a new robot battle and replay it from its text, and check that the hash and
 * the state diff react to single changes. All of them share the one loaded world from
 * ShippedWorld().
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/tick/BattleExtensionFrame.h"
#include "tests/tools/battle-harness/BattleHarnessSupport.h"
#include "tools/battle-harness/harness/BattleHarness.h"
#include "tools/battle-harness/harness/BattleStateDiff.h"

// The stored battles replay to the same hash after every frame, in this build and in the
// sanitizer build (-O0) alike; replays from the record alone and from mid-battle copies agree.
namespace DIDadezazev::BattleHarness {
namespace {

using test_support::FixturePath;
using test_support::ShippedWorld;

class StoredBattleTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(BattleFixture::TryRead(FixturePath(GetParam()), fixture, error)) << error;
        // Without stored hashes the comparisons would have nothing to check, and the resume frame
        // frames - 1 would be -1.
        ASSERT_FALSE(fixture.Hashes.empty());
    }

    // Where the run left the stored hashes, for the failure message.
    std::string explain(const RunResult& actual) const {
        // A negative result means that the two lists agree; the explanation is then empty.
        const std::int32_t frame = BattleHarness::FirstMismatch(fixture.Hashes, actual.Hashes);
        if (frame < 0) return "";
        return "first mismatch after frame " + std::to_string(frame) +
               " (when the rules or tables changed on purpose, refresh with scripts/battle_fixtures.sh;"
               " battle-harness --check-fixture prints the differing fields)";
    }

    BattleHarness harness{ShippedWorld()};
    BattleFixture fixture;
};

TEST_P(StoredBattleTest, TwoReplaysMatchEachOtherAndTheStoredHashes) {
    RunResult first, second;
    std::string error;
    ASSERT_TRUE(harness.TryReplay(fixture, first, error)) << error;
    ASSERT_TRUE(harness.TryReplay(fixture, second, error)) << error;
    // The two replays are compared with each other first: a difference here means that a run
    // depends on something besides the fixture, while a difference only from the stored hashes
    // points to changed rules, tables or builds.
    EXPECT_EQ(BattleHarness::FirstMismatch(first.Hashes, second.Hashes), -1);
    EXPECT_EQ(BattleHarness::FirstMismatch(fixture.Hashes, first.Hashes), -1) << explain(first);
    EXPECT_EQ(first.FinalStatus, fixture.FinalStatus);
}

TEST_P(StoredBattleTest, ACopyTakenMidBattleContinuesTheSameFrames) {
    const std::int32_t frames = static_cast<std::int32_t>(fixture.Hashes.size());
    // One copy well inside the battle and one just before its end: with 300 hashes, frames 100 and
    // 299.
    for (const std::int32_t resume_frame : {frames / 3, frames - 1}) {
        RunResult resumed;
        std::string error;
        ASSERT_TRUE(harness.TryResume(fixture, resume_frame, resumed, error)) << error;
        EXPECT_EQ(BattleHarness::FirstMismatch(fixture.Hashes, resumed.Hashes), -1)
            << "resumed at " << resume_frame << ": " << explain(resumed);
    }
}

TEST_P(StoredBattleTest, ListeningToTheLogsAndHooksChangesNothing) {
    std::string error;
    // Rebuild hands over the battle before it runs, so that the listeners are in place from the
    // first frame.
    const auto context = harness.Rebuild(fixture, error);
    ASSERT_TRUE(context) << error;
    std::size_t lines = 0;
    context->OnEventLog.Subscribe([&lines](const std::string&) { ++lines; });
    context->OnInfoLog.Subscribe([&lines](const std::string&) { ++lines; });
    // These handlers do nothing; having a subscriber is what might change the course of the
    // battle.
    context->OnUnitStatusChange.Subscribe([](const auto&, auto, const auto&) {});
    context->OnApplyCollision.Subscribe([](const auto&, const auto&, const auto&) {});
    RunResult listened;
    harness.Run(*context, fixture, INT32_MAX, listened);
    // Shows that the log listeners were really called; otherwise equal hashes would prove little.
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(BattleHarness::FirstMismatch(fixture.Hashes, listened.Hashes), -1) << explain(listened);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StoredBattleTest,
                         testing::Values("pvp_level1.txt", "pve_level2.txt", "pve_level2_conversions.txt"));

TEST(BattleRecordTest, ARobotBattleReplaysFromItsRecordAlone) {
    const BattleHarness harness(ShippedWorld());
    BattleFixture recorded;
    std::string error;
    ASSERT_TRUE(harness.TryRecord(1, 99, 500, 4, recorded, error)) << error;
    // A record without operations would replay correctly even if operations were lost on the way.
    ASSERT_FALSE(recorded.Operations.empty()) << "robots made no operation in 500 frames";
    // Through the fixture's text, as a stored battle would be read.
    BattleFixture read;
    ASSERT_TRUE(BattleFixture::TryParse(recorded.ToText(), read, error)) << error;
    RunResult replay;
    ASSERT_TRUE(harness.TryReplay(read, replay, error)) << error;
    EXPECT_EQ(BattleHarness::FirstMismatch(recorded.Hashes, replay.Hashes), -1);
}

TEST(BattleRecordTest, TheStateHashFollowsTheStateAndTheRandomPosition) {
    const BattleHarness harness(ShippedWorld());
    std::string error;
    const auto context = ShippedWorld().Create(1, 5, error);
    ASSERT_TRUE(context) << error;
    Battle::BattleExtension::TickDrive(*context, ShippedWorld().FrameSeconds());
    BattleStateHasher hasher;
    const std::uint64_t base = hasher.Hash(*context);
    EXPECT_EQ(hasher.Hash(*harness.CopyThroughWire(*context)), base);
    const std::string text = StateText(*context);

    // Raised here and lowered again below: the hash must return to the base value, so it depends
    // on the present state and not on what was hashed before.
    context->Battle->PlayerList[0]->Energy += 1;
    EXPECT_NE(hasher.Hash(*context), base);
    const auto diff = DiffStateTexts(text, StateText(*context));
    ASSERT_EQ(diff.size(), 1u);
    EXPECT_EQ(diff[0].rfind("/battle/", 0), 0u) << diff[0];
    // The first letter is left out so that the check holds for "Energy" and "energy" alike.
    EXPECT_NE(diff[0].find("nergy: "), std::string::npos) << diff[0];
    context->Battle->PlayerList[0]->Energy -= 1;
    EXPECT_EQ(hasher.Hash(*context), base);
    // Drawing a number touches no field of the battle itself, yet later draws would differ, so the
    // hash must change. It comes last because it is not undone.
    context->BattleRandom.Next(0, 10);
    EXPECT_NE(hasher.Hash(*context), base);
}

}  // namespace
}  // namespace DIDadezazev::BattleHarness
