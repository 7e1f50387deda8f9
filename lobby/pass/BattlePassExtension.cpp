/*
 * Works out where a player stands in the season's pass from two inputs: the config rows and the
 * reward entries in the player's record. The two local helpers read entries without adding them,
 * while EnsureReward creates what is missing, so anything going through it can change the record.
 * GetBattlePassUnlockData combines both: it scans the sorted rows for the next rewards and the
 * unlock point, then ensures the few entries whose statuses decide whether something can be
 * claimed.
 */
#include "lobby/pass/BattlePassExtension.h"

#include <algorithm>

#include "framework/core/Logger.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

namespace {

// A row with no entry counts as unclaimed, so the search for the next reward stops on it.
bool is_claimed(const Common::BattlePassData& data, std::int32_t row_id, bool vip) {
    const auto* entry = data.RewardDict.Find(row_id);
    if (entry == nullptr || *entry == nullptr) return false;
    return (vip ? (*entry)->VipRewardStatus : (*entry)->Status) == Common::RewardStatus_Claim;
}

// A row with no entry counts as locked, the same answer a fresh Lock/Lock entry gives. Only the
// free status is tested, so the VIP track never moves the unlock point.
bool is_locked(const Common::BattlePassData& data, std::int32_t row_id) {
    const auto* entry = data.RewardDict.Find(row_id);
    return entry == nullptr || *entry == nullptr || (*entry)->Status == Common::RewardStatus_Lock;
}

}  // namespace

// The result holds the config's shared pointers, not copies of the rows.
// RizeMainBattlePassMain::Refresh relies on that when it compares a row from one call with a row
// from another by pointer.
std::vector<BattlePassConfigPtr> BattlePassExtension::GetSeasonRows(const Common::PlayerData& player,
                                                                    const IConfigSource& config_manager) {
    const std::int32_t season = Progression::CommonExtension::GetCurrentSeasonID(player, config_manager);
    std::vector<BattlePassConfigPtr> rows;
    for (const auto& row : config_manager.ConfigList<TarvaneBattlePassConfig>())
        if (row && row->SeasonID == season) rows.push_back(row);
    // Null rows were dropped above, so the comparison can dereference both sides. Rows with an
    // equal Index keep their config order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->Index < b->Index; });
    return rows;
}

Common::BattlePassRewardData& BattlePassExtension::EnsureReward(Common::BattlePassData& battle_pass_data,
                                                                std::int32_t row_id) {
    // The slot can hold a null pointer, either just added or stored that way, and it is filled in
    // place. The returned reference stays good while the dictionary keeps that entry object.
    auto& entry = Progression::CommonExtension::EnsureGetValue(battle_pass_data.RewardDict, row_id);
    if (entry == nullptr) entry = std::make_shared<Common::BattlePassRewardData>();
    return *entry;
}

bool BattlePassExtension::IsFullyClaimed(Common::BattlePassData& battle_pass_data, std::int32_t row_id) {
    const auto& entry = EnsureReward(battle_pass_data, row_id);
    if (entry.Status != Common::RewardStatus_Claim) return false;
    // Without VIP the free status alone decides. A player who buys VIP later can therefore see a
    // row turn from fully claimed back to not, until its VIP reward is taken too.
    return battle_pass_data.VipLevel <= 0 || entry.VipRewardStatus == Common::RewardStatus_Claim;
}

void BattlePassExtension::GetBattlePassUnlockData(Common::BattlePassData& battle_pass_data,
                                                  const Common::PlayerData& player,
                                                  const IConfigSource& config_manager,
                                                  BattlePassConfigPtr& next_reward_config,
                                                  BattlePassConfigPtr& next_vip_reward_config,
                                                  std::int32_t& unlock_id, std::int32_t& unlock_index,
                                                  bool& has_claim) {
    const auto rows = GetSeasonRows(player, config_manager);
    // The outputs get their defaults before the size check, so a caller has defined values after
    // the early return as well.
    next_reward_config = rows.empty() ? nullptr : rows.front();
    next_vip_reward_config = next_reward_config;
    unlock_id = -1;
    unlock_index = 0;
    has_claim = false;
    if (rows.size() < 2) {
        Logger::Error("BattlePassExtension GetBattlePassUnlockData: season has " +
                      std::to_string(rows.size()) + " battle pass rows, at least 2 needed");
        return;
    }
    const auto& last = rows.back();
    const auto& second_last = rows[rows.size() - 2];

    bool found_free = false;
    bool found_vip = false;
    // The tracks are searched separately because one can be ahead of the other. With free claimed
    // on the first three rows and VIP on the first only, the results are the fourth and the second
    // row. A track with no unclaimed row keeps the first-row default.
    for (const auto& row : rows) {
        if (!found_free && !is_claimed(battle_pass_data, row->ID, false)) {
            next_reward_config = row;
            found_free = true;
        }
        if (!found_vip && !is_claimed(battle_pass_data, row->ID, true)) {
            next_vip_reward_config = row;
            found_vip = true;
        }
        if (found_free && found_vip) break;
    }

    // Finds the row just before the first locked one. With IDs 11, 12, 13, 14 and 13 locked, the
    // answer is 12; with 11 locked it is -1. The last row is tested before its lock, so with 11 to
    // 13 open the answer is 13 and the bonus row is never the unlock point.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == last) {
            unlock_id = second_last->ID;
            break;
        }
        if (is_locked(battle_pass_data, rows[i]->ID)) {
            unlock_id = i == 0 ? -1 : rows[i - 1]->ID;
            break;
        }
    }

    const bool vip = battle_pass_data.VipLevel > 0;
    const auto& last_entry = EnsureReward(battle_pass_data, last->ID);
    const std::int32_t last_status = last_entry.Status;
    const bool second_last_claimed = IsFullyClaimed(battle_pass_data, second_last->ID);
    const std::int32_t next_status = EnsureReward(battle_pass_data, next_reward_config->ID).Status;
    const std::int32_t next_vip_status =
        EnsureReward(battle_pass_data, next_vip_reward_config->ID).VipRewardStatus;
    // Once the row before the bonus is fully claimed, only the bonus row's free status counts.
    // Before that the next row of either track may be waiting, the VIP one only for a VIP.
    if (second_last_claimed)
        has_claim = last_status == Common::RewardStatus_Unlock;
    else
        has_claim = next_status == Common::RewardStatus_Unlock ||
                    (vip && next_vip_status == Common::RewardStatus_Unlock);

    // With unlock_id -1 no row is picked and the index stays 0, which leaves rows numbered from 1
    // up beyond the unlock point.
    for (const auto& row : rows)
        if (row->ID == unlock_id) {
            unlock_index = row->Index;
            break;
        }
}

}  // namespace DIDadezazev
