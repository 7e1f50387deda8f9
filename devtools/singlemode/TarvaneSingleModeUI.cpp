/*
 * Edits a player's current deck seat by seat. The container groups the configured resources by
 * type, draws a row of seats for Tower and for Producer, and fills one shared bag with the
 * resources of the active type. A seat click travels up through callbacks to the container, which
 * records the active type and seat id, redraws both rows and opens the bag; a bag click then
 * writes the chosen resource's ID into that seat. Init has to run after the widgets' on_create,
 * because it passes on the player data and the bag they draw from. A separate window resets a
 * player's resources and leads back to the login scene.
 */
#include "devtools/singlemode/TarvaneSingleModeUI.h"

#include <algorithm>

#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceTypeConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/scene/TarvaneCommonLoadingScene.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/GameObject.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

namespace {

constexpr const char* kItemPath = "Common/CommonItem";

// Gives the text for row captions and log lines; a type without a case here shows as its number,
// so a value of 9 would read "9".
std::string type_name(Common::ResourceType type) {
    switch (type) {
        case Common::ResourceType_Currency:
            return "Currency";
        case Common::ResourceType_Producer:
            return "Producer";
        case Common::ResourceType_Tower:
            return "Tower";
        default:
            return std::to_string(static_cast<int>(type));
    }
}

// Gives null while the widget has no framework or the framework has no config manager, so callers
// test the result before reading a table.
const IConfigSource* tables_of(const BaseUI& ui) {
    return ui.Framework() && ui.Framework()->ConfigManager() ? &ui.Framework()->ConfigManager()->Tables()
                                                             : nullptr;
}

}  // namespace

// ---- editor ----

void TarvaneSingleModePrepareContainerUI::Init(TarvaneSingleModeBagCellContainerUI* cell_bag,
                                               std::shared_ptr<Common::PlayerData> player_data) {
    _cell_bag = cell_bag;
    // Set before init_resource_container, whose refresh_bag creates the bag cells under this
    // transform.
    _cell_bag_container =
        cell_bag ? cell_bag->transform().Find("ResourceCellContainer/Viewport/Content") : nullptr;
    _player_data = std::move(player_data);
    init_resource_container();
}

const IConfigSource* TarvaneSingleModePrepareContainerUI::tables() const {
    return tables_of(*this);
}

// Null until Init has built the rows. The lookup uses find so that asking for a missing row adds
// no null entry, which would make the dict non-empty and stop init_resource_container from
// creating the rows.
TarvaneSingleModePrepareResourceContainerUI* TarvaneSingleModePrepareContainerUI::Row(
    Common::ResourceType type) const {
    const auto found = _cell_container_dict.find(type);
    return found != _cell_container_dict.end() ? found->second : nullptr;
}

// Rebuilds the per-type data from the tables and the player's deck, then redraws. It does nothing
// without tables or player data. It ends with refresh_bag, which hides the bag, so the bag stays
// closed until a seat is clicked.
void TarvaneSingleModePrepareContainerUI::init_resource_container() {
    const IConfigSource* config = tables();
    if (config == nullptr || !_player_data) return;
    _resource_data_dict.clear();
    for (const auto& row : config->ConfigList<TarvaneResourceConfig>()) {
        if (row->OpenLevel != Common::OpenLevel_All) continue;
        const auto type = static_cast<Common::ResourceType>(row->Type);
        // Only the first row of a type creates the entry, so the seat limit is looked up once per
        // type: three Tower rows give one lookup and three list entries. Without a type row the
        // limit is 0, which hides all seats of that type.
        auto [entry, created] = _resource_data_dict.try_emplace(type);
        if (created) {
            const auto type_row = config->Config<TarvaneResourceTypeConfig>(row->Type);
            entry->second.MaxPrepareSeatCount = type_row ? type_row->MaxPrepareSeatCount : 0;
        }
        entry->second.ResourceConfigList.push_back(row);
    }
    const auto deck = Progression::CommonExtension::GetCurrentPrepareGroup(*_player_data);
    // Only these two types receive PrepareData. Another type, such as Currency, can still have a
    // resource list for the bag, but bag clicks are ignored while it is the active type.
    for (const auto type : {Common::ResourceType_Producer, Common::ResourceType_Tower}) {
        auto entry = _resource_data_dict.find(type);
        if (entry != _resource_data_dict.end() && deck)
            entry->second.PrepareData = Progression::CommonExtension::EnsureGetValue(deck->PrepareDict, type);
    }
    // Rows are created on the first pass only; a later Init reuses them with the new data.
    if (_cell_container_dict.empty()) {
        _cell_container_dict[Common::ResourceType_Tower] =
            create_ui<TarvaneSingleModePrepareResourceContainerUI>("PlayerPrepareDataTower");
        _cell_container_dict[Common::ResourceType_Producer] =
            create_ui<TarvaneSingleModePrepareResourceContainerUI>("PlayerPrepareDataProducer");
    }
    refresh_prepare();
    refresh_bag();
}

