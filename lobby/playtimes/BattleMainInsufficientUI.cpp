/*
 * Offers the player further plays of a mode for a video or for diamonds, and counts down to the
 * next refill. on_create binds the widgets and reads the daily totals, then Init sets the mode and
 * triggers the refresh that works out price, counts and button states. Update does nothing before
 * Init; afterwards it polls for a loaded advert and rewrites the countdown. The three action
 * buttons all lead to enter_battle: directly, after a claimed video reward, or after a successful
 * payment. The video path closes the window at once, while the payment path keeps it open until
 * the payment succeeds.
 */
#include "lobby/playtimes/BattleMainInsufficientUI.h"

#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/Utils.h"
#include "lobby/LobbyManager.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "platform/text/Format.h"
#include "progression/CurrencyExtension.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

using platform::text::Format;

namespace {

constexpr const char* kCountdownFormat =
    "Wow! your play times Exhausted, you could watch video replenish times. \n\nRefill remaining time:\n{0}";

// A gap anywhere in the chain from framework to battle data gives null, which the callers turn
// into zero totals and prices.
std::shared_ptr<const TarvaneBattleMapConfig> map_config(Framework* framework,
                                                         const Common::PlayerData* player) {
    if (framework == nullptr || framework->ConfigManager() == nullptr || player == nullptr ||
        player->BattleData == nullptr)
        return nullptr;
    return framework->ConfigManager()->Config<TarvaneBattleMapConfig>(player->BattleData->CurrentMapId);
}

LobbyManager* lobby_manager(Framework* framework) {
    return framework && framework->SubsystemContainer()
               ? framework->SubsystemContainer()->Subsystem<LobbyManager>()
               : nullptr;
}

void set_interactable(platform::engine::Button* button, bool interactable) {
    if (button != nullptr) button->SetInteractable(interactable);
}

}  // namespace

void BattleMainInsufficientUI::on_create() {
    if (DIDadezazev::Framework* framework = Framework(); framework && framework->ShareDataManager())
        _data = framework->ShareDataManager()->Data<CommonShareData>();
    _watch_video_text =
        find_component<platform::engine::Text>("Content/BottomGroup/VideoButton/QuantityText");
    _pay_text = find_component<platform::engine::Text>("Content/BottomGroup/PayButton/QuantityText");
    _content_text = find_component<platform::engine::Text>("Content/MiddleGroup/DescriptionText");
    _watch_video_button =
        register_button("Content/BottomGroup/VideoButton", [this] { explore_ads_clicked(); });
    _diamond_pay_button = register_button("Content/BottomGroup/PayButton", [this] { diamond_pay_clicked(); });
    register_button(
        "Content/BottomGroup/PlayButton", [this] { play_clicked(); }, true, false);
    register_button("Content/CommonPopUpsTitleGroup/CloseButton", [this] { Close(); });
    // The totals are read once for the map that is current at creation; on_refresh looks the map
    // up again, but only for the prices.
    const auto map = map_config(Framework(), _data ? _data->PlayerData().get() : nullptr);
    _total_pvp_times = map ? map->PVPADPayTimes : 0;
    _total_pve_times = map ? map->PVEADPayTimes : 0;
}

// The mode and battle data have to be set before on_refresh, which reads both to choose the counts
// and buttons.
void BattleMainInsufficientUI::Init(bool is_pvp_popup) {
    _is_pvp = is_pvp_popup;
    const auto player = _data ? _data->PlayerData() : nullptr;
    _battle_data = player ? player->BattleData : nullptr;
    _initialised = true;
    on_refresh(player);
}

