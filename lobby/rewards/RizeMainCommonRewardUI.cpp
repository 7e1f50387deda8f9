/*
 * Shows a single reward in one cell and reports the gain to the lobby; the mask button closes the
 * window. on_create makes the cell, so Init has to follow it to show anything.
 */
#include "lobby/rewards/RizeMainCommonRewardUI.h"

#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"

namespace DIDadezazev {

void RizeMainCommonRewardUI::on_create() {
    Property().UseCommonAnimation = false;
    if (Framework() && Framework()->ShareDataManager())
        _common_data = Framework()->ShareDataManager()->Data<CommonShareData>();
    _content = dynamic_cast<platform::engine::RectTransform*>(&transform());
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    _common_unit = create_ui<RizeMainCommonRewardCellUI>("RewardArea/Common_RewardBoxGroup_Cell");
    register_button("MaskButton", weak_callback([this] { Close(); }));
}

void RizeMainCommonRewardUI::Init(const std::shared_ptr<Common::RewardData>& reward,
                                  const PlayerDataPtr& origin_player_data, std::int32_t reason) {
    // No callback is passed, since with one reward no later card needs the advanced record.
    if (_common_unit) _common_unit->Refresh(reward, origin_player_data, nullptr);
    // A null reward still reaches the cell, but nothing is sent for it.
    if (reward)
        SendLobbyItemChange(Framework(), {reward}, _common_data ? _common_data->PlayerData() : nullptr,
                            reason, false);
}

}  // namespace DIDadezazev
