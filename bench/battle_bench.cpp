// Simulates stored battles from creation to their end:
// - Pvp: the stored PVP robot battle (tests/fixtures/battles/pvp_level1.txt, up to 54 live units);
// - Crowd: the benchmark battle (bench/data/battles/crowd_pve.txt over the bench tables of
//   bench/data/Config), robots on both sides and 100-150 live units for most of its length.
// Counters: frames_per_s and us_per_frame of the simulation alone, live units (mean over the
// frames, the peak, and the share of frames with 100 to 150, counted in an untimed run of the
// same battle), and the per-frame state hash (walk the battle into words, then hash them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "battle/common/BattleRecordAccess.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "tools/battle-harness/harness/BattleHarness.h"

namespace DIDadezazev::BattleHarness {
namespace {

const std::string kSource = TARVANE_SOURCE_DIR;

struct Stored {
    HarnessWorld world;
    BattleFixture fixture;

    Stored(const std::string& fixture_path, const std::string& overlay) {
        std::string error;
        if (!world.TryLoad(kSource + "/assets", error, overlay) ||
            !BattleFixture::TryRead(fixture_path, fixture, error)) {
            std::cerr << error << "\n";
            std::abort();
        }
    }
};

enum class Which { Pvp, Crowd };

const Stored& stored(Which which) {
    static const Stored* pvp = new Stored(kSource + "/tests/fixtures/battles/pvp_level1.txt", "");
    static const Stored* crowd =
        new Stored(kSource + "/bench/data/battles/crowd_pve.txt", kSource + "/bench/data");
    return which == Which::Pvp ? *pvp : *crowd;
}

struct Tally {
    std::int64_t frames = 0;
    std::int64_t unit_frames = 0;
    std::int64_t frames_in_band = 0;
    std::int32_t peak_units = 0;

