#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Text;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

class ConfigManager;
class IConfigSource;
class TarvaneResourceItem;
class TarvaneSingleModeBagCellContainerUI;
class TarvaneSingleModeBagCellUI;
class TarvaneSingleModeCellContainerUI;
class TarvaneSingleModePrepareResourceContainerUI;

using PrepareCellClicked = std::function<void(std::int32_t, Common::ResourceType)>;

// The offline deck editor: the tower and producer seat rows of the player's active deck; a seat
// is filled from a bag of the cards of its type. It edits the record it is given, in place, and
// sends nothing.
class TarvaneSingleModePrepareContainerUI : public BaseUI {
public:
    // The editor's own view of one resource type (not the player's resource entry).
    struct ResourceData {
        std::vector<std::shared_ptr<const TarvaneResourceConfig>> ResourceConfigList;
        std::int32_t MaxPrepareSeatCount = 0;
        std::shared_ptr<Common::PrepareData> PrepareData;
    };

    static constexpr const char* BagCellPath = "SingleMode/SingleModePrepareCell_Cell";

    void Init(TarvaneSingleModeBagCellContainerUI* cell_bag, std::shared_ptr<Common::PlayerData> player_data);
    void SetActiveType(Common::ResourceType type);

    std::int32_t ActiveId() const { return _active_id; }
    const std::vector<TarvaneSingleModeBagCellUI*>& BagCells() const { return _cell_list; }
    TarvaneSingleModePrepareResourceContainerUI* Row(Common::ResourceType type) const;
    const std::map<Common::ResourceType, ResourceData>& ResourceDataDict() const {
        return _resource_data_dict;
    }

private:
    void init_resource_container();
    void refresh_prepare();
    void refresh_prepare_item(Common::ResourceType type);
    void refresh_bag();
    void on_prepare_cell_clicked(std::int32_t id, Common::ResourceType type);
    void on_bag_cell_clicked(const std::shared_ptr<const TarvaneResourceConfig>& config);
    const IConfigSource* tables() const;

    std::map<Common::ResourceType, ResourceData> _resource_data_dict;
    Common::ResourceType _active_type = Common::ResourceType_Tower;
    std::int32_t _active_id = 0;
    std::vector<TarvaneSingleModeBagCellUI*> _cell_list;
    std::map<Common::ResourceType, TarvaneSingleModePrepareResourceContainerUI*> _cell_container_dict;
    TarvaneSingleModeBagCellContainerUI* _cell_bag = nullptr;
    platform::engine::Transform* _cell_bag_container = nullptr;
    std::shared_ptr<Common::PlayerData> _player_data;
};

// One seat row: the type's name, its seat cells and a Change button.
class TarvaneSingleModePrepareResourceContainerUI : public BaseUI {
public:
    void Refresh(const TarvaneSingleModePrepareContainerUI::ResourceData* resource_data,
                 const std::shared_ptr<Common::PlayerData>& player_data, const void* list,
                 PrepareCellClicked on_prepare_cell_clicked, Common::ResourceType active_type,
                 std::int32_t active_id);
    std::string ResourceName() const;
    TarvaneSingleModeCellContainerUI* CellContainer() const { return _cell_container; }

protected:
    void on_create() override;

private:
    void on_change();

    platform::engine::Text* _resource_name = nullptr;
    TarvaneSingleModeCellContainerUI* _cell_container = nullptr;
    const TarvaneSingleModePrepareContainerUI::ResourceData* _resource_data = nullptr;
    PrepareCellClicked _on_prepare_cell_clicked;
};

class TarvaneSingleModeCellUI;

