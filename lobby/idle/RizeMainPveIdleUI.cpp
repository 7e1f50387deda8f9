/*
 * Drives the idle tab from the shared player record. A change of that record and each Show both
 * end in Refresh, which recalculates the idle reward at server time and shows one of three reward
 * buttons, the play count and the two progress bars. Show also checks whether a PVE chest is
 * affordable and schedules CheckAutoPopup, which opens the reward window only after its time
 * limits have passed. The buttons lead to the same reward window or to PVE entry. The data
 * listener is added in on_create and has to be removed in on_destroy.
 */
#include "lobby/idle/RizeMainPveIdleUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/common/CommonExtension.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/root/Framework.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/idle/RizeMainPveIdleRewardInfoUI.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "net/ProtocolManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/CurrencyExtension.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev {

using LobbyMainCommon::SetActive;
using LobbyMainCommon::SetText;
using platform::engine::RectTransform;
using platform::engine::Text;

namespace {

// Gives null as soon as one link of the chain is missing, so callers need a single check. The
// result points into the player record and owns nothing; it is valid only while that record is
// kept alive.
const Common::PVEData* pve_of(const std::shared_ptr<Common::PlayerData>& player) {
    return player && player->BattleData && player->BattleData->PveData ? player->BattleData->PveData.get()
                                                                       : nullptr;
}

}  // namespace

