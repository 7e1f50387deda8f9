/*
 * Works out what a player has earned while idle and restarts the accumulation. The stored node
 * sequence gives time spans, each span is cut into rolls by the wave's reward entries, and the
 * winnings are merged into one list by id. Calculation only reads the player data. The reset is
 * what trims the nodes, moves the start time and replaces the seed, so until it runs a repeated
 * calculation begins from the same seed and counts the same time again.
 */
#include <algorithm>
#include <limits>

#include "battle/random/CommonRandom.h"
#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "framework/core/Logger.h"
#include "framework/utils/Utils.h"
#include "platform/random/Random.h"
#include "platform/text/Format.h"
#include "server/progression/CommonExtension.h"
#include "server/progression/PlayerRecords.h"
#include "server/progression/SaturatingMath.h"
#include "server/progression/TreasureExtension.h"

namespace DIDadezazev::Server {

namespace {

using platform::text::Format;

constexpr std::int64_t milliseconds_per_second = 1000;
constexpr std::int32_t chance_bound = 10000;

// Used for log text, so a player without InfoData gives an empty string instead of a null
// dereference.
std::string nickname_of(const Common::PlayerData& player) {
    return player.InfoData ? player.InfoData->Nickname : "";
}

std::string id_of(const Common::PlayerData& player) {
    return player.InfoData ? player.InfoData->Id : "";
}

}  // namespace

RewardList CommonExtension::CalculatePveIdleReward(const Common::PlayerData& player,
                                                   const Battle::IConfigSource& config_manager,
                                                   std::int64_t current_timestamp) {
    const Common::PVEData* pve_data = PlayerRecords::FindPveData(player);
    // The zero seed is a mere placeholder: without PVE data the overload below returns an empty
    // list before it draws anything.
    Battle::CommonRandom random(pve_data ? pve_data->IdleRewardRandomSeed : 0, 0);
    return CalculatePveIdleReward(player, config_manager, current_timestamp, random);
}

// Walks the nodes newest first; each earns from its start to the next node's start (the newest
// to the time asked for). Each node counts at most MaxIdleRewardMilliseconds of its own span, so
// a clock far ahead cannot turn one call into millions of rolls, and a wave reached late still
// earns its own time.
RewardList CommonExtension::CalculatePveIdleReward(const Common::PlayerData& player,
                                                   const Battle::IConfigSource& config_manager,
                                                   std::int64_t current_timestamp, Battle::IRandom& random) {
    RewardList result;
    const Common::PVEData* pve_data = PlayerRecords::FindPveData(player);
    if (!pve_data || pve_data->IdleNodeSequence.empty()) return result;
    const auto& nodes = pve_data->IdleNodeSequence;
    std::int64_t end = current_timestamp;
    // The index is unsigned, so the test and decrement are combined; counting down with i >= 0
    // would never end.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const Common::PveIdleNode& node = *nodes[i];
        // With starts at 0 and 10000 and a current time of 25500, the newest node gets 15500 ms
        // and the older one 10000 ms.
        const std::int64_t span =
            std::min(SaturatingMath::Subtract(end, node.StartTimestamp), MaxIdleRewardMilliseconds);
        // Must come before the skips below: a node that earns nothing still marks where the older
        // node's time ends.
        end = node.StartTimestamp;
        // Also drops negative spans, which arise when the clock is behind the node's start.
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
            // The interval is a divisor below, so zero or less is rejected here; the wave's other
            // entries still count.
            if (entry.V3 <= 0) {
                Logger::Error(
                    Format("CalculatePveIdleReward: wave {0} has an idle reward of {1} with interval {2}",
                           wave->ID, entry.V1, entry.V3));
                continue;
            }
            // Only whole intervals count, and the remainder is lost per node. With an interval of
            // 4, nodes of 15 and 10 seconds give 3 and 2 rolls, not the 6 that 25 joined seconds
            // would give.
            const std::int64_t rolls = seconds / entry.V3;
            if (entry.V4 == 0 && entry.V5 == 0) {
                // Every roll succeeds without a draw: grant them all at once.
                if (rolls > 0) add_idle_reward(result, entry.V1, SaturatingMath::Multiply(entry.V2, rolls));
                continue;
            }
            for (std::int64_t roll = 0; roll < rolls; ++roll) {
                // A V4 of zero short-circuits the test, so no number is drawn. Adding or removing
                // a draw here shifts every later result taken from the same generator.
                if (entry.V4 != 0 && random.Next(chance_bound) > entry.V4) continue;
                // V5 selects the kind of reward: zero grants V2 of id V1 directly, anything else
                // passes V1 and V2 to the chest opening.
                if (entry.V5 == 0) {
                    add_idle_reward(result, entry.V1, entry.V2);
                    continue;
                }
                RewardList chest_rewards;
                TreasureExtension::TryOpenTreasureChest(random, entry.V1, entry.V2, config_manager,
                                                        chest_rewards, 0);
                for (const auto& reward : chest_rewards)
                    add_idle_reward(result, reward->Id, reward->Count);
            }
        }
    }
    return result;
}

// Keeps one entry per id, in order of first appearance, by scanning the list for a match. The sum
// goes through SaturatingMath because many rolls may land on the same id.
void CommonExtension::add_idle_reward(RewardList& result, std::int32_t id, std::int32_t count) {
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

// Accumulation restarts now on the newest wave only, with a fresh seed.
void CommonExtension::ResetPveIdleStatus(Common::PlayerData& player) {
    if (!player.BattleData || !player.BattleData->PveData) return;
    Common::PVEData& pve_data = *player.BattleData->PveData;
    auto& nodes = pve_data.IdleNodeSequence;
    if (nodes.empty()) return;
    // Nodes are stored oldest first, so removing from the front leaves the newest one.
    while (nodes.size() > 1)
        nodes.RemoveAt(0);
    nodes[0]->StartTimestamp = Utils::TotalMilliseconds();
    platform::random::Random seed_random;
    // Replaced together with the start time, so the next period does not replay the rolls of the
    // one just closed.
    pve_data.IdleRewardRandomSeed =
        seed_random.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace DIDadezazev::Server
