// battle-harness: records a battle with robots on both sides, replays it from its record alone,
// resumes it from a serialised mid-battle copy and checks that every frame's state hash agrees.
//
//   battle-harness [--assets DIR] [--overlay DIR] [--level N] [--seed N] [--frames N] [--robot-level L]
//                  [--conversions] [--invincible-camp C] [--resume-at F] [--print-hashes]
//                  [--write-fixture PATH]
//   battle-harness --check-fixture PATH [--assets DIR] [--overlay DIR] [--resume-at F] [--print-hashes]
//   battle-harness --check-fixture PATH --rehash --write-fixture PATH
//   battle-harness --first-pvp [--assets DIR] [--seed N] [--battles N] [--control-level L]
//                  [--robot Simple|Middle|Hard|Crazy]
//
// --conversions records with robots that also play conversion cards.
// --invincible-camp opens a PVE recording with the debug operation that keeps the player of that
// camp alive, so the battle runs to its waves' end or its time limit (the benchmark battle).
// --overlay adds the rows of a folder's tables to the shipped ones (bench data, for one).
// --rehash keeps a stored battle's operations and takes the hashes of their replay under the
// current rules (for a rule change made on purpose); without it a fixture is recorded anew.
// --first-pvp measures a new player's first PVP battles: a new player's starting deck against the
// robot account a matching pool brings in (Simple unless --robot names another), over --battles
// seeds from --seed (200 from 1 by default), both sides played by robots of the robot row's own
// control level (or --control-level), and prints the new player's win rate. The same arguments
// give the same report.
//
// On the first mismatch it prints the frame and the fields in which the two states differ.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "battle/common/BattleRecordAccess.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "tools/battle-harness/harness/BattleHarness.h"
#include "tools/battle-harness/harness/BattleStateDiff.h"
#include "tools/battle-harness/harness/RobotMatchup.h"

