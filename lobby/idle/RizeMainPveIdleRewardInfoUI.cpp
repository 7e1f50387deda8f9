/*
 * Shows the rewards a player has piled up from idle PVE and lets them be claimed, plainly or after
 * a rewarded video; a smaller window lists given rewards until a tap closes it. A scheduler drives
 * refresh, which recomputes time, rate and rewards from the player's data and the server time and
 * reuses its cells. Both claim buttons pass through check_claim into claim. The reply is written
 * into the player's data, listeners are notified, and the reveal window opens with a copy of the
 * player taken before sending.
 */
#include "lobby/idle/RizeMainPveIdleRewardInfoUI.h"

#include "battle/common/CommonExtension.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle_client/windows/BattleMainSettleItems.h"
#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/core/Logger.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/Utils.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "net/ProtocolManager.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

using LobbyMainCommon::SetActive;
using LobbyMainCommon::SetText;
using platform::engine::Text;

namespace {

constexpr std::int32_t kReasonPveIdle = 11;

// Returns a raw pointer into the player's data, null if any link is absent. Do not keep it:
// on_claimed replaces BattleData, which can free the object behind it. A non-null result also
// proves the player non-null, which the callers rely on.
const Common::PVEData* pve_of(const std::shared_ptr<Common::PlayerData>& player) {
    return player && player->BattleData && player->BattleData->PveData ? player->BattleData->PveData.get()
                                                                       : nullptr;
}

}  // namespace

// Uses the first stone entry of the wave, V2 stones for every V3 seconds; no wave, no stone entry
// or an interval of zero or less gives +0/min.
std::string RizeMainPveIdleRewardInfoUI::StoneRateText(const TarvaneBattleWaveConfig* wave) {
    if (wave != nullptr)
        for (const IntV6& entry : wave->IdleRewardList) {
            if (entry.V1 != Common::CurrencyID_PVEStone) continue;
            if (entry.V3 <= 0) {
                Logger::Error(platform::text::Format("Idle stone entry of wave {0} has interval {1}",
                                                     wave->ID, entry.V3));
                break;
            }
            // Integer division drops the fraction, so slow rates are shown per hour: 10 per 30
            // gives 600 / 30 = +20/min, while 5 per 600 gives 300 / 600 = 0 and then 18000 / 600 =
            // +30/h. The cast keeps the products in 64 bits.
            const std::int64_t per_min = static_cast<std::int64_t>(entry.V2) * 60 / entry.V3;
            if (per_min <= 0)
                return platform::text::Format("+{0}/h",
                                              static_cast<std::int64_t>(entry.V2) * 3600 / entry.V3);
            return platform::text::Format("+{0}/min", per_min);
        }
    return platform::text::Format("+{0}/min", 0);
}

void RizeMainPveIdleRewardInfoUI::on_create() {
    register_button("Content/TitleGroup/CloseButton", weak_callback([this] { Close(); }));
    register_button("Content/ConfirmButton", weak_callback([this] { on_claim(); }));
    register_button("Content/ConfirmButtonWithVideo", weak_callback([this] { on_ad_claim(); }));
    _time_text = find_component<Text>("Content/TimerGroup/TimerText");
    _pve_stone_text = find_component<Text>("Content/SpeedOfEarnings/StoneAmount/Progress/ProgressText");
    _reward_cell_template =
        transform().Find("Content/RewardScrollViewGroup/Viewport/Content/PveIdle_ConfirmationRewardCell");
    // The template itself stays hidden; refresh copies it and calls Show on each copy it uses.
    SetActive(_reward_cell_template ? &_reward_cell_template->gameObject() : nullptr, false);
    _not_have_reward_transform = transform().Find("Content/RewardScrollViewGroup/DoNotHaveRewardText");
    _refresh_scheduler = Battle::CommonExtension::Init(std::make_shared<Common::SchedulerFloat>(), 1.0f);
    refresh();
}

void RizeMainPveIdleRewardInfoUI::on_tick(float dt) {
    // Nothing happens until the interval set in on_create has run out, so the reward calculation
    // does not run on every tick; Reset starts the next interval.
    if (!Battle::CommonExtension::Tick(_refresh_scheduler, dt)) return;
    Battle::CommonExtension::Reset(_refresh_scheduler);
    refresh();
}

bool RizeMainPveIdleRewardInfoUI::NoRewardShown() const {
    return _not_have_reward_transform && _not_have_reward_transform->gameObject().IsActiveSelf();
}

