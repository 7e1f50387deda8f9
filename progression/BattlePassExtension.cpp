/*
 * Credits battle-pass coins and spends them on reward rows. AddBPCoin raises the balance in BpCoin
 * and then runs the spending walk, which narrows the configured rows to the current season, orders
 * them by Index and buys the locked ones while the coins last. BpCoin is therefore what remains to
 * spend, not the total earned.
 */
#include "progression/BattlePassExtension.h"

#include <algorithm>
#include <stdexcept>

#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/PlayerRecords.h"
#include "progression/SaturatingMath.h"

namespace DIDadezazev::Progression {

void BattlePassExtension::AddBPCoin(Common::PlayerData& player_data,
                                    const Battle::IConfigSource& config_manager, std::int32_t bp_coin) {
    if (bp_coin < 0)
        throw std::invalid_argument(
            platform::text::Format("AddBPCoin: count must big than 0, now: count={0}", bp_coin));
    Common::BattlePassData& battle_pass_data = PlayerRecords::EnsureBattlePassData(player_data);
    battle_pass_data.BpCoin = SaturatingMath::Add(battle_pass_data.BpCoin, bp_coin);
    OnRefreshBattlePassRewardStatus(player_data, config_manager);
}

void BattlePassExtension::OnRefreshBattlePassRewardStatus(Common::PlayerData& player_data,
                                                          const Battle::IConfigSource& config_manager) {
    const std::int32_t season = CommonExtension::GetCurrentSeasonID(player_data, config_manager);
    std::vector<std::shared_ptr<const TarvaneBattlePassConfig>> rows;
    for (const auto& row : config_manager.ConfigList<TarvaneBattlePassConfig>()) {
        if (row->SeasonID == season) rows.push_back(row);
    }
    // The order decides which row is paid for first; rows with equal Index keep their table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->Index < b->Index; });
    Common::BattlePassData& battle_pass_data = PlayerRecords::EnsureBattlePassData(player_data);
    for (const auto& row : rows) {
        const auto entry = CommonExtension::EnsureGetValue(battle_pass_data.RewardDict, row->ID);
        // Rows already unlocked are passed over without a charge, so running the walk again does
        // not pay twice.
        if (entry->Status != Common::RewardStatus::RewardStatus_Lock) continue;
        // Stops instead of skipping ahead, so a cheaper later row cannot unlock first. With 25
        // coins and three locked rows at 10 each, two unlock and 5 coins stay for a later call.
        if (battle_pass_data.BpCoin < row->UnlockMedalCount) break;
        battle_pass_data.BpCoin = SaturatingMath::Subtract(battle_pass_data.BpCoin, row->UnlockMedalCount);
        // One payment opens both the plain and the VIP reward.
        entry->Status = Common::RewardStatus::RewardStatus_Unlock;
        entry->VipRewardStatus = Common::RewardStatus::RewardStatus_Unlock;
    }
}

}  // namespace DIDadezazev::Progression
