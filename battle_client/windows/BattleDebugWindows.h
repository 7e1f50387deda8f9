/*
 * Declares three developer windows built on WindowUI. The unit controller finds its widgets in
 * on_create, takes an optional driver and tables through Bind, and sends the chosen unit on Apply.
 * The statistics and unit windows get their data through Init and redraw it on opening and on
 * every tick, so changes in the battle show without a further call.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

// Declarations suffice here because the header uses these classes as pointers, references or
// Handle arguments.
class BattleManager;
class BattleUnitDisplay;
class DebugDropdown;
class IConfigSource;

// Developer window: puts any unit of either camp onto the battle as a recorded debug operation.
class BattleMainUnitControllerUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_UnitController";

    // One option of the type dropdown. An empty LocationList hides the location dropdown and sends
    // location 0; an empty UnitConfigList makes Apply return without effect.
    struct UnitTypeData {
        Battle::BattleUnitType UnitType = Battle::Product;
        std::string UnitTypeName;
        std::vector<std::int32_t> LocationList;
        std::vector<std::shared_ptr<const TarvaneBattleUnitConfig>> UnitConfigList;
    };

    // The driver that receives the unit (the current battle scene's when none is given) and the
    // tables (the framework's when none).
    void Bind(BattleManager* battle_manager, const IConfigSource* config);
    void Apply();

    const std::vector<UnitTypeData>& UnitTypes() const { return _unit_type_data_list; }
    // The widget getters return null before on_create and for nodes the template lacks, so callers
    // have to test them.
    DebugDropdown* CampDropdown() const { return _unit_camp; }
    DebugDropdown* TypeDropdown() const { return _unit_type; }
    DebugDropdown* LocationDropdown() const { return _location; }
    DebugDropdown* UnitIdDropdown() const { return _unit_id; }
    platform::engine::Text* UpgradeLevelText() const { return _upgrade_level; }
    platform::engine::Text* MergeLevelText() const { return _merge_level; }

protected:
    void on_create() override;

private:
    void build_types();
    void refresh_kind(int index);
    DebugDropdown* dropdown(const std::string& path);
    BattleManager* driver() const;

    DebugDropdown* _unit_camp = nullptr;
    DebugDropdown* _unit_type = nullptr;
    DebugDropdown* _location = nullptr;
    DebugDropdown* _unit_id = nullptr;
    platform::engine::Text* _upgrade_level = nullptr;
    platform::engine::Text* _merge_level = nullptr;
    std::vector<UnitTypeData> _unit_type_data_list;
    std::vector<Common::BattleCamp> _unit_camp_list;
    // Updated by the dropdown listeners. Apply reads these and not the dropdowns, so a value set
    // without notification does not count until the index is set too.
    std::int32_t _unit_camp_index = 0;
    std::int32_t _unit_type_index = 0;
    std::int32_t _location_index = 0;
    std::int32_t _unit_id_index = 0;
    platform::engine::Handle<BattleManager> _battle_manager;
    // Borrowed, not owned: the tables must outlive their use by the window.
    const IConfigSource* _config = nullptr;
};

// Developer window: each camp's damage and healing per unit kind.
class BattleMainUnitStatisticsUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_UnitStatistics";
    void Init(std::shared_ptr<Battle::Battle> battle, const IConfigSource* config = nullptr);
    platform::engine::Text* ContentText() const { return _content_text; }

protected:
    void on_create() override;
    void on_open() override { refresh(); }
    void on_tick(float) override { refresh(); }

private:
    void refresh();
    platform::engine::Text* _content_text = nullptr;
    std::shared_ptr<Battle::Battle> _battle;
    const IConfigSource* _config = nullptr;
};

// Developer window: the live properties of one tapped unit.
class BattleUnitInfoUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "BattleMain/BattleMain_UnitInfo";
    void Init(const BattleUnitDisplay& display);
    void Init(const std::string& display_name, std::shared_ptr<Battle::BattleUnit> unit);
    platform::engine::Text* ContentText() const { return _content_text; }

protected:
    void on_create() override;
    void on_open() override { refresh(); }
    void on_tick(float) override { refresh(); }

private:
    void refresh();
    platform::engine::Text* _content_text = nullptr;
    std::string _display_name;
    // Shared ownership keeps the unit readable after the battle drops it; null before Init, which
    // refresh tolerates.
    std::shared_ptr<Battle::BattleUnit> _unit;
};

}  // namespace DIDadezazev
