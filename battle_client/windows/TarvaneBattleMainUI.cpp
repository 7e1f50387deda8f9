/*
 * Runs the battle's main window: it shows the player's energy and card slots and turns a tap on an
 * affordable card into a buy request. Battle state enters through Sync, where the window looks up
 * its player in the driver's context and passes both to the control panel, which refreshes the
 * slots and then their price state. Taps travel the other way, from slot to panel to window, where
 * the price is checked again before the driver is asked. Init has to supply the driver and the
 * battle data before Sync has any effect. Changes of screen size reach the layout through a
 * handler on the shared data.
 */
#include "battle_client/windows/TarvaneBattleMainUI.h"

#include <algorithm>

#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/view/IBattleDisplayServices.h"
#include "battle_client/windows/BattleWindowTexts.h"
#include "battle_client/windows/IBattleWindowServices.h"
#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/config/IConfigSource.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/NullSafeWidgets.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/GuideHand.h"
#include "framework/ui/widgets/ScreenAdaptExtension.h"
#include "framework/utils/Utils.h"
#include "platform/engine/system/Screen.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

namespace BattleExtension = Battle::BattleExtension;
using platform::engine::GameObject;
using platform::engine::Transform;
using platform::text::Format;

namespace {

// The level flag that switches the tutorial's summon hint off.
constexpr std::int32_t kOptionalGuideSummonCard = 8;
// Ratios are height over width, as for a portrait screen. The last two constants are the panel's
// scale factor and vertical position once the wide layout applies in full.
constexpr float kTallRatio = 1.75f;
constexpr float kWideRatio = 1.333f;
constexpr float kWideScale = 0.8f;
constexpr float kWideHeight = 8.0f;

// 0 on screens at least 1.75 : 1, rising to 1 at 4 : 3 and below.
float wide_factor(float screen_width, float screen_height) {
    // Guards the division below; a screen with no width gets the unchanged tall layout.
    if (screen_width <= 0.0f) return 0.0f;
    const float r = screen_height / screen_width;
    if (r >= kTallRatio) return 0.0f;
    // Linear between the two ratios: 1000 x 1500 gives r = 1.5 and 0.25 / 0.417, about 0.6. A
    // square screen would give about 1.8, which the cap brings down to 1.
    return std::min(1.0f, (kTallRatio - r) / (kTallRatio - kWideRatio));
}

}  // namespace

// ---- card slot ----

void TarvaneCardUI::Init(std::function<void(TarvaneCardUI&)> click_callback) {
    _content = transform().Find("Content");
    _content_button = register_button("Content", weak_callback([this] { on_click(); }));
    _icon = find_component<platform::engine::Image>("Content/Icon", static_cast<Transform*>(nullptr), false);
    _name_text =
        find_component<platform::engine::Text>("Content/Name", static_cast<Transform*>(nullptr), false);
    // The selection marks are optional: a slot without a SelectGroup keeps both pointers as they
    // were, and one that has it starts out unselected.
    if (transform().Find("SelectGroup") != nullptr) {
        Transform* selected = transform().Find("SelectGroup/selected");
        Transform* unselected = transform().Find("SelectGroup/unselected");
        _selected_sign = selected ? &selected->gameObject() : nullptr;
        _unselected_sign = unselected ? &unselected->gameObject() : nullptr;
        SetSelected(false);
    }
    if (DIDadezazev::UIManager* ui = UIManager()) {
        if (GameObject* finger = ui->LoadUIGameObject(GuideFingerPath, &transform())) {
            // Loaded once per slot and kept switched off; ShowGuide and HideGuide then only toggle
            // this object instead of loading it again.
            finger->SetActive(false);
            _guide_ui = platform::engine::Handle<GameObject>(finger);
        }
    }
    _click_callback = std::move(click_callback);
}

void TarvaneCardUI::on_click() {
    if (_click_callback) _click_callback(*this);
}