// Switches the list in the bag and leaves it hidden; the active seat id does not change.
void TarvaneSingleModePrepareContainerUI::SetActiveType(Common::ResourceType type) {
    _active_type = type;
    refresh_bag();
}

void TarvaneSingleModePrepareContainerUI::refresh_prepare() {
    for (const auto type : {Common::ResourceType_Tower, Common::ResourceType_Producer})
        refresh_prepare_item(type);
}

void TarvaneSingleModePrepareContainerUI::refresh_prepare_item(Common::ResourceType type) {
    const auto entry = _resource_data_dict.find(type);
    if (entry == _resource_data_dict.end() || !entry->second.PrepareData) {
        Logger::Error("TarvaneSingleMain.on_bag_cell_clicked: not found data: " + type_name(type) + ", ");
        return;
    }
    if (auto* row = Row(type))
        row->Refresh(&entry->second, _player_data, nullptr,
                     weak_callback(
                         [this](std::int32_t id, Common::ResourceType t) { on_prepare_cell_clicked(id, t); }),
                     _active_type, _active_id);
}

// The order matters: refresh_bag reads the new type and hides the bag, refresh_prepare needs both
// type and id for the highlight, and Show comes last because an earlier one would be undone by
// refresh_bag.
void TarvaneSingleModePrepareContainerUI::on_prepare_cell_clicked(std::int32_t id,
                                                                  Common::ResourceType type) {
    _active_type = type;
    refresh_bag();
    _active_id = id;
    refresh_prepare();
    if (_cell_bag != nullptr) _cell_bag->Show();
}

// Hides the bag, then reuses its cells for the active type's resources. If the type has no entry
// or there is no player data, the cells keep their old content behind the hidden bag.
void TarvaneSingleModePrepareContainerUI::refresh_bag() {
    if (_cell_bag != nullptr) _cell_bag->Hide();
    const auto entry = _resource_data_dict.find(_active_type);
    if (entry == _resource_data_dict.end() || !_player_data) return;
    const auto& configs = entry->second.ResourceConfigList;
    // Covers both lists. With 5 configs and 8 cells, cells 5 to 7 are hidden; with 8 configs and 5
    // cells, cells 5 to 7 are created.
    const std::size_t count = std::max(configs.size(), _cell_list.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= configs.size()) {
            _cell_list[i]->Hide();
            continue;
        }
        // The index grows by one per pass, so here it equals the list size and the pushed cell
        // lands exactly at position i.
        if (i >= _cell_list.size()) {
            auto* cell = create_ui<TarvaneSingleModeBagCellUI>(BagCellPath, _cell_bag_container);
            if (cell == nullptr) return;
            _cell_list.push_back(cell);
        }
        const auto resource =
            Progression::CommonExtension::EnsureGetValue(_player_data->ResourceDict, configs[i]->ID);
        _cell_list[i]->Show();
        _cell_list[i]->Refresh(
            static_cast<std::int32_t>(i), configs[i], resource,
            weak_callback([this](const std::shared_ptr<const TarvaneResourceConfig>& config) {
                on_bag_cell_clicked(config);
            }));
    }
}

// Puts the clicked resource into the active seat. With Tower active and seat id 2, a config with
// ID 7 sets ReferenceId to 7 in the Tower cell at key 2. The bag stays open, so another click
// replaces the choice, and nothing here stops one resource from being used in two seats.
void TarvaneSingleModePrepareContainerUI::on_bag_cell_clicked(
    const std::shared_ptr<const TarvaneResourceConfig>& config) {
    const auto entry = _resource_data_dict.find(_active_type);
    if (!config || entry == _resource_data_dict.end() || !entry->second.PrepareData) return;
    // Bound by reference so that a newly made cell is stored through it and not in a local copy.
    auto& cell =
        Progression::CommonExtension::EnsureGetValue(entry->second.PrepareData->CellDict, _active_id);
    if (!cell) cell = std::make_shared<Common::PrepareCellData>();
    cell->ReferenceId = config->ID;
    refresh_prepare_item(_active_type);
}

// ---- seat rows and cells ----

void TarvaneSingleModePrepareResourceContainerUI::on_create() {
    _resource_name = find_component<platform::engine::Text>("ResourceName");
    _cell_container = create_ui<TarvaneSingleModeCellContainerUI>("CellContainer");
    register_button("ChangeButton", [this] { on_change(); });
}

