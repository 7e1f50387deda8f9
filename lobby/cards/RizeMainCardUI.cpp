/*
 * Runs the lobby's card panel: a bag of unlocked cards for the chosen kind, a row of deck cells
 * per kind, and the deck pages. on_create() builds the controls and Show() or a player data
 * notification fills them through refresh(), which reads the shared player record and _tab_type.
 * Clicking a bag cell opens the tip, whose deploy action starts a placement held in
 * _deploying_config; clicking a deck cell then edits the deck record and sends it to the server.
 * The reply either installs the server's record or puts back the copy taken before the edit. A
 * page change waits for the server's answer before the active deck changes.
 */
#include "lobby/cards/RizeMainCardUI.h"

#include <algorithm>
#include <cmath>

#include "battle/common/CommonExtension.h"
#include "battle/common/CommonExtensionIds.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/config/records/TarvaneResourceTypeConfig.h"
#include "framework/core/Logger.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMainCardCardInfoUI.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "net/ProtocolManager.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

namespace {

using platform::engine::RectTransform;
using platform::engine::Toggle;
using platform::engine::Transform;
using platform::text::Format;

// Drives the creation of the kind tabs and the refresh of the deck rows. A further kind needs more
// than an entry here: on_create() creates each row by name and gives every kind other than
// Producer the TowerTab path.
constexpr RizeMainCardTabType kKinds[] = {RizeMainCardTabType::Producer, RizeMainCardTabType::Tower};

// A null node or one without a RectTransform measures as 0, since dynamic_cast gives null for
// both, so callers can pass the result of Find() straight in.
float rect_height(Transform* t) {
    auto* rect = dynamic_cast<RectTransform*>(t);
    return rect ? rect->Size().y : 0.0F;
}

}  // namespace

// ---- creation ----

void RizeMainCardUI::ensure_template() {
    // The main window gives this panel an empty node; the panel's content is its own template.
    if (transform().Find("BagContainer") != nullptr || UIManager() == nullptr) return;
    // The children move up into this panel because the lookups in on_create() use paths such as
    // "BagContainer/..." relative to the panel itself, without the spawned root in between.
    platform::engine::GameObject* spawned = UIManager()->LoadUIGameObject(TemplatePath, &transform());
    if (spawned == nullptr) return;
    // A separate vector is needed because SetParent() changes the spawned node's child list while
    // the loop runs.
    const std::vector<Transform*> children = spawned->transform().Children();
    for (Transform* child : children)
        child->SetParent(&transform(), false);
    // Comes after the move; children still under the spawned root would be destroyed along with
    // it.
    platform::engine::Object::Destroy(spawned);
}

