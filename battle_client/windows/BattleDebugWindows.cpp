/*
 * Fills three developer windows and, for the unit controller, turns dropdown choices into a debug
 * request to the battle driver. Dropdown listeners store plain indexes, which Apply looks up in
 * the lists made by build_types, so lists, options and indexes have to change together. Choosing a
 * kind runs refresh_kind, which refills the dependent dropdowns. The statistics and unit windows
 * instead hold shared battle data and write their text again on opening and on each tick.
 */
#include "battle_client/windows/BattleDebugWindows.h"

#include <charconv>

#include "battle_client/driver/BattleManager.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/windows/BattleWindowTexts.h"
#include "battle_client/windows/DebugDropdown.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/utils/ComponentUtils.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"

namespace DIDadezazev {

using platform::engine::Text;

namespace {

const IConfigSource* framework_tables(const BaseUI& ui) {
    if (ui.Framework() == nullptr || ui.Framework()->ConfigManager() == nullptr) return nullptr;
    return &ui.Framework()->ConfigManager()->Tables();
}

// A whole number, or 1 for a text that is not one.
std::int32_t level_of(const Text* label) {
    if (label == nullptr) return 1;
    const std::string& text = label->GetText();
    std::int32_t value = 0;
    // from_chars skips no leading space and takes no plus sign, and the end check refuses trailing
    // text: "12" gives 12, while "12a", " 5", an empty text and an out-of-range number give 1. A
    // minus sign parses, so "-3" gives -3.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty() ? value : 1;
}

void write_and_rebuild(Text* label, std::string text) {
    if (label == nullptr) return;
    label->SetText(std::move(text));
    // Rebuilding the parent at once lets the layout follow the new text in the same frame. A
    // parent that is missing or not a RectTransform makes the cast null and skips this step.
    if (auto* parent = dynamic_cast<platform::engine::RectTransform*>(label->transform().Parent()))
        platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

}  // namespace

// ---- unit controller ----

DebugDropdown* BattleMainUnitControllerUI::dropdown(const std::string& path) {
    platform::engine::Transform* node = transform().Find("Content/Content/" + path);
    if (node == nullptr) {
        find_component<platform::engine::RectTransform>("Content/Content/" + path);  // logs the missing node
        return nullptr;
    }
    auto& dropdown = GetOrCreateComponent<DebugDropdown>(node->gameObject());
    // The click handler keeps a Handle, not the raw pointer, so a click after the dropdown is gone
    // does nothing.
    if (node->gameObject().GetComponent<platform::engine::Button>() != nullptr)
        register_button(path, transform().Find("Content/Content"),
                        [handle = platform::engine::Handle<DebugDropdown>(&dropdown)] {
                            if (DebugDropdown* live = handle.Get()) live->Next();
                        });
    return &dropdown;
}

void BattleMainUnitControllerUI::on_create() {
    register_button("Content/CloseButton", weak_callback([this] { Close(); }));
    _unit_camp = dropdown("H1/UnitCamp");
    _unit_type = dropdown("H1/UnitType");
    _location = dropdown("H1/Location");
    _unit_id = dropdown("H2/UnitID");
    _upgrade_level = find_component<Text>("Content/Content/H2/UpgradeLevel/TextArea/Text");
    _merge_level = find_component<Text>("Content/Content/H2/MergeLevel/TextArea/Text");
    register_button("Content/Content/H3/Apply", weak_callback([this] { Apply(); }));
    // Assigned without a test, so tables passed to Bind before creation would be replaced here;
    // Bind belongs after on_create. The dropdowns must already be resolved, because build_types
    // fills them.
    _config = framework_tables(*this);
    build_types();
}

void BattleMainUnitControllerUI::Bind(BattleManager* battle_manager, const IConfigSource* config) {
    _battle_manager = platform::engine::Handle<BattleManager>(battle_manager);
    // Null or unchanged tables skip the rebuild, which would otherwise reset the choices already
    // made in the dropdowns.
    if (config != nullptr && config != _config) {
        _config = config;
        build_types();
    }
}

void BattleMainUnitControllerUI::build_types() {
    // The order matters twice: it is the option order of the type dropdown, and the code below
    // addresses towers as entry 0 and producers as entry 1. Without tables the four kinds remain,
    // with no units to choose.
    _unit_type_data_list = {
        {Battle::Tower, "防御塔卡牌", {1, 2, 3, 4, 5, 6}, {}},
        {Battle::Producer, "英雄卡牌", {1, 2, 3, 4, 5, 6}, {}},
        {Battle::Soldier, "英雄", {}, {}},
        {Battle::LevelSoldier, "地图怪物", {}, {}},
    };
    if (_config != nullptr) {
        const auto resources = _config->ConfigList<TarvaneResourceConfig>();
        for (const auto& unit : _config->ConfigList<TarvaneBattleUnitConfig>()) {
            for (const auto& resource : resources) {
                if (resource->ReferenceID != unit->ID) continue;
                if (resource->Type == Common::ResourceType_Producer)
                    _unit_type_data_list[1].UnitConfigList.push_back(unit);
                if (resource->Type == Common::ResourceType_Tower)
                    _unit_type_data_list[0].UnitConfigList.push_back(unit);
                // The first resource row that refers to the unit decides; later rows with the same
                // ReferenceID are not read.
                break;
            }
            // These two kinds take units regardless of resource type: a unit whose first row is a
            // tower lands in lists 0, 2 and 3, and one with no row in lists 2 and 3.
            _unit_type_data_list[2].UnitConfigList.push_back(unit);
            _unit_type_data_list[3].UnitConfigList.push_back(unit);
        }
    }
    _unit_camp_list = {Common::BattleCamp_Camp_1, Common::BattleCamp_Camp_2};
    _unit_camp_index = _unit_type_index = _location_index = _unit_id_index = 0;
    if (_unit_camp != nullptr) {
        _unit_camp->ClearOptions();
        std::vector<std::string> names;
        for (Common::BattleCamp camp : _unit_camp_list)
            names.push_back(Common::ProtoEnumDescriptor(camp).DisplayNameOf(camp));
        _unit_camp->AddOptions(names);
        // Setting the value without notifying bypasses the listener, which is why the indexes are
        // zeroed by hand above and refresh_kind(0) is called at the end.
        _unit_camp->SetValueWithoutNotify(0);
        // Bind can run this method again, and clearing first keeps listeners from piling up.
        _unit_camp->onValueChanged.RemoveAllListeners();
        _unit_camp->onValueChanged.AddListener(
            weak_callback([this](int index) { _unit_camp_index = index; }));
    }
    if (_unit_type != nullptr) {
        _unit_type->ClearOptions();
        std::vector<std::string> names;
        for (const UnitTypeData& kind : _unit_type_data_list)
            names.push_back(kind.UnitTypeName);
        _unit_type->AddOptions(names);
        _unit_type->SetValueWithoutNotify(0);
        _unit_type->onValueChanged.RemoveAllListeners();
        _unit_type->onValueChanged.AddListener(weak_callback([this](int index) {
            _unit_type_index = index;
            refresh_kind(index);
        }));
    }
    for (DebugDropdown* choice : {_location, _unit_id}) {
        if (choice == nullptr) continue;
        choice->onValueChanged.RemoveAllListeners();
        // Picked now, while the loop still knows the dropdown. The listener captures the address
        // of a member, which is valid as long as the window object is.
        std::int32_t* target = choice == _location ? &_location_index : &_unit_id_index;
        choice->onValueChanged.AddListener(weak_callback([target](int index) { *target = index; }));
    }
    refresh_kind(0);
}

void BattleMainUnitControllerUI::refresh_kind(int index) {
    if (index < 0 || index >= static_cast<int>(_unit_type_data_list.size())) return;
    const UnitTypeData& kind = _unit_type_data_list[static_cast<std::size_t>(index)];
    if (_location != nullptr) {
        // A kind without locations hides the dropdown and leaves its old options and index in
        // place; Apply copes by checking the index against the kind's own list.
        _location->gameObject().SetActive(!kind.LocationList.empty());
        if (!kind.LocationList.empty()) {
            _location->ClearOptions();
            std::vector<std::string> names;
            for (std::int32_t id : kind.LocationList)
                names.push_back(std::to_string(id));
            _location->AddOptions(names);
            _location->SetValueWithoutNotify(0);
            _location_index = 0;
        }
    }
    if (_unit_id != nullptr) {
        _unit_id->ClearOptions();
        std::vector<std::string> names;
        for (const auto& unit : kind.UnitConfigList)
            names.push_back(unit->Name);
        _unit_id->AddOptions(names);
        _unit_id->SetValueWithoutNotify(0);
        // Reset by hand, since the silent change above does not reach the listener; an old index
        // could lie past the end of the new list.
        _unit_id_index = 0;
    }
}

BattleManager* BattleMainUnitControllerUI::driver() const {
    // A driver given to Bind wins while its handle is live; otherwise the current scene is
    // searched on each call, so a scene change is picked up without binding again.
    if (BattleManager* bound = _battle_manager.Get()) return bound;
    if (Framework() == nullptr || Framework()->SceneManager() == nullptr) return nullptr;
    // The battle scene holds its driver among its submodules.
    BaseScene* scene = Framework()->SceneManager()->CurrentScene();
    if (scene == nullptr) return nullptr;
    for (BaseModule* module : scene->Submodules())
        if (auto* driver = dynamic_cast<BattleManager*>(module)) return driver;
    return nullptr;
}

void BattleMainUnitControllerUI::Apply() {
    if (_unit_type_index < 0 || _unit_type_index >= static_cast<std::int32_t>(_unit_type_data_list.size()))
        return;
    const UnitTypeData& kind = _unit_type_data_list[static_cast<std::size_t>(_unit_type_index)];
    // A kind without unit rows has nothing to put on the battle.
    if (_unit_id_index < 0 || _unit_id_index >= static_cast<std::int32_t>(kind.UnitConfigList.size())) return;
    const auto& unit = kind.UnitConfigList[static_cast<std::size_t>(_unit_id_index)];
    // Location index 3 for a tower gives 4. After switching to a kind with no locations the index
    // is still 3, but 3 < 0 fails and the id becomes 0.
    const bool has_location =
        _location_index >= 0 && _location_index < static_cast<std::int32_t>(kind.LocationList.size());
    const std::int32_t location_id =
        has_location ? kind.LocationList[static_cast<std::size_t>(_location_index)] : 0;
    const Common::BattleCamp camp =
        _unit_camp_index >= 0 && _unit_camp_index < static_cast<std::int32_t>(_unit_camp_list.size())
            ? _unit_camp_list[static_cast<std::size_t>(_unit_camp_index)]
            : Common::BattleCamp_Camp_1;
    // Without a driver the request is dropped and the window stays as it is.
    if (BattleManager* live = driver())
        live->DebugAddUnit(camp, kind.UnitType, unit->ID, location_id, level_of(_upgrade_level),
                           level_of(_merge_level));
}

// ---- statistics ----

void BattleMainUnitStatisticsUI::on_create() {
    Property().UseCommonAnimation = false;
    register_button("Content/CloseButton", weak_callback([this] { Close(); }));
    _content_text = find_component<Text>("Content/Content");
    _config = framework_tables(*this);
}

void BattleMainUnitStatisticsUI::Init(std::shared_ptr<Battle::Battle> battle, const IConfigSource* config) {
    _battle = std::move(battle);
    // Null keeps the tables taken from the framework in on_create, which has to run first because
    // it assigns _config unconditionally.
    if (config != nullptr) _config = config;
    refresh();
}

void BattleMainUnitStatisticsUI::refresh() {
    if (!_battle) return;
    write_and_rebuild(_content_text, BattleWindowTexts::StatisticsText(_battle->Statistics.get(), _config));
}

// ---- unit information ----

void BattleUnitInfoUI::on_create() {
    Property().UseCommonAnimation = false;
    register_button("Content/CloseButton", weak_callback([this] { Close(); }));
    _content_text = find_component<Text>("Content/Content");
}

void BattleUnitInfoUI::Init(const BattleUnitDisplay& display) {
    // The window keeps the name and the unit but no reference to the display, so it can go on
    // showing the unit after the display is destroyed.
    Init(display.gameObject().Name(), display.Unit);
}

void BattleUnitInfoUI::Init(const std::string& display_name, std::shared_ptr<Battle::BattleUnit> unit) {
    _display_name = display_name;
    _unit = std::move(unit);
    refresh();
}

void BattleUnitInfoUI::refresh() {
    if (!_unit) return;
    write_and_rebuild(_content_text, BattleWindowTexts::UnitInfoText(_display_name, *_unit));
}

}  // namespace DIDadezazev
