#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/context/BattleContext.h"
#include "tools/battle-harness/harness/BattleFixture.h"
#include "tools/battle-harness/harness/BattleStateHash.h"
#include "tools/battle-harness/harness/HarnessWorld.h"

namespace DIDadezazev::BattleHarness {

// A battle and its record in their wire form, kept per frame by a recording for a later diff.
struct StateSnapshot {
    std::string BattleBytes;
    std::string RecordBytes;
};

// The hashes of one run: index i = the state after frame i.
struct RunResult {
    std::vector<std::uint64_t> Hashes;
    std::int32_t FinalStatus = 0;
    std::int32_t Frames = 0;
};

// Runs battles of one world: recorded with robots on both sides, replayed from a record alone,
// resumed from a serialised copy, and compared frame by frame.
class BattleHarness {
public:
    using ContextPtr = std::shared_ptr<Battle::BattleContext>;

    explicit BattleHarness(const HarnessWorld& world) : _world(world) {}

    // A new battle of the fixture's level and seed with robots of control_level on both sides
    // (with conversions: robots that also play conversion cards), run until decided or
    // frame_limit frames; the fixture it returns holds the robots' operations and the hashes. snapshots (when
    // given) receives the wire form of the state after every frame, for the diff of a later mismatch. opening
    // operations are filed before the first frame, next to the robots' own.
    bool TryRecord(std::int32_t level_id, std::int32_t seed, std::int32_t frame_limit,
                   std::int32_t control_level, BattleFixture& fixture, std::string& error,
                   std::vector<StateSnapshot>* snapshots = nullptr, bool conversions = false,
                   const std::vector<RecordedOperation>& opening = {}) const;

    // A new battle of the fixture with all its operations filed in the record and no robots.
    ContextPtr Rebuild(const BattleFixture& fixture, std::string& error) const;
    // Runs frames until the battle is decided, frame_count reaches until_frame or the fixture's
    // limit; appends the hashes to result.
    void Run(Battle::BattleContext& context, const BattleFixture& fixture, std::int32_t until_frame,
             RunResult& result) const;
    // Rebuild, then Run to the fixture's end.
    bool TryReplay(const BattleFixture& fixture, RunResult& result, std::string& error) const;
    // Replays to frame resume_frame, takes a serialised copy of the battle and its record, wraps
    // it in a new context and runs the copy to the end; result holds the hashes of every frame
    // (those before resume_frame from the original, the rest from the copy).
    bool TryResume(const BattleFixture& fixture, std::int32_t resume_frame, RunResult& result,
                   std::string& error) const;

    // A context over a deep copy made through the wire form, as a client receives a battle.
    ContextPtr CopyThroughWire(const Battle::BattleContext& context) const;
    static StateSnapshot Snapshot(const Battle::BattleContext& context);
    ContextPtr FromSnapshot(const StateSnapshot& snapshot) const;
    // The state of the fixture's replay after frame (frame_count = frame + 1).
    ContextPtr ReplayTo(const BattleFixture& fixture, std::int32_t frame, std::string& error) const;

    // Index of the first differing hash (a missing one counts as different), or -1.
    static std::int32_t FirstMismatch(const std::vector<std::uint64_t>& expected,
                                      const std::vector<std::uint64_t>& actual);

private:
    bool playing(const Battle::BattleContext& context, const BattleFixture& fixture,
                 std::int32_t until_frame) const;

    const HarnessWorld& _world;
};

}  // namespace DIDadezazev::BattleHarness