void RizeMainPveIdleRewardInfoUI::refresh() {
    const std::int64_t now = LobbyMainCommon::ServerTime(*this);
    const auto player = LobbyMainCommon::Player(*this);
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const Common::PVEData* pve = pve_of(player);
    // A player who has never finished a PVE battle has no idle node: show the empty window.
    if (pve == nullptr || pve->IdleNodeSequence.empty() || !pve->IdleNodeSequence[0] ||
        !pve->IdleNodeSequence[pve->IdleNodeSequence.size() - 1] || configs == nullptr) {
        SetText(_time_text, Utils::FormatMillisecondToTimeString(0, false));
        SetText(_pve_stone_text, StoneRateText(nullptr));
        SetActive(_not_have_reward_transform ? &_not_have_reward_transform->gameObject() : nullptr, true);
        for (RewardCell* cell : _cell_list)
            cell->Hide();
        return;
    }
    // The clock counts from the first node's start, while the rate comes from the last node's
    // wave, so the time covers the whole idle span but the rate only its final part.
    const auto& first = pve->IdleNodeSequence[0];
    const auto& last = pve->IdleNodeSequence[pve->IdleNodeSequence.size() - 1];
    const auto wave = configs->Config<TarvaneBattleWaveConfig>(last->RewardReferenceId);
    SetText(_time_text, Utils::FormatMillisecondToTimeString(now - first->StartTimestamp, false));
    SetText(_pve_stone_text, StoneRateText(wave.get()));
    const auto rewards =
        Progression::CommonExtension::CalculatePveIdleReward(*player, configs->Tables(), now);
    SetActive(_not_have_reward_transform ? &_not_have_reward_transform->gameObject() : nullptr,
              rewards.empty());
    // Cells form a pool matched to rewards by position, and it grows only when short. With three
    // cells and one reward, cell 0 is refilled, index ends at 1 and the last loop hides cells 1
    // and 2.
    std::size_t index = 0;
    for (const auto& reward : rewards) {
        if (index >= _cell_list.size()) {
            if (_reward_cell_template == nullptr) break;
            RewardCell* cell =
                create_ui<RewardCell>(_reward_cell_template->gameObject(), _reward_cell_template->Parent());
            if (cell == nullptr) break;
            _cell_list.push_back(cell);
        }
        _cell_list[index]->Show();
        _cell_list[index]->Refresh(reward);
        ++index;
    }
    for (; index < _cell_list.size(); ++index)
        _cell_list[index]->Hide();
}

// Calculates afresh at the moment of the tap, since the list on screen dates from the last
// refresh.
bool RizeMainPveIdleRewardInfoUI::has_reward_now() const {
    const auto player = LobbyMainCommon::Player(*this);
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const Common::PVEData* pve = pve_of(player);
    if (pve == nullptr || pve->IdleNodeSequence.empty() || configs == nullptr) return false;
    return !Progression::CommonExtension::CalculatePveIdleReward(*player, configs->Tables(),
                                                                 LobbyMainCommon::ServerTime(*this))
                .empty();
}

void RizeMainPveIdleRewardInfoUI::on_claim() {
    SendLobbyFTEEvent(Framework(), FTEStep::ClaimPveIdleReward);
    check_claim([this] { claim(Common::ClaimType_Normal, 0); });
}

void RizeMainPveIdleRewardInfoUI::on_ad_claim() {
    SendLobbyFTEEvent(Framework(), FTEStep::RVClaimPveIdleReward);
    check_claim([this] {
        IRewardedVideo* video = RewardedVideo(Framework());
        if (video == nullptr) return;
        video->TryShowRewardedVideo(weak_callback([this](bool earned) {
            // Only a video that earned its reward leads to a claim. One retry is allowed, so a
            // single timeout does not waste the video; the plain claim has none and can be tapped
            // again.
            if (earned) claim(Common::ClaimType_RewardVideo, 1);
        }));
    });
}

void RizeMainPveIdleRewardInfoUI::check_claim(const std::function<void()>& callback) {
    if (!has_reward_now()) {
        LobbyMainCommon::Toast(*this, "Wait more time for rewards");
        return;
    }
    callback();
}

// Sends one claim and, on timeout, calls itself with one retry fewer: a value of 1 means at most
// two sends, 0 means one. Each send takes its own copy of the player.
void RizeMainPveIdleRewardInfoUI::claim(Common::ClaimType claim_type, int retry_times) {
    const auto player = LobbyMainCommon::Player(*this);
    ProtocolManager* protocol = _protocol_manager();
    if (!player || protocol == nullptr) return;
    // This must be a copy: on_claimed changes the live player before the reveal window receives
    // the earlier state.
    const auto before = player->Clone();
    auto request = std::make_shared<Protocol::C2S_ClaimPVEIdleReward>();
    request->ClaimType = claim_type;
    protocol->Send<Protocol::S2C_ClaimPVEIdleReward>(
        request,
        weak_callback([this, before](const std::shared_ptr<Protocol::S2C_ClaimPVEIdleReward>& reply) {
            on_claimed(before, reply);
        }),
        weak_callback([this, claim_type, retry_times] {
            if (retry_times <= 0) {
                LobbyMainCommon::Toast(*this, "Claim timeout!");
                return;
            }
            claim(claim_type, retry_times - 1);
        }));
}