// The order matters: the template must exist before any path is looked up, the tab data before the
// rows are attached to it, and the controls before the player data listener, whose refresh() uses
// them. Cards are not filled in here but by the first refresh().
void RizeMainCardUI::on_create() {
    ensure_template();
    _data = LobbyMainCommon::ShareData(*this);
    _player_data = _data ? _data->PlayerData() : nullptr;
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    if (configs != nullptr) {
        for (const auto& row : configs->Tables().ConfigList<TarvaneResourceConfig>()) {
            // The first card of a type creates its record and looks up the seat count once; later
            // cards of that type only join the list. A type without a type row keeps 0 seats, and
            // that is logged only for the two kinds this panel shows.
            auto [it, added] = _tab_data_dict.try_emplace(row->Type);
            if (added) {
                const auto type_row = configs->Tables().Config<TarvaneResourceTypeConfig>(row->Type);
                if (type_row)
                    it->second.MaxPrepareSeatCount = type_row->MaxPrepareSeatCount;
                else if (row->Type == static_cast<std::int32_t>(TabType::Producer) ||
                         row->Type == static_cast<std::int32_t>(TabType::Tower))
                    Logger::Error(Format("RizeMainCardUI: not found resource type row {0}", row->Type));
            }
            it->second.ResourceConfigList.push_back(row);
        }
    }
    // The record exists only if the table held at least one card of the kind, so a kind without
    // cards gets no row and current_row() returns null for it.
    if (TabData* tower = tab_data(TabType::Tower))
        tower->PrepareContainer =
            create_ui<RizeMainPrepareCellContainer>("PrepareContainer/TowerPrepareContainer");
    if (TabData* producer = tab_data(TabType::Producer))
        producer->PrepareContainer =
            create_ui<RizeMainPrepareCellContainer>("PrepareContainer/ProducerPrepareContainer");

    _tip_ui = create_ui<RizeMainCardTipUI>("BagContainer/PanelContainer/Viewport/TipUI");
    _panel_container = transform().Find("BagContainer/PanelContainer");
    _scroll_rect = find_component<platform::engine::ScrollRect>("BagContainer/PanelContainer");
    if (_scroll_rect != nullptr)
        _scroll_rect->onValueChanged.AddListener(
            weak_callback([this](platform::engine::Vector2 position) { on_rect_scroll(position); }));
    _bag_content = transform().Find("BagContainer/PanelContainer/Viewport/Content");
    _bag_content_rect = dynamic_cast<RectTransform*>(_bag_content);
    // Must follow the creation of the tip and the lookup of the content node, as both are
    // measured.
    measure();
    if (_bag_content_rect != nullptr)
        _bag_content_rect->SetSizeWithCurrentAnchors(platform::engine::RectAxis::Vertical, _content_height);
    Transform* tab_container = transform().Find("BagContainer/TabContainer");
    auto* kind_group =
        tab_container ? tab_container->gameObject().GetComponent<platform::engine::ToggleGroup>() : nullptr;
    for (const TabType kind : kKinds) {
        const std::string path = std::string("BagContainer/TabContainer/") +
                                 (kind == TabType::Producer ? "ProducerTab" : "TowerTab");
        // The listener finds its toggle through KindToggle() at the time of the call instead of
        // capturing the pointer, which is not known until register_toggle() returns. It runs for
        // deselection too, which is how the check graphic of the tab being left gets hidden.
        Toggle* toggle = register_toggle(path, weak_callback([this, kind, path](bool selected) {
                                             if (Toggle* t = KindToggle(kind); t && t->CheckGraphic())
                                                 t->CheckGraphic()->gameObject().SetActive(selected);
                                             on_tab_changed(kind, selected);
                                         }));
        if (toggle == nullptr) continue;
        if (kind_group != nullptr) toggle->SetGroup(kind_group);
        // Starts every tab unmarked; from here on the listener alone switches the graphic.
        if (toggle->CheckGraphic() != nullptr) toggle->CheckGraphic()->gameObject().SetActive(false);
        _tab_dict.emplace_back(kind, toggle);
    }
    _deploy_ui = create_ui<RizeMainCardCardDeployUI>("DeployPanel");
    if (_deploy_ui != nullptr) _deploy_ui->Hide();
    _bag_container = create_ui<RizeMainCardCardRizeMainPanelContainerUI>("BagContainer");
    if (Toggle* producer = KindToggle(TabType::Producer)) producer->SetIsOn(true);
    _tab_type = TabType::Producer;
    create_pages();
    if (Transform* mask = transform().Find("PrepareContainer/Mask"))
        _prepare_container_mask = &mask->gameObject();
    if (_data) {
        // Kept in a member because on_destroy() has to hand the same listener back to remove it.
        _player_data_listener = Action<CommonShareData::PlayerDataPtr>(weak_callback(
            [this](const CommonShareData::PlayerDataPtr& player) { on_player_data_refresh(player); }));
        _data->AddPropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
    }
}

void RizeMainCardUI::on_destroy() {
    if (_data) _data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
    // Stops a running scroll from stepping on after the panel is gone.
    _scroll_tween.Kill();
}