void TarvaneSingleModePrepareResourceContainerUI::Refresh(
    const TarvaneSingleModePrepareContainerUI::ResourceData* resource_data,
    const std::shared_ptr<Common::PlayerData>& player_data, const void* list,
    PrepareCellClicked on_prepare_cell_clicked, Common::ResourceType active_type, std::int32_t active_id) {
    // Both members are stored before the check, so a row given no data also has an inert change
    // button, as on_change tests the same pointer.
    _resource_data = resource_data;
    _on_prepare_cell_clicked = std::move(on_prepare_cell_clicked);
    if (resource_data == nullptr || !resource_data->PrepareData) return;
    if (_resource_name != nullptr) _resource_name->SetText(type_name(resource_data->PrepareData->Type));
    if (_cell_container != nullptr)
        _cell_container->Refresh(*resource_data, player_data, list, _on_prepare_cell_clicked, active_type,
                                 active_id);
}

std::string TarvaneSingleModePrepareResourceContainerUI::ResourceName() const {
    return _resource_name ? _resource_name->GetText() : std::string();
}

// Acts like a click on seat 0 of this row: for the Tower row it sends (0, Tower), which makes that
// seat active and opens the bag with towers.
void TarvaneSingleModePrepareResourceContainerUI::on_change() {
    if (_resource_data == nullptr || !_resource_data->PrepareData || !_on_prepare_cell_clicked) return;
    _on_prepare_cell_clicked(0, _resource_data->PrepareData->Type);
    if (_cell_container != nullptr) _cell_container->RefreshPrepareList();
}

void TarvaneSingleModeCellContainerUI::on_create() {
    // Child names count from 1 while seat indexes count from 0, so SingleCell_1 is seat 0. The
    // first gap in the numbering ends the search; a child after it is not picked up.
    for (int n = 1;; ++n) {
        platform::engine::Transform* child = transform().Find("SingleCell_" + std::to_string(n));
        if (child == nullptr) break;
        if (auto* cell = create_ui<TarvaneSingleModeCellUI>(child)) _cell_list.push_back(cell);
    }
}

// Shows as many seats as the type allows, limited by the cells found in on_create. With 6 cells
// and a limit of 4, cells 4 and 5 are hidden. The active type and id are stored first, since each
// cell's Refresh calls back into RefreshPrepareList.
void TarvaneSingleModeCellContainerUI::Refresh(
    const TarvaneSingleModePrepareContainerUI::ResourceData& resource_data,
    const std::shared_ptr<Common::PlayerData>& player_data, const void*,
    PrepareCellClicked on_prepare_cell_clicked, Common::ResourceType active_type, std::int32_t active_id) {
    _active_type = active_type;
    _active_id = active_id;
    for (std::size_t k = 0; k < _cell_list.size(); ++k) {
        TarvaneSingleModeCellUI* cell = _cell_list[k];
        if (static_cast<std::int32_t>(k) >= resource_data.MaxPrepareSeatCount) {
            cell->Hide();
            continue;
        }
        const auto index = static_cast<std::int32_t>(k);
        const auto cell_data =
            Progression::CommonExtension::EnsureGetValue(resource_data.PrepareData->CellDict, index);
        cell->Show();
        cell->Refresh(index, cell_data, player_data, on_prepare_cell_clicked, resource_data.PrepareData->Type,
                      weak_callback([this] { RefreshPrepareList(); }));
    }
}

// Both id and type must match, because the two rows share seat numbers. With Tower seat 2 active,
// seat 2 of the Producer row stays unlit.
void TarvaneSingleModeCellContainerUI::RefreshPrepareList() {
    for (std::size_t i = 0; i < _cell_list.size(); ++i)
        _cell_list[i]->SetActiveCell(static_cast<std::int32_t>(i) == _active_id &&
                                     _active_type == _cell_list[i]->Type);
}

void TarvaneSingleModeCellUI::on_create() {
    _item = create_ui<TarvaneResourceItem>(kItemPath, transform().Find("content"));
    _active_background = transform().Find("activeBackground");
    register_button([this] { on_click(); }, false);
}

