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
#include "lobby/pass/LobbyPassProgress.h"
#include "lobby/pass/RizeMainBattlePassMain.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "lobby/rewards/ChestReply.h"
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

constexpr std::int32_t kReasonPveTreasure = 2;
constexpr std::int32_t kPveChestLevel = 4;  // TreasureChestLevel_Pve

platform::engine::GameObject* object_at(BaseUI& ui, const std::string& path) {
    platform::engine::Transform* t = ui.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

float bar_width_of(const RectTransform* parent, const RectTransform* bar) {
    if (parent == nullptr || bar == nullptr) return 0.0f;
    return parent->Size().x - 2.0f * bar->AnchoredPosition().x;
}

const Common::PVEData* pve_of(const std::shared_ptr<Common::PlayerData>& player) {
    return player && player->BattleData && player->BattleData->PveData ? player->BattleData->PveData.get()
                                                                       : nullptr;
}

}  // namespace

void RizeMainPveIdleUI::on_create() {
    _data = LobbyMainCommon::ShareData(*this);
    _player_data = _data ? _data->PlayerData() : nullptr;
    _explore_progress = find_component<Text>("ButtonBox/BattleButton/Progresstext");
    _treasure_progress_recttransform =
        find_component<RectTransform>("GradesBox/PVETreasureBox/Progress/ProgressStatus");
    _treasure_progress_text = find_component<Text>("GradesBox/PVETreasureBox/Progress/ProgressText");
    _treasure_claim_effect = find_component<RectTransform>("GradesBox/PVETreasureBox/ClaimEffect");
    _treasure_reminder = object_at(*this, "GradesBox/PVETreasureBox/CommonReminder");
    _treasure_box = object_at(*this, "GradesBox/PVETreasureBox");
    _vip_gameobject = object_at(*this, "GradesBox/BattlePassBox/VIPBox/IsVIP");
    _pass_progress_text = find_component<Text>("GradesBox/BattlePassBox/Progress/ProgressText");
    _pass_progress_recttransform =
        find_component<RectTransform>("GradesBox/BattlePassBox/Progress/ProgressStatus");
    _battle_pass_claim_effect = find_component<RectTransform>("GradesBox/BattlePassBox/ClaimEffect");
    _bp_reminder = object_at(*this, "GradesBox/BattlePassBox/Reminder");
    _bg = find_component<RectTransform>("BGGroup");
    _anim_rt = find_component<RectTransform>("PveShowGroup");
    _total_treasure_width = bar_width_of(find_component<RectTransform>("GradesBox/PVETreasureBox/Progress"),
                                         _treasure_progress_recttransform);
    _total_pass_width = bar_width_of(find_component<RectTransform>("GradesBox/BattlePassBox/Progress"),
                                     _pass_progress_recttransform);
    for (int i = 0; i < 3; ++i)
        _reward_button_list[static_cast<std::size_t>(i)] =
            register_button("PveShowGroup/BoxRewardGroup/RewardButtonLv" + std::to_string(i + 1),
                            weak_callback([this] { on_claim_clicked(); }));
    if (_data) {
        _listener = Action<CommonShareData::PlayerDataPtr>(
            weak_callback([this](const CommonShareData::PlayerDataPtr& p) { on_refresh(p); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
    register_button("ButtonBox/BattleButton", weak_callback([this] { on_explore_clicked(); }));
    register_button("GradesBox/BattlePassBox", weak_callback([this] { on_battle_pass_clicked(); }));
    register_button("GradesBox/PVETreasureBox", weak_callback([this] { on_treasure_box_clicked(); }));
}

void RizeMainPveIdleUI::on_destroy() {
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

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
            Server::TreasureExtension::GetCurrentPVETreasureChest(*_player_data, configs->Tables());
        if (chest && chest->ExtraPrice > 0 &&
            Server::CurrencyExtension::GetCurrency(*_player_data, Common::CurrencyID_PVEStone) >=
                chest->ExtraPrice)
            PostGuideTrigger(Framework(), GuideTriggerType::EnableOpenPVETreasure);
    }
    if (UIManager() != nullptr) UIManager()->DelayCall(weak_callback([this] { CheckAutoPopup(); }), 0);
}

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
    if (storage && storage->TimestampDict().TryGetValue(CommonConst::C_Timestamp_PopupPveIdle, last) &&
        now - last < PopupIntervalMs)
        return;
    if (UIManager() != nullptr)
        UIManager()->OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    if (storage) storage->TimestampDict().Set(CommonConst::C_Timestamp_PopupPveIdle, now);
}

void RizeMainPveIdleUI::Refresh() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const Common::PVEData* pve = pve_of(player);
    const std::int64_t now = LobbyMainCommon::ServerTime(*this);
    int look = C_EmptyIndex;
    if (pve != nullptr && configs != nullptr && !pve->IdleNodeSequence.empty() && pve->IdleNodeSequence[0]) {
        const auto rewards = Server::CommonExtension::CalculatePveIdleReward(*player, configs->Tables(), now);
        if (!rewards.empty())
            look = now - pve->IdleNodeSequence[0]->StartTimestamp < FullDayMs ? C_NormalIndex : C_FullIndex;
    }
    refresh_reward_display(look);
    if (pve != nullptr && player->BattleData) {
        const auto map =
            configs ? configs->Config<TarvaneBattleMapConfig>(player->BattleData->CurrentMapId) : nullptr;
        SetText(_explore_progress,
                platform::text::Format("({0}/{1})", pve->PvePlayTimes, map ? map->PVEFreePlayTimes : 0));
    } else {
        SetText(_explore_progress, "");
    }
    refresh_treasure();
    refresh_battle_pass();
}

void RizeMainPveIdleUI::refresh_reward_display(int index) {
    _reward_look = index;
    for (int i = 0; i < 3; ++i)
        SetActive(_reward_button_list[static_cast<std::size_t>(i)], i == index);
}

void RizeMainPveIdleUI::refresh_treasure() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const auto chest = player && configs
                           ? Server::TreasureExtension::GetCurrentPVETreasureChest(*player, configs->Tables())
                           : nullptr;
    // No priced chest on this map: no chest button and no "0/0" bar.
    const bool has_chest = chest && chest->ExtraPrice > 0;
    SetActive(_treasure_box, has_chest);
    bool full = false;
    if (has_chest) {
        const std::int32_t stones =
            Server::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_PVEStone);
        LobbyMainCommon::SetBarWidth(
            _treasure_progress_recttransform,
            LobbyMainCommon::Fraction(stones, chest->ExtraPrice) * _total_treasure_width);
        SetText(_treasure_progress_text, platform::text::Format("{0}/{1}", stones, chest->ExtraPrice));
        full = stones >= chest->ExtraPrice;
    }
    SetActive(_treasure_reminder, full);
    LobbyMainCommon::PlayClaimEffect(_treasure_claim_effect, full);
    if (SetReminderAction) SetReminderAction(BottomTabType::PveIdle, "treasure", full);
}

