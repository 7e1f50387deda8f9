// Simulates the stored PVP robot battle (tests/fixtures/battles/pvp_level1.txt) from creation to
// its end. Counters: frames_per_s and us_per_frame of the simulation alone, live units (mean over
// the frames and the peak), and the per-frame state hash (serialise the battle, then hash it).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "battle/common/BattleRecordAccess.h"
#include "battle/core/BattleExtension.h"
#include "tools/battle-harness/harness/BattleHarness.h"
#include "tools/battle-harness/harness/UnopenedChests.h"

namespace DIDadezazev::BattleHarness {
namespace {

struct Stored {
    HarnessWorld world{std::make_shared<UnopenedChests>()};
    BattleFixture fixture;

    Stored() {
        std::string error;
        if (!world.TryLoad(std::string(TARVANE_SOURCE_DIR) + "/assets", error) ||
            !BattleFixture::TryRead(
                std::string(TARVANE_SOURCE_DIR) + "/tests/fixtures/battles/pvp_level1.txt", fixture, error)) {
            std::cerr << error << "\n";
            std::abort();
        }
    }
};

const Stored& stored() {
    static const Stored* instance = new Stored();
    return *instance;
}

struct Tally {
    std::int64_t frames = 0;
    std::int64_t unit_frames = 0;
    std::int32_t peak_units = 0;
    std::int32_t peak_frame = 0;
};

// One whole battle; the unit count is taken with the timer paused.
void run_battle(benchmark::State& state, Battle::BattleContext& context, bool hash, Tally& tally) {
    const auto& fixture = stored().fixture;
    const auto dt = stored().world.FrameSeconds();
    BattleStateHasher hasher;
    while (context.Battle->Status == Battle::BattleStatus_Playing &&
           context.GameRecord->FrameCount < fixture.FrameLimit) {
        Battle::BattleExtension::TickDrive(context, dt);
        if (hash) benchmark::DoNotOptimize(hasher.Hash(context));
        state.PauseTiming();
        const std::int32_t units = Battle::live_unit_count(*context.Battle);
        ++tally.frames;
        tally.unit_frames += units;
        if (units > tally.peak_units) {
            tally.peak_units = units;
            tally.peak_frame = context.GameRecord->FrameCount - 1;
        }
        state.ResumeTiming();
    }
}

void report(benchmark::State& state, const Tally& tally) {
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(tally.frames), benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(tally.frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live_units_mean"] =
        tally.frames ? static_cast<double>(tally.unit_frames) / static_cast<double>(tally.frames) : 0.0;
    state.counters["live_units_peak"] = tally.peak_units;
    state.counters["frames"] = static_cast<double>(tally.frames) / static_cast<double>(state.iterations());
}

void whole_battle(benchmark::State& state, bool hash) {
    const BattleHarness harness(stored().world);
    Tally tally;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        const auto context = harness.Rebuild(stored().fixture, error);
        state.ResumeTiming();
        run_battle(state, *context, hash, tally);
    }
    report(state, tally);
}

void BM_BattleWholePvp(benchmark::State& state) {
    whole_battle(state, false);
}
void BM_BattleWholePvpHashed(benchmark::State& state) {
    whole_battle(state, true);
}

// The busiest stretch: 200 frames from the frame with the most live units, from a copy of that
// state made with the timer paused.
void BM_BattleBusiestFrames(benchmark::State& state) {
    const BattleHarness harness(stored().world);
    std::string error;
    // Find the peak once, untimed.
    auto probe = harness.Rebuild(stored().fixture, error);
    std::int32_t peak = 0, peak_frame = 0;
    const auto dt = stored().world.FrameSeconds();
    while (probe->Battle->Status == Battle::BattleStatus_Playing &&
           probe->GameRecord->FrameCount < stored().fixture.FrameLimit) {
        Battle::BattleExtension::TickDrive(*probe, dt);
        if (const std::int32_t units = Battle::live_unit_count(*probe->Battle); units > peak) {
            peak = units;
            peak_frame = probe->GameRecord->FrameCount;
        }
    }
    const std::int32_t start = std::max(0, peak_frame - 100);
    const auto at_start = harness.ReplayTo(stored().fixture, start - 1, error);
    Tally tally;
    for (auto _ : state) {
        state.PauseTiming();
        auto context = harness.CopyThroughWire(*at_start);
        state.ResumeTiming();
        for (int i = 0; i < 200 && context->Battle->Status == Battle::BattleStatus_Playing; ++i) {
            Battle::BattleExtension::TickDrive(*context, dt);
            state.PauseTiming();
            const std::int32_t units = Battle::live_unit_count(*context->Battle);
            ++tally.frames;
            tally.unit_frames += units;
            tally.peak_units = std::max(tally.peak_units, units);
            state.ResumeTiming();
        }
    }
    report(state, tally);
}

// The state hash alone on the busiest state: serialise into the reused buffer, then hash.
void BM_BattleStateHashBusiest(benchmark::State& state) {
    const BattleHarness harness(stored().world);
    std::string error;
    auto probe = harness.Rebuild(stored().fixture, error);
    std::shared_ptr<Battle::BattleContext> busiest;
    std::int32_t peak = -1;
    const auto dt = stored().world.FrameSeconds();
    while (probe->Battle->Status == Battle::BattleStatus_Playing &&
           probe->GameRecord->FrameCount < stored().fixture.FrameLimit) {
        Battle::BattleExtension::TickDrive(*probe, dt);
        if (const std::int32_t units = Battle::live_unit_count(*probe->Battle); units > peak) {
            peak = units;
            busiest = harness.CopyThroughWire(*probe);
        }
    }
    BattleStateHasher hasher;
    for (auto _ : state)
        benchmark::DoNotOptimize(hasher.Hash(*busiest));
    state.counters["live_units"] = peak;
    state.counters["state_bytes"] = static_cast<double>(hasher.LastSize());
    state.counters["us_per_hash"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * hasher.LastSize()));
}

// Hash64 alone over the same number of bytes, to split serialising from hashing.
void BM_Hash64(benchmark::State& state) {
    const std::string bytes(static_cast<std::size_t>(state.range(0)), '\x5a');
    for (auto _ : state)
        benchmark::DoNotOptimize(Hash64(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_BattleWholePvp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleWholePvpHashed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleBusiestFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleStateHashBusiest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hash64)->Arg(16 << 10)->Arg(256 << 10);

}  // namespace
}  // namespace DIDadezazev::BattleHarness
