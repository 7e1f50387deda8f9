/*
 * Implements the card widgets around one shared tile with a progress bar. Each widget finds its
 * parts and registers its buttons once in on_create, then a Show call stores a card with its
 * callbacks, shows the widget and redraws the tile. Button handlers read those stored fields when
 * pressed, so they act on the card of the latest Show. The widgets decide nothing about the deck
 * themselves: they pass touches on through the stored callbacks. The tip also polls the pointer
 * each Update to notice presses outside its own rectangle.
 */
#include "lobby/cards/RizeMainCardWidgets.h"

#include "framework/config/ConfigManager.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/CommonCardExtension.h"
#include "lobby/common/LobbyMainCommon.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/input/EventSystem.h"

namespace DIDadezazev {

namespace {

using platform::engine::RectTransform;
using platform::engine::Transform;

// Null when the path leads nowhere, so callers check the result before use.
platform::engine::GameObject* object_at(Transform& root, const std::string& path) {
    Transform* found = root.Find(path);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

// ---- shared tile and progress ----

void RizeMainCardProgressTileUI::create_tile(const std::string& tile_path, const std::string& progress_path) {
    // The cast gives null both for a missing path and for a transform that isn't a RectTransform.
    // In either case _item stays null and refresh_tile draws only the progress.
    if (auto* content = dynamic_cast<RectTransform*>(transform().Find(tile_path))) {
        _item = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, content);
        if (_item != nullptr) _item->SetScale(content);
    }
    _progress_text = find_component<platform::engine::Text>(progress_path + "/Text");
    _progress_fill = find_component<platform::engine::Image>(progress_path + "/Fill");
    _progress_fill_recttransform = _progress_fill ? &_progress_fill->rectTransform() : nullptr;
    // The full fill width is the box width less the fill's x offset at both ends, which takes the
    // right margin to equal the left. A box 200 wide with the fill at x 5 gives 200 - 2 * 5 = 190.
    // It is measured once here, so a later resize of the box isn't followed, and it stays 0 if
    // either part is missing.
    auto* box = dynamic_cast<RectTransform*>(transform().Find(progress_path));
    if (box != nullptr && _progress_fill_recttransform != nullptr)
        _total_progress_with = box->Size().x - 2.0F * _progress_fill_recttransform->AnchoredPosition().x;
}

// Draws from the public ResourceConfig and ResourceData, so these must be set first. Without a
// config it returns at once and leaves the tile as it was.
void RizeMainCardProgressTileUI::refresh_tile() {
    if (!ResourceConfig) return;
    // A card without resource data is drawn at level 0.
    if (_item != nullptr) _item->Refresh(ResourceConfig, ResourceData ? ResourceData->Level : 0, true, false);
    // The player is looked up on each refresh instead of being kept, so the bar follows the
    // current record. The bar is left untouched if the player or the configs aren't available.
    const auto player = LobbyMainCommon::Player(*this);
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (player && configs != nullptr)
        CommonCardExtension::SetUpGradeProgress(*player, ResourceConfig->ID, *configs, _progress_text,
                                                _progress_fill_recttransform, _total_progress_with);
}

// ---- bag cell ----

void RizeMainCardBagCellUI::on_create() {
    create_tile("Content", "Progress");
    _tip = transform().Find("ActivePos");
    register_button(weak_callback([this] { Click(); }));
}

// The cell pointer is only stored and given back on a click, so the receiver knows which cell was
// touched. The card fields are set before refresh_tile, which reads them.
void RizeMainCardBagCellUI::Show(RizeMainCardBagCellUI* cell,
                                 const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
                                 const std::shared_ptr<Common::ResourceData>& resource_data,
                                 BagCellClicked click_callback) {
    _cell = cell;
    ResourceConfig = resource_config;
    ResourceData = resource_data;
    _click_callback = std::move(click_callback);
    BaseUI::Show();
    refresh_tile();
}

void RizeMainCardBagCellUI::Click() {
    // Calling an empty std::function throws, so a cell shown without a callback just ignores the
    // touch.
    if (_click_callback) _click_callback(_cell, ResourceConfig);
}

// ---- tip ----

void RizeMainCardTipUI::on_create() {
    create_tile("PrepareCell/Content", "Progress");
    _background_small = object_at(transform(), "BackgroundSmall");
    _background_big = object_at(transform(), "BackgroundBig");
    // The handler reads the members when pressed, so one registration serves each card the tip is
    // later shown for.
    register_button("InfoButtom", weak_callback([this] {
                        if (_on_info_clicked) _on_info_clicked(_cell, ResourceConfig);
                    }));
    _deploy_button = register_button("UseButton", weak_callback([this] {
                                         if (_on_deploy_clicked)
                                             _on_deploy_clicked(ResourceConfig, ResourceData);
                                     }));
}

void RizeMainCardTipUI::Show(RizeMainCardBagCellUI* bag_cell,
                             const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
                             const std::shared_ptr<Common::ResourceData>& resource_data,
                             BagCellClicked on_info_clicked, CardDeployAction on_deploy_clicked,
                             std::function<void()> exit_deploying, bool already_in_prepare) {
    _cell = bag_cell;
    ResourceConfig = resource_config;
    ResourceData = resource_data;
    _on_info_clicked = std::move(on_info_clicked);
    _on_deploy_clicked = std::move(on_deploy_clicked);
    _exit_deploying = std::move(exit_deploying);
    // These three switch together. For a card already in the deck the use button is hidden and the
    // small background shown; for another card the button comes back with the big background.
    if (_deploy_button != nullptr) _deploy_button->gameObject().SetActive(!already_in_prepare);
    if (_background_small != nullptr) _background_small->SetActive(already_in_prepare);
    if (_background_big != nullptr) _background_big->SetActive(!already_in_prepare);
    BaseUI::Show();
    refresh_tile();
}

// Reads the button's own active flag, not that of its parents, so true doesn't mean that the tip
// itself is visible.
bool RizeMainCardTipUI::UseButtonShown() const {
    return _deploy_button != nullptr && _deploy_button->gameObject().IsActiveSelf();
}

void RizeMainCardTipUI::Update(float) {
    // A hidden tip must not react, or presses elsewhere would keep running the exit callback.
    if (!gameObject().IsActiveInHierarchy()) return;
    auto& events = platform::engine::EventSystem::Of(gameObject().world());
    if (events.GetPointerDown(0)) OnPress(events.PointerPosition(0));
}

// The press is turned into world space before the rectangle test. A press inside ends here and is
// left to the tip's buttons; without a rectangle or canvas nothing happens.
void RizeMainCardTipUI::OnPress(platform::engine::Vector2 screen_point) {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    platform::engine::Canvas* canvas = platform::engine::Canvas::Of(gameObject());
    if (rect == nullptr || canvas == nullptr) return;
    if (rect->ContainsWorldPoint(canvas->ScreenToWorld(screen_point))) return;
    if (!_card_info_open) Hide();
    // Runs for each outside press, even when an open card window has kept the tip from hiding.
    if (_exit_deploying) _exit_deploying();
}

// ---- deploy panel ----

void RizeMainCardCardDeployUI::on_create() {
    // The same tile as in the other widgets, but its parts sit one level deeper, under "CellBox".
    create_tile("CellBox/PrepareCell/Content", "CellBox/Progress");
    register_button("CellBox/CancelButton", weak_callback([this] {
                        if (_cancel_deploying) _cancel_deploying();
                    }));
}

// Takes no cell pointer, because the only callback here is the cancel action, which has no
// arguments. As in the other widgets, the card is stored before the tile is redrawn.
void RizeMainCardCardDeployUI::Show(const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
                                    const std::shared_ptr<Common::ResourceData>& resource_data,
                                    std::function<void()> cancel_deploying) {
    ResourceConfig = resource_config;
    ResourceData = resource_data;
    _cancel_deploying = std::move(cancel_deploying);
    BaseUI::Show();
    refresh_tile();
}

}  // namespace DIDadezazev
