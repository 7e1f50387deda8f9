#include <algorithm>
#include <limits>

#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/core/Logger.h"
#include "platform/random/Random.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/PlayerRecords.h"
#include "progression/SaturatingMath.h"
#include "progression/ServerEnvironment.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev::Progression {

namespace {

using platform::text::Format;

constexpr std::int64_t milliseconds_per_second = 1000;
constexpr std::int32_t chance_bound = 10000;

std::string nickname_of(const Common::PlayerData& player) {
    return player.InfoData ? player.InfoData->Nickname : "";
}

std::string id_of(const Common::PlayerData& player) {
    return player.InfoData ? player.InfoData->Id : "";
}

void add_idle_reward(RewardList& result, std::int32_t id, std::int32_t count) {
    for (const auto& reward : result) {
        if (reward->Id == id) {
            reward->Count = SaturatingMath::Add(reward->Count, count);
            return;
        }
    }
    auto reward = std::make_shared<Common::RewardData>();
    reward->Id = id;
    reward->Count = count;
    result.Add(reward);
}

// The draws of a walk from the caller's random source: one call per chance roll.
class SourceDraws {
public:
    explicit SourceDraws(Battle::IRandom& random) : _random(random) {}
    Battle::IRandom& Random() { return _random; }
    std::int64_t CountAtMost(std::int64_t rolls, std::int32_t chance) {
        std::int64_t successes = 0;
        for (std::int64_t roll = 0; roll < rolls; ++roll)
            successes += _random.Next(chance_bound) <= chance ? 1 : 0;
        return successes;
    }

private:
    Battle::IRandom& _random;
};

// The record's own seeded generator, drawn from directly: the numbers of a CommonRandom of that
// seed, but a run of chance rolls is one call, so a long absence stays cheap.
class SeededDraws final : public Battle::IRandom {
public:
    explicit SeededDraws(std::int32_t seed) : _generator(seed) {}
    Battle::IRandom& Random() { return *this; }
    std::int64_t CountAtMost(std::int64_t rolls, std::int32_t chance) {
        return _generator.CountAtMost(rolls, chance_bound, chance);
    }
    std::int32_t Next() override { return _generator.Next(); }
    std::int32_t Next(std::int32_t max) override { return _generator.Next(max); }
    std::int32_t Next(std::int32_t min, std::int32_t max) override { return _generator.Next(min, max); }

private:
    platform::random::Random _generator;
};

// A chest entry: one chance draw per roll (unless certain), then the chest opened with the same
// source on each success. The row is looked up once; a missing one gives nothing (and draws only
// the chances).
template <class Draws>
void roll_chest(const IntV6& entry, std::int64_t rolls, Draws& draws,
                const Battle::IConfigSource& config_manager, RewardList& result) {
    const auto chest = config_manager.Config<TarvaneTreasureChestConfig>(entry.V1);
    if (!chest) {
        if (entry.V4 != 0) draws.CountAtMost(rolls, entry.V4);
        if (rolls > 0)
            Logger::Warning(
                Format("OpenTreasureChest Error, Not Found TarvaneTreasureChestConfig: {0}", entry.V1));
        return;
    }
    RewardList chest_rewards;
    for (std::int64_t roll = 0; roll < rolls; ++roll) {
        if (entry.V4 != 0 && draws.Random().Next(chance_bound) > entry.V4) continue;
        chest_rewards.clear();
        TreasureExtension::FillReward(*chest, entry.V2, draws.Random(), config_manager, chest_rewards, 0);
        for (const auto& reward : chest_rewards)
            add_idle_reward(result, reward->Id, reward->Count);
    }
}

// Walks the nodes newest first; each earns from its start to the next node's start (the newest
// to the time asked for), however long that is: one roll per full interval. A roll that cannot
// fail draws nothing, so those are granted all at once; chance rolls draw one number each, and
// their successes are counted and granted together (nothing else enters the list meanwhile, so
// the list and its order are those of granting roll by roll).
template <class Draws>
RewardList walk(const Common::PlayerData& player, const Battle::IConfigSource& config_manager,
                std::int64_t current_timestamp, Draws& draws) {
    RewardList result;
    const Common::PVEData* pve_data = PlayerRecords::FindPveData(player);
    if (!pve_data || pve_data->IdleNodeSequence.empty()) return result;
    const auto& nodes = pve_data->IdleNodeSequence;
    std::int64_t end = current_timestamp;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const Common::PveIdleNode& node = *nodes[i];
        const std::int64_t span = SaturatingMath::Subtract(end, node.StartTimestamp);
        end = node.StartTimestamp;
        if (span < milliseconds_per_second) continue;
        const auto wave = config_manager.Config<TarvaneBattleWaveConfig>(node.RewardReferenceId);
        if (!wave) {
            Logger::Warning(
                Format("CalculatePveIdleReward: not found TarvaneBattleWaveConfig: {0}, player: {1}, id: {2}",
                       node.RewardReferenceId, nickname_of(player), id_of(player)));
            continue;
        }
        const std::int64_t seconds = span / milliseconds_per_second;
        for (const IntV6& entry : wave->IdleRewardList) {
            if (entry.V3 <= 0) {
                Logger::Error(
                    Format("CalculatePveIdleReward: wave {0} has an idle reward of {1} with interval {2}",
                           wave->ID, entry.V1, entry.V3));
                continue;
            }
            const std::int64_t rolls = seconds / entry.V3;
            if (entry.V5 != 0) {
                roll_chest(entry, rolls, draws, config_manager, result);
                continue;
            }
            const std::int64_t granted = entry.V4 == 0 ? rolls : draws.CountAtMost(rolls, entry.V4);
            if (granted > 0) add_idle_reward(result, entry.V1, SaturatingMath::Multiply(entry.V2, granted));
        }
    }
    return result;
}

}  // namespace

RewardList CommonExtension::CalculatePveIdleReward(const Common::PlayerData& player,
                                                   const Battle::IConfigSource& config_manager,
                                                   std::int64_t current_timestamp) {
    const Common::PVEData* pve_data = PlayerRecords::FindPveData(player);
    SeededDraws draws(pve_data ? pve_data->IdleRewardRandomSeed : 0);
    return walk(player, config_manager, current_timestamp, draws);
}

RewardList CommonExtension::CalculatePveIdleReward(const Common::PlayerData& player,
                                                   const Battle::IConfigSource& config_manager,
                                                   std::int64_t current_timestamp, Battle::IRandom& random) {
    SourceDraws draws(random);
    return walk(player, config_manager, current_timestamp, draws);
}

// Accumulation restarts now on the newest wave only, with a fresh seed.
void CommonExtension::ResetPveIdleStatus(Common::PlayerData& player) {
    if (!player.BattleData || !player.BattleData->PveData) return;
    Common::PVEData& pve_data = *player.BattleData->PveData;
    auto& nodes = pve_data.IdleNodeSequence;
    if (nodes.empty()) return;
    while (nodes.size() > 1)
        nodes.RemoveAt(0);
    nodes[0]->StartTimestamp = ServerEnvironment::TotalMilliseconds();
    platform::random::Random seed_random = ServerEnvironment::NewRandom();
    pve_data.IdleRewardRandomSeed =
        seed_random.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace DIDadezazev::Progression
