#include "lobby/rewards/RizeMainCommonRewardCellUI.h"

namespace DIDadezazev {

void RizeMainCommonRewardCellUI::on_create() {}
void RizeMainCommonRewardCellUI::Refresh(const std::shared_ptr<Common::RewardData>& reward,
                                         const PlayerDataPtr& origin_player_data,
                                         RefreshOriginDataCallback refresh_origin_data) {
    _reward_data = reward;
    _origin_player_data = origin_player_data;
    _refresh_origin_data = std::move(refresh_origin_data);
}

}  // namespace DIDadezazev
