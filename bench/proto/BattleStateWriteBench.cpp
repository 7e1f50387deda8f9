// Writes the state of a stored battle at its busiest frame, as the per-frame state hash does,
// with our message classes and with the stock protocol-buffers classes holding the same content
// (parsed from our bytes and checked to give the same content back).
//   Pvp: tests/fixtures/battles/pvp_level1.txt; Crowd: bench/data/battles/crowd_pve.txt.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Battle.pb.h"
#include "battle/common/BattleRecordAccess.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "tools/battle-harness/harness/BattleHarness.h"

namespace DIDadezazev::BattleHarness {
namespace {

const std::string kSource = TARVANE_SOURCE_DIR;

struct BusiestState {
    std::shared_ptr<Battle::Battle> ours;
    ::Battle::Battle stock;
    std::int32_t units = -1;

    BusiestState(const std::string& fixture_path, const std::string& overlay) {
        HarnessWorld world;
        BattleFixture fixture;
        std::string error;
        if (!world.TryLoad(kSource + "/assets", error, overlay) ||
            !BattleFixture::TryRead(fixture_path, fixture, error)) {
            std::cerr << error << "\n";
            std::abort();
        }
        const BattleHarness harness(world);
        const auto context = harness.Rebuild(fixture, error);
        const auto dt = world.FrameSeconds();
        while (context->Battle->Status == Battle::BattleStatus_Playing &&
               context->GameRecord->FrameCount < fixture.FrameLimit) {
            Battle::BattleExtension::TickDrive(*context, dt);
            if (const std::int32_t count = Battle::live_unit_count(*context->Battle); count > units) {
                units = count;
                ours = context->Battle->Clone();
            }
        }
        const std::string bytes = ours->SerializeToString();
        // The stock classes write map entries in their own order and with their default keys and
        // values, so the bytes differ; the content must come back the same.
        Battle::Battle back;
        if (!stock.ParseFromString(bytes) || !back.TryMergeFrom(stock.SerializeAsString()) ||
            !back.Equals(*ours)) {
            std::cerr << "the stock classes do not hold the same content\n";
            std::abort();
        }
    }
};

const BusiestState& state_of(bool crowd) {
    static const BusiestState* pvp = new BusiestState(kSource + "/tests/fixtures/battles/pvp_level1.txt", "");
    static const BusiestState* crowded =
        new BusiestState(kSource + "/bench/data/battles/crowd_pve.txt", kSource + "/bench/data");
    return crowd ? *crowded : *pvp;
}

void report(benchmark::State& state, const BusiestState& busiest, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["live_units"] = busiest.units;
    state.counters["us_per_write"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Into one reused buffer, as the state hash writes.
void BM_WriteBattleState_Ours(benchmark::State& state, bool crowd) {
    const BusiestState& busiest = state_of(crowd);
    std::string buffer;
    for (auto _ : state) {
        buffer.clear();
        busiest.ours->WriteTo(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    report(state, busiest, buffer.size());
}
void BM_WriteBattleState_Stock(benchmark::State& state, bool crowd) {
    const BusiestState& busiest = state_of(crowd);
    std::string buffer;
    for (auto _ : state) {
        busiest.stock.SerializeToString(&buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    report(state, busiest, buffer.size());
}

BENCHMARK_CAPTURE(BM_WriteBattleState_Ours, Pvp, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBattleState_Stock, Pvp, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBattleState_Ours, Crowd, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBattleState_Stock, Crowd, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace DIDadezazev::BattleHarness
