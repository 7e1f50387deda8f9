/*
 * Builds the scene side of a battle and keeps its views in step with the unit records. on_init
 * settles the environment, spawns the map and prepares one row of display data per unit type. Sync
 * then goes through the battle's classify groups, matching units to views by id and updating,
 * creating or destroying views, before it refreshes the widgets and plays the sounds gathered on
 * the way. Views and widgets are held as handles and tested before use, because they can be
 * destroyed elsewhere; on_cleanup removes what is still alive.
 */
#include "battle_client/display/BattleDisplayManager.h"

#include <cmath>
#include <utility>

#include "battle/common/CommonExtension.h"
#include "battle/core/BattleEnumText.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle_client/map/BattleMapComponents.h"
#include "battle_client/view/BattleLevelProgressDisplay.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/view/BattleUnitHpDisplay.h"
#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using Battle::BattlePropertyExtension;
using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Transform;
using platform::text::Format;

namespace {

// The first number is the folder: unit 12 is Unit/12/Unit_12, while product 123 lies in the folder
// of its id divided by ten, Unit/12/Product_123.
constexpr const char* kUnitPath = "Prefab/Tarvane/Unit/{0}/Unit_{1}";
constexpr const char* kProducerPath = "Prefab/Tarvane/Unit/{0}/Producer_{1}";
constexpr const char* kProductPath = "Prefab/Tarvane/Unit/{0}/Product_{1}";
constexpr const char* kDeployPath = "Scene/UnitDeployScheduler";

Transform* child_of(GameObject& object, const char* path) {
    return object.transform().Find(path);
}

}  // namespace

// ---- DisplayData ----

BattleUnitDisplay* BattleDisplayManager::DisplayData::spawn_view(
    const std::string& path, const UnitPtr& unit, Common::BattleCamp player_camp,
    std::shared_ptr<const TarvaneBattleUnitConfig> unit_config,
    std::shared_ptr<const TarvaneBattleProductConfig> product_config, std::int64_t interpolation_time,
    bool is_reverse, Battle::BattleContext* context) const {
    // Without display services nothing can be spawned, and the error below is logged just as for a
    // missing template; callers get null and must skip the unit.
    IBattleDisplayServices* services = _display_manager->services();
    GameObject* spawned = services ? services->Spawn(path, _root) : nullptr;
    if (spawned == nullptr) {
        Logger::Error(Format("BattleDisplayManager: unit template [{0}] missing", path));
        return nullptr;
    }
    // A template may carry its own BattleUnitDisplay; a second one is not added.
    BattleUnitDisplay* view = spawned->GetComponent<BattleUnitDisplay>();
    if (view == nullptr) view = &spawned->AddComponent<BattleUnitDisplay>();
    view->Init(_display_manager, unit, player_camp, interpolation_time, is_reverse, context,
               std::move(unit_config), std::move(product_config));
    return view;
}

BattleUnitDisplay* BattleDisplayManager::DisplayData::CreateDisplay(
    const UnitPtr& unit, Common::BattleCamp player_camp,
    const std::shared_ptr<const TarvaneBattleUnitConfig>& unit_config, std::int64_t interpolation_time,
    bool is_reverse, Battle::BattleContext* context) const {
    const std::int32_t id = unit_config ? unit_config->ID : 0;
    return spawn_view(Format(_path_format, id, id), unit, player_camp, unit_config, nullptr,
                      interpolation_time, is_reverse, context);
}

BattleUnitDisplay* BattleDisplayManager::DisplayData::CreateProductDisplay(
    const UnitPtr& unit, Common::BattleCamp player_camp,
    const std::shared_ptr<const TarvaneBattleProductConfig>& product_config, std::int64_t interpolation_time,
    bool is_reverse, Battle::BattleContext* context) const {
    // Integer division picks the folder, so products 120 to 129 share folder 12.
    const std::int32_t id = product_config ? product_config->ID : 0;
    return spawn_view(Format(_path_format, id / 10, id), unit, player_camp, nullptr, product_config,
                      interpolation_time, is_reverse, context);
}