// Binds the slot to a player and a card. It has to run before RefreshCardProgress, since price()
// reads the two members stored here.
void TarvaneCardUI::Refresh(const PlayerPtr& player, const CardPtr& current_card,
                            const IConfigSource* config) {
    _player = player;
    _current_card = current_card;
    const auto& card = current_card ? current_card->Card : nullptr;
    _resource_config =
        card && config ? config->Config<TarvaneResourceConfig>(card->ResourceConfigId) : nullptr;
    // Without a card the icon is left alone, while the name below is emptied whenever no config
    // entry was found.
    if (card) TarvaneResourceItem::SetIconSprite(_icon, card->ResourceConfigId, UIManager(), false);
    if (_name_text != nullptr) _name_text->SetText(_resource_config ? _resource_config->Name : std::string());
}

// Worked out anew on each call from the player and the card, so a price that changes during the
// battle is picked up at the next refresh. Returns 0 when there is nothing to price.
std::int32_t TarvaneCardUI::price() const {
    if (!_player || !_current_card || !_current_card->Card) return 0;
    return BattleExtension::CalculateCardPrice(_player, _current_card->Card);
}

void TarvaneCardUI::RefreshCardProgress(std::int32_t energy, const Battle::BattleContext& context,
                                        bool guide_card) {
    // Energy equal to the price is enough: 10 energy against a price of 10 counts as full. The
    // flag is set first because both the finger and the button state below are decided from it.
    _is_full = _current_card != nullptr && energy >= price();
    refresh_guide(context, guide_card);
    refresh_interactable();
}

// Decides whether the finger shows. It appears only after the card has stayed affordable for
// GuideDelayFrames battle frames with no pause, no merge hint and the battle still being played.
void TarvaneCardUI::refresh_guide(const Battle::BattleContext& context, bool guide_card) {
    if (!guide_card) {
        HideGuide();
        return;
    }
    const IBattleGuide* guide = FindService<IBattleGuide>(Framework());
    const bool merge_hint = guide != nullptr && guide->HasMergeGuide();
    // A decided battle has its result windows over it: the finger would point through them.
    const bool decided = context.Battle && context.Battle->Status != Battle::BattleStatus_Playing;
    if (!_is_full || context.PauseBattle || merge_hint || decided) {
        // Zero means that no wait is running. Any interruption resets it, so after a pause or a
        // drop in energy the full delay has to pass again.
        _first_full_frame = 0;
        HideGuide();
        return;
    }
    // Battle frames are counted rather than screen time. Without a game record the frame stays 0,
    // which reads as "not started", so the finger is not shown.
    const std::int32_t frame = context.GameRecord ? context.GameRecord->FrameCount : 0;
    // The first affordable frame only starts the wait. If that is frame 100, the finger shows from
    // the first refresh at frame 100 + GuideDelayFrames or later.
    if (_first_full_frame == 0) {
        _first_full_frame = frame;
        HideGuide();
    } else if (frame - _first_full_frame < GuideDelayFrames) {
        HideGuide();
    } else {
        ShowGuide();
    }
}

void TarvaneCardUI::refresh_interactable() {
    // Two independent conditions: enough energy, and no lock from GuideHide. Either one alone
    // keeps the button disabled.
    if (_content_button != nullptr) _content_button->SetInteractable(_is_full && !_is_guide_hide);
}

