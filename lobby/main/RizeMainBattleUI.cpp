#include "lobby/main/RizeMainBattleUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/common/CommonExtension.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneBattleMapRewardConfig.h"
#include "framework/core/Logger.h"
#include "framework/ui/UIManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/pass/LobbyPassProgress.h"
#include "lobby/pass/RizeMainBattlePassMain.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "lobby/rewards/ChestReply.h"
#include "net/ProtocolManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/text/Format.h"
#include "progression/CurrencyExtension.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev {

using LobbyMainCommon::SetActive;
using LobbyMainCommon::SetText;
using platform::engine::RectTransform;
using platform::engine::Text;

namespace {

constexpr std::int32_t kReasonPvpTreasure = 12;
constexpr std::int32_t kPvpChestRevealLevel = 3;

platform::engine::GameObject* object_at(BaseUI& ui, const std::string& path) {
    platform::engine::Transform* t = ui.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

float bar_width_of(const RectTransform* bar_parent, const RectTransform* bar, bool by_size_delta) {
    if (bar_parent == nullptr || bar == nullptr) return 0.0f;
    const float whole = by_size_delta ? bar_parent->SizeDelta().x : bar_parent->Size().x;
    return whole - 2.0f * bar->AnchoredPosition().x;
}

}  // namespace

// ---- panel ----

void RizeMainBattleUI::on_create() {
    Logger::Log("RizeMain create");
    _grades_box = create_ui<RizeMainBattleGradesBoxUI>("GradesBox");
    _map_box = create_ui<RizeMainBattleMapBoxUI>("MapBox");
    _button_box = create_ui<RizeMainBattleButtonBoxUI>("ButtonBox");
    _map_rt = find_component<RectTransform>("MapBox");
    if (_map_rt) {
        _map_origin_position = _map_rt->AnchoredPosition();
        _map_origin_scale = _map_rt->LocalScale();
    }
    _button_rt = find_component<RectTransform>("ButtonBox");
    if (_button_rt) {
        _button_origin_position = _button_rt->AnchoredPosition();
        _button_origin_scale = _button_rt->LocalScale();
    }
}

void RizeMainBattleUI::Refresh() {
    if (_grades_box) {
        _grades_box->SetRemindAction(SetReminderAction);
        _grades_box->RefreshTreasure();
        _grades_box->RefreshBattlePass();
    }
    if (_map_box) {
        _map_box->Refresh();
        _map_box->SetRemindAction(SetReminderAction);
    }
    if (_button_box) _button_box->Refresh();
}

void RizeMainBattleUI::Show() {
    gameObject().SetActive(true);
    Refresh();
    const auto player = LobbyMainCommon::Player(*this);
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || configs == nullptr) return;
    const auto chest = Server::TreasureExtension::GetCurrentPVPTreasureChest(*player, configs->Tables());
    if (chest && chest->ExtraPrice > 0 &&
        Server::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Diamond) >= chest->ExtraPrice)
        PostGuideTrigger(Framework(), GuideTriggerType::EnableOpenPVPTreasure);
}

void RizeMainBattleUI::OnScreenSizeChanged(RectTransform*, float screen_width, float screen_height) {
    if (screen_width <= 0.0f) return;
    const float ratio = screen_height / screen_width;
    auto place = [](RectTransform* rt, platform::engine::Vector2 pos, platform::engine::Vector3 scale,
                    float dy, float factor) {
        if (rt == nullptr) return;
        rt->SetAnchoredPosition({pos.x, pos.y - dy});
        rt->SetLocalScale({scale.x * factor, scale.y * factor, scale.z * factor});
    };
    if (ratio >= 1.75f) {
        place(_map_rt, _map_origin_position, _map_origin_scale, 0.0f, 1.0f);
        place(_button_rt, _button_origin_position, _button_origin_scale, 0.0f, 1.0f);
        return;
    }
    const float k = std::min(1.0f, (1.75f - ratio) / 0.41700006f);
    place(_map_rt, _map_origin_position, _map_origin_scale, 96.0f * k, 1.0f - 0.12f * k);
    place(_button_rt, _button_origin_position, _button_origin_scale, 32.0f * k, 1.0f - 0.12f * k);
}

// ---- battle button ----

