/*
 * Drives battles frame by frame and hashes the state after each tick, so that two runs can be
 * compared by their hash lists. A recording lets robots play and reads their operations back from
 * the game record. A replay files those operations in a new battle's record before the first tick
 * and adds no robots. A resumed run does the same but swaps the context for a serialised copy part
 * of the way through.
 */
#include "tools/battle-harness/harness/BattleHarness.h"

#include <algorithm>

#include "battle/tick/BattleExtensionFrame.h"
#include "tools/battle-harness/harness/ConvertingAI.h"

namespace DIDadezazev::BattleHarness {

using Battle::BattleContext;
namespace BattleExtension = Battle::BattleExtension;

// Both bounds are exclusive and are tested before a tick: with a limit of 100 the last tick starts
// at a frame count of 99. A fixture limit of 0 or less sets no bound, so until_frame alone
// applies.
bool BattleHarness::playing(const BattleContext& context, const BattleFixture& fixture,
                            std::int32_t until_frame) const {
    const std::int32_t frame = context.GameRecord->FrameCount;
    return context.Battle->Status == Battle::BattleStatus_Playing && frame < until_frame &&
           (fixture.FrameLimit <= 0 || frame < fixture.FrameLimit);
}

// Appends to the hashes but overwrites the status and frame count, so consecutive calls with one
// result describe one longer run; TryResume relies on this. A caller that wants a separate run
// passes a fresh result.
void BattleHarness::Run(BattleContext& context, const BattleFixture& fixture, std::int32_t until_frame,
                        RunResult& result) const {
    BattleStateHasher hasher;
    const auto dt = _world.FrameSeconds();
    while (playing(context, fixture, until_frame)) {
        BattleExtension::TickDrive(context, dt);
        result.Hashes.push_back(hasher.Hash(context));
    }
    result.FinalStatus = context.Battle->Status;
    result.Frames = context.GameRecord->FrameCount;
}

bool BattleHarness::TryRecord(std::int32_t level_id, std::int32_t seed, std::int32_t frame_limit,
                              std::int32_t control_level, BattleFixture& fixture, std::string& error,
                              std::vector<StateSnapshot>* snapshots, bool conversions,
                              const std::vector<RecordedOperation>& opening) const {
    fixture = BattleFixture();
    fixture.LevelId = level_id;
    fixture.Seed = seed;
    fixture.FrameLimit = frame_limit;
    const auto context = _world.Create(level_id, seed, error);
    if (!context) return false;
    // A throwaway fixture, used only to file the opening operations by the same rules as a replay.
    BattleFixture opening_fixture;
    opening_fixture.Operations = opening;
    opening_fixture.FileInto(*context->GameRecord);
    for (const auto& player : context->Battle->PlayerList) {
        const std::int32_t id = player->InfoData->BattlePlayerId;
        if (conversions)
            context->AIDict[id] = std::make_shared<ConvertingAI>(control_level);
        else
            context->AddAI(id, control_level);
    }
    BattleStateHasher hasher;
    const auto dt = _world.FrameSeconds();
    while (playing(*context, fixture, frame_limit)) {
        BattleExtension::TickDrive(*context, dt);
        // Hash and snapshot are taken after the same tick, so entry i of both lists is the same
        // frame if the caller's snapshot list was empty at the start.
        fixture.Hashes.push_back(hasher.Hash(*context));
        if (snapshots) snapshots->push_back(Snapshot(*context));
    }
    fixture.FinalStatus = context->Battle->Status;
    // Taken from the record after the run, so the opening operations filed above come back in the
    // same list as the robots' own.
    fixture.Operations = BattleFixture::OperationsOf(*context->GameRecord);
    // A record's limit is the frames it ran, so a replay stops where the recording stopped.
    fixture.FrameLimit = context->GameRecord->FrameCount;
    return true;
}

// Returns null, with error left to the world's Create, when no battle can be made. The operations
// must be in the record before the first tick, as a replay has no other source for them.
BattleHarness::ContextPtr BattleHarness::Rebuild(const BattleFixture& fixture, std::string& error) const {
    auto context = _world.Create(fixture.LevelId, fixture.Seed, error);
    if (context) fixture.FileInto(*context->GameRecord);
    return context;
}

bool BattleHarness::TryReplay(const BattleFixture& fixture, RunResult& result, std::string& error) const {
    const auto context = Rebuild(fixture, error);
    if (!context) return false;
    Run(*context, fixture, fixture.FrameLimit > 0 ? fixture.FrameLimit : INT32_MAX, result);
    return true;
}

StateSnapshot BattleHarness::Snapshot(const BattleContext& context) {
    return {context.Battle->SerializeToString(), context.GameRecord->SerializeToString()};
}

// Builds new battle and record objects from the bytes, while the configuration and chest opener
// come from the world. The robots of a source context are not part of a snapshot.
BattleHarness::ContextPtr BattleHarness::FromSnapshot(const StateSnapshot& snapshot) const {
    auto battle = std::make_shared<Battle::Battle>();
    auto record = std::make_shared<Protocol::GameRecord>();
    battle->TryMergeFrom(snapshot.BattleBytes);
    record->TryMergeFrom(snapshot.RecordBytes);
    return std::make_shared<BattleContext>(_world.Config(), _world.ChestOpener(), battle, record);
}

BattleHarness::ContextPtr BattleHarness::CopyThroughWire(const BattleContext& context) const {
    return FromSnapshot(Snapshot(context));
}

bool BattleHarness::TryResume(const BattleFixture& fixture, std::int32_t resume_frame, RunResult& result,
                              std::string& error) const {
    const auto original = Rebuild(fixture, error);
    if (!original) return false;
    // With resume_frame 10 and a battle of 30 frames, this adds hashes 0 to 9 and the copy adds 10
    // to 29. If the battle ends before resume_frame, the second run adds none.
    Run(*original, fixture, resume_frame, result);
    const auto copy = CopyThroughWire(*original);
    Run(*copy, fixture, fixture.FrameLimit > 0 ? fixture.FrameLimit : INT32_MAX, result);
    return true;
}

BattleHarness::ContextPtr BattleHarness::ReplayTo(const BattleFixture& fixture, std::int32_t frame,
                                                  std::string& error) const {
    auto context = Rebuild(fixture, error);
    if (!context) return nullptr;
    RunResult ignored;
    // The bound is exclusive, so the frame itself needs the + 1: frame 0 takes one tick. A battle
    // that is decided or reaches its limit sooner stops there.
    Run(*context, fixture, frame + 1, ignored);
    return context;
}

std::int32_t BattleHarness::FirstMismatch(const std::vector<std::uint64_t>& expected,
                                          const std::vector<std::uint64_t>& actual) {
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i)
        if (expected[i] != actual[i]) return static_cast<std::int32_t>(i);
    // When one list is a prefix of the other, the first missing index counts: lengths 3 and 2 give
    // 2. Two empty lists give -1.
    return expected.size() == actual.size() ? -1 : static_cast<std::int32_t>(common);
}

}  // namespace DIDadezazev::BattleHarness
