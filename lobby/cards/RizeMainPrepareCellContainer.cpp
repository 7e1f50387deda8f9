/*
 * Fills a row of deck seats from the prepared-deck data and passes clicks on a seat back to the
 * owner. The container finds its seat boxes once in on_create; its Refresh then hands each seat
 * within the limit its own data and hides the others. A seat resolves its reference id to a
 * configuration, shows or hides its card tile to match, and keeps the result for the click
 * callback. The deploying calls only switch an animator state and leave the seat's data alone.
 */
#include "lobby/cards/RizeMainPrepareCellContainer.h"

#include "battle/common/CommonExtension.h"
#include "framework/config/ConfigManager.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/LobbyMainCommon.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

// A value that matches neither case, such as one cast from a raw integer, falls out of the switch
// and gives "Unknown".
const char* RizeMainCardTabTypeName(RizeMainCardTabType type) {
    switch (type) {
        case RizeMainCardTabType::Producer:
            return "Producer";
        case RizeMainCardTabType::Tower:
            return "Tower";
    }
    return "Unknown";
}

// ---- seat ----

void RizeMainPrepareCellUI::on_create() {
    // dynamic_cast of a null pointer gives null, so a template without this path leaves _item
    // null; that is why later uses of _item test it first.
    if (auto* content =
            dynamic_cast<platform::engine::RectTransform*>(transform().Find("PrepareCell/Content"))) {
        _item = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, content);
        if (_item != nullptr) _item->SetScale(content);
    }
    _animator = find_component<platform::engine::Animator>(
        "PrepareCell", static_cast<platform::engine::Transform*>(nullptr), false);
    _button = register_button(weak_callback([this] { on_clicked(); }));
}

// A seat is rebuilt completely on each call: the old configuration is dropped before the lookup,
// so a seat that has become empty cannot report its former card.
void RizeMainPrepareCellUI::Refresh(std::int32_t id,
                                    const std::shared_ptr<Common::PrepareCellData>& prepare_cell_data,
                                    const std::shared_ptr<Common::PlayerData>& player_data,
                                    PrepareCellClicked on_prepare_cell_clicked, RizeMainCardTabType type,
                                    std::function<void()> prepare_cell_list_refresh) {
    gameObject().SetActive(true);
    ID = id;
    Type = type;
    ResourceConfig = nullptr;
    // Reference 0 means an empty seat, and missing seat data is treated the same way. An id for
    // which no configuration is found ends up as an empty seat too.
    const std::int32_t reference = prepare_cell_data ? prepare_cell_data->ReferenceId : 0;
    if (reference != 0)
        if (ConfigManager* configs = LobbyMainCommon::Configs(*this))
            ResourceConfig = configs->Tables().Config<TarvaneResourceConfig>(reference);
    if (ResourceConfig) {
        std::int32_t level = 0;
        // Without a player record the card is still shown, at level 0.
        if (player_data)
            level = Progression::CommonExtension::EnsureGetValue(player_data->ResourceDict, reference)->Level;
        if (_item != nullptr) {
            _item->gameObject().SetActive(true);
            _item->Refresh(ResourceConfig, level, true, false);
        }
    } else if (_item != nullptr) {
        _item->gameObject().SetActive(false);
    }
    if (_button != nullptr) _button->SetInteractable(ResourceConfig != nullptr);
    _on_prepare_cell_clicked = std::move(on_prepare_cell_clicked);
    _on_prepare_cell_list_refresh = std::move(prepare_cell_list_refresh);
    // Runs last, when the seat's fields, tile and button already hold the new state.
    if (_on_prepare_cell_list_refresh) _on_prepare_cell_list_refresh();
}

bool RizeMainPrepareCellUI::Interactable() const {
    return _button != nullptr && _button->Interactable();
}

void RizeMainPrepareCellUI::on_clicked() {
    if (_on_prepare_cell_clicked) _on_prepare_cell_clicked(ID, Type, ResourceConfig);
}

void RizeMainPrepareCellUI::EnterDeploying() {
    play(DeployingState);
}

void RizeMainPrepareCellUI::ExitDeploying() {
    play(NormalState);
}

void RizeMainPrepareCellUI::play(const char* state) {
    // A request made while the seat is inactive is dropped, not stored, so showing the seat later
    // does not replay it.
    if (_animator != nullptr && gameObject().IsActiveInHierarchy()) _animator->Play(state);
}

// ---- row ----

void RizeMainPrepareCellContainer::on_create() {
    platform::engine::Transform* prepare = transform().Find("Prepare");
    if (prepare == nullptr) return;
    // Boxes are numbered from 1 without gaps: the first missing number ends the search, so boxes
    // 1, 2 and 4 would give two seats.
    for (int n = 1;; ++n) {
        platform::engine::Transform* box = prepare->Find("PreparelCellBox_" + std::to_string(n));
        if (box == nullptr) break;
        if (auto* cell = create_ui<RizeMainPrepareCellUI>(box)) _cell_list.push_back(cell);
    }
}

void RizeMainPrepareCellContainer::Refresh(RizeMainCardTabData& resource_data,
                                           const std::shared_ptr<Common::PlayerData>& player_data,
                                           const std::vector<std::shared_ptr<const TarvaneResourceConfig>>&,
                                           PrepareCellClicked on_prepare_cell_clicked,
                                           RizeMainCardTabType active_type) {
    _active_type = active_type;
    // Without deck data the seats keep what they last showed; only the active type has changed by
    // then.
    if (!resource_data.PrepareData) return;
    for (std::size_t k = 0; k < _cell_list.size(); ++k) {
        const auto key = static_cast<std::int32_t>(k);
        auto cell = Battle::CommonExtension::EnsureGetValue(resource_data.PrepareData->CellDict, key);
        // Keys count from 0. With five boxes and a limit of 3, keys 0 to 2 are refreshed and 3 and
        // 4 are hidden. The click callback is copied for each seat, not moved, because the next
        // seat needs it as well. The refresh lambda holds a plain this pointer, so the container
        // has to outlive its use by the seats.
        if (key < resource_data.MaxPrepareSeatCount)
            _cell_list[k]->Refresh(key, cell, player_data, on_prepare_cell_clicked, active_type,
                                   [this] { RefreshPrepareList(); });
        else
            _cell_list[k]->gameObject().SetActive(false);
    }
}

void RizeMainPrepareCellContainer::EnterDeploying() {
    for (auto* cell : _cell_list)
        cell->EnterDeploying();
}

void RizeMainPrepareCellContainer::ExitDeploying() {
    for (auto* cell : _cell_list)
        cell->ExitDeploying();
}

}  // namespace DIDadezazev