void RizeMainPveIdleRewardInfoUI::on_claimed(const std::shared_ptr<Common::PlayerData>& before,
                                             const std::shared_ptr<Protocol::S2C_ClaimPVEIdleReward>& reply) {
    if (!reply) return;
    if (reply->Result != Common::Result_Success) {
        LobbyMainCommon::Toast(*this, "Claim failed!");
        return;
    }
    const auto player = LobbyMainCommon::Player(*this);
    if (!player) return;
    // The player's data is brought up to date before listeners are told, so whoever reads it on
    // the notification sees the state after the claim. Closing comes last and happens even if the
    // reveal window could not be opened.
    Battle::CommonExtension::Sync(player->ResourceDict, reply->ResourceDict);
    Battle::CommonExtension::Sync(player->PrepareGroupDict, reply->PrepareGroupDict);
    player->BattleData = reply->BattleData;
    LobbyMainCommon::NotifyPlayerChanged(*this);
    if (auto* reveal = UIManager()
                           ? UIManager()->OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath)
                           : nullptr)
        reveal->InitOnlyReward(LobbyMainCommon::RewardList(reply->RewardList), before, kReasonPveIdle, 0);
    Close();
}

// ---- reward cell ----

void RizeMainPveIdleRewardInfoUI::RewardCell::on_create() {
    _icon_image = find_component<platform::engine::Image>("Root/OtherGroup/CommodityImage");
    _count_text = find_component<Text>("Root/CommodityQuantityText");
    _card_transform = transform().Find("Root/CardGroup/Common_MiniCard");
    _ohter_transform = transform().Find("Root/OtherGroup");
}

void RizeMainPveIdleRewardInfoUI::RewardCell::Refresh(const std::shared_ptr<Common::RewardData>& reward) {
    if (!reward) return;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const auto config = configs ? configs->Config<TarvaneResourceConfig>(reward->Id) : nullptr;
    // A resource without a config counts as no card and gets the plain icon.
    const bool is_card = config && config->Type != 0;
    if (is_card) {
        // The card is built on first need and kept, as a reused cell may show a card, then an
        // icon, then a card again.
        if (_card == nullptr && _card_transform != nullptr)
            _card = create_ui<BattleMainSettleItem>(_card_transform);
        if (_card != nullptr) _card->Refresh(reward->Id, false, false, false, 0);
    } else {
        TarvaneResourceItem::SetIconSprite(_icon_image, reward->Id, UIManager(), false);
    }
    SetActive(_card_transform ? &_card_transform->gameObject() : nullptr, is_card);
    SetActive(_ohter_transform ? &_ohter_transform->gameObject() : nullptr, !is_card);
    SetText(_count_text, "x" + std::to_string(reward->Count));
}

// ---- simple reward window ----

void RizeMainPveIdleGetRewardUI::on_create() {
    Property().UseCommonAnimation = false;
    _cell_template = transform().Find("Content/RewardGroup/Content/PveIdle_ConfirmationRewardCell");
}

void RizeMainPveIdleGetRewardUI::Init(const std::vector<std::shared_ptr<Common::RewardData>>& reward_list) {
    if (_cell_template == nullptr) return;
    for (const auto& reward : reward_list) {
        Cell* cell = create_ui<Cell>(_cell_template->gameObject(), _cell_template->Parent());
        if (cell == nullptr) continue;
        cell->Refresh(reward);
        _cell_list.push_back(cell);
    }
    // Hidden only after the loop: the cells get no Show call here, so they have to be copied from
    // the template before it is switched off.
    _cell_template->gameObject().SetActive(false);
}

void RizeMainPveIdleGetRewardUI::on_open() {
    // Cleared on each open, so a tap made just as the window appears does not close it; the
    // delayed call then lets Update react to taps.
    _enable_close = false;
    if (UIManager() != nullptr) UIManager()->DelayCall(weak_callback([this] { _enable_close = true; }), 1000);
}

void RizeMainPveIdleGetRewardUI::Update(float) {
    if (State() != WindowState::Opened || !_enable_close) return;
    if (platform::engine::EventSystem::Of(gameObject().world()).GetPointerDown(0)) Close();
}

void RizeMainPveIdleGetRewardUI::Cell::on_create() {
    _icon_image = find_component<platform::engine::Image>("CommodityImage");
    _count_text = find_component<Text>("CommodityQuantityText");
}

void RizeMainPveIdleGetRewardUI::Cell::Refresh(const std::shared_ptr<Common::RewardData>& reward) {
    if (!reward) return;
    TarvaneResourceItem::SetIconSprite(_icon_image, reward->Id, UIManager(), false);
    SetText(_count_text, "x" + std::to_string(reward->Count));
}

}  // namespace DIDadezazev
