/*
 * Fills one reward cell by the kind of its resource. on_create collects the parts of the currency
 * box and makes the card view; Refresh then looks the reward up in the config tables, turns on one
 * of the two boxes, turns off the other and fills the one that is on. For a card it hands the
 * origin record and the callback on to the card view, which counts the cards up and reports the
 * changed record back.
 */
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"

#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/rewards/RizeMainCommonRewardCardUI.h"

namespace DIDadezazev {

void RizeMainCommonRewardCellUI::on_create() {
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    if (Framework() && Framework()->ShareDataManager())
        _player_data = Framework()->ShareDataManager()->Data<CommonShareData>()->PlayerData();
    _item = create_ui<TarvaneResourceItem>("Common/CommonItem", "ItemParent");
    _count_text = find_component<platform::engine::Text>("Currency/Value");
    _currency_icon = find_component<platform::engine::Image>("Currency/Icon");
    _currency_box = transform().Find("Currency");
    _card_reward = transform().Find("CardReward");
    _reward_card = create_ui<RizeMainCommonRewardCardUI>("CardReward");
}

void RizeMainCommonRewardCellUI::Refresh(const std::shared_ptr<Common::RewardData>& reward,
                                         const PlayerDataPtr& origin_player_data,
                                         RefreshOriginDataCallback refresh_origin_data) {
    _origin_player_data = origin_player_data;
    _refresh_origin_data = std::move(refresh_origin_data);
    _reward_data = reward;
    // The arguments are already stored, but a missing reward, config manager or row leaves the
    // boxes as the last call set them.
    if (!_reward_data || _config_manager == nullptr) return;
    _resource_config = _config_manager->Tables().Config<TarvaneResourceConfig>(_reward_data->Id);
    if (!_resource_config) return;
    const std::int32_t type = _resource_config->Type;
    // Kinds other than currency, producer and tower match neither branch and change neither box.
    // The currency branch does not use the origin record or the callback.
    if (type == Common::ResourceType_Currency) {
        if (_currency_box) _currency_box->gameObject().SetActive(true);
        if (_card_reward) _card_reward->gameObject().SetActive(false);
        if (_count_text) _count_text->SetText("x" + std::to_string(_reward_data->Count));
        // Picture names are built from the row's ID, so ID 2 asks for store_2.
        const std::string sprite_name = "store_" + std::to_string(_resource_config->ID);
        auto sprite = UIManager() ? UIManager()->FindSprite("IconAtlas", sprite_name, false) : nullptr;
        if (!sprite) Logger::Error("Not find sprite: " + sprite_name);
        if (_currency_icon) _currency_icon->SetSprite(sprite);
    } else if (type == Common::ResourceType_Producer || type == Common::ResourceType_Tower) {
        if (_currency_box) _currency_box->gameObject().SetActive(false);
        if (_card_reward) _card_reward->gameObject().SetActive(true);
        _reward_card_count = _reward_data->Count;
        if (_reward_card)
            _reward_card->Show(_resource_config, _reward_data, _origin_player_data, _refresh_origin_data);
    }
}

}  // namespace DIDadezazev