void BattleMainInsufficientUI::on_refresh(const std::shared_ptr<Common::PlayerData>& player_data) {
    if (_data != nullptr) _data->SetPlayerData(player_data);
    // The video counts come from the battle data kept by Init, the payment counts from the record
    // passed in. Init takes both from the same player record.
    const Common::BattleData* battle = _battle_data.get();
    _pvp_times = battle ? battle->PvpDailyRewardAdTimes : 0;
    _pve_times = battle && battle->PveData ? battle->PveData->PveRewardAdTimes : 0;
    const auto map = map_config(Framework(), player_data.get());
    const std::int32_t base_price = map ? map->DiamondPayBasePrice : 0;
    const std::int32_t increase_price = map ? map->DiamondPayIncreasePrice : 0;
    const Common::BattleData* record = player_data ? player_data->BattleData.get() : nullptr;
    if (_is_pvp) {
        _remain_times = _pvp_times;
        // In PVP the two offers exclude each other: paying appears only once the video plays are
        // used up.
        if (_remain_times <= 0) {
            // Each earlier payment raises the price by a fixed step: with a base of 20, a step of
            // 10 and two payments made, it is 20 + 10 * 2 = 40.
            _price = base_price + increase_price * (record ? record->PvpDiamondPayTimes : 0);
            LobbyMainCommon::SetText(_pay_text, std::to_string(_price));
            LobbyMainCommon::SetActive(_watch_video_button, false);
            LobbyMainCommon::SetActive(_diamond_pay_button, true);
        } else {
            if (_ad_loaded)
                show_video_count();
            else
                LobbyMainCommon::SetText(_watch_video_text, AdLoadingText);
            LobbyMainCommon::SetActive(_watch_video_button, true);
            LobbyMainCommon::SetActive(_diamond_pay_button, false);
        }
    } else {
        _remain_times = _pve_times;
        // PVE leaves the visibility of both buttons alone. With no video plays left the count is
        // shown even without an advert, for example "0/5", since there is nothing to wait for.
        if (_remain_times <= 0 || _ad_loaded)
            show_video_count();
        else
            LobbyMainCommon::SetText(_watch_video_text, AdLoadingText);
        // Missing PveData counts as no payments, which leaves the base price.
        const std::int32_t paid = record && record->PveData ? record->PveData->PveDiamondPayTimes : 0;
        _price = base_price + increase_price * paid;
        LobbyMainCommon::SetText(_pay_text, std::to_string(_price));
    }
    // This looks only at the plays left. While plays remain and no advert is loaded, Update
    // overrides it with the load state.
    set_interactable(_watch_video_button, _remain_times > 0);
}

// Shows plays left over the daily total, so three left of five reads "3/5". _remain_times must
// already be set for the current mode.
void BattleMainInsufficientUI::show_video_count() {
    LobbyMainCommon::SetText(_watch_video_text,
                             Format("{0}/{1}", _remain_times, _is_pvp ? _total_pvp_times : _total_pve_times));
}

void BattleMainInsufficientUI::Update(float) {
    if (!_initialised || IsDestroyed()) return;
    // Polling ends for good once an advert is found, so the count text replaces the loading text a
    // single time. With no plays left it is skipped, and the button stays disabled as on_refresh
    // set it.
    if (!_ad_loaded && _remain_times > 0) {
        _ad_loaded = IsRewardedVideoLoaded(Framework());
        set_interactable(_watch_video_button, _ad_loaded);
        if (_ad_loaded) show_video_count();
    }
    refresh_countdown();
}

// Days are cut at multiples of 86400 seconds. A reset at 90000 is 3600 into its day, so the next
// one starts at 90000 - 3600 + 86400 = 172800; at 172000000 ms, 800000 ms remain. A reset exactly
// on a boundary counts to the following one.
std::int64_t BattleMainInsufficientUI::RefillRemainingMilliseconds(std::int64_t last_reset_seconds,
                                                                   std::int64_t now_ms) {
    const std::int64_t next_day_seconds = last_reset_seconds - last_reset_seconds % DaySeconds + DaySeconds;
    return std::max<std::int64_t>(0, next_day_seconds * 1000 - now_ms);
}

void BattleMainInsufficientUI::refresh_countdown() {
    if (_battle_data == nullptr || _data == nullptr) return;
    // Without PveData the reset time is 0, whose day ended long before any present-day clock, so
    // the countdown shows zero.
    const std::int64_t reset_seconds = _is_pvp                 ? _battle_data->PvpDailyLastResetTimestamp
                                       : _battle_data->PveData ? _battle_data->PveData->LastResetTimestamp
                                                               : 0;
    const std::int64_t remaining = RefillRemainingMilliseconds(reset_seconds, _data->GetServerTimestamp());
    LobbyMainCommon::SetText(
        _content_text, Format(kCountdownFormat, Utils::FormatMillisecondToTimeString(remaining, false)));
}