namespace DIDadezazev::BattleHarness {
namespace {

struct Options {
    std::string AssetsDir = std::string(TARVANE_SOURCE_DIR) + "/assets";
    std::string OverlayDir;
    std::int32_t Level = 1;
    std::int32_t Seed = 1234;
    bool SeedGiven = false;
    std::int32_t Frames = 20000;
    std::int32_t RobotLevel = 4;
    std::int32_t ResumeAt = -1;
    std::int32_t InvincibleCamp = 0;
    bool PrintHashes = false;
    bool Rehash = false;
    bool Conversions = false;
    bool FirstPvp = false;
    std::int32_t Battles = 200;
    std::int32_t ControlLevel = 0;
    std::string Robot = "Simple";
    std::string WriteFixture;
    std::string CheckFixture;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--assets")
            options.AssetsDir = value();
        else if (arg == "--overlay")
            options.OverlayDir = value();
        else if (arg == "--level")
            options.Level = std::atoi(value().c_str());
        else if (arg == "--seed") {
            options.Seed = std::atoi(value().c_str());
            options.SeedGiven = true;
        } else if (arg == "--frames")
            options.Frames = std::atoi(value().c_str());
        else if (arg == "--robot-level")
            options.RobotLevel = std::atoi(value().c_str());
        else if (arg == "--invincible-camp")
            options.InvincibleCamp = std::atoi(value().c_str());
        else if (arg == "--resume-at")
            options.ResumeAt = std::atoi(value().c_str());
        else if (arg == "--print-hashes")
            options.PrintHashes = true;
        else if (arg == "--rehash")
            options.Rehash = true;
        else if (arg == "--conversions")
            options.Conversions = true;
        else if (arg == "--first-pvp")
            options.FirstPvp = true;
        else if (arg == "--battles")
            options.Battles = std::atoi(value().c_str());
        else if (arg == "--control-level")
            options.ControlLevel = std::atoi(value().c_str());
        else if (arg == "--robot")
            options.Robot = value();
        else if (arg == "--write-fixture")
            options.WriteFixture = value();
        else if (arg == "--check-fixture")
            options.CheckFixture = value();
        else {
            std::cerr << "unknown argument: " << arg << "\n";
            return false;
        }
    }
    return true;
}

void print_load(const BattleHarness& harness, const HarnessWorld& world, const BattleFixture& fixture) {
    std::string error;
    const auto context = harness.Rebuild(fixture, error);
    if (!context) return;
    std::int32_t peak = 0, peak_frame = 0;
    std::int64_t total = 0;
    while (context->Battle->Status == Battle::BattleStatus_Playing &&
           context->GameRecord->FrameCount < fixture.FrameLimit) {
        Battle::BattleExtension::TickDrive(*context, world.FrameSeconds());
        const std::int32_t units = Battle::live_unit_count(*context->Battle);
        total += units;
        if (units > peak) {
            peak = units;
            peak_frame = context->GameRecord->FrameCount - 1;
        }
    }
    const auto frames = std::max<std::int64_t>(1, context->GameRecord->FrameCount);
    std::cout << "live units: mean " << total / frames << ", peak " << peak << " after frame " << peak_frame
              << "\n";
}

void print_diff(std::int32_t frame, const std::string& left, const std::string& right) {
    std::cout << "first mismatch after frame " << frame << ":\n";
    for (const auto& line : DiffStateTexts(left, right))
        std::cout << "  " << line << "\n";
}

// The resumed copy's state after frame.
BattleHarness::ContextPtr resumed_to(const BattleHarness& harness, const BattleFixture& fixture,
                                     std::int32_t resume_frame, std::int32_t frame, std::string& error) {
    const auto original = harness.Rebuild(fixture, error);
    if (!original) return nullptr;
    RunResult ignored;
    harness.Run(*original, fixture, resume_frame, ignored);
    auto copy = harness.CopyThroughWire(*original);
    harness.Run(*copy, fixture, frame + 1, ignored);
    return copy;
}

// Compares a replay against the expected hashes; on a mismatch prints the diff between the
// expected state (from the snapshots when given, else a fresh replay) and the replayed one.
bool check_replay(const BattleHarness& harness, const BattleFixture& fixture,
                  const std::vector<StateSnapshot>* snapshots, const char* what) {
    RunResult replay;
    std::string error;
    if (!harness.TryReplay(fixture, replay, error)) {
        std::cout << what << ": " << error << "\n";
        return false;
    }
    const std::int32_t mismatch = BattleHarness::FirstMismatch(fixture.Hashes, replay.Hashes);
    if (mismatch < 0 && replay.FinalStatus == fixture.FinalStatus) {
        std::cout << what << ": " << replay.Hashes.size() << " frames match\n";
        return true;
    }
    std::cout << what << ": MISMATCH (expected " << fixture.Hashes.size() << " frames, status "
              << fixture.FinalStatus << "; replayed " << replay.Hashes.size() << " frames, status "
              << replay.FinalStatus << ")\n";
    if (mismatch >= 0) {
        const auto replayed = harness.ReplayTo(fixture, mismatch, error);
        if (snapshots && mismatch < static_cast<std::int32_t>(snapshots->size()) && replayed)
            print_diff(mismatch, StateText(*harness.FromSnapshot((*snapshots)[mismatch])),
                       StateText(*replayed));
        else
            std::cout << "first mismatch after frame " << mismatch << "\n";
    }
    return false;
}

// The resumed copy must follow the plain replay frame for frame (the replay itself is checked
// against the stored hashes separately).
bool check_resume(const BattleHarness& harness, const BattleFixture& fixture, std::int32_t resume_frame) {
    RunResult replay, resumed;
    std::string error;
    if (!harness.TryReplay(fixture, replay, error) ||
        !harness.TryResume(fixture, resume_frame, resumed, error)) {
        std::cout << "resume: " << error << "\n";
        return false;
    }
    const std::int32_t mismatch = BattleHarness::FirstMismatch(replay.Hashes, resumed.Hashes);
    if (mismatch < 0) {
        std::cout << "resume from frame " << resume_frame << ": " << resumed.Hashes.size()
                  << " frames match the replay\n";
        return true;
    }
    std::cout << "resume from frame " << resume_frame << ": MISMATCH\n";
    const auto replayed = harness.ReplayTo(fixture, mismatch, error);
    const auto copy = resumed_to(harness, fixture, resume_frame, mismatch, error);
    if (replayed && copy) print_diff(mismatch, StateText(*replayed), StateText(*copy));
    return false;
}

bool rehash(const BattleHarness& harness, BattleFixture& fixture) {
    RunResult replay;
    std::string error;
    if (!harness.TryReplay(fixture, replay, error)) {
        std::cerr << error << "\n";
        return false;
    }
    const std::int32_t mismatch = BattleHarness::FirstMismatch(fixture.Hashes, replay.Hashes);
    std::cout << "rehash: "
              << (mismatch < 0 ? std::string("unchanged") : "changed from frame " + std::to_string(mismatch))
              << ", " << replay.Hashes.size() << " frames, final status " << replay.FinalStatus << "\n";
    fixture.Hashes = replay.Hashes;
    fixture.FinalStatus = replay.FinalStatus;
    return true;
}

int first_pvp(const HarnessWorld& world, const Options& options) {
    MatchupOptions matchup;
    const std::string levels[] = {"Simple", "Middle", "Hard", "Crazy"};
    const auto found = std::find(std::begin(levels), std::end(levels), options.Robot);
    if (found == std::end(levels)) {
        std::cerr << "unknown robot level: " << options.Robot << "\n";
        return 2;
    }
    matchup.RobotLevel = static_cast<Robot::RobotLevel>(found - std::begin(levels));
    // The default seed of a recording is not the first of a series.
    matchup.FirstSeed = options.SeedGiven ? options.Seed : 1;
    matchup.Battles = options.Battles;
    matchup.PlayerControlLevel = options.ControlLevel;
    matchup.RobotControlLevel = options.ControlLevel;
    MatchupReport report;
    std::string error;
    if (!RobotMatchup(world).TryRun(matchup, report, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    std::cout << options.Robot << " robot, seeds " << matchup.FirstSeed << " to "
              << matchup.FirstSeed + matchup.Battles - 1 << "\n"
              << report.ToText();
    return 0;
}

int run(const Options& options) {
    HarnessWorld world;
    std::string error;
    if (!world.TryLoad(options.AssetsDir, error, options.OverlayDir)) {
        std::cerr << error << "\n";
        return 2;
    }
    if (options.FirstPvp) return first_pvp(world, options);
    BattleHarness harness(world);
    BattleFixture fixture;
    std::vector<StateSnapshot> snapshots;
    bool ok = true;
    if (!options.CheckFixture.empty()) {
        if (!BattleFixture::TryRead(options.CheckFixture, fixture, error)) {
            std::cerr << error << "\n";
            return 2;
        }
        if (options.Rehash && !rehash(harness, fixture)) return 2;
    } else {
        std::vector<RecordedOperation> opening;
        if (options.InvincibleCamp > 0) {
            RecordedOperation invincible;
            invincible.PlayerId = options.InvincibleCamp;  // battle-player id = camp
            invincible.Operation.Type = Protocol::OperationType_DebugPveInvincibility;
            invincible.Operation.WinnerCamp = static_cast<Common::BattleCamp>(options.InvincibleCamp);
            opening.push_back(invincible);
        }
        if (!harness.TryRecord(options.Level, options.Seed, options.Frames, options.RobotLevel, fixture,
                               error, &snapshots, options.Conversions, opening)) {
            std::cerr << error << "\n";
            return 2;
        }
        std::cout << "recorded level " << fixture.LevelId << " seed " << fixture.Seed << ": "
                  << fixture.Hashes.size() << " frames, " << fixture.Operations.size()
                  << " operations, final status " << fixture.FinalStatus << "\n";
    }
    print_load(harness, world, fixture);
    if (options.PrintHashes)
        for (std::size_t i = 0; i < fixture.Hashes.size(); ++i)
            std::cout << "hash " << i << ' ' << HashText(fixture.Hashes[i]) << "\n";
    ok = check_replay(harness, fixture, snapshots.empty() ? nullptr : &snapshots,
                      options.CheckFixture.empty() ? "replay from the record" : "replay of the fixture");
    const std::int32_t resume_frame =
        options.ResumeAt >= 0 ? options.ResumeAt : static_cast<std::int32_t>(fixture.Hashes.size() / 2);
    ok = check_resume(harness, fixture, resume_frame) && ok;
    if (!options.WriteFixture.empty()) {
        if (!ok) {
            std::cerr << "not writing a fixture from a battle that does not replay\n";
            return 1;
        }
        if (!fixture.TryWrite(options.WriteFixture, error)) {
            std::cerr << error << "\n";
            return 2;
        }
        std::cout << "wrote " << options.WriteFixture << "\n";
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace DIDadezazev::BattleHarness

int main(int argc, char** argv) {
    DIDadezazev::BattleHarness::Options options;
    if (!DIDadezazev::BattleHarness::parse(argc, argv, options)) return 2;
    return DIDadezazev::BattleHarness::run(options);
}
