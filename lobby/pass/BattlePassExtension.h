#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/config/IConfigSource.h"
#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

using BattlePassConfigPtr = std::shared_ptr<const TarvaneBattlePassConfig>;

// The lobby's reading of the battle pass: which rows come next, up to where the pass is unlocked
// and whether anything can be claimed now. The season's last row is the repeating bonus row.
class BattlePassExtension {
public:
    // The current season's rows, sorted by Index.
    static std::vector<BattlePassConfigPtr> GetSeasonRows(const Common::PlayerData& player,
                                                          const IConfigSource& config_manager);

    // Adds Lock/Lock entries for the rows it reads that have none. A season of fewer than two rows
    // has no bonus row to reason about: it answers the first row (or none) as both next rows,
    // unlock id -1, index 0 and nothing to claim, and logs an error.
    static void GetBattlePassUnlockData(Common::BattlePassData& battle_pass_data,
                                        const Common::PlayerData& player, const IConfigSource& config_manager,
                                        BattlePassConfigPtr& next_reward_config,
                                        BattlePassConfigPtr& next_vip_reward_config, std::int32_t& unlock_id,
                                        std::int32_t& unlock_index, bool& has_claim);

    // The entry of a row, added as Lock/Lock when missing.
    static Common::BattlePassRewardData& EnsureReward(Common::BattlePassData& battle_pass_data,
                                                      std::int32_t row_id);
    // Free status Claim and, for a VIP, VIP status Claim too.
    static bool IsFullyClaimed(Common::BattlePassData& battle_pass_data, std::int32_t row_id);
};

}  // namespace DIDadezazev