void TarvaneSingleModeCellUI::Refresh(std::int32_t id,
                                      const std::shared_ptr<Common::PrepareCellData>& prepare_cell_data,
                                      const std::shared_ptr<Common::PlayerData>& player_data,
                                      PrepareCellClicked on_prepare_cell_clicked, Common::ResourceType type,
                                      std::function<void()> list_refresh) {
    ID = id;
    Type = type;
    const IConfigSource* config = tables_of(*this);
    // Missing cell data or an unknown ReferenceId leaves the config null, and the seat is then
    // drawn empty with its item hidden.
    ResourceConfig = config && prepare_cell_data
                         ? config->Config<TarvaneResourceConfig>(prepare_cell_data->ReferenceId)
                         : nullptr;
    if (ResourceConfig) {
        if (player_data)
            Progression::CommonExtension::EnsureGetValue(player_data->ResourceDict, ResourceConfig->ID);
        if (_item != nullptr) {
            _item->Show();
            _item->Refresh(ResourceConfig, 1, false);
        }
    } else if (_item != nullptr) {
        _item->Hide();
    }
    _on_prepare_cell_clicked = std::move(on_prepare_cell_clicked);
    _on_prepare_cell_list_refresh = std::move(list_refresh);
    // Runs last, since the highlight pass compares Type, set above. The pass started by the last
    // visible seat sees the new type on all visible seats.
    if (_on_prepare_cell_list_refresh) _on_prepare_cell_list_refresh();
}

void TarvaneSingleModeCellUI::SetActiveCell(bool active) {
    if (_active_background != nullptr) _active_background->gameObject().SetActive(active);
}

bool TarvaneSingleModeCellUI::ItemShown() const {
    return _item != nullptr && _item->gameObject().IsActiveSelf();
}

bool TarvaneSingleModeCellUI::ActiveShown() const {
    return _active_background != nullptr && _active_background->gameObject().IsActiveSelf();
}

// Reports the seat first, so that the container has updated the active pair before the highlight
// is applied again.
void TarvaneSingleModeCellUI::on_click() {
    if (_on_prepare_cell_clicked) _on_prepare_cell_clicked(ID, Type);
    if (_on_prepare_cell_list_refresh) _on_prepare_cell_list_refresh();
}

// ---- bag ----

void TarvaneSingleModeBagCellContainerUI::on_create() {
    register_button("HideButton", [this] { Hide(); });
}

void TarvaneSingleModeBagCellUI::on_create() {
    _item = create_ui<TarvaneResourceItem>(kItemPath, transform().Find("content"));
    register_button([this] { on_click(); }, false);
}

void TarvaneSingleModeBagCellUI::Refresh(
    std::int32_t id, std::shared_ptr<const TarvaneResourceConfig> resource_config,
    std::shared_ptr<Common::ResourceData> resource_data,
    std::function<void(const std::shared_ptr<const TarvaneResourceConfig>&)> click_callback) {
    ID = id;
    ResourceConfig = std::move(resource_config);
    ResourceData = std::move(resource_data);
    _click_callback = std::move(click_callback);
    if (_item != nullptr) {
        _item->Show();
        // The level falls back to 1 when the player has no data for this resource.
        _item->Refresh(ResourceConfig, ResourceData ? ResourceData->Level : 1, false);
    }
}

void TarvaneSingleModeBagCellUI::on_click() {
    if (_click_callback) _click_callback(ResourceConfig);
}

// ---- panels and windows ----

void TarvaneSingleModePlayerUI::on_create() {
    _player = create_ui<TarvaneSingleModePrepareContainerUI>("PlayerPrepareDataContainer");
    _cell_bag = create_ui<TarvaneSingleModeBagCellContainerUI>(BagPath, &transform());
}

// Hands the bag created in on_create to the editor, so it has to come after on_create; without the
// editor widget it does nothing.
void TarvaneSingleModePlayerUI::Init(std::shared_ptr<Common::PlayerData> player_data) {
    if (_player != nullptr) _player->Init(_cell_bag, std::move(player_data));
}

void TarvaneRizeModeMainUI::on_create() {
    register_button("ButtonGroup/Start", [] {});
    register_button("ButtonGroup/Back", [this] {
        if (SceneManager* scenes = Framework() ? Framework()->SceneManager() : nullptr)
            scenes->StartLoadScene<TarvaneLoginScene, TarvaneCommonLoadingScene>();
    });
}

// Sets every resource open at all levels to unlocked at level 1, overwriting what was there: one
// at level 5 goes back to 1. The filter matches init_resource_container, so with the same tables
// these are the resources the editor lists. CheckAutoPrepare comes last so that it receives the
// player data with the unlocks already made.
void TarvaneRizeModeMainUI::init_player_resource(Common::PlayerData& player_data,
                                                 const IConfigSource& config_manager) {
    Progression::CommonExtension::CheckRepairPrepare(player_data, config_manager);
    for (const auto& row : config_manager.ConfigList<TarvaneResourceConfig>()) {
        if (row->OpenLevel != Common::OpenLevel_All) continue;
        const auto entry = Progression::CommonExtension::EnsureGetValue(player_data.ResourceDict, row->ID);
        entry->Unlock = true;
        entry->Level = 1;
    }
    Progression::CommonExtension::CheckAutoPrepare(player_data, config_manager, Common::OpenLevel_All);
}

}  // namespace DIDadezazev