BattleUnitHpDisplay* BattleDisplayManager::DisplayData::CreateHpDisplay(bool is_own) const {
    IBattleDisplayServices* services = _display_manager->services();
    // Product rows have an empty bar path, so they end here. The number in the name is 1 for the
    // player's own camp and 2 for the other.
    if (_hp_path_format.empty() || services == nullptr) return nullptr;
    GameObject* loaded = services->LoadUI(Format(_hp_path_format, is_own ? 1 : 2), _ui_root);
    if (loaded == nullptr) return nullptr;
    BattleUnitHpDisplay* bar =
        BaseUI::Create<BattleUnitHpDisplay>(&loaded->transform(), services->UIManager());
    // A bar that starts hidden is still returned, so the caller can bind it to its view.
    if (_hp_init_hide) loaded->SetActive(false);
    return bar;
}

// ---- start-up and clean-up ----

Routine BattleDisplayManager::on_init(ParamList param_list) {
    // any_cast on a pointer gives null for a param of another type, so other params are passed
    // over; when several environments are given, the last one stays.
    for (const std::any& param : param_list)
        if (const auto* given = std::any_cast<BattleClientEnvironment>(&param)) _environment = *given;
    // Data decides: an environment given without it is replaced whole, its services included.
    if (!_environment.Data)
        _environment =
            BattleClientEnvironment::FromFramework(main_module() ? main_module()->Framework() : nullptr);
    RegisterBattleClientComponents();
    if (services() != nullptr) {
        // The loader is set on the component class and can outlast this manager, so it holds the
        // services weakly; once they are gone it returns no sprite.
        std::weak_ptr<IBattleDisplayServices> weak = _environment.Services;
        TarvaneUnitDisplayComponent::SetSpriteLoader(
            [weak](const std::string& path) -> std::shared_ptr<const platform::engine::Sprite> {
                const auto live = weak.lock();
                return live ? live->LoadSprite(path) : nullptr;
            });
    }
    _context = _environment.Data ? _environment.Data->BattleContext() : nullptr;
    // Nothing has been built in the scene at this point. Sync tests the same condition and
    // returns, so no views appear later either.
    if (!_context || !_context->Battle) {
        Logger::Error("BattleDisplayManager on_init: no battle to show");
        co_return;
    }
    // ConfigManager is used without a test, here and in sync_classify_group; a context with a
    // battle must have one.
    const auto& config = *_context->ConfigManager;
    const auto game = config.SingleConfig<TarvaneConfig>();
    const std::int32_t level_id = _context->Battle->BattleLevel ? _context->Battle->BattleLevel->Id : 0;
    const auto level = config.Config<TarvaneBattleLevelConfig>(level_id);
    _is_reverse = _environment.Data->BattlePlayerCamp() == Common::BattleCamp_Camp_2;
    _interpolation_time = game && game->LogicFrameMillisecond > 0 ? game->LogicFrameMillisecond : 50;
    _battle_player =
        Battle::BattleExtension::FindPlayer(*_context->Battle, _environment.Data->BattlePlayerID());

    GameObject& scene = gameObject();
    Transform* map_root = child_of(scene, "map_root");
    const std::int32_t map_id = level ? level->BattleMapID : 0;
    GameObject* map = services() ? services()->Spawn(Format("Prefab/Tarvane/BattleMap/BattleMap_{0}", map_id),
                                                     map_root ? map_root : &scene.transform())
                                 : nullptr;
    // A missing map is only logged: the handle stays empty, and build_tips and
    // build_level_progress return early because of it.
    if (map == nullptr) Logger::Error(Format("BattleDisplayManager on_init: map {0} missing", map_id));
    _battle_map_object = Handle<GameObject>(map);
    if (map != nullptr) {
        // Walks the whole map tree with a stack, with no test for inactive objects, so that each
        // camp group gets Init before units are shown.
        std::vector<Transform*> pending{&map->transform()};
        while (!pending.empty()) {
            Transform* node = pending.back();
            pending.pop_back();
            if (auto* camp = node->gameObject().GetComponent<BattleFixedLocationCampGroupComponent>())
                camp->Init();
            for (Transform* child : node->Children())
                pending.push_back(child);
        }
        _guide_sign_root = map->transform().Find("guide_sign");
        if (_guide_sign_root != nullptr) {
            _guide_sign_root->gameObject().SetActive(false);
            std::vector<Transform*> signs{_guide_sign_root};
            // The vector grows while it is walked, so the loop goes by index; an iterator would
            // not survive push_back. Parents are listed before their children.
            for (std::size_t i = 0; i < signs.size(); ++i) {
                if (auto* sign = signs[i]->gameObject().GetComponent<BattleDeployGuideSignComponent>())
                    _deploy_guide_sign_list.emplace_back(sign);
                for (Transform* child : signs[i]->Children())
                    signs.push_back(child);
            }
        }
    }
    _unit_root = child_of(scene, "unit_root");
    _product_root = child_of(scene, "unit_bullet_root");
    _effect_root = child_of(scene, "effect_root");
    // The unit root is settled first, as the other two fall back to it.
    if (_unit_root == nullptr) _unit_root = &scene.transform();
    if (_product_root == nullptr) _product_root = _unit_root;
    if (_effect_root == nullptr) _effect_root = _unit_root;
    // Needs the roots above, which it copies into the rows; the two calls after it need the map
    // handle.
    build_display_data();
    build_tips();
    build_level_progress();
    _display_dict.clear();
    _scene_ui_effect_root = services() ? services()->LayerRoot(UILayer::SceneUIEffect) : nullptr;
    _view_unit = false;
}