void TarvaneCardUI::ShowGuide() {
    // Only tower cards get the finger; for any other card the call returns without touching it.
    if (!_current_card || !_current_card->Card ||
        _current_card->Card->ResourceType != Common::ResourceType_Tower)
        return;
    if (GameObject* finger = _guide_ui.Get()) {
        finger->SetActive(true);
        // Pointing at the slot itself: the finger is the slot's child, centred on it; the hand
        // lies beside the card so that the card's name stays readable.
        if (auto* rect = dynamic_cast<platform::engine::RectTransform*>(&finger->transform()))
            rect->SetAnchoredPosition({0.0f, 0.0f});
        // A null _content makes the cast yield null, and the hand then stays where the prefab puts
        // it.
        auto* target = dynamic_cast<const platform::engine::RectTransform*>(_content);
        if (auto* hand = find_component<platform::engine::Image>("Finger", &finger->transform());
            hand != nullptr && target != nullptr)
            GuideHand::PointAt(*hand, *target, UIManager());
        // Drawn after the neighbouring card, which the hand reaches over.
        if (transform().Parent() != nullptr)
            transform().SetSiblingIndex(transform().Parent()->ChildCount() - 1);
    }
}

void TarvaneCardUI::HideGuide() {
    SetActive(_guide_ui.Get(), false);
}

bool TarvaneCardUI::GuideShown() const {
    const GameObject* finger = _guide_ui.Get();
    return finger != nullptr && finger->IsActiveSelf();
}

// Not the counterpart of ShowGuide: GuideHide and GuideShow lock and unlock the slot's button,
// while ShowGuide and HideGuide switch the finger. The lock outlasts later refreshes, because
// refresh_interactable reads the flag each time.
void TarvaneCardUI::GuideHide() {
    _is_guide_hide = true;
    refresh_interactable();
}

void TarvaneCardUI::GuideShow() {
    _is_guide_hide = false;
    refresh_interactable();
}

void TarvaneCardUI::SetSelected(bool selected) {
    SetActive(_selected_sign, selected);
    SetActive(_unselected_sign, !selected);
}

// ---- control panel ----

void TarvanePlayerControlPanel::on_create() {
    // The authored position and scale are recorded before any adaptation, as AdaptScreen works
    // from them and not from the current values.
    _rt = dynamic_cast<platform::engine::RectTransform*>(&transform());
    if (_rt != nullptr) _origin_position = _rt->AnchoredPosition();
    _origin_scale = transform().LocalScale();
}

// Slots enter the list in path order, and RefreshCard pairs them with the player's cards by index.
// A path that yields no slot is skipped, so a later slot would move up one place.
void TarvanePlayerControlPanel::Init(DeployCallback deploy_status_change_callback) {
    const auto tap = weak_callback([this](TarvaneCardUI& card) { on_card_click(card); });
    for (const char* path : {"CardGroup/Content/Card_Tower", "CardGroup/Content/Card_Hero"}) {
        if (TarvaneCardUI* card = create_ui<TarvaneCardUI>(path)) {
            card->Init(tap);
            _card_list.push_back(card);
        }
    }
    _energy_text = find_component<platform::engine::Text>("EnergyGroup/EnergyText");
    _price_slider = find_component<platform::engine::Slider>("CardGroup/Progress");
    _price_text = find_component<platform::engine::Text>("CardGroup/Progress/EnergyText");
    _deploy_status_change_callback = std::move(deploy_status_change_callback);
}

// Passes a tap on, provided the card is a producer or a tower. Energy is not looked at here; the
// window's on_deploy does that. The point is a fixed zero, since a tap names no place on the
// field.
void TarvanePlayerControlPanel::on_card_click(TarvaneCardUI& card) {
    const auto& current = card.CurrentCard();
    if (!current || !current->Card) return;
    const auto type = current->Card->ResourceType;
    if (type != Common::ResourceType_Producer && type != Common::ResourceType_Tower) return;
    if (_deploy_status_change_callback)
        _deploy_status_change_callback(_player, DeployStatus::Confirm, current, {0.0f, 0.0f});
}