void RizeMainBattleButtonBoxUI::on_create() {
    _battle_button = register_button("BattleButton", weak_callback([this] { on_battle_clicked(); }));
    _battle_progress_text = find_component<Text>("BattleButton/Progresstext");
    _diamond_image = find_component<platform::engine::Image>("BattleButton/DiamondImage");
    // The template leaves the icon blank; without a sprite it would show as a white square.
    if (_diamond_image && UIManager())
        if (auto sprite = UIManager()->FindSprite("RizeMainCardCommonAtlas", "rize_main_diamond_icon"))
            _diamond_image->SetSprite(std::move(sprite));
    _data = LobbyMainCommon::ShareData(*this);
    if (_data) {
        _listener = Action<CommonShareData::PlayerDataPtr>(
            weak_callback([this](const CommonShareData::PlayerDataPtr& p) { on_refresh(p); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
}

void RizeMainBattleButtonBoxUI::on_destroy() {
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

void RizeMainBattleButtonBoxUI::on_refresh(const CommonShareData::PlayerDataPtr&) {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || !player->BattleData) {
        SetText(_battle_progress_text, "");
        return;
    }
    const auto map =
        configs ? configs->Config<TarvaneBattleMapConfig>(player->BattleData->CurrentMapId) : nullptr;
    const std::int32_t left = player->BattleData->PvpDailyPlayTimes;
    SetText(_battle_progress_text,
            platform::text::Format("({0}/{1})", left, map ? map->PVPFreePlayTimes : 0));
    if (_diamond_image)
        _diamond_image->SetColor(left != 0 ? platform::engine::Color::White()
                                           : platform::engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

void RizeMainBattleButtonBoxUI::on_battle_clicked() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    if (!player || !player->BattleData) return;
    if (player->BattleData->PvpDailyPlayTimes <= 0) {
        if (auto* notice = UIManager() ? UIManager()->OpenWindow<BattleMainInsufficientUI>(
                                             BattleMainInsufficientUI::PvpWindowPath)
                                       : nullptr)
            notice->Init(true);
        return;
    }
    if (auto* lobby = FindService<LobbyManager>(Framework())) lobby->RequireEnterPvp();
}

// ---- grades box ----

void RizeMainBattleGradesBoxUI::on_create() {
    _pass_progress_text = find_component<Text>("BattlePassBox/Progress/ProgressText");
    _treasure_progress_text = find_component<Text>("TreasureBox/Progress/ProgressText");
    _pass_progress_recttransform = find_component<RectTransform>("BattlePassBox/Progress/ProgressStatus");
    _treasure_progress_recttransform = find_component<RectTransform>("TreasureBox/Progress/ProgressStatus");
    _total_treasure_width = bar_width_of(find_component<RectTransform>("TreasureBox/Progress"),
                                         _treasure_progress_recttransform, false);
    _total_pass_width = bar_width_of(find_component<RectTransform>("BattlePassBox/Progress"),
                                     _pass_progress_recttransform, false);
    _battle_pass_claim_effect = find_component<RectTransform>("BattlePassBox/ClaimEffect");
    _treasure_claim_effect = find_component<RectTransform>("TreasureBox/ClaimEffect");
    _bp_reminder = object_at(*this, "BattlePassBox/Reminder");
    _treasure_reminder = object_at(*this, "TreasureBox/Reminder");
    _vip_gameobject = object_at(*this, "BattlePassBox/VIPBox/IsVIP");
    _treasure_box = object_at(*this, "TreasureBox");
    _data = LobbyMainCommon::ShareData(*this);
    if (_data) {
        _player_data = _data->PlayerData();
        _listener = Action<CommonShareData::PlayerDataPtr>(
            weak_callback([this](const CommonShareData::PlayerDataPtr& p) { on_player_data_modify(p); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
    register_button("BattlePassBox", weak_callback([this] { on_battle_pass_clicked(); }));
    register_button("TreasureBox", weak_callback([this] { on_treasure_clicked(); }));
}

void RizeMainBattleGradesBoxUI::on_destroy() {
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

void RizeMainBattleGradesBoxUI::on_player_data_modify(const CommonShareData::PlayerDataPtr& player_data) {
    _player_data = player_data;
    RefreshTreasure();
    RefreshBattlePass();
}

void RizeMainBattleGradesBoxUI::RefreshTreasure() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    _current_treasure_config =
        player && configs ? Server::TreasureExtension::GetCurrentPVPTreasureChest(*player, configs->Tables())
                          : nullptr;
    // A map without a priced PVP chest has nothing to open: no chest button, no "0/0" bar.
    const bool has_chest = _current_treasure_config && _current_treasure_config->ExtraPrice > 0;
    SetActive(_treasure_box, has_chest);
    bool ready = false;
    if (has_chest) {
        const std::int32_t diamonds =
            Server::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Diamond);
        const std::int32_t price = _current_treasure_config->ExtraPrice;
        LobbyMainCommon::SetBarWidth(_treasure_progress_recttransform,
                                     LobbyMainCommon::Fraction(diamonds, price) * _total_treasure_width);
        SetText(_treasure_progress_text, platform::text::Format("{0}/{1}", diamonds, price));
        ready = diamonds >= price;
    }
    SetActive(_treasure_reminder, ready);
    if (_set_remind_action) _set_remind_action(BottomTabType::Battle, "treasure", ready);
    LobbyMainCommon::PlayClaimEffect(_treasure_claim_effect, ready);
}

void RizeMainBattleGradesBoxUI::RefreshBattlePass() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || configs == nullptr) return;
    const LobbyPassProgress pass = LobbyPassProgress::Of(*player, *configs);
    LobbyPassBox{_vip_gameobject,
                 _bp_reminder,
                 _battle_pass_claim_effect,
                 _pass_progress_text,
                 _pass_progress_recttransform,
                 _total_pass_width}
        .Show(*player, pass);
    if (_set_remind_action) _set_remind_action(BottomTabType::Battle, "battle_pass", pass.HasClaim);
}

void RizeMainBattleGradesBoxUI::on_battle_pass_clicked() {
    _battle_pass_main = platform::engine::Handle<WindowUI>(RizeMainBattlePassMain::Open(UIManager()));
    RefreshBattlePass();
}

void RizeMainBattleGradesBoxUI::on_treasure_clicked() {
    SendLobbyFTEEvent(Framework(), FTEStep::PvpTreasure);
    const auto player = _data ? _data->PlayerData() : nullptr;
    if (!player || !_current_treasure_config) return;
    const auto before = player->Clone();
    if (Server::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Diamond) <
        _current_treasure_config->ExtraPrice) {
        LobbyMainCommon::Toast(*this, "You need collect more Diamond!");
        return;
    }
    ProtocolManager* protocol = _protocol_manager();
    if (protocol == nullptr) return;
    protocol->Send<Protocol::S2C_OpenPVPTreasureChest>(
        std::make_shared<Protocol::C2S_OpenPVPTreasureChest>(),
        weak_callback([this, before](const std::shared_ptr<Protocol::S2C_OpenPVPTreasureChest>& reply) {
            on_treasure_opened(before, reply);
        }));
}

void RizeMainBattleGradesBoxUI::on_treasure_opened(
    const std::shared_ptr<Common::PlayerData>& before,
    const std::shared_ptr<Protocol::S2C_OpenPVPTreasureChest>& reply) {
    LobbyMainCommon::ApplyChestReply(*this, before, reply, kReasonPvpTreasure, kPvpChestRevealLevel,
                                     GuideTriggerType::OpenPVPTreasure);
}

// ---- map box ----

void RizeMainBattleMapBoxUI::on_create() {
    _map_text = find_component<Text>("MapText");
    _pass_progress_text = find_component<Text>("Map/Progress/ProgressText");
    _progress_image = find_component<RectTransform>("Map/Progress/ProgressStatus");
    _total_image_width = bar_width_of(find_component<RectTransform>("Map/Progress"), _progress_image, true);
    _map_reminder = object_at(*this, "Map/Reminder");
    _data = LobbyMainCommon::ShareData(*this);
    if (_data) {
        _listener = Action<CommonShareData::PlayerDataPtr>(
            weak_callback([this](const CommonShareData::PlayerDataPtr&) { Refresh(); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
    register_button("Map", weak_callback([this] { on_map_clicked(); }));
}

void RizeMainBattleMapBoxUI::on_destroy() {
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

void RizeMainBattleMapBoxUI::Refresh() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || !player->BattleData || configs == nullptr) {
        SetText(_map_text, "");
        SetText(_pass_progress_text, "");
        return;
    }
    const Common::BattleData& battle = *player->BattleData;
    auto rewards = configs->ConfigList<TarvaneBattleMapRewardConfig>();
    std::stable_sort(rewards.begin(), rewards.end(),
                     [](const auto& a, const auto& b) { return a->UnlockMedalCount < b->UnlockMedalCount; });
    auto claimed = [&](const std::shared_ptr<const TarvaneBattleMapRewardConfig>& row) {
        std::shared_ptr<Common::BattleMapRewardData> state;
        return battle.MapRewardDict.TryGetValue(row->ID, state) && state &&
               state->Status == Common::RewardStatus_Claim;
    };
    const bool done = rewards.empty() || claimed(rewards.back());
    if (done) {
        LobbyMainCommon::SetBarWidth(_progress_image, _total_image_width);
        SetActive(_pass_progress_text, false);
        SetActive(_map_reminder, false);
        if (_set_remind_action) _set_remind_action(BottomTabType::Battle, "map", false);
    } else {
        std::int32_t base = 0;
        std::int32_t target = 0;
        for (const auto& row : rewards) {
            if (!claimed(row)) {
                target = row->UnlockMedalCount;
                break;
            }
            base = row->UnlockMedalCount;
        }
        SetActive(_pass_progress_text, true);
        const std::int32_t have = std::max(0, battle.MaxMedalCount - base);
        const std::int32_t need = target - base;
        const bool ready = have >= need;
        SetActive(_map_reminder, ready);
        if (_set_remind_action) _set_remind_action(BottomTabType::Battle, "map", ready);
        const std::int32_t shown = std::min(have, need);
        LobbyMainCommon::SetBarWidth(_progress_image,
                                     LobbyMainCommon::Fraction(shown, need) * _total_image_width);
        SetText(_pass_progress_text, platform::text::Format("{0}/{1}", shown, need));
    }
    auto maps = configs->ConfigList<TarvaneBattleMapConfig>();
    std::stable_sort(maps.begin(), maps.end(),
                     [](const auto& a, const auto& b) { return a->EnterMedalCount < b->EnterMedalCount; });
    std::string name;
    for (const auto& map : maps)
        if (map->EnterMedalCount <= battle.MaxMedalCount) name = map->Name;
    SetText(_map_text, name);
}

void RizeMainBattleMapBoxUI::on_map_clicked() {
    if (UIManager() != nullptr) UIManager()->OpenWindow<RizeMainMapMainUI>(RizeMainMapMainUI::WindowPath);
}

}  // namespace DIDadezazev