void BattleDisplayManager::build_display_data() {
    Transform* ui_root = services() ? services()->LayerRoot(UILayer::SceneUI) : nullptr;
    const auto row = [&](Battle::BattleUnitType type, const char* path, Transform* root, const char* hp,
                         bool hide) {
        DisplayData data;
        data._display_manager = this;
        data._path_format = path;
        data._root = root;
        data._hp_path_format = hp;
        data._deploy_path_format = type == Battle::Product ? "" : kDeployPath;
        data._ui_root = ui_root;
        data._hp_init_hide = hide;
        _display_data_dict[type] = data;
    };
    // Products have no bar path, so their hide flag has no effect. The level soldier and level
    // tower are the rows whose bars start hidden.
    row(Battle::Product, kProductPath, _product_root, "", true);
    row(Battle::Soldier, kUnitPath, _unit_root, "Scene/UnitHp_Player_{0}", false);
    row(Battle::Tower, kUnitPath, _unit_root, "Scene/ProducerHp_Player_{0}", false);
    row(Battle::Producer, kProducerPath, _unit_root, "Scene/ProducerHp_Player_{0}", false);
    row(Battle::Base, kUnitPath, _unit_root, "Scene/BaseHp_Player_{0}", false);
    row(Battle::LevelSoldier, kUnitPath, _unit_root, "Scene/UnitHp_Player_{0}", true);
    row(Battle::LevelTower, kUnitPath, _unit_root, "Scene/UnitHp_Player_{0}", true);
    row(Battle::LevelProducer, kUnitPath, _unit_root, "Scene/WavingProducerHp_Player_{0}", false);
}

void BattleDisplayManager::build_tips() {
    GameObject* map = _battle_map_object.Get();
    Transform* tips = map ? map->transform().Find("ui_tip") : nullptr;
    // Doors and wave tips both hang on ui_tip, so a map without it gets neither.
    if (tips == nullptr || services() == nullptr) return;
    Transform* scene_ui = services()->LayerRoot(UILayer::SceneUI);
    const auto door = [&](const char* anchor, const char* effect, Common::BattleCamp camp) {
        Transform* at = tips->Find(anchor);
        if (at == nullptr) return;
        GameObject* spawned = services()->Spawn(effect, scene_ui);
        if (spawned == nullptr) return;
        FollowUI* follow = BaseUI::Create<FollowUI>(&spawned->transform(), services()->UIManager());
        follow->FollowSceneTransform(at, services()->MainCamera(), services()->UICamera());
        _ui_list.emplace_back(follow);
        // Stays hidden until the end of the first Sync, which switches on the doors in
        // _magic_door_dict.
        spawned->SetActive(false);
        _magic_door_dict[camp] = Handle<GameObject>(spawned);
    };
    // The centre windows and the player controller belong to the battle windows; only the
    // scene-anchored widgets are built here.
    door("magic_door_1", "Prefab/Tarvane/Effect/Battle_MagicDoor_Camp_2", Common::BattleCamp_Camp_1);
    // The clear tips and the second door are for battles that are not PVE; with no driver they are
    // left out as well.
    if (driver() != nullptr && !driver()->IsPVE) {
        for (const char* anchor : {"wave_clear_tip_1", "wave_clear_tip_2"}) {
            Transform* at = tips->Find(anchor);
            if (at == nullptr) continue;
            GameObject* loaded = services()->LoadUI("Scene/BattleWaveClear", scene_ui);
            if (loaded == nullptr) continue;
            FollowUI* follow = BaseUI::Create<FollowUI>(&loaded->transform(), services()->UIManager());
            follow->FollowSceneTransform(at, services()->MainCamera(), services()->UICamera());
            _ui_list.emplace_back(follow);
        }
        door("magic_door_2", "Prefab/Tarvane/Effect/Battle_MagicDoor_Camp_1", Common::BattleCamp_Camp_2);
    }
}

