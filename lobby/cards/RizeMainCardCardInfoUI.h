#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/CardPropertyRowUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

class ConfigManager;
class IConfigSource;
class RizeMianCommonUnit;
class TarvaneBattleUnitConfig;
class TarvaneUpgradeCardConfig;

// One card: its tile, name, description, rarity and kind, the progress towards the next level and
// the property rows the battle uses for it at its level, each with the bonus that the held copies
// add ("stage").
class RizeMainCardCardInfoUI : public WindowUI {
public:
    static inline const std::string WindowPath = "Common/Common_CardInfo";
    static inline const std::string PropertyItemPath = "Common/Common_CardInfoPropertyItem";

    using DeployCallback = std::function<void(const std::shared_ptr<const TarvaneResourceConfig>&,
                                              const std::shared_ptr<Common::ResourceData>&)>;

    using PropertyClass = CardPropertyClass;
    using PropertyCellUI = CardPropertyRowUI;

    // Called right after the window is opened. deploy_callback may be null; only_can_upgrade and
    // already_in_prepare are kept for the callers and change nothing here.
    void Show(const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
              DeployCallback deploy_callback, bool only_can_upgrade, bool already_in_prepare,
              bool only_show_base_card, bool use_red_card);
    using WindowUI::Show;

    // The rows a card shows at a level with a stage bonus (empty for kinds without rows).
    static std::vector<PropertyClass> BuildProperties(const TarvaneResourceConfig& resource_config,
                                                      std::int32_t level, std::int32_t stage,
                                                      const IConfigSource& config_manager);
    static void add_property(const std::string& name, const std::string& sprite_name,
                             platform::fix64::Fix64 value, platform::fix64::Fix64 next_level_value,
                             float intervals, float next_intervals, bool percent, bool is_time,
                             bool is_average, std::vector<PropertyClass>& property_desc_list);
    static void add_property(const std::string& name, const std::string& sprite_name, float value,
                             float next_level_value, float intervals, float next_intervals, bool percent,
                             bool is_time, bool is_average, std::vector<PropertyClass>& property_desc_list);

    void on_upgrade_clicked();
    void on_deploy_clicked();

    const std::vector<PropertyCellUI*>& PropertyCells() const { return _property_cell_list; }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void refresh();
    void refresh_type();
    void refresh_rarity();
    void refresh_property(std::int32_t resource_type, std::int32_t level, std::int32_t stage);

    RizeMianCommonUnit* _item = nullptr;
    platform::engine::Transform* _property_group = nullptr;
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
    std::shared_ptr<Common::ResourceData> _resource_data;
    DeployCallback _deploy_callback;
    platform::engine::Text* _name_text = nullptr;
    platform::engine::Text* _desc = nullptr;
    std::vector<PropertyCellUI*> _property_cell_list;
    platform::engine::Text* _progress_text = nullptr;
    platform::engine::Image* _progress_fill = nullptr;
    platform::engine::RectTransform* _progress_recttransform = nullptr;
    bool _only_can_upgrade = false;
    bool _only_show_base_card = false;
    bool _already_in_prepare = false;
    platform::engine::Text* _rare_text = nullptr;
    platform::engine::Text* _type_text = nullptr;
    ConfigManager* _config_manager = nullptr;
    platform::engine::GameObject* _progress_box = nullptr;
    float _total_progress_with = 0.0F;
    std::shared_ptr<Common::PlayerData> _player_data;
    bool _unlock = false;
    bool _use_red_card = false;
};

// Rarity names and colours of the card windows.
struct RizeMainCardExtension {
    static void GetDisplayParameter(std::int32_t rare_type, std::string& rare_name,
                                    platform::engine::Color& color);
};

// Opens the card information window on the Common layer and shows the card; null when the window
// could not be created.
RizeMainCardCardInfoUI* OpenCardInfo(UIManager& ui_manager,
                                     const std::shared_ptr<const TarvaneResourceConfig>& config,
                                     RizeMainCardCardInfoUI::DeployCallback deploy_callback = nullptr,
                                     bool only_can_upgrade = false, bool already_in_prepare = false,
                                     bool only_show_base_card = false, bool use_red_card = false);

}  // namespace DIDadezazev