void TarvanePlayerControlPanel::Sync(const PlayerPtr& player,
                                     const std::shared_ptr<Battle::BattleContext>& context) {
    // Both are stored before the null check, so a null player also replaces the old one; a tap
    // then carries a null player, which on_deploy turns away.
    _player = player;
    _context = context;
    if (!player || !context) return;
    bool guide_card = true;
    // The value is a set of bits and only bit 8 matters here: 12 (8 + 4) turns the hint off, 4
    // leaves it on. Without level data the hint stays on.
    if (context->Battle && context->Battle->BattleLevel)
        guide_card = (context->Battle->BattleLevel->CloseModuleValue & kOptionalGuideSummonCard) == 0;
    // Cards go first: RefreshCardProgress computes each slot's price from the card that
    // RefreshCard has just put there.
    RefreshCard();
    RefreshCoin(player->Energy);
    RefreshCardProgress(player, *context, guide_card);
}

void TarvanePlayerControlPanel::RefreshCard() {
    if (!_player) return;
    for (std::size_t i = 0; i < _card_list.size(); ++i) {
        if (i < _player->CurrentCardList.size())
            _card_list[i]->Refresh(_player, _player->CurrentCardList[i],
                                   _context ? _context->ConfigManager.get() : nullptr);
        else
            _card_list[i]->gameObject().SetActive(false);
    }
}

void TarvanePlayerControlPanel::RefreshCoin(std::int32_t number) {
    if (_energy_text != nullptr) _energy_text->SetText(std::to_string(number));
}

// Updates the shared progress bar and its text from the player's energy and the pool's total
// price, then lets each active slot compare the same energy with its own price. A player without a
// card pool counts as a total price of 0.
void TarvanePlayerControlPanel::RefreshCardProgress(const PlayerPtr& player,
                                                    const Battle::BattleContext& context, bool guide_card) {
    if (!player) return;
    const std::int32_t total_price = player->CardPool ? player->CardPool->TotalPrice : 0;
    if (_price_slider != nullptr)
        _price_slider->SetValueWithoutNotify(
            BattleWindowTexts::CardProgressValue(player->Energy, total_price));
    if (_price_text != nullptr)
        _price_text->SetText(BattleWindowTexts::CardProgressText(player->Energy, total_price));
    for (TarvaneCardUI* card : _card_list)
        if (card->gameObject().IsActiveSelf()) card->RefreshCardProgress(player->Energy, context, guide_card);
}

void TarvanePlayerControlPanel::AdaptScreen(float screen_width, float screen_height) {
    const float t = wide_factor(screen_width, screen_height);
    // Blends the height from the authored value towards kWideHeight. With an authored y of 108 and
    // t = 0.6 the panel lands at 8 + 0.4 * 100 = 48; x does not move.
    if (_rt != nullptr)
        _rt->SetAnchoredPosition(
            {_origin_position.x, kWideHeight + (1.0f - t) * (_origin_position.y - kWideHeight)});
    // Runs from 1 on tall screens down to kWideScale at t = 1; t = 0.6 gives 0.88. Multiplying the
    // recorded scale keeps repeated calls from shrinking the panel further each time.
    const float s = 1.0f + t * (kWideScale - 1.0f);
    transform().SetLocalScale({_origin_scale.x * s, _origin_scale.y * s, _origin_scale.z * s});
}

// Unlocks the slots that hold a card of this type at the moment of the call. The lock belongs to
// the slot and not to the type, so it stays in place when the slot's card changes.
void TarvanePlayerControlPanel::ShowCard(Common::ResourceType resource_type) {
    for (TarvaneCardUI* card : _card_list)
        if (card->CurrentCard() && card->CurrentCard()->Card &&
            card->CurrentCard()->Card->ResourceType == resource_type)
            card->GuideShow();
}

void TarvanePlayerControlPanel::HideCard(Common::ResourceType resource_type) {
    for (TarvaneCardUI* card : _card_list)
        if (card->CurrentCard() && card->CurrentCard()->Card &&
            card->CurrentCard()->Card->ResourceType == resource_type)
            card->GuideHide();
}

