/*
 * Wraps one reward cell in a window that is filled by a single Init call after creation.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/ui/WindowUI.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/RectTransform.h"

namespace DIDadezazev {

class ConfigManager;
class CommonShareData;
class RizeMainCommonRewardCellUI;

// The single-reward window: one reward in one cell; a tap anywhere closes it.
class RizeMainCommonRewardUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "Common/Common_RewardReceive";

    // reward is shown and also sent as an item change with reason. origin_player_data is the
    // record from before the reward, which the cell needs to count a card up.
    void Init(const std::shared_ptr<Common::RewardData>& reward, const PlayerDataPtr& origin_player_data,
              std::int32_t reason);
    RizeMainCommonRewardCellUI* Cell() const { return _common_unit; }

protected:
    void on_create() override;

private:
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    RizeMainCommonRewardCellUI* _common_unit = nullptr;
    std::shared_ptr<CommonShareData> _common_data;
    platform::engine::RectTransform* _content = nullptr;
};

}  // namespace DIDadezazev