void RizeMainPveIdleUI::on_create() {
    _data = LobbyMainCommon::ShareData(*this);
    _player_data = _data ? _data->PlayerData() : nullptr;
    _explore_progress = find_component<Text>("ButtonBox/BattleButton/Progresstext");
    _grades_box = create_ui<RizeMainPveGradesBoxUI>("GradesBox");
    _bg = find_component<RectTransform>("BGGroup");
    _anim_rt = find_component<RectTransform>("PveShowGroup");
    // Names count from 1 while looks count from 0: RewardButtonLv1 is the empty look, Lv2 the
    // normal one and Lv3 the full one. All three open the same window, so even an empty box can be
    // pressed.
    for (int i = 0; i < 3; ++i)
        _reward_button_list[static_cast<std::size_t>(i)] =
            register_button("PveShowGroup/BoxRewardGroup/RewardButtonLv" + std::to_string(i + 1),
                            weak_callback([this] { on_claim_clicked(); }));
    // The listener is kept in a member because on_destroy has to hand the same one back to remove
    // it. Without share data there is nothing to subscribe to, and the buttons still work.
    if (_data) {
        _listener = Action<CommonShareData::PlayerDataPtr>(
            weak_callback([this](const CommonShareData::PlayerDataPtr& p) { on_refresh(p); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
    register_button("ButtonBox/BattleButton", weak_callback([this] { on_explore_clicked(); }));
}

void RizeMainPveIdleUI::on_destroy() {
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

// Refresh takes the record from _data, not from this argument, so what is drawn follows the share
// data.
void RizeMainPveIdleUI::on_refresh(const CommonShareData::PlayerDataPtr& player_data) {
    _player_data = player_data;
    Refresh();
}

void RizeMainPveIdleUI::Show() {
    gameObject().SetActive(true);
    Refresh();
    _data = LobbyMainCommon::ShareData(*this);
    _player_data = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (_player_data && configs != nullptr) {
        const auto chest =
            Progression::TreasureExtension::GetCurrentPVETreasureChest(*_player_data, configs->Tables());
        // A chest without a positive extra price never posts the trigger. With a price of 100, a
        // balance of 100 posts it and 99 does not. This is tested on each Show, not on data
        // changes.
        if (chest && chest->ExtraPrice > 0 &&
            Progression::CurrencyExtension::GetCurrency(*_player_data, Common::CurrencyID_PVEStone) >=
                chest->ExtraPrice)
            PostGuideTrigger(Framework(), GuideTriggerType::EnableOpenPVETreasure);
    }
    if (UIManager() != nullptr) UIManager()->DelayCall(weak_callback([this] { CheckAutoPopup(); }), 0);
}

// Two limits of 30 minutes must both have passed: one since the first idle node started, one since
// the last automatic pop-up. For a node started at 0, a check at 1,799,999 ms stops and one at
// 1,800,000 ms goes on. A running tutorial stops the check before either limit is looked at.
void RizeMainPveIdleUI::CheckAutoPopup() {
    const std::int64_t now = LobbyMainCommon::ServerTime(*this);
    if (IsGuideRunning(Framework())) return;
    const Common::PVEData* pve = pve_of(LobbyMainCommon::Player(*this));
    if (pve == nullptr || pve->IdleNodeSequence.empty() || !pve->IdleNodeSequence[0]) return;
    if (now - pve->IdleNodeSequence[0]->StartTimestamp < PopupIntervalMs) return;
    DIDadezazev::Framework* framework = Framework();
    auto storage = framework && framework->StorageManager()
                       ? framework->StorageManager()->Storage<CommonStorage>()
                       : nullptr;
    std::int64_t last = 0;
    // A missing entry counts as no earlier pop-up, so the first one is not held back. With a saved
    // time of 1,000,000, the next can come from 2,800,000 on. Without storage only the node's age
    // limits the pop-up.
    if (storage && storage->TimestampDict().TryGetValue(CommonConst::C_Timestamp_PopupPveIdle, last) &&
        now - last < PopupIntervalMs)
        return;
    if (UIManager() != nullptr)
        UIManager()->OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    if (storage) storage->TimestampDict().Set(CommonConst::C_Timestamp_PopupPveIdle, now);
}

// Works with whatever is there: missing player data, config or idle nodes give the empty look.
void RizeMainPveIdleUI::Refresh() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const Common::PVEData* pve = pve_of(player);
    const std::int64_t now = LobbyMainCommon::ServerTime(*this);
    int look = C_EmptyIndex;
    if (pve != nullptr && configs != nullptr && !pve->IdleNodeSequence.empty() && pve->IdleNodeSequence[0]) {
        const auto rewards =
            Progression::CommonExtension::CalculatePveIdleReward(*player, configs->Tables(), now);
        // Rewards are tested before age, so a box without rewards stays empty even after a full
        // day. With rewards, an age of 86,399,999 ms is still normal and 86,400,000 ms is full.
        if (!rewards.empty())
            look = now - pve->IdleNodeSequence[0]->StartTimestamp < FullDayMs ? C_NormalIndex : C_FullIndex;
    }
    refresh_reward_display(look);
    // A non-null pve proves that player is set too, which makes the dereference valid. An unknown
    // map shows 0 as the free count, for example "(3/0)".
    if (pve != nullptr && player->BattleData) {
        const auto map =
            configs ? configs->Config<TarvaneBattleMapConfig>(player->BattleData->CurrentMapId) : nullptr;
        SetText(_explore_progress,
                platform::text::Format("({0}/{1})", pve->PvePlayTimes, map ? map->PVEFreePlayTimes : 0));
    } else {
        SetText(_explore_progress, "");
    }
    if (_grades_box != nullptr) {
        // Handed over before the two refresh calls, so that they run with the tab's current
        // reminder setter.
        _grades_box->SetRemindAction(SetReminderAction);
        _grades_box->RefreshTreasure();
        _grades_box->RefreshBattlePass();
    }
}

// Exactly one button is visible for an index from 0 to 2; another value would hide all three.
void RizeMainPveIdleUI::refresh_reward_display(int index) {
    _reward_look = index;
    for (int i = 0; i < 3; ++i)
        SetActive(_reward_button_list[static_cast<std::size_t>(i)], i == index);
}

void RizeMainPveIdleUI::on_claim_clicked() {
    if (UIManager() != nullptr)
        UIManager()->OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
}

void RizeMainPveIdleUI::on_explore_clicked() {
    const Common::PVEData* pve = pve_of(LobbyMainCommon::Player(*this));
    if (pve == nullptr) return;
    // With no plays left the press opens the out-of-plays window, set to its non-PVP form, and
    // never reaches the lobby manager.
    if (pve->PvePlayTimes <= 0) {
        if (auto* notice = UIManager() ? UIManager()->OpenWindow<BattleMainInsufficientUI>(
                                             BattleMainInsufficientUI::PveWindowPath)
                                       : nullptr)
            notice->Init(false);
        return;
    }
    if (auto* lobby = FindService<LobbyManager>(Framework())) lobby->RequireEnterPve();
}

// Fits the background and the show group to the screen shape. Ratios below 1.75 get a downward
// shift that grows as the screen gets wider; taller ones have their top edge set from the
// content's top inset.
void RizeMainPveIdleUI::OnScreenSizeChanged(RectTransform* content, float width, float height) {
    if (width <= 0.0f) return;
    const float ratio = height / width;
    if (ratio < 1.75f) {
        // The shift is capped at -60 and rounded down. For 1000 by 1500 the ratio is 1.5, 0.25 /
        // 0.417 is about 0.6, and -35.97 becomes -36. A square screen passes the cap and gets -60.
        const float k = std::floor(std::min(1.0f, (1.75f - ratio) / 0.417f) * -60.0f);
        for (RectTransform* rt : {_bg, _anim_rt}) {
            // Both rects take their x offsets from _bg, so without _bg neither is moved.
            if (rt == nullptr || _bg == nullptr) continue;
            rt->SetOffsetMax({_bg->OffsetMax().x, k});
            rt->SetOffsetMin({_bg->OffsetMin().x, k});
        }
        return;
    }
    // The sign is turned around: a content top offset of -80 gives 80, which extends the rects
    // upward past the content's inset.
    const float top = content ? -content->OffsetMax().y : 0.0f;
    for (RectTransform* rt : {_bg, _anim_rt}) {
        if (rt == nullptr || _bg == nullptr) continue;
        rt->SetOffsetMax({_bg->OffsetMax().x, top});
    }
}

}  // namespace DIDadezazev
