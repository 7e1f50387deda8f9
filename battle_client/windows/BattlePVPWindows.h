/*
 * Declares the windows that a PVP battle puts on screen: the centre board, the sheet of score
 * rules, the opening banner and the notice shown while a player is absent. They are created first
 * and get their battle data afterwards, through Init, SetBattleData or Sync, so a fresh window has
 * nothing to show yet. The centre board is driven from outside through IBattleCentreWidget, while
 * the score sheet refreshes itself on its own tick. Widget pointers are raw and start as null, so
 * an accessor can return null.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "battle/context/BattleContext.h"
#include "battle_client/display/IBattleCentreWidget.h"
#include "battle_client/view/FollowUI.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

class BattleManager;
class BattleRizeHpDisplay;

// The PVP centre window: both players' names, battle hit points and live scores, and the clock.
// The local player always sits on the "player" side.
class BattleMainPVPCenterUI : public FollowWindowUI, public IBattleCentreWidget {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_Center_PVP";
    static constexpr const char* RulerWindowPath = "BattleMain/Battle_PVPScoreDetail";

    // One side's name and hit-point display; the window keeps these by camp in _play_status_dict.
    class PlayerStatusUI : public BaseUI {
    public:
        void SetName(const std::string& name);
        void Sync(const std::shared_ptr<Battle::BattlePlayer>& player);
        platform::engine::Text* NameText() const { return _name_text; }
        BattleRizeHpDisplay* RizeHp() const { return _hp_display; }

    protected:
        void on_create() override;

    private:
        platform::engine::Text* _name_text = nullptr;
        BattleRizeHpDisplay* _hp_display = nullptr;
    };

    // Comes after OpenWindow has returned the window. OpenSceneWindows passes is_pve as false here
    // and takes is_reverse from the display manager.
    void Init(std::shared_ptr<BattleShareData> data, BattleManager* battle_manager, bool is_reverse,
              bool is_pve);
    // Reached through the display manager, which receives this window from SetCentreWidgets, not
    // through a tick declared here.
    void Sync() override;
    void OnRizeHpChange(const std::shared_ptr<Battle::BattlePlayer>& player) override;

    PlayerStatusUI* Status(Common::BattleCamp camp) const;
    platform::engine::Text* ScoreText(Common::BattleCamp camp) const;
    platform::engine::Text* TimeText() const { return _time_text; }
    platform::engine::Button* HelpButton() const { return _help_button; }

protected:
    // Turns the common animation off and looks up no widget, so the two maps are still empty and
    // the text and button pointers still null when it returns.
    void on_create() override { Property().UseCommonAnimation = false; }

private:
    // Resolves the handle anew on each call; test the result for null and use it at once rather
    // than storing it.
    BattleManager* driver() const { return _battle_manager.Get(); }
    void refresh_time(const Battle::Battle& battle);

    platform::engine::Handle<BattleManager> _battle_manager;
    std::shared_ptr<BattleShareData> _battle_data;
    // Both maps hold raw pointers and own nothing; a camp without an entry has no widget to
    // update.
    std::map<Common::BattleCamp, PlayerStatusUI*> _play_status_dict;
    std::map<Common::BattleCamp, platform::engine::Text*> _score_text_dict;
    platform::engine::Text* _time_text = nullptr;
    platform::engine::Button* _help_button = nullptr;
};

// The score rules: the level's three factors and each player's counts and exact score.
class BattlePVPRulerUI : public WindowUI {
public:
    class PlayerUI : public BaseUI {
    public:
        void Refresh(const std::shared_ptr<Battle::BattlePlayerInfoData>& info_data,
                     const Battle::BattleContext& battle_context);
        platform::engine::Text* ScoreText() const { return _score_text; }
        platform::engine::Text* NameText() const { return _name_text; }

    protected:
        void on_create() override;

    private:
        platform::engine::Text* _name_text = nullptr;
        platform::engine::Text* _kill_text = nullptr;
        platform::engine::Text* _card_text = nullptr;
        platform::engine::Text* _arrived_text = nullptr;
        platform::engine::Text* _score_text = nullptr;
    };

    // The shared battle record the window reads (the framework's when none is given).
    void SetBattleData(std::shared_ptr<BattleShareData> data);
    // Runs on each tick as well as on request, so it has to stay cheap and give the same result
    // when repeated.
    void Refresh();
    PlayerUI* PlayerSelf() const { return _player_self; }
    PlayerUI* PlayerOther() const { return _player_other; }
    platform::engine::Text* KillFactorText() const { return _kill_factor_text; }

protected:
    void on_create() override;
    // The elapsed time is ignored: the sheet is redrawn from the current record and counts nothing
    // itself.
    void on_tick(float) override { Refresh(); }

private:
    std::shared_ptr<BattleShareData> _battle_data;
    PlayerUI* _player_self = nullptr;
    PlayerUI* _player_other = nullptr;
    platform::engine::Text* _kill_factor_text = nullptr;
    platform::engine::Text* _card_factor_text = nullptr;
    platform::engine::Text* _arrived_factor_text = nullptr;
};

// The banner of both players when a PVP battle starts.
class BattleMainReadyUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_Ready";
    // The banner leaves the board free after this long.
    static constexpr float ShowSeconds = 2.5f;
    void Init(const std::shared_ptr<BattleShareData>& battle_data);
    // 1 picks the first banner; any other number, 0 included, gives the second. MedalText follows
    // the same rule.
    platform::engine::Text* NameText(int banner) const { return banner == 1 ? _name_text_1 : _name_text_2; }
    platform::engine::Text* MedalText(int banner) const {
        return banner == 1 ? _medal_count_text_1 : _medal_count_text_2;
    }

protected:
    void on_create() override;
    void on_tick(float dt) override;

private:
    float _shown_seconds = 0.0f;
    platform::engine::Text* _name_text_1 = nullptr;
    platform::engine::Text* _medal_count_text_1 = nullptr;
    platform::engine::Text* _name_text_2 = nullptr;
    platform::engine::Text* _medal_count_text_2 = nullptr;
};

// Shown while the battle server holds the battle for the other player.
class BattleMainWaitingUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_Waiting";
    // SyncWaitingWindow passes the wait count, its limit and the waiting time in seconds, in that
    // order. The first two share a type, so swapping them would still compile and show a wrong
    // fraction.
    void Sync(std::int32_t current_wait_times, std::int32_t max_wait_times, std::int64_t waitting_time);
    platform::engine::Text* ContentText() const { return _content_text; }

protected:
    void on_create() override;

private:
    platform::engine::Text* _content_text = nullptr;
};

}  // namespace DIDadezazev
