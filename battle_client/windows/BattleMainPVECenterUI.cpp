/*
 * Runs the centre panel of a battle window: wave counter, player name, stone count, hit points,
 * and the pause, robot and exit buttons. Init must come first, since it resolves the widgets and
 * the player that the later calls use. Sync then recomputes the wave text from the driver's
 * current context, while stone and hit point changes are pushed in by the caller. The pause and
 * robot handlers pass the request to the driver and switch the matching widgets.
 */
#include "battle_client/windows/BattleMainPVECenterUI.h"

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/view/BattleRizeHpDisplay.h"
#include "battle_client/windows/BattleWindowCommon.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/RichText.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

namespace BattleExtension = Battle::BattleExtension;
using BattleWindowCommon::SetActive;

// Null until Init has run, and afterwards if the template lacks the node.
platform::engine::GameObject* BattleMainPVECenterUI::ResumeGroup() const {
    return _resume_group ? &_resume_group->gameObject() : nullptr;
}
platform::engine::GameObject* BattleMainPVECenterUI::PauseMask() const {
    return _pause_mask ? &_pause_mask->gameObject() : nullptr;
}
platform::engine::GameObject* BattleMainPVECenterUI::RobotMask() const {
    return _robot_mask ? &_robot_mask->gameObject() : nullptr;
}

// The two unnamed flags are part of the signature but do not affect this panel.
void BattleMainPVECenterUI::Init(std::shared_ptr<BattleShareData> data, BattleManager* battle_manager, bool,
                                 bool) {
    _battle_data = std::move(data);
    _battle_manager = platform::engine::Handle<BattleManager>(battle_manager);
    _rize_hp = create_ui<BattleRizeHpDisplay>("center/hp");
    _wave_text = find_component<platform::engine::Text>("center/wave_text");
    _name_text = find_component<platform::engine::Text>("center/nametext");
    _pve_stone_count_text = find_component<platform::engine::Text>("center/gemgroup/gemText");
    _robot_mask = find_component<platform::engine::RectTransform>("collocationunderway");
    _pause_mask = find_component<platform::engine::RectTransform>("pause/pausemask");
    _resume_group = find_component<platform::engine::RectTransform>("pause/pausegroup/bottomgroup");
    if (_wave_text != nullptr) _wave_text->SetText("Ready");
    // Binding the conditional's result to a const reference keeps a temporary copy of the smart
    // pointer alive to the end of Init. Without a driver it is empty and the player lookups are
    // skipped.
    const auto& context = battle_manager ? battle_manager->Context : nullptr;
    if (context && context->Battle && _battle_data)
        _battle_player = BattleExtension::FindPlayer(*context->Battle, _battle_data->BattlePlayerID());
    // Escaping makes markup characters in a nickname appear as text instead of being read as tags.
    if (_battle_player && _battle_player->InfoData && _name_text != nullptr)
        _name_text->SetText(platform::engine::RichText::Escape(_battle_player->InfoData->Nickname));
    // The node names run opposite to the action: pressing collocationclose turns the robot on, and
    // on_robot then shows collocationopen, which turns it off.
    _open_robot_button = register_button("center/collocationgroup/collocationclose",
                                         weak_callback([this] { on_robot(true); }));
    _close_robot_button = register_button("center/collocationgroup/collocationopen",
                                          weak_callback([this] { on_robot(false); }));
    _pause_button =
        register_button("pause/pausegroup/pausebutton", weak_callback([this] { on_pause(true); }));
    platform::engine::Transform* resume_group = _resume_group ? &_resume_group->transform() : nullptr;
    _resume_button = register_button("playbutton", resume_group, weak_callback([this] { on_pause(false); }));
    _exit_button = register_button("exitbutton", resume_group, weak_callback([this] { on_exit(); }));
    if (context && context->Battle && _battle_data) {
        const auto camp_player =
            BattleExtension::FindPlayer(*context->Battle, _battle_data->BattlePlayerCamp());
        if (camp_player) OnPVEStoneChange(camp_player);
    }
    // A bit mask tested flag by flag, so several modules can be closed at once. It comes after
    // registration because the buttons have to be found before they can be hidden.
    const std::int32_t closed = BattleWindowCommon::CloseModuleValue(context.get());
    if ((closed & BattleWindowCommon::kModuleRobot) != 0) SetActive(_open_robot_button, false);
    if ((closed & BattleWindowCommon::kModulePause) != 0) SetActive(_pause_button, false);
    if ((closed & BattleWindowCommon::kModuleQuit) != 0) SetActive(_exit_button, false);
}

void BattleMainPVECenterUI::Sync() {
    BattleManager* live = driver();
    if (live == nullptr || !live->Context || !live->Context->Battle || _wave_text == nullptr) return;
    const auto& battle = *live->Context->Battle;
    if (!Battle::CommonExtension::IsArrived(battle.BattlePrepareScheduler)) {
        _wave_text->SetText("Ready");
        return;
    }
    // The index counts from 0 and the label from 1: index 2 of 10 waves reads "Wave 3/10". Missing
    // wave data counts as index 0.
    const std::int32_t wave =
        _battle_player && _battle_player->WaveData ? _battle_player->WaveData->WaveIndex : 0;
    const std::size_t waves = battle.BattleLevel ? battle.BattleLevel->WaveList.size() : 0;
    _wave_text->SetText(platform::text::Format("Wave {0}/{1}", wave + 1, static_cast<std::int64_t>(waves)));
}

void BattleMainPVECenterUI::OnPVEStoneChange(const std::shared_ptr<Battle::BattlePlayer>& player) {
    if (player && _pve_stone_count_text != nullptr)
        _pve_stone_count_text->SetText(std::to_string(player->PveStone));
}

void BattleMainPVECenterUI::OnRizeHpChange(const std::shared_ptr<Battle::BattlePlayer>& player) {
    if (_rize_hp != nullptr) _rize_hp->Sync(player);
}

void BattleMainPVECenterUI::on_pause(bool is_pause) {
    // The driver is told whether to play, the inverse of the argument. The widgets below switch
    // even when there is no driver.
    if (BattleManager* live = driver()) live->ChangePlayingStatus(!is_pause);
    SetActive(_pause_button, !is_pause);
    SetActive(_pause_mask, is_pause);
    SetActive(_resume_group, is_pause);
}

void BattleMainPVECenterUI::on_robot(bool use_robot) {
    if (BattleManager* live = driver(); live != nullptr && _battle_data)
        live->ChangeAI(_battle_data->BattlePlayerCamp(), use_robot);
    SetActive(_open_robot_button, !use_robot);
    SetActive(_close_robot_button, use_robot);
    SetActive(_robot_mask, use_robot);
}

void BattleMainPVECenterUI::on_exit() {
    if (UIManager() == nullptr) return;
    CommonWindowData data;
    data.ShowClose = false;
    data.Title = ExitTitle;
    data.Content = ExitContent;
    // The battle is failed on confirmation, not on the button press. The driver is looked up at
    // that moment, so one that has gone by then is skipped.
    data.OnConfirm = weak_callback([this] {
        if (BattleManager* live = driver()) live->DebugFail();
    });
    UIManager()->OpenCommonWindow(data);
}

}  // namespace DIDadezazev