void TarvanePlayerControlPanel::OnRefreshGuideSign(bool active,
                                                   const std::shared_ptr<Battle::BattleCurrentCard>&) {
    // No operation selects a slot, so clearing a selection changes nothing on screen.
    if (!active)
        for (TarvaneCardUI* card : _card_list)
            card->SetSelected(false);
}

// ---- main window ----

void TarvaneBattleMainUI::on_create() {
    Property().UseCommonAnimation = false;
    _content = dynamic_cast<platform::engine::RectTransform*>(transform().Find("Content"));
    _control_panel = create_ui<TarvanePlayerControlPanel>("Content/PlayerControlPanel");
    if (_control_panel != nullptr)
        _control_panel->Init(weak_callback(
            [this](const TarvanePlayerControlPanel::PlayerPtr& player, DeployStatus status,
                   const std::shared_ptr<Battle::BattleCurrentCard>& card,
                   platform::engine::Vector2 point) { on_deploy(player, status, card, point); }));
    _info_text = find_component<platform::engine::Text>("Content/BattleInfoText");
    // Made before Init, so that its own creation has found its controls when Init binds it.
    auto* debug_controllers = FindService<IBattleDebugControllerFactory>(Framework());
    if (debug_controllers != nullptr && _content != nullptr)
        _debug_controller_ui =
            record_create(debug_controllers->CreateDebugController(UIManager(), *_content), true);
    // Fills the text once while the label is still active. With no context only the interval,
    // delay and frame rate part is written.
    RefreshBattleInfo(nullptr, 0, 0, nullptr);
    // From here on, calls that carry a context return early until something switches the label on
    // again, which spares the formatting work.
    if (_info_text != nullptr) _info_text->gameObject().SetActive(false);
    // The event only reports later changes, so the current size has to be applied by hand once.
    AdaptScreen(static_cast<float>(platform::engine::Screen::Width()),
                static_cast<float>(platform::engine::Screen::Height()));
    if (Framework() != nullptr && Framework()->ShareDataManager() != nullptr) {
        _common_data = Framework()->ShareDataManager()->Data<CommonShareData>();
        _screen_handler = weak_callback([this](float w, float h) { AdaptScreen(w, h); });
        _common_data->OnScreenSizeChanged.Add(_screen_handler);
    }
}

void TarvaneBattleMainUI::on_destroy() {
    // The handler was added to whichever record _common_data holds now; Init moves it along when
    // that record is replaced.
    if (_common_data) _common_data->OnScreenSizeChanged.Remove(_screen_handler);
}

void TarvaneBattleMainUI::Init(std::shared_ptr<CommonShareData> common_data,
                               std::shared_ptr<BattleShareData> data, BattleManager* battle_manager) {
    if (common_data) {
        // Unsubscribes from the old record before the pointer is overwritten, as afterwards it
        // could no longer be reached from here. Passing the same record again therefore still
        // leaves one subscription.
        if (_common_data) _common_data->OnScreenSizeChanged.Remove(_screen_handler);
        _common_data = std::move(common_data);
        _screen_handler = weak_callback([this](float w, float h) { AdaptScreen(w, h); });
        _common_data->OnScreenSizeChanged.Add(_screen_handler);
    }
    _battle_data = std::move(data);
    // Held through a handle and fetched by driver() at each use; callers check for null, so the
    // window also works with no driver.
    _battle_manager = platform::engine::Handle<BattleManager>(battle_manager);
    Sync();
    // Sync gives up when there is no battle or no battle data yet; this still takes over the
    // driver's context in that case.
    if (BattleManager* live = driver()) _context = live->Context;
    if (IBattleDebugControllerUI* controller = _debug_controller_ui.Get()) controller->Init(battle_manager);
}

BattleManager* TarvaneBattleMainUI::driver() const {
    return _battle_manager.Get();
}

