/*
 * Declares the windows shown at the end of a battle: one for PVE results, one for PVP results, and
 * a small win or lose tip. The two result windows share a base that holds the exit callback and
 * the music state, and whose static helpers fill a player's banner and deck rows. The PVE window
 * holds one player's controls directly, while the PVP window holds two SettlePlayer panels, one
 * per side. Each result window receives its data and its exit callback through Init, and the PVP
 * window can also be given its shared records through SetShareData.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/context/BattleContext.h"
#include "battle_client/windows/SettleReplies.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {
class Animator;
}

namespace DIDadezazev {

// The declarations below use these classes only through pointers, so a name is enough here; a
// source file that calls their methods has to include their headers.
class AudioManager;
class BattleMainSettleItem;
class BattleMainSettleRewardItem;
class IConfigSource;

// What both result windows share: the banner, the deck rows and the music turned down while the
// result sound plays.
class SettleWindowBase : public WindowUI {
public:
    // Creates one card item per child of the node under `root` at `path`.
    std::vector<BattleMainSettleItem*> create_items(platform::engine::Transform* root,
                                                    const std::string& path);
    // The deck rows of a player: tower and producer cells of its prepare group.
    static void RefreshDeck(const std::vector<BattleMainSettleItem*>& tower_list,
                            const std::vector<BattleMainSettleItem*>& producer_list,
                            const std::shared_ptr<Battle::BattlePlayerInfoData>& info, bool is_other,
                            const IConfigSource* config);
    // Static like RefreshDeck, because SettlePlayer carries the same labels and card lists but is
    // not a SettleWindowBase and so has no base object to call it on.
    static void RefreshBanner(platform::engine::Text* name, platform::engine::Text* medal,
                              platform::engine::Text* rate,
                              const std::shared_ptr<Battle::BattlePlayerInfoData>& info);

protected:
    void duck_music(const std::string& sound);
    void restore_music();
    void call_exit();
    // A derived window that overrides Update has to call this one as well, or the base's per-frame
    // work stops for that window.
    void Update(float dt) override;
    DIDadezazev::AudioManager* audio() const;

    // Empty until a callback is stored; invoking an empty std::function throws
    // std::bad_function_call, so it needs a test before the call.
    std::function<void()> _exit_callback;
    float _previous_volume = 1.0f;
    std::int32_t _sound_id = -1;
};

class TarvaneBattleMainSettlePVE : public SettleWindowBase {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_SettlePVE";

    // The reply comes by reference and the class has no member of its type, so whatever the window
    // needs from it later has to be copied out during this call.
    void Init(const std::shared_ptr<Battle::BattleContext>& context, const SettlePveReply& s2c,
              std::function<void()> exit_callback);
    void AppendRewardList(const std::vector<std::shared_ptr<Common::RewardData>>& reward_list);

    platform::engine::Text* NameText() const { return _name_text; }
    platform::engine::Text* WaveText() const { return _wave_text; }
    platform::engine::Text* WinRateText() const { return _win_rate_text; }
    BattleMainSettleRewardItem* Reward() const { return _reward; }
    const std::vector<BattleMainSettleItem*>& TowerList() const { return _tower_list; }
    const std::vector<BattleMainSettleItem*>& ProducerList() const { return _producer_list; }
    platform::engine::Button* ExitButton() const { return _exit_button; }

protected:
    void on_create() override;

private:
    platform::engine::Text* _name_text = nullptr;
    platform::engine::Text* _medal_count_text = nullptr;
    platform::engine::Text* _win_rate_text = nullptr;
    platform::engine::Text* _wave_text = nullptr;
    std::vector<BattleMainSettleItem*> _tower_list;
    std::vector<BattleMainSettleItem*> _producer_list;
    BattleMainSettleRewardItem* _reward = nullptr;
    platform::engine::Button* _exit_button = nullptr;
    // Borrowed: a raw pointer does not keep the config source alive, so the source has to outlast
    // each use the window makes of it.
    const IConfigSource* _config = nullptr;
};

class TarvaneBattleMainSettlePVP : public SettleWindowBase {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_SettlePVP";

    // The panel of one side. It derives from BaseUI, so the music and exit state stay with the
    // window around it.
    class SettlePlayer : public BaseUI {
    public:
        std::shared_ptr<Battle::BattlePlayerInfoData> PlayerInfoData;
        // The context is only lent for the call, while the player's record can be held on to
        // through the shared pointer in PlayerInfoData.
        void Refresh(const std::shared_ptr<Battle::BattlePlayerInfoData>& info_data,
                     const Battle::BattleContext& battle_context, bool is_self);
        // The panel of a side whose record is missing: every label empty, no cards.
        void Clear();
        platform::engine::Text* NameText() const { return _name_text; }
        platform::engine::Text* ScoreText() const { return _score_text; }
        const std::vector<BattleMainSettleItem*>& TowerList() const { return _tower_list; }

    protected:
        void on_create() override;

    private:
        bool _is_self = false;
        platform::engine::Text* _name_text = nullptr;
        platform::engine::Text* _medal_count_text = nullptr;
        platform::engine::Text* _win_rate_text = nullptr;
        platform::engine::Text* _kill_text = nullptr;
        platform::engine::Text* _card_text = nullptr;
        platform::engine::Text* _arrived_text = nullptr;
        platform::engine::Text* _score_text = nullptr;
        std::vector<BattleMainSettleItem*> _tower_list;
        std::vector<BattleMainSettleItem*> _producer_list;
    };

    // Both records arrive as shared pointers and have matching members, so the window can still
    // read them in on_open, after the caller has let go of its own.
    void Init(std::shared_ptr<SettlePvpResult> s2c, std::shared_ptr<Common::PlayerData> origin_player,
              std::function<void()> exit_callback);
    void AdaptScreen(float screen_width, float screen_height);
    // The shared records the window reads (the framework's unless given).
    void SetShareData(std::shared_ptr<BattleShareData> battle_data,
                      std::shared_ptr<CommonShareData> common_data);

    // These getters return the raw members, which start as null; a caller that may run before the
    // controls are bound has to check the result.
    SettlePlayer* PlayerSelf() const { return _player_self; }
    SettlePlayer* PlayerOther() const { return _player_other; }
    BattleMainSettleRewardItem* MedalItem() const { return _medal_reward_item; }
    BattleMainSettleRewardItem* DiamondItem() const { return _diamond_reward_item; }
    BattleMainSettleRewardItem* BpCoinItem() const { return _bp_coin_reward_item; }
    platform::engine::Button* ContinueButton() const { return _continue_button; }
    platform::engine::Button* ExitButton() const { return _exit_button; }

protected:
    void on_create() override;
    void on_open() override;
    void on_destroy() override;

private:
    void fill();
    void play(const char* state);

    platform::engine::Animator* _animator = nullptr;
    SettlePlayer* _player_self = nullptr;
    SettlePlayer* _player_other = nullptr;
    // Starting scales and positions are stored apart from the live transforms. The scales default
    // to 1, so multiplying by one that was not yet read leaves the size unchanged.
    platform::engine::Vector2 _player_self_origin_scale{1.0f, 1.0f};
    platform::engine::Vector2 _player_self_origin_position;
    platform::engine::Vector2 _player_other_origin_scale{1.0f, 1.0f};
    platform::engine::Vector2 _player_other_origin_position;
    BattleMainSettleRewardItem* _medal_reward_item = nullptr;
    BattleMainSettleRewardItem* _diamond_reward_item = nullptr;
    BattleMainSettleRewardItem* _bp_coin_reward_item = nullptr;
    platform::engine::Button* _continue_button = nullptr;
    platform::engine::Vector2 _continue_button_origin_position;
    platform::engine::Button* _exit_button = nullptr;
    std::shared_ptr<SettlePvpResult> _s2c;
    std::shared_ptr<Common::PlayerData> _origin_player;
    std::shared_ptr<CommonShareData> _common_data;
    std::shared_ptr<BattleShareData> _battle_data;
    // Kept as a member because unsubscribing from the event takes the same handler that was added.
    Event<float, float>::Handler _screen_handler;
};

// The small win or lose tip; nothing in the battle flow opens it.
class TarvaneBattleResultTip : public WindowUI {
public:
    void Win();
    void Lose();

protected:
    void on_create() override;

private:
    // Null from construction, so neither Win nor Lose has an animator to drive until the window
    // has been created.
    platform::engine::Animator* _animator = nullptr;
};

}  // namespace DIDadezazev
