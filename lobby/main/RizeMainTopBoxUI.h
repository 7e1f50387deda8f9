#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/sharedata/ActionList.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

// The strip at the top of the main window: name, medals, PVE stones and diamonds, and the entries
// to the settings window and the shop.
class RizeMainTopBoxUI : public BaseUI {
public:
    using OpenShopPanel = std::function<void(std::int32_t)>;

    void Init(OpenShopPanel open_shop_panel);
    // The diamond amount opens the shop (and shows its "Plus") only while the shop is open.
    void RefreshStoreStatus(bool open_store);

    platform::engine::Text* UserNameText() const { return _user_name_ui; }
    platform::engine::Text* MedalText() const { return _user_medal_count_text; }
    platform::engine::Text* StoneText() const { return _pvestone_amount_ui; }
    platform::engine::Text* DiamondText() const { return _diamond_amount_ui; }
    platform::engine::Button* DiamondButton() const { return _diamon_button; }
    platform::engine::RectTransform* DiamondPlus() const { return _diamond_plus; }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void refresh();
    void on_player_data_modify(const CommonShareData::PlayerDataPtr& player_data);
    void on_setting_clicked();
    void on_stone_amount_clicked();
    void on_diamond_amount_clicked();

    platform::engine::Text* _user_name_ui = nullptr;
    platform::engine::Text* _user_medal_count_text = nullptr;
    platform::engine::Text* _pvestone_amount_ui = nullptr;
    platform::engine::Text* _diamond_amount_ui = nullptr;
    platform::engine::Button* _setting_button = nullptr;
    platform::engine::Button* _stone_button = nullptr;
    platform::engine::Button* _diamon_button = nullptr;
    platform::engine::RectTransform* _diamond_plus = nullptr;
    std::shared_ptr<CommonShareData> _data;
    OpenShopPanel _open_shop_panel;
    Action<CommonShareData::PlayerDataPtr> _listener;
};

}  // namespace DIDadezazev