    void Count(std::int32_t units) {
        ++frames;
        unit_frames += units;
        if (units >= 100 && units <= 150) ++frames_in_band;
        peak_units = std::max(peak_units, units);
    }
};

bool playing(const Battle::BattleContext& context, const BattleFixture& fixture) {
    return context.Battle->Status == Battle::BattleStatus_Playing &&
           context.GameRecord->FrameCount < fixture.FrameLimit;
}

// One whole battle, timed. The battle is deterministic, so its unit counts are taken once in an
// untimed run (count_battle): pausing the timer every frame would put two clock reads per frame
// into the figure.
void run_battle(const Stored& battle, Battle::BattleContext& context, bool hash) {
    const auto dt = battle.world.FrameSeconds();
    BattleStateHasher hasher;
    while (playing(context, battle.fixture)) {
        Battle::BattleExtension::TickDrive(context, dt);
        if (hash) benchmark::DoNotOptimize(hasher.Hash(context));
    }
}

Tally count_battle(const Stored& battle, Battle::BattleContext& context) {
    const auto dt = battle.world.FrameSeconds();
    Tally tally;
    while (playing(context, battle.fixture)) {
        Battle::BattleExtension::TickDrive(context, dt);
        tally.Count(Battle::live_unit_count(*context.Battle));
    }
    return tally;
}

// The tally of one run repeated over the iterations.
Tally repeated(const Tally& once, benchmark::IterationCount iterations) {
    const auto times = static_cast<std::int64_t>(iterations);
    Tally tally = once;
    tally.frames *= times;
    tally.unit_frames *= times;
    tally.frames_in_band *= times;
    return tally;
}

void report(benchmark::State& state, const Tally& tally) {
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(tally.frames), benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(tally.frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const double frames = std::max<double>(1.0, static_cast<double>(tally.frames));
    state.counters["live_units_mean"] = static_cast<double>(tally.unit_frames) / frames;
    state.counters["live_units_peak"] = tally.peak_units;
    state.counters["share_100_150"] = static_cast<double>(tally.frames_in_band) / frames;
    state.counters["frames"] = static_cast<double>(tally.frames) / static_cast<double>(state.iterations());
}

void whole_battle(benchmark::State& state, Which which, bool hash) {
    const Stored& battle = stored(which);
    const BattleHarness harness(battle.world);
    std::string error;
    const Tally once = count_battle(battle, *harness.Rebuild(battle.fixture, error));
    for (auto _ : state) {
        state.PauseTiming();
        const auto context = harness.Rebuild(battle.fixture, error);
        state.ResumeTiming();
        run_battle(battle, *context, hash);
    }
    report(state, repeated(once, state.iterations()));
}

void BM_BattleWhole(benchmark::State& state, Which which) {
    whole_battle(state, which, false);
}
void BM_BattleWholeHashed(benchmark::State& state, Which which) {
    whole_battle(state, which, true);
}

// The frame with the most live units and a wire copy of the state just before it.
struct Busiest {
    std::int32_t frame = 0;
    std::int32_t units = -1;
    BattleHarness::ContextPtr state;
};

Busiest find_busiest(const Stored& battle, const BattleHarness& harness) {
    std::string error;
    auto probe = harness.Rebuild(battle.fixture, error);
    Busiest busiest;
    const auto dt = battle.world.FrameSeconds();
    while (playing(*probe, battle.fixture)) {
        Battle::BattleExtension::TickDrive(*probe, dt);
        if (const std::int32_t units = Battle::live_unit_count(*probe->Battle); units > busiest.units) {
            busiest.units = units;
            busiest.frame = probe->GameRecord->FrameCount - 1;
            busiest.state = harness.CopyThroughWire(*probe);
        }
    }
    return busiest;
}

// The busiest stretch: 200 frames from 100 before the frame with the most live units, from a
// copy of that state made with the timer paused.
void BM_BattleBusiestFrames(benchmark::State& state, Which which) {
    const Stored& battle = stored(which);
    const BattleHarness harness(battle.world);
    std::string error;
    const std::int32_t start = std::max(0, find_busiest(battle, harness).frame - 100);
    const auto at_start = harness.ReplayTo(battle.fixture, start - 1, error);
    const auto dt = battle.world.FrameSeconds();
    const auto stretch_playing = [](const Battle::BattleContext& context, int frame) {
        return frame < 200 && context.Battle->Status == Battle::BattleStatus_Playing;
    };
    Tally once;
    {
        const auto probe = harness.CopyThroughWire(*at_start);
        for (int i = 0; stretch_playing(*probe, i); ++i) {
            Battle::BattleExtension::TickDrive(*probe, dt);
            once.Count(Battle::live_unit_count(*probe->Battle));
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto context = harness.CopyThroughWire(*at_start);
        state.ResumeTiming();
        for (int i = 0; stretch_playing(*context, i); ++i)
            Battle::BattleExtension::TickDrive(*context, dt);
    }
    report(state, repeated(once, state.iterations()));
}

// The state hash alone on the busiest state: walk the state into the reused word buffer, then hash.
void BM_BattleStateHashBusiest(benchmark::State& state, Which which) {
    const Stored& battle = stored(which);
    const BattleHarness harness(battle.world);
    const Busiest busiest = find_busiest(battle, harness);
    BattleStateHasher hasher;
    for (auto _ : state)
        benchmark::DoNotOptimize(hasher.Hash(*busiest.state));
    state.counters["live_units"] = busiest.units;
    state.counters["state_bytes"] = static_cast<double>(hasher.LastSize());
    state.counters["state_words"] = static_cast<double>(hasher.LastWords());
    state.counters["us_per_hash"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * hasher.LastSize()));
}

// The hash alone over a number of words (the busiest Crowd state is about 16k), to split the
// state walk from hashing; HashWords takes the fastest form the machine has, and the portable
// loop is the definition that the vector forms match.
template <class Hash>
void hash_over_words(benchmark::State& state, Hash hash) {
    const std::vector<std::uint64_t> words(static_cast<std::size_t>(state.range(0)), 0x5a5a5a5a5a5a5a5aULL);
    for (auto _ : state)
        benchmark::DoNotOptimize(hash(std::span<const std::uint64_t>(words)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 8);
}

void BM_HashWords(benchmark::State& state) {
    hash_over_words(state, [](std::span<const std::uint64_t> words) { return HashWords(words); });
}

void BM_HashWordsUsing(benchmark::State& state, HashLanes lanes) {
    if (!HashLanesAvailable(lanes)) {
        state.SkipWithError("this machine lacks these instructions");
        return;
    }
    hash_over_words(state,
                    [lanes](std::span<const std::uint64_t> words) { return HashWordsUsing(lanes, words); });
}

BENCHMARK_CAPTURE(BM_BattleWhole, Pvp, Which::Pvp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BattleWhole, Crowd, Which::Crowd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BattleWholeHashed, Pvp, Which::Pvp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BattleWholeHashed, Crowd, Which::Crowd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BattleBusiestFrames, Pvp, Which::Pvp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BattleBusiestFrames, Crowd, Which::Crowd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BattleStateHashBusiest, Pvp, Which::Pvp)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleStateHashBusiest, Crowd, Which::Crowd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashWords)->Arg(2 << 10)->Arg(16 << 10)->Arg(32 << 10);
BENCHMARK_CAPTURE(BM_HashWordsUsing, Portable, HashLanes::Portable)->Arg(16 << 10);
BENCHMARK_CAPTURE(BM_HashWordsUsing, Sse2, HashLanes::Sse2)->Arg(16 << 10);
BENCHMARK_CAPTURE(BM_HashWordsUsing, Avx2, HashLanes::Avx2)->Arg(16 << 10);

}  // namespace
}  // namespace DIDadezazev::BattleHarness
