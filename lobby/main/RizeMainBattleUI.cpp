/*
 * Fills the battle tab from the shared player record and the config tables. The panel creates
 * three child boxes, remembers where two of them were laid out, and passes refreshes and the tab's
 * reminder callback down to them. The button box and the map box also listen to the player record
 * themselves, so they redraw on a change without the panel. Both read the record afresh from the
 * share data each time and keep no copy of it. Clicks leave through the window manager or the
 * lobby service.
 */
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
#include "lobby/common/CommonUtilsExtension.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "net/ProtocolManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/text/Format.h"
#include "progression/CurrencyExtension.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev {

using LobbyMainCommon::SetActive;
using LobbyMainCommon::SetText;
using platform::engine::Image;
using platform::engine::RectTransform;
using platform::engine::Text;

namespace {

// Gives null when the path does not exist, so a template without that node still gets through
// on_create.
platform::engine::GameObject* object_at(BaseUI& ui, const std::string& path) {
    platform::engine::Transform* t = ui.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The bar's own x offset is taken as the margin on the left and mirrored on the right: a parent
// 300 wide with the bar at x 4 gives a full width of 292. A missing rect gives 0, which keeps the
// bar empty.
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
    // The laid-out position and scale are captured once, before any adaptation.
    // OnScreenSizeChanged starts from these values each time, so repeated size changes do not add
    // up.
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
        // The callback reaches this panel through InitReminder, after the panel has been made, so
        // it is handed on at refresh time and not in on_create. The grades box has it before its
        // two refreshes run.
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
    // The boxes are already refreshed by now; what follows only decides whether a guide step is
    // announced, so a missing player or config simply ends it.
    const auto player = LobbyMainCommon::Player(*this);
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || configs == nullptr) return;
    const auto chest = Progression::TreasureExtension::GetCurrentPVPTreasureChest(*player, configs->Tables());
    // A chest without an extra price never posts the trigger. Otherwise the diamonds must cover
    // the price: at a price of 30, a balance of 30 posts it and 29 does not.
    if (chest && chest->ExtraPrice > 0 &&
        Progression::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Diamond) >= chest->ExtraPrice)
        PostGuideTrigger(Framework(), GuideTriggerType::EnableOpenPVPTreasure);
}

