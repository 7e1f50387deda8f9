/*
 * Splits the battle's on-screen controls into three levels: the window holds one control panel,
 * the panel holds a list of card slots, and a slot stands for one card. Fresh battle state travels
 * down through calls such as Sync, RefreshCard and RefreshCardProgress, while player input travels
 * up through callbacks: a slot reports itself to its click callback, and the panel reports player,
 * status, card and point to its deploy callback. Player, card and context are shared pointers, so
 * a level that stores one keeps that object alive. Widgets are plain pointers that start null.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/context/BattleContext.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Slider.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Vector2.h"
#include "platform/engine/scene/Vector3.h"
#include "schemas/Battle.msg.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev {

// Only pointers and a Handle refer to these types here, so a source file that calls into them
// needs their own headers.
class BattleManager;
class IConfigSource;

// One card slot of the control panel: the card on offer, whether it is affordable, the tutorial's
// lock and its pointing finger.
class TarvaneCardUI : public BaseUI {
public:
    using PlayerPtr = std::shared_ptr<Battle::BattlePlayer>;
    using CardPtr = std::shared_ptr<Battle::BattleCurrentCard>;

    // Frames a tower card must stay affordable before the finger points at it.
    static constexpr std::int32_t GuideDelayFrames = 99;
    static constexpr const char* GuideFingerPath = "Guide/Guide_Finger";

    bool InReplace = false;

    // The callback receives the slot itself, so one handler can serve several slots and read
    // CurrentCard() from whichever was clicked.
    void Init(std::function<void(TarvaneCardUI&)> click_callback);
    // `config` gives the card's resource row (the battle's tables); none leaves it unknown.
    void Refresh(const PlayerPtr& player, const CardPtr& current_card, const IConfigSource* config = nullptr);
    void RefreshCardProgress(std::int32_t energy, const Battle::BattleContext& context, bool guide_card);
    void SetSelected(bool selected);
    void ShowGuide();
    void HideGuide();
    void GuideShow();
    void GuideHide();
    void OnReplaceEnd() { InReplace = false; }

    const CardPtr& CurrentCard() const { return _current_card; }
    // Can be empty, since the pointer starts that way and a Refresh without tables has no row to
    // look up; test it before dereferencing.
    const std::shared_ptr<const TarvaneResourceConfig>& ResourceConfig() const { return _resource_config; }
    bool IsFull() const { return _is_full; }
    bool IsGuideHide() const { return _is_guide_hide; }
    std::int32_t FirstFullFrame() const { return _first_full_frame; }
    platform::engine::Button* ContentButton() const { return _content_button; }
    platform::engine::GameObject* GuideFinger() const { return _guide_ui.Get(); }
    bool GuideShown() const;

private:
    void on_click();
    void refresh_guide(const Battle::BattleContext& context, bool guide_card);
    void refresh_interactable();
    std::int32_t price() const;

    platform::engine::Transform* _content = nullptr;
    platform::engine::Button* _content_button = nullptr;
    platform::engine::Image* _icon = nullptr;
    platform::engine::Text* _name_text = nullptr;
    platform::engine::GameObject* _selected_sign = nullptr;
    platform::engine::GameObject* _unselected_sign = nullptr;
    PlayerPtr _player;
    CardPtr _current_card;
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
    // Invoking an empty std::function throws std::bad_function_call, and whatever this one
    // captures by pointer or reference must still exist when a click arrives.
    std::function<void(TarvaneCardUI&)> _click_callback;
    bool _is_full = false;
    // Starts at 0, which could also be a real frame number, so read it together with _is_full.
    // With GuideDelayFrames at 99, a card first affordable at frame 200 has stayed so for 99
    // frames at frame 299.
    std::int32_t _first_full_frame = 0;
    bool _is_guide_hide = false;
    platform::engine::Handle<platform::engine::GameObject> _guide_ui;
};

// The two card slots, the energy and the progress of the energy towards the next card's price.
class TarvanePlayerControlPanel : public BaseUI {
public:
    // Confirm is 0, so a value-initialised status reads as Confirm and not as some neutral state.
    enum class DeployStatus { Confirm = 0, Enter = 1, Exit = 2 };
    using PlayerPtr = std::shared_ptr<Battle::BattlePlayer>;
    using DeployCallback =
        std::function<void(const PlayerPtr&, DeployStatus, const std::shared_ptr<Battle::BattleCurrentCard>&,
                           platform::engine::Vector2)>;

    // The callback is handed player and card as references to shared pointers; a receiver that
    // needs them after the call must copy the pointers.
    void Init(DeployCallback deploy_status_change_callback);
    void Sync(const PlayerPtr& player, const std::shared_ptr<Battle::BattleContext>& context);
    void RefreshCard();
    void RefreshCoin(std::int32_t number);
    void RefreshCardProgress(const PlayerPtr& player, const Battle::BattleContext& context, bool guide_card);
    void AdaptScreen(float screen_width, float screen_height);
    void ShowCard(Common::ResourceType resource_type);
    void HideCard(Common::ResourceType resource_type);
    void OnRefreshGuideSign(bool active, const std::shared_ptr<Battle::BattleCurrentCard>& active_card);

    // Refers to the panel's own vector, not a snapshot, so later changes to the list show through
    // it.
    const std::vector<TarvaneCardUI*>& CardList() const { return _card_list; }
    platform::engine::Slider* PriceSlider() const { return _price_slider; }
    platform::engine::Text* PriceText() const { return _price_text; }
    platform::engine::Text* EnergyText() const { return _energy_text; }

protected:
    void on_create() override;

private:
    void on_card_click(TarvaneCardUI& card);

    PlayerPtr _player;
    std::shared_ptr<Battle::BattleContext> _context;
    // Plain pointers: erasing an entry or clearing the vector destroys no slot.
    std::vector<TarvaneCardUI*> _card_list;
    platform::engine::Text* _energy_text = nullptr;
    platform::engine::Slider* _price_slider = nullptr;
    platform::engine::Text* _price_text = nullptr;
    DeployCallback _deploy_status_change_callback;
    platform::engine::RectTransform* _rt = nullptr;
    platform::engine::Vector2 _origin_position;
    // Starts at one so that a scale multiplied from it stays meaningful: 1 times 0.8 gives 0.8,
    // where a zero start would collapse the panel to nothing.
    platform::engine::Vector3 _origin_scale{1.0f, 1.0f, 1.0f};
};

// A developer control strip the battle window may carry; the developer tools, a layer above, make
// it. The window binds it to its battle driver in Init.
class IBattleDebugControllerUI : public BaseUI {
public:
    // Pure virtual, so the window can drive the strip through this interface without depending on
    // the developer tools that implement it.
    virtual void Init(BattleManager* battle_manager) = 0;
};

// Builds the developer strip under the battle window's content; the developer tools implement it
// and register in the subsystem container (none registered: the window has no strip).
class IBattleDebugControllerFactory {
public:
    // Virtual so that deleting an implementation through this interface runs the derived
    // destructor.
    virtual ~IBattleDebugControllerFactory() = default;
    virtual IBattleDebugControllerUI* CreateDebugController(DIDadezazev::UIManager* ui_manager,
                                                            platform::engine::Transform& content) = 0;
};

// The battle's heads-up window: the control panel and a hidden frame-timing read-out.
class TarvaneBattleMainUI : public WindowUI {
public:
    using DeployStatus = TarvanePlayerControlPanel::DeployStatus;
    static constexpr const char* WindowPath = "BattleMain/BattleMain";

    // Both data objects come as shared pointers by value, so a caller may move its own in; the
    // manager comes as a plain pointer, which passes no ownership.
    void Init(std::shared_ptr<CommonShareData> common_data, std::shared_ptr<BattleShareData> data,
              BattleManager* battle_manager);
    void Sync();
    void RefreshBattleInfo(const std::shared_ptr<Battle::BattleContext>& context, std::int64_t tick_interval,
                           std::int32_t delay_frame_count,
                           const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& s2c);
    void ShowCard(Common::ResourceType resource_type);
    void HideCard(Common::ResourceType resource_type);
    void OnRefreshGuideSign(bool active, const std::shared_ptr<Battle::BattleCurrentCard>& active_card);
    void AdaptScreen(float screen_width, float screen_height);

    // Null at first, as is InfoText(), so code that may run before the window is set up must test
    // the result.
    TarvanePlayerControlPanel* ControlPanel() const { return _control_panel; }
    platform::engine::Text* InfoText() const { return _info_text; }
    IBattleDebugControllerUI* DebugControllerUI() const { return _debug_controller_ui.Get(); }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    // Its parameters match the panel's DeployCallback one for one, so a change to either signature
    // has to be made in both.
    void on_deploy(const TarvanePlayerControlPanel::PlayerPtr& player, DeployStatus status,
                   const std::shared_ptr<Battle::BattleCurrentCard>& card, platform::engine::Vector2 point);
    BattleManager* driver() const;

    TarvanePlayerControlPanel* _control_panel = nullptr;
    platform::engine::Text* _info_text = nullptr;
    // Held through a Handle, unlike the shared data below, whose shared pointers keep their
    // objects alive for as long as the window refers to them.
    platform::engine::Handle<BattleManager> _battle_manager;
    std::shared_ptr<CommonShareData> _common_data;
    std::shared_ptr<BattleShareData> _battle_data;
    std::shared_ptr<Battle::BattleContext> _context;
    platform::engine::RectTransform* _content = nullptr;
    // Carries two floats, the same shape as AdaptScreen's width and height. As a field it lives
    // with the window and not just for the method that sets it.
    Event<float, float>::Handler _screen_handler;
    platform::engine::Handle<IBattleDebugControllerUI> _debug_controller_ui;
};

}  // namespace DIDadezazev