// Reads the sizes that ComputeContentHeight() and the scrolling in on_bag_cell_clicked() work
// with. Without a tip or a grid the earlier values stay, while a missing viewport sets its height
// to 0.
void RizeMainCardUI::measure() {
    if (_tip_ui != nullptr) {
        _tip_ui_height = rect_height(&_tip_ui->transform());
        _deploy_button_height = rect_height(_tip_ui->transform().Find("UseButton"));
    }
    _viewport_height = rect_height(transform().Find("BagContainer/PanelContainer/Viewport"));
    if (_bag_content != nullptr)
        if (auto* grid = _bag_content->gameObject().GetComponent<platform::engine::GridLayoutGroup>()) {
            _cell_height = grid->CellSize.y;
            _cell_spacing_y = grid->Spacing.y;
            _cell_padding_y_top = static_cast<float>(grid->Padding.Top);
            _cell_padding_y_bottom = static_cast<float>(grid->Padding.Bottom);
        }
}

// Creates one toggle per deck page. Ids count from 0 and labels from 1, so with a count of 3 the
// pages read 1, 2, 3 and stand for groups 0, 1, 2. Without a config row or a parent node there are
// no pages.
void RizeMainCardUI::create_pages() {
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const auto game = configs ? configs->Tables().SingleConfig<TarvaneConfig>() : nullptr;
    const std::int32_t count = game ? game->MaxPrepareGroupCount : 0;
    _active_prepare_group_id = _player_data ? _player_data->ActivePrepareGroupId : 0;
    Transform* parent = transform().Find("PrepareContainer/PreparePaginationContainer/PreparePagination");
    auto* group = parent ? parent->gameObject().GetComponent<platform::engine::ToggleGroup>() : nullptr;
    for (std::int32_t k = 0; k < count && parent != nullptr; ++k) {
        auto* page =
            create_ui<RizeMainCardPaginationCellUI>(RizeMainCardPaginationCellUI::TemplatePath, parent);
        Toggle* toggle = page ? page->gameObject().GetComponent<Toggle>() : nullptr;
        if (toggle == nullptr) continue;
        if (group != nullptr) toggle->SetGroup(group);
        if (auto* text = find_component<platform::engine::Text>("Text", &page->transform()))
            text->SetText(std::to_string(k + 1));
        // Set before the listener is attached, so marking the starting page sends no request to
        // the server.
        if (k == _active_prepare_group_id) toggle->SetIsOn(true);
        // Added directly: a page change is no analytics record and plays no toggle sound.
        toggle->onValueChanged.AddListener(weak_callback([this, k](bool selected) {
            // Only the page being switched on acts; the one switched off by the same click would
            // otherwise ask for its own deck again.
            if (selected) set_active_prepare_group_id(k);
        }));
        _pagination_tab_dict.emplace_back(k, toggle);
    }
    // The listeners are attached by now, but if one fires, set_active_prepare_group_id() returns
    // at its first check because the id is already the active one.
    if (Toggle* active = PageToggle(_active_prepare_group_id)) active->SetIsOn(true);
}

// ---- main window calls ----

void RizeMainCardUI::Show() {
    BaseUI::Show();
    // Sizes taken at creation may predate the first fit of the canvas to the screen.
    measure();
    // Needs the fresh sizes, since the content height is computed from them.
    refresh();
    // The panel opens on the producer kind. If the tower kind was showing, the toggle's listener
    // switches _tab_type and refreshes again for the new kind.
    if (Toggle* producer = KindToggle(TabType::Producer)) producer->SetIsOn(true);
    reset_scroll_view();
}

// The scroll calculation uses the new sizes from the next click on, and the content height follows
// at the next refresh().
void RizeMainCardUI::OnScreenSizeChanged(RectTransform*, float, float) {
    measure();
}

// ---- refresh ----

void RizeMainCardUI::on_player_data_refresh(const CommonShareData::PlayerDataPtr& player_data) {
    _player_data = player_data;
    refresh();
}