void BattleDisplayManager::build_level_progress() {
    GameObject* map = _battle_map_object.Get();
    if (map == nullptr || services() == nullptr) return;
    BattleLevelProgressComponent* anchor = nullptr;
    std::vector<Transform*> pending{&map->transform()};
    // Searches breadth first and stops at the first anchor, so one nearer the map root wins. An
    // inactive object is skipped with all below it, since its children are never queued.
    for (std::size_t i = 0; i < pending.size() && anchor == nullptr; ++i) {
        if (!pending[i]->gameObject().IsActiveInHierarchy()) continue;
        anchor = pending[i]->gameObject().GetComponent<BattleLevelProgressComponent>();
        for (Transform* child : pending[i]->Children())
            pending.push_back(child);
    }
    if (anchor == nullptr) return;
    GameObject* loaded =
        services()->LoadUI(BattleLevelProgressDisplay::TemplatePath, services()->LayerRoot(UILayer::SceneUI));
    if (loaded == nullptr) return;
    auto* display = BaseUI::Create<BattleLevelProgressDisplay>(&loaded->transform(), services()->UIManager());
    display->Init(&anchor->transform(), services()->MainCamera(), services()->UICamera());
    _ui_list.emplace_back(display);
    // Held twice: _ui_list is for clean-up, this handle for the display's own Sync.
    _level_progress_display = Handle<BattleLevelProgressDisplay>(display);
}

Routine BattleDisplayManager::on_cleanup() {
    // Views go without their removal animation, and each handle is tested because a view may have
    // been destroyed already.
    for (auto& [classify, views] : _display_dict)
        for (auto& [id, handle] : views)
            if (BattleUnitDisplay* view = handle.Get()) view->ApplyDestroy(services(), false);
    _display_dict.clear();
    for (Handle<BaseUI>& ui : _ui_list)
        if (BaseUI* live = ui.Get()) live->DestroySelf();
    _ui_list.clear();
    // These widgets were handed in through SetCentreWidgets and are not destroyed here; just the
    // handles are dropped.
    _main_pve_center_ui = {};
    _main_pvp_center_ui = {};
    _player_controller_ui = {};
    co_return;
}

void BattleDisplayManager::SetCentreWidgets(BaseUI* pve_center, BaseUI* pvp_center,
                                            BaseUI* player_controller) {
    _main_pve_center_ui = Handle<BaseUI>(pve_center);
    _main_pvp_center_ui = Handle<BaseUI>(pvp_center);
    _player_controller_ui = Handle<BaseUI>(player_controller);
}

IBattleCentreWidget* BattleDisplayManager::centre_widget(const Handle<BaseUI>& handle) {
    BaseUI* ui = handle.Get();
    // Null for a widget that is gone, marked destroyed or not an IBattleCentreWidget; Sync skips
    // it.
    return ui != nullptr && !ui->IsDestroyed() ? dynamic_cast<IBattleCentreWidget*>(ui) : nullptr;
}

// ---- reconciliation ----

