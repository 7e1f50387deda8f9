/*
 * Links simulated units to their scene objects and declares the entry points that act on that
 * link. DisplayData turns a unit and its config into a view, and views are then looked up by
 * classify id and unit id. The hook handlers reach a view through TryGetUnitDisplay and skip the
 * visual part when there is none; tutorial triggers go out through the environment's services.
 * Scene objects are mostly held as handles, which give null once the object is destroyed, so Get()
 * has to be tested before use. The parent transforms are plain pointers and give no such warning.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/context/BattleContext.h"
#include "battle_client/display/BattleClientEnvironment.h"
#include "battle_client/display/IBattleCentreWidget.h"
#include "battle_client/display/IBattleDisplayDriver.h"
#include "battle_client/map/BattleMapComponents.h"
#include "battle_client/view/BattleLevelProgressDisplay.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "framework/config/records/TarvaneBattleProductConfig.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/core/Module.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Vector2.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

class BattleUnitDisplay;
class BattleUnitHpDisplay;
class BattleDeployGuideSignComponent;
class BattleDisplayManager;

// The battle scene's view of the simulation: builds the map, keeps one unit view per unit and
// reconciles them with the battle after every batch of logic frames, answers the battle's hooks
// with effects, and turns the player's drags into merge requests.
class BattleDisplayManager : public Module<IBattleDisplayDriver> {
public:
    using UnitPtr = std::shared_ptr<Battle::BattleUnit>;
    using PlayerPtr = std::shared_ptr<Battle::BattlePlayer>;

    // Per-unit-type recipe for building views: path formats plus the transforms to parent under.
    // Entries live inside the manager's own _display_data_dict, so the raw back pointer to the
    // manager does not outlive it.
    struct DisplayData {
        BattleDisplayManager* _display_manager = nullptr;
        std::string _path_format;
        platform::engine::Transform* _root = nullptr;
        std::string _hp_path_format;
        std::string _deploy_path_format;
        platform::engine::Transform* _ui_root = nullptr;
        bool _hp_init_hide = false;

        BattleUnitDisplay* CreateDisplay(const UnitPtr& unit, Common::BattleCamp player_camp,
                                         const std::shared_ptr<const TarvaneBattleUnitConfig>& unit_config,
                                         std::int64_t interpolation_time, bool is_reverse,
                                         Battle::BattleContext* context) const;
        BattleUnitDisplay* CreateProductDisplay(
            const UnitPtr& unit, Common::BattleCamp player_camp,
            const std::shared_ptr<const TarvaneBattleProductConfig>& product_config,
            std::int64_t interpolation_time, bool is_reverse, Battle::BattleContext* context) const;
        // Takes no unit, only the side, so tying the bar to a particular unit has to happen
        // outside this call.
        BattleUnitHpDisplay* CreateHpDisplay(bool is_own) const;

    private:
        // Accepts both kinds of config record, whereas each public creator above has just one of
        // them to offer.
        BattleUnitDisplay* spawn_view(const std::string& path, const UnitPtr& unit,
                                      Common::BattleCamp player_camp,
                                      std::shared_ptr<const TarvaneBattleUnitConfig> unit_config,
                                      std::shared_ptr<const TarvaneBattleProductConfig> product_config,
                                      std::int64_t interpolation_time, bool is_reverse,
                                      Battle::BattleContext* context) const;
    };

    // Per-batch counters for tests and diagnostics.
    struct SyncStats {
        std::int32_t Created = 0;
        std::int32_t Synced = 0;
        std::int32_t Destroyed = 0;
        // Raised once per floating text request, rewards included, and even when nothing could be
        // spawned: two energy drops and one reward in a batch add 3.
        std::int32_t EnergyDrops = 0;
    };

    void Sync(bool sync_transform);
    // A true result promises a non-null view, since the hook handlers dereference it without a
    // further test. False is an ordinary outcome for a unit that has no view.
    bool TryGetUnitDisplay(const Battle::BattleUnit& unit, BattleUnitDisplay*& view) const;
    bool TryGetUnitDisplay(const Battle::BattleUnitTarget& target, BattleUnitDisplay*& view) const;
    void SetViewUnit(bool value) { _view_unit = value; }
    bool ViewUnit() const { return _view_unit; }
    std::size_t ViewCount() const;
    // Reads the finished counters, not the running ones: a drop just counted in _sync_stats does
    // not show here at once.
    const SyncStats& LastSyncStats() const { return _last_sync_stats; }
    bool IsReverse() const { return _is_reverse; }
    platform::engine::GameObject* BattleMapObject() const { return _battle_map_object.Get(); }
    // The local player's wave progress over the map's level-progress anchor, when the map has one.
    BattleLevelProgressDisplay* LevelProgressDisplay() const { return _level_progress_display.Get(); }
    BattleUnitDisplay* MergingUnitDisplay() const { return _merging_unit_display.Get(); }
    BattleUnitDisplay* MergingPreviewUnitDisplay() const { return _merging_preview_unit_display.Get(); }
    // The centre window (PVE or PVP) and the build controller the battle windows opened for this
    // map, each a BaseUI that is an IBattleCentreWidget (or none); every Sync refreshes them after
    // the units and the hit point and stone hooks reach them.
    void SetCentreWidgets(BaseUI* pve_center, BaseUI* pvp_center, BaseUI* player_controller);
    // Opened by a tap in tap-to-inspect mode (the unit info window of the developer tools).
    std::function<void(BattleUnitDisplay&)> OnOpenUnitInfo;
    // The floating texts alive now (each removes itself when its animation ends).
    std::size_t FloatingTextCount() const;

    // Hook handlers.
    void OnNextWaveTrigger(const PlayerPtr& player, Common::BattleCamp camp, std::int32_t wave_id);
    // For arrival, conversion and gobble this erases the unit's entry from _display_dict, so an
    // iterator standing on that entry is invalid after the call. Other statuses are passed on to
    // the view.
    void OnUnitStatusChange(const UnitPtr& unit, Battle::BattleUnitStatus status,
                            const std::shared_ptr<Battle::BattleUnitCastProperty>& cast_property);
    void OnTriggerProduce(Common::BattleCamp camp, const UnitPtr& unit, std::int32_t location_id);
    void OnDropReward(const UnitPtr& unit, const Battle::BattleContext::RewardList& reward_list);
    void OnDropEnergy(const UnitPtr& unit, std::int32_t energy);
    void OnRizeHpChange(const PlayerPtr& player);
    void OnPVEStoneChange(const PlayerPtr& player);
    void OnEnableMerge(const PlayerPtr& player, Battle::BattleFixedLocationType type);
    void OnApplyMerge(const PlayerPtr& player, Battle::BattleFixedLocationType type, std::int32_t src_id,
                      std::int32_t target_id, const UnitPtr& src_unit, const UnitPtr& target_unit);

    // One input step with a given pointer state (the per-frame step reads the engine's pointer).
    void InputStep(bool pointer_down_now, bool pointer_held, bool pointer_up_now,
                   platform::engine::Vector2 world);
    void Update(float dt) override;

    // Sets both the length of the rise and the lifetime of a floating text, because the text is
    // destroyed when the rise completes.
    static constexpr float FloatingTextSeconds = 1.0f;

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_millisecond_tick(std::int64_t ms) override;

private:
    using ViewMap = std::map<std::int32_t, platform::engine::Handle<BattleUnitDisplay>>;

    void build_display_data();
    void build_tips();
    void build_level_progress();
    void sync_classify_group(Common::BattleCamp player_camp, const Battle::BattleClassifyGroup& group,
                             bool sync_transform);
    void destroy_view(BattleUnitDisplay& view, bool play_animation);
    void add_drop_effect(BattleUnitDisplay& view, std::int32_t energy);
    void add_drop_reward(BattleUnitDisplay& view);
    // A null text hides the prefab's label, which is how reward drops are shown. The pointer is
    // read only during the call, so passing the address of a local string is fine.
    void add_floating_text(BattleUnitDisplay& view, const char* path, const std::string* text);
    void add_merge_effect(BattleUnitDisplay& view);
    void add_fire_effect(BattleUnitDisplay& view, const std::string& effect_name);
    void guide(std::int32_t trigger_type, const std::string& param);

    bool find_unit_display(platform::engine::Vector2 p, BattleUnitDisplay*& view,
                           BattleDeployGuideSignComponent*& sign) const;
    bool find_deploy_guide_sign(platform::engine::Vector2 p, BattleDeployGuideSignComponent*& sign) const;
    bool check_view_unit(platform::engine::Vector2 p);
    bool valid_target(BattleDeployGuideSignComponent* sign) const;
    // Null means there is nothing to notify; the hit point and stone handlers test the result
    // before calling through it.
    static IBattleCentreWidget* centre_widget(const platform::engine::Handle<BaseUI>& handle);
    std::int32_t merge_level_of(const BattleUnitDisplay& view) const;
    std::int32_t max_merge_level() const;
    // Borrowed pointer that may be null. The effect functions and guide() return early or do
    // nothing in that case, so the battle hooks can still fire without services.
    IBattleDisplayServices* services() const { return _environment.Services.get(); }
    IBattleDisplayDriver* driver() const { return main_module(); }

    BattleClientEnvironment _environment;
    // Shared ownership keeps the context alive while the manager holds it; views are lent the raw
    // pointer during status changes.
    std::shared_ptr<Battle::BattleContext> _context;
    std::map<Battle::BattleUnitType, DisplayData> _display_data_dict;
    // Outer key is the unit's ClassifyId as an integer, inner key is the unit's Id: a unit with
    // classify id 21 and id 7 sits at [21][7]. Entries are handles, so erasing one forgets the
    // view but does not destroy it; that takes a separate step.
    std::map<std::int32_t, ViewMap> _display_dict;
    std::vector<platform::engine::Handle<BaseUI>> _ui_list;
    std::map<Common::BattleCamp, platform::engine::Handle<platform::engine::GameObject>> _magic_door_dict;
    // May be null; the wave hook then reports a card use count of 0.
    PlayerPtr _battle_player;
    bool _is_reverse = false;
    platform::engine::Handle<platform::engine::GameObject> _battle_map_object;
    std::int64_t _interpolation_time = 50;
    platform::engine::Transform* _unit_root = nullptr;
    platform::engine::Transform* _product_root = nullptr;
    // Parent of the world-space merge and fire effects. Floating texts go under
    // _scene_ui_effect_root instead, because they are placed through a canvas.
    platform::engine::Transform* _effect_root = nullptr;
    platform::engine::Transform* _scene_ui_effect_root = nullptr;
    std::vector<platform::engine::Handle<BattleDeployGuideSignComponent>> _deploy_guide_sign_list;
    platform::engine::Transform* _guide_sign_root = nullptr;
    platform::engine::Handle<BattleUnitDisplay> _merging_unit_display;
    platform::engine::Handle<BattleUnitDisplay> _merging_preview_unit_display;
    platform::engine::Handle<BattleDeployGuideSignComponent> _merging_sign;
    platform::engine::Handle<BattleLevelProgressDisplay> _level_progress_display;
    // Each spawned text appends a handle, and finished texts leave a null one behind, so size()
    // can exceed the number alive. FloatingTextCount() counts only the live ones.
    std::vector<platform::engine::Handle<platform::engine::GameObject>> _floating_texts;
    platform::engine::Handle<BaseUI> _main_pve_center_ui;
    platform::engine::Handle<BaseUI> _main_pvp_center_ui;
    platform::engine::Handle<BaseUI> _player_controller_ui;
    bool _frame_attack_dirty = false;
    // Set when a unit whose movement is Follow or Position is removed by arrival, conversion or
    // gobble.
    bool _frame_hit_dirty = false;
    bool _view_unit = false;
    // Running counters, which add_floating_text increments. LastSyncStats() hands out the separate
    // copy below.
    SyncStats _sync_stats;
    SyncStats _last_sync_stats;
};

}  // namespace DIDadezazev