// Rebuilds the panel from the player record and ends any placement under way. The bag shows one
// kind, while the deck rows of both kinds are redrawn. The bool argument is ignored.
void RizeMainCardUI::refresh(bool) {
    refresh_prepare();
    if (_tip_ui != nullptr) _tip_ui->Hide();
    exit_deploying();
    if (_data) _player_data = _data->PlayerData();
    TabData* current = tab_data(_tab_type);
    std::int32_t active_cells = 0;
    if (current != nullptr && _player_data) {
        auto& list = current->ResourceConfigList;
        // Highest rarity first. The stable sort keeps the order of equally rare cards, so cells do
        // not swap places between refreshes. It reorders the stored list itself, which the deck
        // row also receives.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->CardRare > b->CardRare; });
        const std::size_t count = std::max(list.size(), _cell_list.size());
        std::size_t used = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i >= list.size()) continue;
            const auto entry =
                Progression::CommonExtension::EnsureGetValue(_player_data->ResourceDict, list[i]->ID);
            // Locked cards are skipped without using up a cell. With cards A, B, C and B locked, A
            // takes cell 0 and C takes cell 1.
            if (!entry->Unlock) continue;
            // Cells are pooled: existing ones are filled again by position, and a new one is
            // created only when the unlocked cards outnumber them.
            if (used >= _cell_list.size())
                _cell_list.push_back(
                    create_ui<RizeMainCardBagCellUI>(RizeMainCardBagCellUI::TemplatePath, _bag_content));
            if (RizeMainCardBagCellUI* cell = _cell_list[used]) {
                cell->Show(cell, list[i], entry,
                           weak_callback([this](RizeMainCardBagCellUI* bag_cell,
                                                const std::shared_ptr<const TarvaneResourceConfig>& config) {
                               on_bag_cell_clicked(bag_cell, config);
                           }));
                // Cells keep the sorted order among themselves, so hidden ones leave no gap.
                cell->transform().SetSiblingIndex(used);
            }
            ++used;
        }
        // Left over from a longer list, for example when the other kind has more unlocked cards.
        // They are hidden, not destroyed, so that a later refresh can use them again.
        for (std::size_t i = used; i < _cell_list.size(); ++i)
            if (_cell_list[i] != nullptr) _cell_list[i]->Hide();
    }
    // Counts the visible cells themselves, so the height also fits what is on screen when there
    // was no player data or no record for the kind and the cells were left as they were.
    for (const auto* cell : _cell_list)
        if (cell != nullptr && cell->gameObject().IsActiveSelf()) ++active_cells;
    _content_height = ComputeContentHeight(active_cells);
    if (_bag_content_rect != nullptr)
        _bag_content_rect->SetSizeWithCurrentAnchors(platform::engine::RectAxis::Vertical, _content_height);
    // Places the cells at once. on_bag_cell_clicked() reads their anchored positions, which would
    // otherwise be out of date until the next layout pass.
    if (_bag_content_rect != nullptr)
        platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_bag_content_rect);
    for (const TabType kind : kKinds)
        refresh_prepare_item(kind);
}

// Four cells to a row, rounded up: 9 cells make 3 rows with 2 gaps. With cells of 200, gaps of 10,
// paddings of 20 each, a tip of 300 and a bottom height of 100, that is 600 + 20 + 40 + 100 + 100
// = 860. The tip's height beyond one cell is added so that it fits below the last row. The result
// never falls below the viewport height.
float RizeMainCardUI::ComputeContentHeight(std::int32_t active_cells) const {
    const auto rows = static_cast<std::int32_t>(std::ceil(static_cast<float>(active_cells) * 0.25F));
    const float spacing = rows > 0 ? static_cast<float>(rows - 1) * _cell_spacing_y : 0.0F;
    const float h = static_cast<float>(rows) * _cell_height + spacing + _cell_padding_y_top +
                    _cell_padding_y_bottom + (_tip_ui_height - _cell_height) + _main_bottom_height;
    return std::max(_viewport_height, h);
}

// Points each kind's record at the deck of the active group. It has to run again whenever the
// group or the player record changes; without a player or a group the former pointers stay.
void RizeMainCardUI::refresh_prepare() {
    if (!_player_data) return;
    const auto group = Battle::CommonExtension::GetCurrentPrepareGroup(*_player_data);
    if (!group) return;
    for (const TabType kind : kKinds)
        if (TabData* data = tab_data(kind))
            data->PrepareData = Progression::CommonExtension::EnsureGetValue(group->PrepareDict,
                                                                             static_cast<std::int32_t>(kind));
}

