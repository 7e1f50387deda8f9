// One idle-reward calculation for a player away for the given number of days, on the shipped
// tables: a single node on the last wave of map 4 (a coin every minute, a PVE stone by chance
// every 45 s, a chest every 30 minutes), the richest row there is. Counters: rolls per call and
// nanoseconds per roll.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "progression/CommonExtension.h"
#include "tools/battle-harness/harness/HarnessWorld.h"

namespace DIDadezazev::BattleHarness {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kNow = 1'900'000'000'000;
constexpr std::int32_t kWave = 3022;

const HarnessWorld& world() {
    static const HarnessWorld* loaded = [] {
        auto* world = new HarnessWorld();
        std::string error;
        if (!world->TryLoad(std::string(TARVANE_SOURCE_DIR) + "/assets", error)) {
            std::cerr << error << "\n";
            std::abort();
        }
        return world;
    }();
    return *loaded;
}

void BM_IdleReward(benchmark::State& state) {
    const auto config = world().Config();
    const auto wave = config->Config<TarvaneBattleWaveConfig>(kWave);
    if (!wave) {
        state.SkipWithError("the shipped tables have no wave 3022");
        return;
    }
    const std::int64_t days = state.range(0);
    Common::PlayerData player;
    player.BattleData = std::make_shared<Common::BattleData>();
    player.BattleData->PveData = std::make_shared<Common::PVEData>();
    player.BattleData->PveData->IdleRewardRandomSeed = 12345;
    auto node = std::make_shared<Common::PveIdleNode>();
    node->StartTimestamp = kNow - days * kDayMs;
    node->RewardReferenceId = kWave;
    player.BattleData->PveData->IdleNodeSequence.Add(node);
    std::int64_t rolls = 0;
    for (const auto& entry : wave->IdleRewardList)
        rolls += entry.V3 > 0 ? days * kDayMs / 1000 / entry.V3 : 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Progression::CommonExtension::CalculatePveIdleReward(player, *config, kNow));
    state.counters["rolls"] = static_cast<double>(rolls);
    state.counters["ns_per_roll"] =
        benchmark::Counter(static_cast<double>(rolls) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_IdleReward)->Arg(1)->Arg(30)->Arg(365)->Arg(3650)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace DIDadezazev::BattleHarness
