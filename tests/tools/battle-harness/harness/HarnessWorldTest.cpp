/*
 * Loads battle tables with a temporary folder laid over the shipped assets, and records a battle
 * that begins with an operation handed in by the caller. The fixture gives an overlay test its own
 * folder and writes one level table into it, and a local HarnessWorld then loads the shipped
 * assets together with that folder. The shared ShippedWorld stays the untouched reference for
 * comparison. The recording test passes one BattleFixture from TryRecord to ReplayTo and looks at
 * the player inside the replayed battle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/core/BattleExtensionPlayer.h"
#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "tests/support/BuildPaths.h"
#include "tests/tools/battle-harness/BattleHarnessSupport.h"
#include "tools/battle-harness/harness/BattleHarness.h"

// Tables laid over the shipped ones (the benchmark's data) and recordings that open with an
// operation of their own.
namespace DIDadezazev::BattleHarness {
namespace {

namespace fs = std::filesystem;
using test_support::ShippedWorld;

const std::string kAssets = tarvane_test_support::SourceDir() + "/assets";

class OverlayTest : public testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so the two overlay tests do not write into
        // each other's folder.
        _dir = fs::temp_directory_path() /
               ("tarvane_overlay_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir / "Config" / "Tarvane");
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // TryLoad reads it.
    void write_levels(const std::string& text) {
        std::ofstream(_dir / "Config" / "Tarvane" / "TarvaneBattleLevel.json") << text;
    }

    fs::path _dir;
};

TEST_F(OverlayTest, RowsAreAddedAndReplaceTheShippedRowOfTheirId) {
    // Kept for the last check: if the shipped row already held 99, reading 99 after the overlay
    // would prove nothing.
    const auto shipped_limit = ShippedWorld().Config()->Config<TarvaneBattleLevelConfig>(1)->BattleLimitTime;
    // Id 1 replaces a shipped row and id 950 adds a new one. Row 2 is left out on purpose, so it
    // has to come from the shipped table.
    write_levels(R"({"1": {"ID": 1, "Type": 0, "MapID": 1, "BattleMapID": 1, "StartWaveID": 101,
                           "BattleLimitTime": 99},
                     "950": {"ID": 950, "Type": 1, "MapID": 1, "BattleMapID": 1, "StartWaveID": 1}})");
    HarnessWorld world;
    std::string error;
    ASSERT_TRUE(world.TryLoad(kAssets, error, _dir.string())) << error;
    const auto tables = world.Config();
    ASSERT_NE(tables->Config<TarvaneBattleLevelConfig>(950), nullptr);
    EXPECT_EQ(tables->Config<TarvaneBattleLevelConfig>(1)->BattleLimitTime, 99);
    EXPECT_NE(tables->Config<TarvaneBattleLevelConfig>(2), nullptr) << "a shipped row the overlay leaves";
    // The overlay belongs to the local world alone; the shared one must not gain row 950.
    EXPECT_EQ(ShippedWorld().Config()->Config<TarvaneBattleLevelConfig>(950), nullptr);
    EXPECT_NE(shipped_limit, 99);
}

TEST_F(OverlayTest, AnOverlayTableThatDoesNotParseIsRefusedByName) {
    // The object breaks off after its first key, which is not valid JSON.
    write_levels("{\"1\": ");
    HarnessWorld world;
    std::string error;
    EXPECT_FALSE(world.TryLoad(kAssets, error, _dir.string()));
    EXPECT_NE(error.find("TarvaneBattleLevel"), std::string::npos) << error;
}

// The benchmark battle opens with the debug operation that keeps the PVE human alive: it is part
// of the record, so a replay keeps it too.
TEST(RecordingTest, AnOpeningOperationIsRecordedAndReplayed) {
    const BattleHarness harness(ShippedWorld());
    RecordedOperation invincible;
    invincible.PlayerId = 1;
    invincible.Operation.Type = Protocol::OperationType_DebugPveInvincibility;
    invincible.Operation.WinnerCamp = Common::BattleCamp_Camp_1;
    BattleFixture recorded;
    std::string error;
    ASSERT_TRUE(harness.TryRecord(2, 7, 40, 4, recorded, error, nullptr, false, {invincible})) << error;
    ASSERT_FALSE(recorded.Operations.empty());
    EXPECT_EQ(recorded.Operations[0].FrameId, 0);
    EXPECT_EQ(recorded.Operations[0].Operation.Type, Protocol::OperationType_DebugPveInvincibility);

    // Going to frame 0 is enough, because the operation was recorded with FrameId 0.
    const auto replayed = harness.ReplayTo(recorded, 0, error);
    ASSERT_TRUE(replayed) << error;
    const auto human = Battle::BattleExtension::FindPlayer(*replayed->Battle, Common::BattleCamp_Camp_1);
    ASSERT_TRUE(human);
    EXPECT_TRUE(human->Invincibility);
}

}  // namespace
}  // namespace DIDadezazev::BattleHarness