// Redraws one deck row and leaves it out of its deploying state, so a caller that wants the
// placement to go on must call EnterDeploying() afterwards, as on_prepare_cell_reply() does.
void RizeMainCardUI::refresh_prepare_item(TabType type) {
    TabData* data = tab_data(type);
    if (data == nullptr) {
        Logger::Error(Format("RizeMainCardUI.refresh_prepare_item: not found data: {0}, ",
                             RizeMainCardTabTypeName(type)));
        return;
    }
    if (data->PrepareContainer == nullptr) return;
    data->PrepareContainer->Refresh(
        *data, _player_data, data->ResourceConfigList,
        weak_callback([this](std::int32_t id, TabType kind,
                             const std::shared_ptr<const TarvaneResourceConfig>& config) {
            on_prepare_cell_clicked(id, kind, config);
        }),
        _tab_type);
    data->PrepareContainer->ExitDeploying();
}

// Searches only the deck of the kind on show. A card of the other kind therefore gives false even
// if it is in the deck.
bool RizeMainCardUI::judge_in_prepare(const std::shared_ptr<const TarvaneResourceConfig>& config) const {
    const TabData* data = FindTabData(_tab_type);
    if (data == nullptr || !data->PrepareData || !config) return false;
    for (const auto& [id, cell] : data->PrepareData->CellDict)
        if (cell && cell->ReferenceId == config->ID) return true;
    return false;
}

// ---- bag and tip ----

void RizeMainCardUI::on_bag_cell_clicked(RizeMainCardBagCellUI* bag_cell,
                                         const std::shared_ptr<const TarvaneResourceConfig>& config) {
    if (bag_cell == nullptr || _bag_content_rect == nullptr) return;
    const bool in_deck = judge_in_prepare(config);
    auto* cell_rect = dynamic_cast<RectTransform*>(&bag_cell->transform());
    const float c = cell_rect ? cell_rect->AnchoredPosition().y : 0.0F;
    const float e = _bag_content_rect->AnchoredPosition().y;
    const float V = _viewport_height, T = _tip_ui_height, U = _deploy_button_height, H = _cell_height;
    // Depth the content must reach to show the whole tip: c is negative going down, so subtracting
    // it adds the cell's depth. With T = 300, c = -700 and a bottom padding of 20, d = 1020.
    const float d = T - c + _cell_padding_y_bottom;
    _bag_cell = bag_cell;
    // Scrolls only if the tip ends below the visible part or the cell starts above it. With V =
    // 600, d = 1020 and e = 0, 1020 > 600 gives the target 420, provided the content is at least
    // 1020 high. With e = 650 and H = 200 the first test fails, but 650 > 600, so it scrolls back
    // to 600. A viewport lower than the tip cannot show all of it; the target is then -c, plus the
    // button height U for a card not in the deck.
    if (d > e + V)
        scroll_to(V < T ? (in_deck ? 0.0F : U) - c : std::min(d, _content_height) - V);
    else if (e > -c - H * 0.5F)
        scroll_to(V < T ? (in_deck ? 0.0F : U) - c : -c - H * 0.5F);
    place_tip(bag_cell);
    if (_tip_ui != nullptr)
        _tip_ui->Show(bag_cell, config, bag_cell->ResourceData,
                      weak_callback([this](RizeMainCardBagCellUI* cell,
                                           const std::shared_ptr<const TarvaneResourceConfig>& card) {
                          on_info_clicked(cell, card);
                      }),
                      weak_callback([this](const std::shared_ptr<const TarvaneResourceConfig>& card,
                                           const std::shared_ptr<Common::ResourceData>& entry) {
                          on_deploy_clicked(card, entry);
                      }),
                      weak_callback([this] { exit_deploying(); }), in_deck);
}

void RizeMainCardUI::scroll_to(float target) {
    if (_bag_content_rect == nullptr) return;
    // Two scrolls at once would both write the position, so the earlier one ends first and the new
    // one starts from wherever it had got to.
    _scroll_tween.Kill();
    const float from = _bag_content_rect->AnchoredPosition().y;
    // The tween can outlast the content node, so each step asks the handle and does nothing once
    // the node is gone.
    platform::engine::Handle<RectTransform> content(_bag_content_rect);
    _scroll_tween = platform::engine::Tweens::Value(
        from, target, 0.2F,
        [content](float y) {
            if (RectTransform* rect = content.Get()) rect->SetAnchoredPosition({0.0F, y});
        },
        &gameObject().world());
}

