#include "lobby/rewards/RizeMainOpenChestUI.h"

namespace DIDadezazev {

void RizeMainOpenChestUI::on_create() {}
void RizeMainOpenChestUI::on_open() {}
void RizeMainOpenChestUI::Init(RewardDataList reward_list, const PlayerDataPtr& origin_player_data,
                               std::int32_t, std::int32_t, bool close_instead_complete) {
    _close_instead_complete = close_instead_complete;
    keep_rewards(std::move(reward_list), origin_player_data);
}
void RizeMainOpenChestUI::InitOnlyReward(RewardDataList reward_list, const PlayerDataPtr& origin_player_data,
                                         std::int32_t, std::int32_t) {
    _only_reward = true;
    keep_rewards(std::move(reward_list), origin_player_data);
}
void RizeMainOpenChestUI::keep_rewards(RewardDataList reward_list, const PlayerDataPtr& origin_player_data) {
    _reward_list = std::move(reward_list);
    _origin_player_data = origin_player_data;
    _current_index = static_cast<std::int32_t>(_reward_list.size()) - 1;
}
void RizeMainOpenChestUI::OnMaskClicked() {}
void RizeMainOpenChestUI::SortRewards(RewardDataList&, const IConfigSource&) {}

}  // namespace DIDadezazev
