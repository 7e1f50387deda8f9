#include "lobby/main/LobbyPassProgress.h"

#include <algorithm>
#include <vector>

#include "server/progression/CommonExtension.h"

namespace DIDadezazev {

namespace {

using Row = std::shared_ptr<const TarvaneBattlePassConfig>;

const Common::BattlePassRewardData* state_of(const Common::BattlePassData& pass, const Row& row) {
    std::shared_ptr<Common::BattlePassRewardData> state;
    if (!row || !pass.RewardDict.TryGetValue(row->ID, state) || !state) return nullptr;
    return state.get();
}

Common::RewardStatus free_status(const Common::BattlePassData& pass, const Row& row) {
    const auto* state = state_of(pass, row);
    return state ? state->Status : Common::RewardStatus_Lock;
}

Common::RewardStatus vip_status(const Common::BattlePassData& pass, const Row& row) {
    const auto* state = state_of(pass, row);
    return state ? state->VipRewardStatus : Common::RewardStatus_Lock;
}

}  // namespace

LobbyPassProgress LobbyPassProgress::Of(const Common::PlayerData& player, const ConfigManager& configs) {
    LobbyPassProgress progress;
    const std::int32_t season = Server::CommonExtension::GetCurrentSeasonID(player, configs.Tables());
    std::vector<Row> rows;
    for (const Row& row : configs.ConfigList<TarvaneBattlePassConfig>())
        if (row && row->SeasonID == season) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a->Index < b->Index; });
    if (rows.empty()) return progress;
    static const Common::BattlePassData empty_pass;
    const Common::BattlePassData& pass = player.BattlePassData ? *player.BattlePassData : empty_pass;
    const bool vip = pass.VipLevel > 0;
    auto first_not_claimed = [&](auto status_of) {
        for (const Row& row : rows)
            if (status_of(pass, row) != Common::RewardStatus_Claim) return row;
        return rows.front();
    };
    progress.NextRewardRow = first_not_claimed(free_status);
    const Row next_vip = first_not_claimed(vip_status);
    if (rows.size() >= 2) {
        const Row& second_last = rows[rows.size() - 2];
        const bool second_last_done = free_status(pass, second_last) == Common::RewardStatus_Claim &&
                                      (!vip || vip_status(pass, second_last) == Common::RewardStatus_Claim);
        if (second_last_done) {
            progress.HasClaim = free_status(pass, rows.back()) == Common::RewardStatus_Unlock;
            return progress;
        }
    }
    progress.HasClaim = free_status(pass, progress.NextRewardRow) == Common::RewardStatus_Unlock ||
                        (vip && vip_status(pass, next_vip) == Common::RewardStatus_Unlock);
    return progress;
}

}  // namespace DIDadezazev
