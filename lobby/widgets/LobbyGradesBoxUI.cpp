/*
 * Drives the battle-pass and chest box of two lobby tabs. on_create finds the children named by
 * the ChestKind, measures the bars and listens for player data changes; each change redraws both
 * halves and reports their reminders to the tab. A tap on the chest checks the price and calls
 * send_open, where the subclass sends its own request and hands the reply to ApplyChestReply
 * together with a copy of the player record from before.
 */
#include "lobby/widgets/LobbyGradesBoxUI.h"

#include <string>

#include "framework/config/ConfigManager.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideEvent.h"
#include "lobby/pass/LobbyPassProgress.h"
#include "lobby/pass/RizeMainBattlePassMain.h"
#include "lobby/rewards/ChestReply.h"
#include "net/ProtocolManager.h"
#include "platform/text/Format.h"
#include "progression/CurrencyExtension.h"
#include "progression/TreasureExtension.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

using LobbyMainCommon::SetActive;
using LobbyMainCommon::SetText;
using platform::engine::RectTransform;
using platform::engine::Text;

namespace {

// Item-change reasons and the chest level the reveal shows.
constexpr std::int32_t kReasonPveTreasure = 2;
constexpr std::int32_t kPveChestLevel = 4;  // TreasureChestLevel_Pve
constexpr std::int32_t kReasonPvpTreasure = 12;
constexpr std::int32_t kPvpChestRevealLevel = 3;

platform::engine::GameObject* object_at(BaseUI& ui, const std::string& path) {
    platform::engine::Transform* t = ui.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Gives the width of a full bar, taking the gap on the right to equal the one on the left: a
// parent 300 wide with the bar at x = 4 gives 300 - 2 * 4 = 292. A missing node gives 0, which
// keeps the chest bar at zero width.
float bar_width_of(const RectTransform* bar_parent, const RectTransform* bar) {
    if (bar_parent == nullptr || bar == nullptr) return 0.0f;
    return bar_parent->Size().x - 2.0f * bar->AnchoredPosition().x;
}

}  // namespace

// The pass paths are fixed and shared by both tabs, while the chest paths come from the ChestKind,
// so a prefab for either tab must use the same names under BattlePassBox.
void LobbyGradesBoxUI::on_create() {
    const std::string chest = _kind.BoxPath;
    _pass_progress_text = find_component<Text>("BattlePassBox/Progress/ProgressText");
    _treasure_progress_text = find_component<Text>(chest + "/Progress/ProgressText");
    _pass_progress_recttransform = find_component<RectTransform>("BattlePassBox/Progress/ProgressStatus");
    _treasure_progress_recttransform = find_component<RectTransform>(chest + "/Progress/ProgressStatus");
    // Measured once and kept, because the refreshes set the bar's width as a share of this full
    // width.
    _total_treasure_width =
        bar_width_of(find_component<RectTransform>(chest + "/Progress"), _treasure_progress_recttransform);
    _total_pass_width =
        bar_width_of(find_component<RectTransform>("BattlePassBox/Progress"), _pass_progress_recttransform);
    _battle_pass_claim_effect = find_component<RectTransform>("BattlePassBox/ClaimEffect");
    _treasure_claim_effect = find_component<RectTransform>(chest + "/ClaimEffect");
    _bp_reminder = object_at(*this, "BattlePassBox/Reminder");
    _treasure_reminder = object_at(*this, _kind.ReminderPath);
    _vip_gameobject = object_at(*this, "BattlePassBox/VIPBox/IsVIP");
    _treasure_box = object_at(*this, chest);
    _data = LobbyMainCommon::ShareData(*this);
    if (_data) {
        _player_data = _data->PlayerData();
        // Kept as a member because on_destroy has to hand the same listener back to remove it.
        _listener = Action<CommonShareData::PlayerDataPtr>(
            weak_callback([this](const CommonShareData::PlayerDataPtr& p) { on_player_data_modify(p); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _listener);
    }
    register_button("BattlePassBox", weak_callback([this] { on_battle_pass_clicked(); }));
    register_button(chest, weak_callback([this] { on_treasure_clicked(); }));
}

void LobbyGradesBoxUI::on_destroy() {
    // Both are empty when there was no share data at creation, and then nothing was registered.
    if (_data && _listener) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _listener);
}

// Runs whenever the player data property is notified, for example after StorePurchase has synced a
// purchase, so a changed diamond count reaches the battle tab's bar without a separate call.
void LobbyGradesBoxUI::on_player_data_modify(const CommonShareData::PlayerDataPtr& player_data) {
    _player_data = player_data;
    RefreshTreasure();
    RefreshBattlePass();
}

void LobbyGradesBoxUI::RefreshTreasure() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    // A non-null chest also proves that the player and the configs exist, so the block below needs
    // no further test of them.
    const auto chest = player && configs ? current_chest(*player, configs->Tables()) : nullptr;
    // A map without a priced chest has nothing to open: no chest button, no "0/0" bar.
    const bool has_chest = chest && chest->ExtraPrice > 0;
    SetActive(_treasure_box, has_chest);
    // Stays false when there is no chest, and the calls after the block still run, so the reminder
    // dot, the claim effect and the tab reminder are switched off instead of keeping an earlier
    // state.
    bool ready = false;
    if (has_chest) {
        const std::int32_t held = Progression::CurrencyExtension::GetCurrency(*player, _kind.CurrencyId);
        LobbyMainCommon::SetBarWidth(
            _treasure_progress_recttransform,
            LobbyMainCommon::Fraction(held, chest->ExtraPrice) * _total_treasure_width);
        SetText(_treasure_progress_text, platform::text::Format("{0}/{1}", held, chest->ExtraPrice));
        // At a price of 50, holding 30 shows "30/50" and is not ready; holding 50 is.
        ready = held >= chest->ExtraPrice;
    }
    SetActive(_treasure_reminder, ready);
    LobbyMainCommon::PlayClaimEffect(_treasure_claim_effect, ready);
    // SetRemindAction only stores the action and replays nothing, so a state computed before it
    // was set reaches the tab at the next refresh.
    if (_set_remind_action) _set_remind_action(_kind.Tab, "treasure", ready);
}

void LobbyGradesBoxUI::RefreshBattlePass() {
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    // Unlike the chest half, this leaves the last shown state and the tab reminder untouched when
    // data is missing.
    if (!player || configs == nullptr) return;
    const LobbyPassProgress pass = LobbyPassProgress::Of(*player, *configs);
    LobbyPassBox{_vip_gameobject,
                 _bp_reminder,
                 _battle_pass_claim_effect,
                 _pass_progress_text,
                 _pass_progress_recttransform,
                 _total_pass_width}
        .Show(*player, pass);
    if (_set_remind_action) _set_remind_action(_kind.Tab, "battle_pass", pass.HasClaim);
}

void LobbyGradesBoxUI::on_battle_pass_clicked() {
    _battle_pass_main = platform::engine::Handle<WindowUI>(RizeMainBattlePassMain::Open(UIManager()));
    RefreshBattlePass();
}

void LobbyGradesBoxUI::on_treasure_clicked() {
    // Sent ahead of every check, so a tap that is refused for lack of currency is reported too.
    SendLobbyFTEEvent(Framework(), _kind.FteStep);
    const auto player = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (!player || configs == nullptr) return;
    // The live record may change before the reply arrives; this copy travels through send_open so
    // that ApplyChestReply can still see the state at the tap.
    const auto before = player->Clone();
    // Looked up again instead of being kept from the last refresh, so the price tested belongs to
    // the player's present state.
    const auto chest = current_chest(*player, configs->Tables());
    if (!chest) return;
    // The same threshold as the ready flag in RefreshTreasure: where the reminder is lit for this
    // record, the tap goes through.
    if (Progression::CurrencyExtension::GetCurrency(*player, _kind.CurrencyId) < chest->ExtraPrice) {
        LobbyMainCommon::Toast(*this, _kind.LackText);
        return;
    }
    // Without a protocol manager the tap ends here with no message.
    if (ProtocolManager* protocol = _protocol_manager()) send_open(*protocol, before);
}

// ---- the two chests ----

RizeMainPveGradesBoxUI::RizeMainPveGradesBoxUI()
    : LobbyGradesBoxUI({"PVETreasureBox", "PVETreasureBox/CommonReminder", Common::CurrencyID_PVEStone,
                        "You need collect more SoulStone!", FTEStep::PveTreasure, BottomTabType::PveIdle}) {}

std::shared_ptr<const TarvaneTreasureChestConfig> RizeMainPveGradesBoxUI::current_chest(
    const Common::PlayerData& player, const IConfigSource& config) const {
    return Progression::TreasureExtension::GetCurrentPVETreasureChest(player, config);
}

void RizeMainPveGradesBoxUI::send_open(ProtocolManager& protocol,
                                       const std::shared_ptr<Common::PlayerData>& before) {
    // No field of the request is set, so it does not say which chest was priced here. The reveal
    // level passed with the reply is a constant as well, not the Level of the row from
    // current_chest.
    protocol.Send<Protocol::S2C_OpenPVETreasureChest>(
        std::make_shared<Protocol::C2S_OpenPVETreasureChest>(),
        weak_callback([this, before](const std::shared_ptr<Protocol::S2C_OpenPVETreasureChest>& reply) {
            LobbyMainCommon::ApplyChestReply(*this, before, reply, kReasonPveTreasure, kPveChestLevel,
                                             GuideTriggerType::OpenPVETreasure);
        }));
}

RizeMainBattleGradesBoxUI::RizeMainBattleGradesBoxUI()
    : LobbyGradesBoxUI({"TreasureBox", "TreasureBox/Reminder", Common::CurrencyID_Diamond,
                        "You need collect more Diamond!", FTEStep::PvpTreasure, BottomTabType::Battle}) {}

std::shared_ptr<const TarvaneTreasureChestConfig> RizeMainBattleGradesBoxUI::current_chest(
    const Common::PlayerData& player, const IConfigSource& config) const {
    return Progression::TreasureExtension::GetCurrentPVPTreasureChest(player, config);
}

// Follows the PVE version step by step, but with its own message pair, item-change reason, reveal
// level and guide trigger; these belong together and must be changed as a set.
void RizeMainBattleGradesBoxUI::send_open(ProtocolManager& protocol,
                                          const std::shared_ptr<Common::PlayerData>& before) {
    protocol.Send<Protocol::S2C_OpenPVPTreasureChest>(
        std::make_shared<Protocol::C2S_OpenPVPTreasureChest>(),
        weak_callback([this, before](const std::shared_ptr<Protocol::S2C_OpenPVPTreasureChest>& reply) {
            LobbyMainCommon::ApplyChestReply(*this, before, reply, kReasonPvpTreasure, kPvpChestRevealLevel,
                                             GuideTriggerType::OpenPVPTreasure);
        }));
}

}  // namespace DIDadezazev
