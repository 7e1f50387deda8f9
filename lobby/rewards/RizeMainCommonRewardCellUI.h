/*
 * Keeps both a currency box and a card view ready in one refillable cell, and lets the reward's
 * config row decide which of them is seen. The pointers to these parts are plain and are not
 * deleted here.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

class ConfigManager;
class TarvaneResourceItem;
class RizeMainCommonRewardCardUI;

// One reward cell (template "Common/Common_RewardBoxGroup_Cell"): a currency as its icon with
// "x" and the count, a card as the gained-card view.
class RizeMainCommonRewardCellUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "Common/Common_RewardBoxGroup_Cell";

    // origin_player_data is the record from before the reward. The callback is used only for cards
    // and receives that record after the card's level and count were moved on; pass nullptr when
    // no later reward needs it.
    void Refresh(const std::shared_ptr<Common::RewardData>& reward, const PlayerDataPtr& origin_player_data,
                 RefreshOriginDataCallback refresh_origin_data);

    RizeMainCommonRewardCardUI* RewardCard() const { return _reward_card; }
    platform::engine::Text* CountText() const { return _count_text; }
    platform::engine::Image* CurrencyIcon() const { return _currency_icon; }
    platform::engine::Transform* CurrencyBox() const { return _currency_box; }
    platform::engine::Transform* CardReward() const { return _card_reward; }
    // Holds the reward of the last Refresh, even when its config row was not found.
    const std::shared_ptr<Common::RewardData>& Reward() const { return _reward_data; }

protected:
    void on_create() override;

private:
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    PlayerDataPtr _player_data;
    TarvaneResourceItem* _item = nullptr;
    platform::engine::Text* _count_text = nullptr;
    platform::engine::Image* _currency_icon = nullptr;
    platform::engine::Transform* _currency_box = nullptr;
    platform::engine::Transform* _card_reward = nullptr;
    RizeMainCommonRewardCardUI* _reward_card = nullptr;
    std::shared_ptr<Common::RewardData> _reward_data;
    std::int32_t _reward_card_count = 0;
    std::shared_ptr<Common::ResourceData> _resource_data;
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
    PlayerDataPtr _origin_player_data;
    RefreshOriginDataCallback _refresh_origin_data;
};

}  // namespace DIDadezazev