void BattleDisplayManager::Sync(bool sync_transform) {
    if (!_context || !_context->Battle) return;
    // Counts start at zero for each pass and are copied to _last_sync_stats at the end, so readers
    // of that copy see a finished pass.
    _sync_stats = {};
    const Common::BattleCamp player_camp = _environment.Data->BattlePlayerCamp();
    for (const auto& group : _context->Battle->ClassifyGroupList)
        if (group) sync_classify_group(player_camp, *group, sync_transform);
    if (BattleLevelProgressDisplay* progress = _level_progress_display.Get())
        progress->Sync(_battle_player, _context->Battle->BattleLevel);
    for (const auto* handle : {&_main_pve_center_ui, &_main_pvp_center_ui, &_player_controller_ui})
        if (IBattleCentreWidget* widget = centre_widget(*handle)) widget->Sync();
    if (services() != nullptr) {
        // The flags gather requests during the pass: ten products without their own sound still
        // give one Battle_Attack.
        if (_frame_hit_dirty) services()->PlaySound("Battle_Hit");
        if (_frame_attack_dirty) services()->PlaySound("Battle_Attack");
    }
    // Cleared even without services, so no stale sound plays later.
    _frame_hit_dirty = false;
    _frame_attack_dirty = false;
    for (auto& [camp, door] : _magic_door_dict)
        if (GameObject* live = door.Get()) live->SetActive(true);
    _last_sync_stats = _sync_stats;
}

void BattleDisplayManager::sync_classify_group(Common::BattleCamp player_camp,
                                               const Battle::BattleClassifyGroup& group,
                                               bool sync_transform) {
    const auto classify = static_cast<std::int32_t>(group.ClassifyId);
    // The old views are moved out and matched off one by one; whatever is left at the end belongs
    // to units no longer in the group.
    ViewMap old_views;
    if (auto found = _display_dict.find(classify); found != _display_dict.end())
        old_views = std::move(found->second);
    ViewMap new_views;
    bool snap = sync_transform;
    const bool debug_collision = driver() != nullptr && driver()->IsDebugCollision;
    const auto& config = *_context->ConfigManager;
    for (const UnitPtr& unit : group.UnitList) {
        if (!unit) continue;
        if (auto found = old_views.find(unit->Id); found != old_views.end()) {
            BattleUnitDisplay* view = found->second.Get();
            old_views.erase(found);
            // The view was destroyed elsewhere. The unit gets none in this pass, but as its id is
            // missing from new_views, the next Sync creates one.
            if (view == nullptr) continue;
            view->Sync(unit, player_camp, snap, debug_collision);
            new_views[unit->Id] = Handle<BattleUnitDisplay>(view);
            ++_sync_stats.Synced;
            continue;
        }
        // A classify id is ten times the type plus the camp: 31 is type 3, camp 1.
        const auto type = static_cast<Battle::BattleUnitType>(classify / 10);
        const auto camp = static_cast<Common::BattleCamp>(classify % 10);
        const std::int32_t config_id = unit->ConfigReference ? unit->ConfigReference->ConfigId : 0;
        const auto data = _display_data_dict.find(type);
        if (data == _display_data_dict.end()) continue;
        BattleUnitDisplay* view = nullptr;
        std::shared_ptr<const TarvaneBattleProductConfig> product_config;
        if (type != Battle::Product) {
            const auto unit_config = config.Config<TarvaneBattleUnitConfig>(config_id);
            view = data->second.CreateDisplay(unit, player_camp, unit_config, _interpolation_time,
                                              _is_reverse, _context.get());
            // With no view the id is not recorded, so creation is tried again at the next Sync.
            if (view == nullptr) continue;
            // A bar exists only when the services do, which is why they are used here without a
            // test.
            if (BattleUnitHpDisplay* bar = data->second.CreateHpDisplay(camp == player_camp)) {
                bar->Init(*view, false, services()->MainCamera(), services()->UICamera());
                view->BindHp(bar, false);
            }
            if (type == Battle::Producer) view->AdjustProducer();
            const auto& deploy = unit->Property ? unit->Property->DeployDuration : nullptr;
            // A duration of 10 with a Percent of 0.25 plays for 7.5; a Percent of 1 or more plays
            // nothing.
            float d = deploy ? BattlePropertyExtension::GetValue(deploy->Value).ToFloat() : 0.0f;
            if (d > 0.0f) d *= 1.0f - BattlePropertyExtension::Percent(deploy);
            if (d > 0.0f) view->PlayDeployAnimation(d);
        } else {
            product_config = config.Config<TarvaneBattleProductConfig>(config_id);
            view = data->second.CreateProductDisplay(unit, player_camp, product_config, _interpolation_time,
                                                     _is_reverse, _context.get());
            if (view == nullptr) continue;
            // A product with its own Audio sounds at once, each time one is created; the others
            // only raise the shared flag.
            if (!product_config || product_config->Audio.empty())
                _frame_attack_dirty = true;
            else if (services() != nullptr)
                services()->PlaySound(product_config->Audio);
            view->PlayProductAppearAnimation(80.0f);
        }
        const std::int32_t merge_level = unit->ConfigReference ? unit->ConfigReference->MergeLevel : 0;
        view->gameObject().SetName(
            Format("{0}_{1}_{2}_{3}", Battle::EnumText(group.ClassifyId), unit->Id, config_id, merge_level));
        // A new view has no earlier state to move on from, so the transform flag is true whatever
        // Sync was given.
        view->Sync(unit, player_camp, true, debug_collision);
        new_views[unit->Id] = Handle<BattleUnitDisplay>(view);
        ++_sync_stats.Created;
        if (product_config && !product_config->FireEffect.empty())
            add_fire_effect(*view, product_config->FireEffect);
        // Existing views later in this group's list now get the flag too, even when Sync was
        // called with false.
        snap = true;
    }
    for (auto& [id, handle] : old_views) {
        BattleUnitDisplay* view = handle.Get();
        if (view == nullptr || !view->Unit) continue;
        // The unit is gone from the group, so type, camp and status come from the record the view
        // still holds.
        const UnitPtr& unit = view->Unit;
        const auto type =
            static_cast<Battle::BattleUnitType>(static_cast<std::int32_t>(unit->ClassifyId) / 10);
        const auto camp = static_cast<Common::BattleCamp>(static_cast<std::int32_t>(unit->ClassifyId) % 10);
        // The energy drop shows only for a non-product unit of a camp other than the player's,
        // with a known killer that is not a level soldier.
        if (type != Battle::Product && camp != player_camp && unit->KillerUnit &&
            static_cast<std::int32_t>(unit->KillerUnit->ClassifyId) / 10 != Battle::LevelSoldier) {
            const float energy =
                unit->Property ? BattlePropertyExtension::GetValue(unit->Property->DeathEnergy).ToFloat()
                               : 0.0f;
            // Rounded down: 2.9 drops 2, and a unit without Property drops 0.
            add_drop_effect(*view, static_cast<std::int32_t>(std::floor(energy)));
        }
        // Only a death asks for the animation; a unit removed with another status is destroyed
        // without it.
        destroy_view(*view, unit->Status == Battle::BattleUnitStatus_WaitRemoveByDeath);
    }
    _display_dict[classify] = std::move(new_views);
}