// Copies the world position of the cell's tip node, because the tip lies under the viewport and
// not under the scrolled content, and so does not move with the cell by itself.
void RizeMainCardUI::place_tip(const RizeMainCardBagCellUI* bag_cell) {
    if (_tip_ui == nullptr || bag_cell == nullptr || bag_cell->Tip() == nullptr) return;
    _tip_ui->transform().SetPosition(bag_cell->Tip()->Position());
}

void RizeMainCardUI::on_rect_scroll(platform::engine::Vector2) {
    // Keeps the tip at the last clicked cell while the content moves, including during the scroll
    // that the click started. The cell may have been destroyed since, hence the check.
    if (_bag_cell != nullptr && !_bag_cell->IsDestroyed()) place_tip(_bag_cell);
}

void RizeMainCardUI::reset_scroll_view() {
    if (_bag_content_rect == nullptr) return;
    // A running scroll would overwrite the reset position on its next step.
    _scroll_tween.Kill();
    _bag_content_rect->SetAnchoredPosition({_bag_content_rect->AnchoredPosition().x, 0.0F});
}

void RizeMainCardUI::on_info_clicked(RizeMainCardBagCellUI*,
                                     const std::shared_ptr<const TarvaneResourceConfig>& config) {
    open_card_info(config, judge_in_prepare(config), true);
}

void RizeMainCardUI::open_card_info(const std::shared_ptr<const TarvaneResourceConfig>& config, bool in_deck,
                                    bool from_tip) {
    if (UIManager() == nullptr || !config) return;
    auto* window =
        UIManager()->OpenWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath, UILayer::Common);
    if (window == nullptr) return;
    if (from_tip && _tip_ui != nullptr) {
        _tip_ui->RefreshCardInfoStatus(true);
        // The window sits on another layer and can close after this panel has gone, so its close
        // listener holds a handle to the tip and not a plain pointer.
        platform::engine::Handle<BaseUI> tip(_tip_ui);
        window->OnWindowClose.AddListener([tip](WindowUI&) {
            if (auto* alive = dynamic_cast<RizeMainCardTipUI*>(tip.Get()); alive && !alive->IsDestroyed())
                alive->RefreshCardInfoStatus(false);
        });
    }
    window->Show(config,
                 weak_callback([this](const std::shared_ptr<const TarvaneResourceConfig>& card,
                                      const std::shared_ptr<Common::ResourceData>& entry) {
                     on_deploy_clicked(card, entry);
                 }),
                 false, in_deck, false, false);
}

// ---- deploy mode ----

void RizeMainCardUI::on_deploy_clicked(const std::shared_ptr<const TarvaneResourceConfig>& config,
                                       const std::shared_ptr<Common::ResourceData>& resource_data) {
    // Ends an earlier placement first. exit_deploying() shows the bag again, so it has to come
    // before the bag is hidden below.
    exit_deploying();
    enter_deploying(config);
    if (_bag_container != nullptr) _bag_container->Hide();
    if (_deploy_ui != nullptr)
        _deploy_ui->Show(config, resource_data, weak_callback([this] { cancel_deploying(); }));
}

void RizeMainCardUI::enter_deploying(const std::shared_ptr<const TarvaneResourceConfig>& config) {
    _deploying_config = config;
    if (_tip_ui != nullptr) _tip_ui->Hide();
    if (_prepare_container_mask != nullptr) _prepare_container_mask->SetActive(true);
    if (RizeMainPrepareCellContainer* row = current_row()) {
        // The row becomes the last sibling so that it is drawn above the mask, which covers the
        // other row. With three siblings and the row at 0, it moves to 2 and 0 is remembered for
        // cancel_deploying().
        _active_prepare_container_index = row->transform().GetSiblingIndex();
        if (Transform* parent = row->transform().Parent())
            row->transform().SetSiblingIndex(parent->ChildCount() - 1);
        row->EnterDeploying();
    }
}

