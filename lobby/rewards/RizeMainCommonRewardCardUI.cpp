#include "lobby/rewards/RizeMainCommonRewardCardUI.h"

namespace DIDadezazev {

RizeMainCommonRewardCardUI::UpgradeTicker::UpgradeTicker(std::vector<LevelInfo> level_info_list,
                                                         std::int32_t start_stage, std::int32_t end_stage,
                                                         float per_level_duration, bool reach_max_level,
                                                         std::int32_t max_level)
    : _level_info_list(std::move(level_info_list)),
      _per_level_duration(per_level_duration),
      _end_stage(end_stage),
      _start_stage(start_stage),
      _reach_max_level(reach_max_level),
      _max_level(max_level) {}
bool RizeMainCommonRewardCardUI::UpgradeTicker::Tick(float, Frame&) {
    return false;
}
void RizeMainCommonRewardCardUI::PropertyCellUI::on_create() {}
void RizeMainCommonRewardCardUI::PropertyCellUI::Show(const PropertyClass&) {}
void RizeMainCommonRewardCardUI::on_create() {}
void RizeMainCommonRewardCardUI::on_destroy() {}
void RizeMainCommonRewardCardUI::Update(float) {}
void RizeMainCommonRewardCardUI::Show(const std::shared_ptr<const TarvaneResourceConfig>& config,
                                      const std::shared_ptr<Common::RewardData>& reward,
                                      const PlayerDataPtr& origin_player_data,
                                      RefreshOriginDataCallback refresh_origin_data) {
    _resource_config = config;
    _reward_data = reward;
    _origin_player_data = origin_player_data;
    _refresh_origin_data = std::move(refresh_origin_data);
}

}  // namespace DIDadezazev