void BattleDisplayManager::destroy_view(BattleUnitDisplay& view, bool play_animation) {
    ++_sync_stats.Destroyed;
    view.ApplyDestroy(services(), play_animation);
}

bool BattleDisplayManager::TryGetUnitDisplay(const Battle::BattleUnit& unit, BattleUnitDisplay*& view) const {
    Battle::BattleUnitTarget target;
    target.ClassifyId = unit.ClassifyId;
    target.UnitId = unit.Id;
    return TryGetUnitDisplay(target, view);
}

bool BattleDisplayManager::TryGetUnitDisplay(const Battle::BattleUnitTarget& target,
                                             BattleUnitDisplay*& view) const {
    view = nullptr;
    const auto group = _display_dict.find(static_cast<std::int32_t>(target.ClassifyId));
    if (group == _display_dict.end()) return false;
    const auto found = group->second.find(target.UnitId);
    if (found == group->second.end()) return false;
    // An entry can outlive its view, so a found id with a dead handle still gives false.
    view = found->second.Get();
    return view != nullptr;
}

std::size_t BattleDisplayManager::ViewCount() const {
    // Dead handles can stay in the dict until their group's next Sync, so they are left out of the
    // count.
    std::size_t count = 0;
    for (const auto& [classify, views] : _display_dict)
        for (const auto& [id, handle] : views)
            if (handle.Get() != nullptr) ++count;
    return count;
}

void BattleDisplayManager::on_millisecond_tick(std::int64_t ms) {
    // The dict is walked in place, so a view's MillisecondTick must not add or remove entries in
    // it.
    for (auto& [classify, views] : _display_dict)
        for (auto& [id, handle] : views)
            if (BattleUnitDisplay* view = handle.Get()) view->MillisecondTick(ms);
}

}  // namespace DIDadezazev
