/*
 * Keeps the top strip's name, medal, stone and diamond texts in step with the player record, and
 * turns clicks into opening the settings window or asking for the shop. on_create finds the nodes
 * and the share data. Init must follow it, as it takes the shop callback, starts listening to the
 * record and fills the texts for the first time. The main window also tells the strip when the
 * store opens or closes.
 */
#include "lobby/main/RizeMainTopBoxUI.h"

#include <string>

#include "framework/ui/UIManager.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/main/RizeMainSettingUI.h"
#include "platform/engine/canvas/RichText.h"
#include "progression/CurrencyExtension.h"

namespace DIDadezazev {

using LobbyMainCommon::SetText;
using platform::engine::Text;

void RizeMainTopBoxUI::on_create() {
    _user_name_ui = find_component<Text>("UserProfile/UserName");
    _user_medal_count_text = find_component<Text>("UserProfile/MedalLabel/Text");
    _pvestone_amount_ui = find_component<Text>("StoneAmount/Progress/ProgressText");
    _diamond_amount_ui = find_component<Text>("DiamondAmount/Progress/ProgressText");
    // The whole profile area and the separate settings button lead to the same window.
    register_button("UserProfile", weak_callback([this] { on_setting_clicked(); }));
    _setting_button = register_button("Setting", weak_callback([this] { on_setting_clicked(); }));
    _stone_button = register_button("StoneAmount", weak_callback([this] { on_stone_amount_clicked(); }));
    _diamon_button = register_button("DiamondAmount", weak_callback([this] { on_diamond_amount_clicked(); }));
    _diamond_plus = find_component<platform::engine::RectTransform>("DiamondAmount/Plus");
    _data = LobbyMainCommon::ShareData(*this);
}

void RizeMainTopBoxUI::Init(OpenShopPanel open_shop_panel) {
    _open_shop_panel = std::move(open_shop_panel);
    // A second Init replaces the callback and refreshes, but must not add a second listener, as
    // on_destroy removes only the one held here.
    if (_data && !_listener) {
        _listener = Action<CommonShareData::PlayerDataPtr>(weak_callback(
            [this](const CommonShareData::PlayerDataPtr& player) { on_player_data_modify(player); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
    // Fills the texts at once instead of leaving them as they are until the record next changes.
    refresh();
}

void RizeMainTopBoxUI::on_destroy() {
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

// The passed record is not used; refresh reads the current one from the share data.
void RizeMainTopBoxUI::on_player_data_modify(const CommonShareData::PlayerDataPtr&) {
    refresh();
}

void RizeMainTopBoxUI::refresh() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    // No record yet (or no profile in it): empty texts rather than stale or made-up values.
    if (!player) {
        for (Text* label : {_user_name_ui, _pvestone_amount_ui, _diamond_amount_ui, _user_medal_count_text})
            SetText(label, "");
        return;
    }
    // The nickname is the player's own text, so it is escaped to keep rich-text markup in it from
    // being applied by the label.
    SetText(_user_name_ui, player->InfoData ? platform::engine::RichText::Escape(player->InfoData->Nickname)
                                            : std::string());
    SetText(_pvestone_amount_ui, std::to_string(Progression::CurrencyExtension::GetCurrency(
                                     *player, Common::CurrencyID_PVEStone)));
    SetText(_diamond_amount_ui,
            std::to_string(Progression::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Diamond)));
    // Shows the current medal count, while the map box measures progress by the maximum count, so
    // the two figures may differ.
    SetText(_user_medal_count_text, player->BattleData ? std::to_string(player->BattleData->MedalCount) : "");
}

// The diamond button and its plus sign change together, so the plus is never shown on a button
// that takes no clicks.
void RizeMainTopBoxUI::RefreshStoreStatus(bool open_store) {
    if (_diamon_button != nullptr) _diamon_button->SetInteractable(open_store);
    LobbyMainCommon::SetActive(_diamond_plus, open_store);
}

void RizeMainTopBoxUI::on_setting_clicked() {
    if (UIManager() == nullptr) return;
    // The name field is filled by Init and not by opening the window, so it has to be called on
    // the window returned here.
    if (auto* setting = UIManager()->OpenWindow<RizeMainSettingUI>(RizeMainSettingUI::WindowPath))
        setting->Init();
}

// Passes the currency on, so that the shop can scroll to the matching block.
void RizeMainTopBoxUI::on_stone_amount_clicked() {
    if (_open_shop_panel) _open_shop_panel(Common::CurrencyID_PVEStone);
}

void RizeMainTopBoxUI::on_diamond_amount_clicked() {
    if (_open_shop_panel) _open_shop_panel(Common::CurrencyID_Diamond);
}

}  // namespace DIDadezazev