// Reads the count again from the current player record instead of trusting _remain_times. The
// window closes on every path, including when no plays are left or no video service exists.
void BattleMainInsufficientUI::explore_ads_clicked() {
    SendLobbyFTEEvent(Framework(), _is_pvp ? FTEStep::PvpRVTimes : FTEStep::PveRVTimes);
    const auto player = _data ? _data->PlayerData() : nullptr;
    const Common::BattleData* battle = player ? player->BattleData.get() : nullptr;
    const std::int32_t left = !battle           ? 0
                              : _is_pvp         ? battle->PvpDailyRewardAdTimes
                              : battle->PveData ? battle->PveData->PveRewardAdTimes
                                                : 0;
    if (left < 1) {
        if (UIManager() != nullptr) UIManager()->AddCommonMessage(NoMoreVideoText);
    } else if (IRewardedVideo* video = RewardedVideo(Framework())) {
        // The video ends after this window has closed: the reply steps hold only the mode.
        const bool is_pvp = _is_pvp;
        DIDadezazev::Framework* framework = Framework();
        video->TryShowRewardedVideo([framework, is_pvp](bool rewarded) {
            if (!rewarded) return;
            // The lobby is looked up when the video ends, not when it starts, so no lobby pointer
            // is held while the video runs.
            LobbyManager* lobby = lobby_manager(framework);
            if (lobby == nullptr) return;
            // Entering the battle is passed as the claim's callback and not called right after it,
            // because the entry depends on the play the claim grants.
            lobby->ClaimAdsReward(
                is_pvp ? Common::RewardVideoPlace_PVPTimes : Common::RewardVideoPlace_PVETimes, 1,
                [lobby, is_pvp] { enter_battle(lobby, is_pvp); });
        });
    }
    Close();
}

// Too few diamonds or a failed payment leaves the window open, so the player can still pick
// another option.
void BattleMainInsufficientUI::diamond_pay_clicked() {
    SendLobbyFTEEvent(Framework(), _is_pvp ? FTEStep::PvpPayTimes : FTEStep::PvePayTimes);
    const auto player = _data ? _data->PlayerData() : nullptr;
    const std::int32_t diamonds =
        player ? Progression::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Diamond) : 0;
    // Compares with the price from the last refresh, the one on the button. At a price of 40, 40
    // diamonds pass and 39 are refused.
    if (diamonds < _price) {
        if (UIManager() != nullptr) UIManager()->AddCommonMessage(DiamondNotEnoughText);
        return;
    }
    LobbyManager* lobby = lobby_manager(Framework());
    if (lobby == nullptr) return;
    const bool is_pvp = _is_pvp;
    // Only closing needs the window, so it goes through weak_callback; the reply otherwise uses
    // just the lobby and the copied mode.
    auto close_window = weak_callback([this] { Close(); });
    lobby->DiamondPay(
        is_pvp ? Protocol::DiamondPayPlacement_PvpTimes : Protocol::DiamondPayPlacement_PveTimes,
        [lobby, is_pvp, close_window](bool success) {
            if (!success) return;
            enter_battle(lobby, is_pvp);
            close_window();
        });
}

// Makes no local check of the plays left; the request goes to the lobby as it is.
void BattleMainInsufficientUI::play_clicked() {
    enter_battle(lobby_manager(Framework()), _is_pvp);
}

void BattleMainInsufficientUI::enter_battle(LobbyManager* lobby, bool is_pvp) {
    // play_clicked passes its lookup result unchecked, so the null test has to stay here.
    if (lobby == nullptr) return;
    if (is_pvp)
        lobby->RequireEnterPvp();
    else
        lobby->RequireEnterPve();
}

}  // namespace DIDadezazev