// Does nothing unless a placement is under way, which lets refresh() and the page change call it
// freely. The config is cleared last, as it is the sign of a placement.
void RizeMainCardUI::exit_deploying() {
    if (!_deploying_config) return;
    if (_deploy_ui != nullptr) _deploy_ui->Hide();
    if (_bag_container != nullptr) _bag_container->Show();
    if (_prepare_container_mask != nullptr) _prepare_container_mask->SetActive(false);
    if (RizeMainPrepareCellContainer* row = current_row()) row->ExitDeploying();
    _deploying_config = nullptr;
}

// Ends a placement on the player's cancel or after the server accepted the card. Unlike
// exit_deploying() it does not ask whether one is under way, and it returns the row to its
// remembered place among its siblings.
void RizeMainCardUI::cancel_deploying() {
    if (_deploy_ui != nullptr) _deploy_ui->Hide();
    if (_bag_container != nullptr) _bag_container->Show();
    if (_prepare_container_mask != nullptr) _prepare_container_mask->SetActive(false);
    if (RizeMainPrepareCellContainer* row = current_row()) {
        row->ExitDeploying();
        row->transform().SetSiblingIndex(_active_prepare_container_index);
    }
    _deploying_config = nullptr;
}

void RizeMainCardUI::on_prepare_cell_clicked(std::int32_t id, TabType type,
                                             const std::shared_ptr<const TarvaneResourceConfig>& config) {
    TabData* data = tab_data(_tab_type);
    // A placement accepts only cells of the card's own kind. A click on the other row meanwhile
    // does nothing, because the card window below opens only when no placement is active.
    if (_deploying_config && static_cast<std::int32_t>(type) == _deploying_config->Type && data != nullptr &&
        data->PrepareData) {
        SendLobbyFTEEvent(Framework(), type == TabType::Tower ? FTEStep::AdjustTower : FTEStep::AdjustHero);
        // What the server holds, to go back to when it refuses the placement.
        const auto server_copy = data->PrepareData->Clone();
        // Changes the live record in place, so the copy must be taken before this line. The
        // request then carries the kind's whole deck record with the one cell changed, not just
        // the cell.
        Battle::CommonExtension::EnsureGetValue(data->PrepareData->CellDict, id)->ReferenceId =
            _deploying_config->ID;
        ProtocolManager* protocol = _protocol_manager();
        if (protocol == nullptr) return;
        auto request = std::make_shared<Protocol::C2S_UpdatePrepareCell>();
        request->PrepareData = data->PrepareData;
        // Remembered for the reply, which may arrive after the player has switched to the other
        // kind.
        const TabType kind = _tab_type;
        protocol->Send<Protocol::S2C_UpdatePrepareCell>(
            request, weak_callback([this, kind, server_copy](
                                       const std::shared_ptr<Protocol::S2C_UpdatePrepareCell>& reply) {
                on_prepare_cell_reply(kind, server_copy, reply->Result, reply->PrepareData);
            }));
        return;
    }
    if (!_deploying_config && config) open_card_info(config, true, false);
}

void RizeMainCardUI::on_prepare_cell_reply(TabType type,
                                           const std::shared_ptr<Common::PrepareData>& server_copy,
                                           std::int32_t result,
                                           const std::shared_ptr<Common::PrepareData>& reply_data) {
    TabData* data = tab_data(type);
    // A success code without a deck record counts as a failure, because there would be nothing to
    // install.
    const bool success = result == Common::Result_Success && reply_data;
    if (!success) LobbyMainCommon::Toast(*this, LobbyMainCommon::ResultName(result));
    const auto kept = success ? reply_data : server_copy;
    if (data != nullptr && _player_data) {
        data->PrepareData = kept;
        // The record is replaced in the group as well as in the tab data; otherwise the next
        // refresh_prepare() would fetch the old object from the group again.
        if (const auto group = Battle::CommonExtension::GetCurrentPrepareGroup(*_player_data))
            group->PrepareDict.Set(static_cast<std::int32_t>(kept->Type), kept);
    }
    refresh_prepare_item(_tab_type);
    if (success) {
        cancel_deploying();
    } else if (_deploying_config) {
        // Still placing: the row goes on playing its deploying animation.
        if (RizeMainPrepareCellContainer* row = current_row()) row->EnterDeploying();
    }
}