void RizeMainPveIdleUI::refresh_battle_pass() {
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
    if (SetReminderAction) SetReminderAction(BottomTabType::PveIdle, "battle_pass", pass.HasClaim);
}

void RizeMainPveIdleUI::on_claim_clicked() {
    if (UIManager() != nullptr)
        UIManager()->OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
}

void RizeMainPveIdleUI::on_explore_clicked() {
    const Common::PVEData* pve = pve_of(LobbyMainCommon::Player(*this));
    if (pve == nullptr) return;
    if (pve->PvePlayTimes <= 0) {
        if (auto* notice = UIManager() ? UIManager()->OpenWindow<BattleMainInsufficientUI>(
                                             BattleMainInsufficientUI::PveWindowPath)
                                       : nullptr)
            notice->Init(false);
        return;
    }
    if (auto* lobby = FindService<LobbyManager>(Framework())) lobby->RequireEnterPve();
}

void RizeMainPveIdleUI::on_battle_pass_clicked() {
    _battle_pass_main = platform::engine::Handle<WindowUI>(RizeMainBattlePassMain::Open(UIManager()));
    refresh_battle_pass();
}

void RizeMainPveIdleUI::on_treasure_box_clicked() {
    SendLobbyFTEEvent(Framework(), FTEStep::PveTreasure);
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || configs == nullptr) return;
    const auto before = player->Clone();
    const auto chest = Server::TreasureExtension::GetCurrentPVETreasureChest(*player, configs->Tables());
    if (!chest) return;
    if (Server::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_PVEStone) < chest->ExtraPrice) {
        LobbyMainCommon::Toast(*this, "You need collect more SoulStone!");
        return;
    }
    ProtocolManager* protocol = _protocol_manager();
    if (protocol == nullptr) return;
    protocol->Send<Protocol::S2C_OpenPVETreasureChest>(
        std::make_shared<Protocol::C2S_OpenPVETreasureChest>(),
        weak_callback([this, before](const std::shared_ptr<Protocol::S2C_OpenPVETreasureChest>& reply) {
            on_treasure_opened(before, reply);
        }));
}

void RizeMainPveIdleUI::on_treasure_opened(const std::shared_ptr<Common::PlayerData>& before,
                                           const std::shared_ptr<Protocol::S2C_OpenPVETreasureChest>& reply) {
    LobbyMainCommon::ApplyChestReply(*this, before, reply, kReasonPveTreasure, kPveChestLevel,
                                     GuideTriggerType::OpenPVETreasure);
}

void RizeMainPveIdleUI::OnScreenSizeChanged(RectTransform* content, float width, float height) {
    if (width <= 0.0f) return;
    const float ratio = height / width;
    if (ratio < 1.75f) {
        const float k = std::floor(std::min(1.0f, (1.75f - ratio) / 0.417f) * -60.0f);
        for (RectTransform* rt : {_bg, _anim_rt}) {
            if (rt == nullptr || _bg == nullptr) continue;
            rt->SetOffsetMax({_bg->OffsetMax().x, k});
            rt->SetOffsetMin({_bg->OffsetMin().x, k});
        }
        return;
    }
    const float top = content ? -content->OffsetMax().y : 0.0f;
    for (RectTransform* rt : {_bg, _anim_rt}) {
        if (rt == nullptr || _bg == nullptr) continue;
        rt->SetOffsetMax({_bg->OffsetMax().x, top});
    }
}

}  // namespace DIDadezazev