// Pulls the current state from the driver and pushes it to the panel. Until driver, context,
// battle and battle data are all present it returns and leaves the display unchanged.
void TarvaneBattleMainUI::Sync() {
    BattleManager* live = driver();
    if (live == nullptr || !live->Context || !live->Context->Battle || !_battle_data) return;
    _context = live->Context;
    const auto player = BattleExtension::FindPlayer(*_context->Battle, _battle_data->BattlePlayerID());
    if (_control_panel != nullptr) _control_panel->Sync(player, _context);
}

// Last stop of a tap before the driver. Only a confirmed deployment with a player and a card goes
// on, and the point is ignored, since the request is sent without a fixed location.
void TarvaneBattleMainUI::on_deploy(const TarvanePlayerControlPanel::PlayerPtr& player, DeployStatus status,
                                    const std::shared_ptr<Battle::BattleCurrentCard>& card,
                                    platform::engine::Vector2) {
    if (status != DeployStatus::Confirm || !player || !card || !card->Card) return;
    BattleManager* live = driver();
    if (live == nullptr) return;
    // Priced again because the button reflects the last refresh, and energy or price may have
    // changed since. With a price of 30, 30 energy passes and 29 sends nothing.
    const std::int32_t price = BattleExtension::CalculateCardPrice(player, card->Card);
    if (price - player->Energy <= 0)
        live->RequireBuyCard(player, card, Battle::BattleFixedLocationType_None, 0);
}

void TarvaneBattleMainUI::RefreshBattleInfo(const std::shared_ptr<Battle::BattleContext>& context,
                                            std::int64_t tick_interval, std::int32_t delay_frame_count,
                                            const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& s2c) {
    if (_info_text == nullptr) return;
    // A null context skips this test, which is how on_create writes the first text whatever the
    // label's state.
    if (context && !_info_text->gameObject().IsActiveSelf()) return;
    const float fps = Framework() != nullptr ? Framework()->FPS() : 0.0f;
    std::string text = BattleWindowTexts::BattleInfoText(tick_interval, delay_frame_count, fps);
    if (context && context->GameRecord) {
        const std::int32_t frames = context->GameRecord->FrameCount;
        // Battle time is derived from the frame count and not from a clock: 50 ms per tick and
        // 1200 frames make 60000 ms, one minute. It goes on the first line, and the other entries
        // follow below the basic text.
        text = Utils::FormatMillisecondToTimeString(tick_interval * frames, false) + "\n" + text;
        text += Format("\nFC: {0}", frames);
        text += Format("\nRM: {0}", _battle_data ? _battle_data->BattleRoomID() : 0);
        // Server time now minus the time stamped on the frame message, in milliseconds; the line
        // is left out when there is no message or no shared data to ask.
        if (s2c && _common_data)
            text += Format("\ndms: {0}ms", _common_data->GetServerTimestamp() - s2c->Timestamp);
    }
    _info_text->SetText(std::move(text));
}

// Lets code outside the window unlock a card type without knowing the panel; it does nothing when
// the panel was not created.
void TarvaneBattleMainUI::ShowCard(Common::ResourceType resource_type) {
    if (_control_panel != nullptr) _control_panel->ShowCard(resource_type);
}

void TarvaneBattleMainUI::HideCard(Common::ResourceType resource_type) {
    if (_control_panel != nullptr) _control_panel->HideCard(resource_type);
}

void TarvaneBattleMainUI::OnRefreshGuideSign(bool active,
                                             const std::shared_ptr<Battle::BattleCurrentCard>& active_card) {
    if (_control_panel != nullptr) _control_panel->OnRefreshGuideSign(active, active_card);
}

// Called once from on_create and then by the screen size handler. The content root and the panel
// are adapted separately, so one that was not found does not stop the other.
void TarvaneBattleMainUI::AdaptScreen(float screen_width, float screen_height) {
    if (_content != nullptr) ScreenAdaptExtension::AdaptScreen(_content, screen_width, screen_height);
    if (_control_panel != nullptr) _control_panel->AdaptScreen(screen_width, screen_height);
}

}  // namespace DIDadezazev