// The seat cells of a row: the children "SingleCell_1", "SingleCell_2", ... up to the first gap.
class TarvaneSingleModeCellContainerUI : public BaseUI {
public:
    void Refresh(const TarvaneSingleModePrepareContainerUI::ResourceData& resource_data,
                 const std::shared_ptr<Common::PlayerData>& player_data, const void* list,
                 PrepareCellClicked on_prepare_cell_clicked, Common::ResourceType active_type,
                 std::int32_t active_id);
    void RefreshPrepareList();
    const std::vector<TarvaneSingleModeCellUI*>& CellList() const { return _cell_list; }

protected:
    void on_create() override;

private:
    std::vector<TarvaneSingleModeCellUI*> _cell_list;
    Common::ResourceType _active_type = Common::ResourceType_Tower;
    std::int32_t _active_id = 0;
};

// One seat: the icon of the card placed there, highlighted while it is the selected seat.
class TarvaneSingleModeCellUI : public BaseUI {
public:
    std::shared_ptr<const TarvaneResourceConfig> ResourceConfig;
    std::int32_t ID = 0;
    Common::ResourceType Type = Common::ResourceType_Tower;

    void Refresh(std::int32_t id, const std::shared_ptr<Common::PrepareCellData>& prepare_cell_data,
                 const std::shared_ptr<Common::PlayerData>& player_data,
                 PrepareCellClicked on_prepare_cell_clicked, Common::ResourceType type,
                 std::function<void()> list_refresh);
    void SetActiveCell(bool active);
    bool ItemShown() const;
    bool ActiveShown() const;
    void Click() { on_click(); }

protected:
    void on_create() override;

private:
    void on_click();

    TarvaneResourceItem* _item = nullptr;
    platform::engine::Transform* _active_background = nullptr;
    PrepareCellClicked _on_prepare_cell_clicked;
    std::function<void()> _on_prepare_cell_list_refresh;
};

// The bag panel; its Hide button hides it.
class TarvaneSingleModeBagCellContainerUI : public BaseUI {
protected:
    void on_create() override;
};

// One card of the bag.
class TarvaneSingleModeBagCellUI : public BaseUI {
public:
    std::shared_ptr<const TarvaneResourceConfig> ResourceConfig;
    std::shared_ptr<Common::ResourceData> ResourceData;
    std::int32_t ID = 0;

    void Refresh(std::int32_t id, std::shared_ptr<const TarvaneResourceConfig> resource_config,
                 std::shared_ptr<Common::ResourceData> resource_data,
                 std::function<void(const std::shared_ptr<const TarvaneResourceConfig>&)> click_callback);
    void Click() { on_click(); }

protected:
    void on_create() override;

private:
    void on_click();

    TarvaneResourceItem* _item = nullptr;
    std::function<void(const std::shared_ptr<const TarvaneResourceConfig>&)> _click_callback;
};

// One player's panel: the editor on "PlayerPrepareDataContainer" and its own bag.
class TarvaneSingleModePlayerUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "SingleMode/SingleModePlayer";
    static constexpr const char* BagPath = "SingleMode/SingleModeResourceContainer_Cell";

    void Init(std::shared_ptr<Common::PlayerData> player_data);
    TarvaneSingleModePrepareContainerUI* Player() const { return _player; }
    TarvaneSingleModeBagCellContainerUI* CellBag() const { return _cell_bag; }

protected:
    void on_create() override;

private:
    TarvaneSingleModePrepareContainerUI* _player = nullptr;
    TarvaneSingleModeBagCellContainerUI* _cell_bag = nullptr;
};

// Meant to hold a player's and the robot's panels; nothing fills them yet.
class TarvaneSingleModeMainUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "SingleMode/SingleModeMain";

    TarvaneSingleModePlayerUI* _player_player = nullptr;
    TarvaneSingleModePlayerUI* _player_AI = nullptr;
};

// The offline mode's start window: Back returns to the login scene; Start has no battle to start.
class TarvaneRizeModeMainUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "SingleMode/RizeModeMain";

    // Repairs the decks, unlocks every card open at any level at level 1, then fills the decks.
    static void init_player_resource(Common::PlayerData& player_data, const IConfigSource& config_manager);
    void init_battle_data() {}

protected:
    void on_create() override;
};

}  // namespace DIDadezazev