// Squeezes the map and the button on screens that are wide for their height. A zero or negative
// width is ignored because the ratio divides by it.
void RizeMainBattleUI::OnScreenSizeChanged(RectTransform*, float screen_width, float screen_height) {
    if (screen_width <= 0.0f) return;
    const float ratio = screen_height / screen_width;
    auto place = [](RectTransform* rt, platform::engine::Vector2 pos, platform::engine::Vector3 scale,
                    float dy, float factor) {
        if (rt == nullptr) return;
        rt->SetAnchoredPosition({pos.x, pos.y - dy});
        rt->SetLocalScale({scale.x * factor, scale.y * factor, scale.z * factor});
    };
    // A tall screen restores the original layout, which also undoes an earlier squeeze: 1080 by
    // 1920 has a ratio of about 1.78 and lands here.
    if (ratio >= 1.75f) {
        place(_map_rt, _map_origin_position, _map_origin_scale, 0.0f, 1.0f);
        place(_button_rt, _button_origin_position, _button_origin_scale, 0.0f, 1.0f);
        return;
    }
    // k grows from 0 at the threshold to 1 and is capped there. A ratio of 1.5 gives k of about
    // 0.6, so the map moves down by about 57.6 and the button by about 19.2, and both scale to
    // about 0.93.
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
        // The listener is kept in a member because on_destroy has to pass the same one back to
        // remove it.
        _listener = Action<CommonShareData::PlayerDataPtr>(
            weak_callback([this](const CommonShareData::PlayerDataPtr& p) { on_refresh(p); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
}

void RizeMainBattleButtonBoxUI::on_destroy() {
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

// The argument is ignored and the record is read from the share data, which is why Refresh can
// pass null.
void RizeMainBattleButtonBoxUI::on_refresh(const CommonShareData::PlayerDataPtr&) {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || !player->BattleData) {
        SetText(_battle_progress_text, "");
        return;
    }
    // The map row supplies only the figure after the slash: 2 plays left on a map with 5 free
    // plays shows "(2/5)", and without a row it shows "(2/0)".
    const auto map =
        configs ? configs->Config<TarvaneBattleMapConfig>(player->BattleData->CurrentMapId) : nullptr;
    const std::int32_t left = player->BattleData->PvpDailyPlayTimes;
    SetText(_battle_progress_text,
            platform::text::Format("({0}/{1})", left, map ? map->PVPFreePlayTimes : 0));
    // The grey is only a tint. The button keeps taking clicks, since a click with no plays left
    // has its own window to open.
    if (_diamond_image)
        _diamond_image->SetColor(left != 0 ? platform::engine::Color::White()
                                           : platform::engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

// Checks the record at the moment of the click, not the drawn label. With no plays left it opens
// the notice window; otherwise the lobby manager takes over the entry.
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

// ---- map box ----

void RizeMainBattleMapBoxUI::on_create() {
    _map_text = find_component<Text>("MapText");
    _map_art = find_component<Image>("MapArt");
    _pass_progress_text = find_component<Text>("Map/Progress/ProgressText");
    _progress_image = find_component<RectTransform>("Map/Progress/ProgressStatus");
    // Measured once here, before Refresh first changes the bar's width; every later width is a
    // fraction of this one.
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
    // The reference points into the record, which the local player pointer keeps alive until the
    // end of this method.
    const Common::BattleData& battle = *player->BattleData;
    auto rewards = configs->ConfigList<TarvaneBattleMapRewardConfig>();
    // The search for the next reward below relies on ascending medal counts. Rows with equal
    // counts keep their table order.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [](const auto& a, const auto& b) { return a->UnlockMedalCount < b->UnlockMedalCount; });
    // A reward with no entry, or with a null one, counts as unclaimed.
    auto claimed = [&](const std::shared_ptr<const TarvaneBattleMapRewardConfig>& row) {
        std::shared_ptr<Common::BattleMapRewardData> state;
        return battle.MapRewardDict.TryGetValue(row->ID, state) && state &&
               state->Status == Common::RewardStatus_Claim;
    };
    // Only the topmost reward is looked at: once it is claimed, or when there are no rewards, the
    // bar is full and the text and badge disappear.
    const bool done = rewards.empty() || claimed(rewards.back());
    if (done) {
        LobbyMainCommon::SetBarWidth(_progress_image, _total_image_width);
        SetActive(_pass_progress_text, false);
        SetActive(_map_reminder, false);
        if (_set_remind_action) _set_remind_action(BottomTabType::Battle, "map", false);
    } else {
        std::int32_t base = 0;
        std::int32_t target = 0;
        // Progress is measured from the last reward claimed before the first unclaimed one. With
        // rewards at 100, 250 and 400 and only the first claimed, base is 100 and target is 250.
        // The last row is unclaimed in this branch, so a target is always found.
        for (const auto& row : rewards) {
            if (!claimed(row)) {
                target = row->UnlockMedalCount;
                break;
            }
            base = row->UnlockMedalCount;
        }
        SetActive(_pass_progress_text, true);
        // In that example 180 medals give 80 of 150 and no badge, while 300 medals give 200
        // against 150: the badge lights and the text stops at "150/150". The clamp to zero covers
        // a medal count below the base.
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
    std::shared_ptr<const TarvaneBattleMapConfig> reached;
    // The rows are in ascending order, so the last one that passes is the highest reached: entry
    // counts of 0, 200 and 500 with 350 medals select the map at 200. If none passes, the name is
    // emptied and the art is left as it was.
    for (const auto& map : maps)
        if (map->EnterMedalCount <= battle.MaxMedalCount) reached = map;
    SetText(_map_text, reached ? reached->Name : std::string());
    if (reached) CommonUtilsExtension::SetMapSprite(_map_art, reached->ID, UIManager());
}

void RizeMainBattleMapBoxUI::on_map_clicked() {
    if (UIManager() != nullptr) UIManager()->OpenWindow<RizeMainMapMainUI>(RizeMainMapMainUI::WindowPath);
}

}  // namespace DIDadezazev
