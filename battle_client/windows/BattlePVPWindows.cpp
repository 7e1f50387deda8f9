/*
 * Fills the windows around a PVP battle: names, scores, hit points and clock in the centre, the
 * score rules, the ready banner and the waiting text. The centre window reads the live battle
 * through the manager's handle, while the rules and the banner read the context held in the shared
 * battle data. Both score displays use the same CalculateScore and differ only in formatting.
 * Widgets are found once during setup, and later updates look them up by camp or write to them
 * directly.
 */
#include "battle_client/windows/BattlePVPWindows.h"

#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/view/BattleRizeHpDisplay.h"
#include "battle_client/windows/BattleWindowTexts.h"
#include "framework/audio/AudioManager.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/NullSafeWidgets.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/RichText.h"

namespace DIDadezazev {

namespace BattleExtension = Battle::BattleExtension;
namespace CommonExtension = Battle::CommonExtension;
using platform::engine::Text;

namespace {

// Null means there is no framework or share data manager; the rules window then stays unfilled
// until SetBattleData brings some data.
std::shared_ptr<BattleShareData> framework_battle_data(const BaseUI& ui) {
    if (ui.Framework() == nullptr || ui.Framework()->ShareDataManager() == nullptr) return nullptr;
    return ui.Framework()->ShareDataManager()->Data<BattleShareData>();
}

}  // namespace

// ---- centre window ----

void BattleMainPVPCenterUI::PlayerStatusUI::on_create() {
    _name_text = find_component<Text>("nametext");
    _hp_display = create_ui<BattleRizeHpDisplay>("hp");
}

void BattleMainPVPCenterUI::PlayerStatusUI::SetName(const std::string& name) {
    SetText(_name_text, name);
}

void BattleMainPVPCenterUI::PlayerStatusUI::Sync(const std::shared_ptr<Battle::BattlePlayer>& player) {
    if (_hp_display != nullptr) _hp_display->Sync(player);
}

// Order matters: the widgets are created and stored by camp first, then filled through
// OnRizeHpChange and Sync, which find them only by camp.
void BattleMainPVPCenterUI::Init(std::shared_ptr<BattleShareData> data, BattleManager* battle_manager,
                                 bool is_reverse, bool) {
    _battle_data = std::move(data);
    _battle_manager = platform::engine::Handle<BattleManager>(battle_manager);
    const char* player_side = "center/playerinformation";
    const char* rival_side = "center/Rivalinformation";
    // Each camp is bound to a screen side here, once. With is_reverse true, Camp_1 gets the
    // "Rivalinformation" node and Camp_2 the "playerinformation" node, so later code can go by
    // camp without knowing the side.
    _play_status_dict[Common::BattleCamp_Camp_1] =
        create_ui<PlayerStatusUI>(is_reverse ? rival_side : player_side);
    _play_status_dict[Common::BattleCamp_Camp_2] =
        create_ui<PlayerStatusUI>(is_reverse ? player_side : rival_side);
    const char* player_score = "center/inputtext/playertext";
    const char* rival_score = "center/inputtext/Rivaltext";
    // Has to follow the same swap as the status nodes above, or a score would stand on the other
    // player's side.
    _score_text_dict[Common::BattleCamp_Camp_1] =
        find_component<Text>(is_reverse ? rival_score : player_score);
    _score_text_dict[Common::BattleCamp_Camp_2] =
        find_component<Text>(is_reverse ? player_score : rival_score);
    _time_text = find_component<Text>("center/timetext");
    SetText(_time_text, "Ready");
    // The rules window draws itself from the framework's data when it is created; SetBattleData
    // then switches it to the data this window was given.
    _help_button =
        register_button("center/helpbutton", weak_callback([this] {
                            if (UIManager() == nullptr) return;
                            if (auto* ruler = UIManager()->OpenWindow<BattlePVPRulerUI>(RulerWindowPath))
                                ruler->SetBattleData(_battle_data);
                        }));
    // Sync doesn't touch hit points, so they need this first pass; after it they change only when
    // OnRizeHpChange is called.
    if (battle_manager != nullptr && battle_manager->Context && battle_manager->Context->Battle)
        for (const auto& player : battle_manager->Context->Battle->PlayerList)
            OnRizeHpChange(player);
    Sync();
}

// Uses find because operator[] would insert an entry for an unknown camp and can't be called on a
// const map. The caller gets null for a camp that has no widget.
BattleMainPVPCenterUI::PlayerStatusUI* BattleMainPVPCenterUI::Status(Common::BattleCamp camp) const {
    const auto it = _play_status_dict.find(camp);
    return it == _play_status_dict.end() ? nullptr : it->second;
}

Text* BattleMainPVPCenterUI::ScoreText(Common::BattleCamp camp) const {
    const auto it = _score_text_dict.find(camp);
    return it == _score_text_dict.end() ? nullptr : it->second;
}

void BattleMainPVPCenterUI::Sync() {
    BattleManager* live = driver();
    if (live == nullptr || !live->Context || !live->Context->Battle) return;
    const auto& context = *live->Context;
    for (const auto& player : context.Battle->PlayerList) {
        // The camp and the name both come from InfoData, so a player without it can't be placed
        // and is skipped.
        if (!player || !player->InfoData) continue;
        const Common::BattleCamp camp = player->InfoData->BattleCamp;
        // Escaped so that markup characters in a nickname appear as plain characters and don't
        // style the text.
        if (PlayerStatusUI* status = Status(camp))
            status->SetName(platform::engine::RichText::Escape(player->InfoData->Nickname));
        SetText(ScoreText(camp), BattleWindowTexts::CenterScoreText(
                                     BattleExtension::CalculateScore(*player->InfoData, context)));
    }
    refresh_time(*context.Battle);
}

void BattleMainPVPCenterUI::refresh_time(const Battle::Battle& battle) {
    // The prepare timer is tested first, so "Ready" stays up whatever the status says. After that
    // a playing battle shows its remaining time, and "Time Up" needs both a status other than
    // playing and a limit that has been reached. A battle that stops early matches no branch, and
    // the clock keeps its last text.
    if (!CommonExtension::IsArrived(battle.BattlePrepareScheduler)) {
        SetText(_time_text, "Ready");
    } else if (battle.Status == Battle::BattleStatus_Playing) {
        SetText(_time_text,
                BattleWindowTexts::ClockText(CommonExtension::GetRemainingValue(battle.BattleLimitTime)));
    } else if (CommonExtension::IsArrived(battle.BattleLimitTime)) {
        SetText(_time_text, "Time Up");
    }
}

// The single path for hit points, used by Init for the first fill and by later changes. A player
// whose camp has no status widget is ignored.
void BattleMainPVPCenterUI::OnRizeHpChange(const std::shared_ptr<Battle::BattlePlayer>& player) {
    if (!player || !player->InfoData) return;
    if (PlayerStatusUI* status = Status(player->InfoData->BattleCamp)) status->Sync(player);
}

// ---- score rules ----

void BattlePVPRulerUI::PlayerUI::on_create() {
    _name_text = find_component<Text>("name");
    _kill_text = find_component<Text>("playerinfogroup/monstericon/monsterText");
    _card_text = find_component<Text>("playerinfogroup/cardicon/cardText");
    _arrived_text = find_component<Text>("playerinfogroup/arriveicon/arriveText");
    _score_text = find_component<Text>("playerinfogroup/inputtext");
}

// Takes the context as well as the player's data because the score can't be calculated from the
// counts alone.
void BattlePVPRulerUI::PlayerUI::Refresh(const std::shared_ptr<Battle::BattlePlayerInfoData>& info_data,
                                         const Battle::BattleContext& battle_context) {
    if (!info_data) return;
    SetText(_name_text, platform::engine::RichText::Escape(info_data->Nickname));
    SetText(_kill_text, BattleWindowTexts::TimesText(info_data->KillCount));
    SetText(_card_text, BattleWindowTexts::TimesText(info_data->SummonCount));
    SetText(_arrived_text, BattleWindowTexts::TimesText(info_data->ArrivedCount));
    SetText(_score_text,
            BattleWindowTexts::FixedText(BattleExtension::CalculateScore(*info_data, battle_context)));
}

void BattlePVPRulerUI::on_create() {
    _player_self = create_ui<PlayerUI>("Content/p1");
    _player_other = create_ui<PlayerUI>("Content/p2");
    _kill_factor_text = find_component<Text>("Content/rulergroup/formulagroup/monstericon/monsterText");
    _card_factor_text = find_component<Text>("Content/rulergroup/formulagroup/cardicon/cardText");
    _arrived_factor_text = find_component<Text>("Content/rulergroup/formulagroup/arriveicon/arriveText");
    register_button("Content/Bottom/ConfirmButton", weak_callback([this] { Close(); }));
    // Comes after the widgets are found, since Refresh writes to them straight away.
    _battle_data = framework_battle_data(*this);
    Refresh();
}

void BattlePVPRulerUI::SetBattleData(std::shared_ptr<BattleShareData> data) {
    // Null keeps the data taken in on_create, and the window is still redrawn.
    if (data) _battle_data = std::move(data);
    Refresh();
}

void BattlePVPRulerUI::Refresh() {
    if (!_battle_data) return;
    const auto& context = _battle_data->BattleContext();
    if (!context || !context->Battle) return;
    const auto& battle = *context->Battle;
    // A battle without a level leaves the factor texts alone; the two player rows are still
    // filled.
    if (const auto& level = battle.BattleLevel) {
        SetText(_kill_factor_text, "x" + BattleWindowTexts::FixedRawText(level->ScoreKillFactor));
        SetText(_card_factor_text, "x" + BattleWindowTexts::FixedRawText(level->ScoreSummonCardFactor));
        SetText(_arrived_factor_text, "x" + BattleWindowTexts::FixedRawText(level->ScoreArrivedFactor));
    }
    // Sides depend on the viewer here, not on the camp number: if the own camp is Camp_2, that
    // player goes to p1 and the Camp_1 player to p2.
    const Common::BattleCamp own = _battle_data->BattlePlayerCamp();
    const auto self = BattleExtension::FindPlayer(battle, own);
    const auto other = BattleExtension::FindPlayer(battle, CommonExtension::OppositeBattleCamp(own));
    if (_player_self != nullptr && self) _player_self->Refresh(self->InfoData, *context);
    if (_player_other != nullptr && other) _player_other->Refresh(other->InfoData, *context);
}

// ---- ready banner ----

void BattleMainReadyUI::on_create() {
    Property().UseCommonAnimation = false;
    _name_text_1 = find_component<Text>("Content/Banner_1/Name");
    _medal_count_text_1 = find_component<Text>("Content/Banner_1/Medal/Text");
    _name_text_2 = find_component<Text>("Content/Banner_2/Name");
    _medal_count_text_2 = find_component<Text>("Content/Banner_2/Medal/Text");
}

// Places the own player in banner 2 and another player in banner 1. Without a battle the texts
// stay as the template has them, but the start sound still plays.
void BattleMainReadyUI::Init(const std::shared_ptr<BattleShareData>& battle_data) {
    const auto& context = battle_data ? battle_data->BattleContext() : nullptr;
    if (context && context->Battle) {
        const std::int32_t own_id = battle_data->BattlePlayerID();
        bool other_shown = false;
        for (const auto& player : context->Battle->PlayerList) {
            if (!player || !player->InfoData) continue;
            const bool own = player->InfoData->BattlePlayerId == own_id;
            // Only the first other player gets banner 1. For a list of A, own, B, A fills banner
            // 1, own fills banner 2 and B is skipped; the own player is accepted at any position.
            if (!own && other_shown) continue;
            SetText(own ? _name_text_2 : _name_text_1,
                    platform::engine::RichText::Escape(player->InfoData->Nickname));
            SetText(own ? _medal_count_text_2 : _medal_count_text_1,
                    std::to_string(player->InfoData->MedalCount));
            other_shown = other_shown || !own;
        }
    }
    if (Framework() != nullptr && Framework()->AudioManager() != nullptr)
        Framework()->AudioManager()->PlaySound("Battle_PVP_Start");
}

// Adds up tick time and closes the banner once the sum reaches ShowSeconds, so no caller has to
// close it. Time in which the window gets no ticks doesn't count.
void BattleMainReadyUI::on_tick(float dt) {
    _shown_seconds += dt;
    if (_shown_seconds >= ShowSeconds) Close();
}

// ---- waiting ----

void BattleMainWaitingUI::on_create() {
    Property().UseCommonAnimation = false;
    _content_text = find_component<Text>("Content");
}

// Keeps no state and runs no countdown: the text changes only when the caller passes new values.
void BattleMainWaitingUI::Sync(std::int32_t current_wait_times, std::int32_t max_wait_times,
                               std::int64_t waitting_time) {
    SetText(_content_text, BattleWindowTexts::WaitingText(current_wait_times, max_wait_times, waitting_time));
}

}  // namespace DIDadezazev