// ---- deck pages and kinds ----

void RizeMainCardUI::set_active_prepare_group_id(std::int32_t key) {
    // Also stops the calls that come from marking the page that is already active.
    if (key == _active_prepare_group_id) return;
    exit_deploying();
    ProtocolManager* protocol = _protocol_manager();
    if (protocol == nullptr) return;
    auto request = std::make_shared<Protocol::C2S_SetActivePrepareGroupID>();
    request->ActivePrepareGroupId = key;
    protocol->Send<Protocol::S2C_SetActivePrepareGroupID>(
        request, weak_callback([this](const std::shared_ptr<Protocol::S2C_SetActivePrepareGroupID>& reply) {
            if (reply->Result != Common::Result_Success) {
                LobbyMainCommon::Toast(*this, LobbyMainCommon::ResultName(reply->Result));
                // The page shown goes back to the deck the server still has active.
                select_page(_active_prepare_group_id);
                return;
            }
            // The id goes into the player record before refresh(), because refresh_prepare() finds
            // the active group from that record alone.
            if (_player_data) _player_data->ActivePrepareGroupId = reply->ActivePrepareGroupId;
            _active_prepare_group_id = reply->ActivePrepareGroupId;
            select_page(_active_prepare_group_id);
            refresh();
        }));
}

void RizeMainCardUI::select_page(std::int32_t key) {
    // Set without notification: the page listener would otherwise send another request to the
    // server. The other pages are switched off by hand for the same reason.
    if (Toggle* toggle = PageToggle(key)) toggle->SetIsOnWithoutNotify(true);
    for (const auto& [index, toggle] : _pagination_tab_dict)
        if (index != key && toggle != nullptr) toggle->SetIsOnWithoutNotify(false);
}

void RizeMainCardUI::on_tab_changed(TabType type, bool selected) {
    if (KindToggle(type) == nullptr) {
        Logger::Error(Format("RizeMainCard.on_tab_changed: not found tab: {0}, {1}",
                             RizeMainCardTabTypeName(type), selected ? "True" : "False"));
        return;
    }
    // The selected flag is not looked at. A tab that is being left is ignored here only while it
    // is still the current kind, so its notification has to come before that of the newly selected
    // tab.
    if (type == _tab_type) return;
    // Must be set before refresh(), which picks the card list by it.
    _tab_type = type;
    reset_scroll_view();
    refresh();
}

// ---- lookups ----

RizeMainCardUI::TabData* RizeMainCardUI::tab_data(TabType type) {
    // Null when the config table has no card of this kind, so callers must check.
    auto it = _tab_data_dict.find(static_cast<std::int32_t>(type));
    return it == _tab_data_dict.end() ? nullptr : &it->second;
}

const RizeMainCardUI::TabData* RizeMainCardUI::FindTabData(TabType type) const {
    auto it = _tab_data_dict.find(static_cast<std::int32_t>(type));
    return it == _tab_data_dict.end() ? nullptr : &it->second;
}

// Follows the kind on show, not the card being placed; the placement methods all find their row
// through it.
RizeMainPrepareCellContainer* RizeMainCardUI::current_row() {
    TabData* data = tab_data(_tab_type);
    return data ? data->PrepareContainer : nullptr;
}

// Null for an id without a page, for example an active group id at or above the configured page
// count.
Toggle* RizeMainCardUI::PageToggle(std::int32_t index) const {
    for (const auto& [k, toggle] : _pagination_tab_dict)
        if (k == index) return toggle;
    return nullptr;
}

Toggle* RizeMainCardUI::KindToggle(TabType type) const {
    for (const auto& [kind, toggle] : _tab_dict)
        if (kind == type) return toggle;
    return nullptr;
}

bool RizeMainCardUI::MaskActive() const {
    return _prepare_container_mask != nullptr && _prepare_container_mask->IsActiveSelf();
}

}  // namespace DIDadezazev
