/*
 * Ties a battle to a window that can show it. Init takes the two sources, the shared battle data
 * and the battle manager, and the three overrides are the points where the window is told that
 * something changed. The private handlers take the pause, automatic-play and leave actions, while
 * the getters lend out the widgets those actions and updates work on.
 */
#pragma once

#include <memory>

#include "battle_client/display/IBattleCentreWidget.h"
#include "battle_client/view/FollowUI.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

class BattleManager;
class BattleRizeHpDisplay;
class CommonWindow;

// The PVE centre window: the player's name, battle hit points, PVE stones and wave counter, with
// the pause, automatic-play and leave controls. It stays where its template places it.
class BattleMainPVECenterUI : public FollowWindowUI, public IBattleCentreWidget {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_Center_PVE";
    static constexpr const char* ExitTitle = "Exit";
    static constexpr const char* ExitContent =
        "Are you sure exit explore now ? \n(You will keep current rewards)";

    // Both sources arrive here and not through a constructor, so before this call the window has
    // no battle data to read.
    void Init(std::shared_ptr<BattleShareData> data, BattleManager* battle_manager, bool is_reverse,
              bool is_pve);
    void Sync() override;
    void OnPVEStoneChange(const std::shared_ptr<Battle::BattlePlayer>& player) override;
    void OnRizeHpChange(const std::shared_ptr<Battle::BattlePlayer>& player) override;

    platform::engine::Text* WaveText() const { return _wave_text; }
    platform::engine::Text* NameText() const { return _name_text; }
    platform::engine::Text* StoneText() const { return _pve_stone_count_text; }
    platform::engine::Button* OpenRobotButton() const { return _open_robot_button; }
    platform::engine::Button* CloseRobotButton() const { return _close_robot_button; }
    platform::engine::Button* PauseButton() const { return _pause_button; }
    platform::engine::Button* ResumeButton() const { return _resume_button; }
    platform::engine::Button* ExitButton() const { return _exit_button; }
    // These three nodes are held below as RectTransform but handed out as GameObject, the type
    // whose SetActive shows or hides a node as a whole.
    platform::engine::GameObject* ResumeGroup() const;
    platform::engine::GameObject* PauseMask() const;
    platform::engine::GameObject* RobotMask() const;
    BattleRizeHpDisplay* RizeHp() const { return _rize_hp; }

protected:
    // Creation only turns the common window animation off. It sets no widget pointer, so creation
    // alone doesn't make the getters above return anything but null.
    void on_create() override { Property().UseCommonAnimation = false; }

private:
    void on_pause(bool is_pause);
    void on_robot(bool use_robot);
    void on_exit();
    // Asks the handle again on each call, so test the result for null each time and don't keep it
    // across calls.
    BattleManager* driver() const { return _battle_manager.Get(); }

    platform::engine::Handle<BattleManager> _battle_manager;
    std::shared_ptr<BattleShareData> _battle_data;
    // Widget pointers are borrowed: they start as null and this class declares no destructor that
    // would delete them.
    BattleRizeHpDisplay* _rize_hp = nullptr;
    platform::engine::Text* _wave_text = nullptr;
    platform::engine::Text* _name_text = nullptr;
    platform::engine::Text* _pve_stone_count_text = nullptr;
    platform::engine::Button* _open_robot_button = nullptr;
    platform::engine::Button* _close_robot_button = nullptr;
    platform::engine::RectTransform* _robot_mask = nullptr;
    platform::engine::Button* _pause_button = nullptr;
    platform::engine::RectTransform* _pause_mask = nullptr;
    platform::engine::RectTransform* _resume_group = nullptr;
    platform::engine::Button* _resume_button = nullptr;
    platform::engine::Button* _exit_button = nullptr;
    // Shared ownership keeps this player object alive for as long as the window holds it, even if
    // the battle's own list lets it go.
    std::shared_ptr<Battle::BattlePlayer> _battle_player;
};

}  // namespace DIDadezazev
