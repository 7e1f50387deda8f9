/*
 * Runs the prototype's units and bullets: it builds them from templates, files them in tables by
 * camp and drives them every tick. Start-up copies the context and resets tables and ids, and
 * production is refused until that has finished. A tick moves units, then bullets, then settles
 * arrived bullets and finally removes dead units, telling the rest about each one before it goes.
 * Units and bullets call back into the manager through UnitHost to scan for targets, fire bullets
 * and show hit effects. Since such calls can change the tables in the middle of a tick, loops that
 * call into units or bullets run over copied lists.
 */
#include "prototype/UnitManager.h"

#include <cmath>

#include "framework/core/Logger.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/ComponentUtils.h"
#include "framework/utils/Utils.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/templates/TemplateAsset.h"
#include "platform/text/Format.h"
#include "prototype/PrototypeComponents.h"
#include "prototype/bullet/UnitBullet.h"
#include "prototype/bullet/UnitEffect.h"
#include "prototype/unit/UnitHp.h"

namespace DIDadezazev::Prototype {

using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::NextFrame;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::text::Format;

namespace {
// A bullet whose destruction has been requested counts as gone even while its handle still
// resolves, so it is neither ticked nor settled a second time.
UnitBullet* live_bullet(const Handle<UnitBullet>& handle) {
    UnitBullet* bullet = handle.Get();
    if (bullet == nullptr || bullet->gameObject().IsDestroyRequested()) return nullptr;
    return bullet;
}
}  // namespace

// Accepts the context by value or through a shared_ptr. The pointer form of any_cast gives null on
// a type mismatch instead of throwing, so a wrong type, an empty list and a null shared_ptr all
// end in the same error branch.
Routine UnitManager::on_init(ParamList param_list) {
    RegisterPrototypeComponents();
    const UnitManagerContext* context = nullptr;
    if (!param_list.empty()) {
        if (const auto* by_value = std::any_cast<UnitManagerContext>(&param_list.front()))
            context = by_value;
        else if (const auto* shared = std::any_cast<std::shared_ptr<UnitManagerContext>>(&param_list.front()))
            context = shared->get();
    }
    if (context == nullptr) {
        Logger::Error("UnitManager create first param must be UnitManagerContext");
        _is_ready = false;
        co_return;
    }
    // The struct is copied, but the framework and root transforms in it are only borrowed and have
    // to outlive the manager's use of them.
    _context = *context;
    _camp_unit_dict.Clear();
    _camp_unit_bullet_dict.Clear();
    _current_id = 0;
    _current_unit_bullet_id = 0;
    // Readiness comes one frame later, so a ProduceUnit call made before then fails with an error.
    co_await NextFrame();
    _is_ready = true;
}

Routine UnitManager::on_cleanup() {
    // Units() returns a separate vector, so a Cleanup that reaches back into the manager cannot
    // upset this loop. The tables are emptied only afterwards.
    for (Unit* unit : Units())
        unit->Cleanup();
    _camp_unit_dict.Clear();
    _camp_unit_bullet_dict.Clear();
    _is_ready = false;
    co_await NextFrame();
}

// A manager that never got its tables stays out of the tick altogether.
void UnitManager::Tick(float dt) {
    if (!_is_ready) return;
    UntypedModule::Tick(dt);
}

// Units with IsDeath set are still included, because they stay in the tables until the tick's
// death pass; callers that want the living must test the flag themselves.
std::vector<Unit*> UnitManager::Units() const {
    std::vector<Unit*> units;
    for (const auto& camp : _camp_unit_dict)
        for (const auto& entry : camp.Value)
            if (Unit* unit = LiveUnit(entry.Value)) units.push_back(unit);
    return units;
}

std::vector<UnitBullet*> UnitManager::UnitBullets() const {
    std::vector<UnitBullet*> bullets;
    for (const auto& camp : _camp_unit_bullet_dict)
        for (const auto& entry : camp.Value)
            if (UnitBullet* bullet = live_bullet(entry.Value)) bullets.push_back(bullet);
    return bullets;
}

void UnitManager::on_tick(float dt) {
    if (!_is_ready) return;
    // Handles, so that a unit or bullet destroyed by an earlier step of this tick is passed over.
    std::vector<Handle<Unit>> units;
    // The tick works on this snapshot, so a unit or bullet produced while it runs gets its first
    // tick from the manager on the next round.
    for (Unit* unit : Units())
        units.emplace_back(unit);
    std::vector<Handle<UnitBullet>> bullets;
    for (UnitBullet* bullet : UnitBullets())
        bullets.emplace_back(bullet);

    for (const Handle<Unit>& handle : units)
        if (Unit* unit = LiveUnit(handle)) unit->Tick(dt);
    for (const Handle<UnitBullet>& handle : bullets)
        if (UnitBullet* bullet = live_bullet(handle)) bullet->Tick(dt);
    // Arrivals are settled after all bullets have moved and before the death pass, so a unit whose
    // IsDeath is set by an arriving bullet is removed in this same tick.
    for (const Handle<UnitBullet>& handle : bullets) {
        UnitBullet* bullet = live_bullet(handle);
        if (bullet == nullptr || !bullet->Data().IsArrived) continue;
        // on_arrived requests the destruction of the bullet's object, yet the next call still
        // reads the bullet's Data for its camp and id, so nothing in between may release it.
        bullet->on_arrived();
        remove_unit_bullet(*bullet);
    }
    for (const Handle<Unit>& handle : units) {
        Unit* dead = LiveUnit(handle);
        if (dead == nullptr || !dead->Data().IsDeath) continue;
        // Both lists are rebuilt for each dead unit, since handling the previous one may have
        // destroyed others. Units that die in the same tick do not notify one another, and arrived
        // bullets are left out.
        std::vector<Unit*> others;
        for (const Handle<Unit>& other : units)
            if (Unit* unit = LiveUnit(other); unit && unit != dead && !unit->Data().IsDeath)
                others.push_back(unit);
        std::vector<UnitBullet*> flying;
        for (const Handle<UnitBullet>& other : bullets)
            if (UnitBullet* bullet = live_bullet(other); bullet && !bullet->Data().IsArrived)
                flying.push_back(bullet);
        // The others are told first, while the unit is still a valid object, so they can compare
        // it with their own references and drop them. Its own death step, destruction and table
        // removal follow.
        notify_unit_gone(*dead, others, flying);
        dead->on_death();
        dead->ApplyDestroy();
        remove_unit(*dead);
    }
}

void UnitManager::notify_unit_gone(Unit& gone, const std::vector<Unit*>& units,
                                   const std::vector<UnitBullet*>& bullets) {
    for (Unit* unit : units)
        unit->OnUnitDestroy(gone);
    for (UnitBullet* bullet : bullets)
        bullet->OnUnitDestroy(gone);
}

// Returns null when there is no framework, no resources manager or no such template. It logs
// nothing itself; each caller reports the path together with what it was trying to build.
GameObject* UnitManager::instantiate(const std::string& path, platform::engine::Transform* parent) {
    DIDadezazev::Framework* framework = _context.Framework;
    DIDadezazev::ResourcesManager* resources = framework ? framework->ResourcesManager() : nullptr;
    const std::shared_ptr<platform::engine::TemplateAsset> asset =
        resources ? resources->LoadResource<platform::engine::TemplateAsset>(path) : nullptr;
    if (!asset) return nullptr;
    GameObject& object = asset->GetTemplate().Instantiate(gameObject().world(), parent);
    object.SetName(Utils::RemoveClone(object.Name()));
    return &object;
}

// Only the unit's own template is essential: if the health bar's template cannot be loaded, the
// error is logged and the unit is returned without a bar.
Unit* UnitManager::ProduceUnit(std::shared_ptr<UnitConfig> unit_config,
                               std::shared_ptr<UnitCampData> camp_data, Vector2 position) {
    if (!_is_ready || !unit_config || !camp_data) {
        Logger::Error("UnitManager.ProduceUnit error, manager not started or no config");
        return nullptr;
    }
    GameObject* object = instantiate(unit_config->PrefabPath, _context.UnitRoot);
    if (object == nullptr) {
        Logger::Error("UnitManager.ProduceUnit error, not found prefab: " + unit_config->PrefabPath);
        return nullptr;
    }
    Utils::SetPosition(*object, position.x, position.y);
    Unit& unit = GetOrCreateComponent<Unit>(*object);
    // Init has to come before add_unit, which files the unit under the camp and id found in its
    // Data.
    unit.Init(this, generate_unit_id(), unit_config, camp_data);
    add_unit(unit);
    if (unit_config->HpPrefabPath.empty()) return &unit;
    GameObject* bar = instantiate(unit_config->HpPrefabPath, _context.UnitUIRoot);
    if (bar == nullptr) {
        Logger::Error("UnitManager.ProduceUnit error, not found hp prefab: " + unit_config->HpPrefabPath);
        return &unit;
    }
    // With a UI manager the bar is created through it; without one the component is created
    // directly on the object, so the prototype can run without the framework's UI.
    DIDadezazev::UIManager* ui = _context.Framework ? _context.Framework->UIManager() : nullptr;
    UnitHp* hp =
        ui ? ui->CreateUI<UnitHp>(&bar->transform()) : BaseUI::Create<UnitHp>(&bar->transform(), nullptr);
    unit.BindHp(hp);
    return &unit;
}

// Null and units already gone are ignored. Unlike the death pass of the tick, this path does not
// run on_death, so it suits removal that is not a death. Units later in a running tick are
// unaffected, as the tick checks its handles again.
void UnitManager::DestroyUnit(Unit* unit) {
    if (unit == nullptr || !LiveUnit(Handle<Unit>(unit))) return;
    std::vector<Unit*> others;
    for (Unit* other : Units())
        if (!other->Data().IsDeath) others.push_back(other);
    std::vector<UnitBullet*> flying;
    for (UnitBullet* bullet : UnitBullets())
        if (!bullet->Data().IsArrived) flying.push_back(bullet);
    notify_unit_gone(*unit, others, flying);
    unit->ApplyDestroy();
    remove_unit(*unit);
}

// The order matters: remove_unit finds the table through the unit's current camp, so switching the
// camp data first would search the wrong table and leave the old entry behind. The id stays the
// same, and a null camp changes nothing.
void UnitManager::ChangeUnitCamp(Unit& unit, std::shared_ptr<UnitCampData> camp_data) {
    if (!camp_data) return;
    remove_unit(unit);
    unit.Data().ChangeUnitCampData(std::move(camp_data));
    add_unit(unit);
}

// Friend and enemy scans differ only in the camp list they pass; both take the range from the
// scanning unit's current AttackRange.
Unit* UnitManager::ScanNearestFriendUnit(Unit& src_unit, Unit* pre_target_unit, int filter) {
    return scane_nearest_unit(src_unit, pre_target_unit, src_unit.Data().AttackRange.Value(),
                              src_unit.Data().CampData->FriendCampSequence, filter);
}

Unit* UnitManager::ScanNearestEnemyUnit(Unit& src_unit, Unit* pre_target_unit, int filter) {
    return scane_nearest_unit(src_unit, pre_target_unit, src_unit.Data().AttackRange.Value(),
                              src_unit.Data().CampData->EnemyCampSequence, filter);
}

Unit* UnitManager::scane_nearest_unit(Unit& src, Unit* pre_target, float radius,
                                      const std::vector<int>& camp_sequence, int filter) {
    // A previous target that is still live and within range is kept without looking for a nearer
    // one, which stops a unit from switching targets whenever distances shift slightly. The camp
    // list and the filter are not consulted for it.
    if (pre_target != nullptr && LiveUnit(Handle<Unit>(pre_target)) &&
        calculate_distance(*pre_target, src) <= radius)
        return pre_target;
    Unit* best = nullptr;
    for (int camp : camp_sequence) {
        const UnitTable* table = _camp_unit_dict.Find(camp);
        // A camp has no table until its first unit is added, which is a normal case and not an
        // error.
        if (table == nullptr) continue;
        for (const auto& entry : *table) {
            Unit* unit = LiveUnit(entry.Value);
            if (unit == nullptr) continue;
            UnitData& data = unit->Data();
            if (data.IsDeath || data.IgnoreScan.Value()) continue;
            // Without ExceptSelf the scanning unit can pick itself, at distance 0, when its own
            // camp is in the list. ExceptFullHealth passes over units with nothing to heal.
            if (UnitTargetFilter::Contain(filter, UnitTargetFilter::ExceptSelf) && unit == &src) continue;
            if (UnitTargetFilter::Contain(filter, UnitTargetFilter::ExceptFullHealth) && data.Hp.IsMaxValue())
                continue;
            const float d = calculate_distance(*unit, src);
            // The radius shrinks to the best distance so far, so one comparison tests both range
            // and nearness. With range 5 and units at 4, 3 and 3, the radius goes 5, 4, 3 and the
            // last unit wins, because a tie goes to the later entry.
            if (d <= radius) {
                best = unit;
                radius = d;
            }
        }
    }
    return best;
}

// The units may be null while their data is given: the shared data lets a bullet act with its
// shooter's values after the shooter has gone. A manager that is not ready returns null silently;
// a missing config or template is logged.
UnitBullet* UnitManager::ProduceUnitBullet(Unit* src_unit, std::shared_ptr<UnitData> src_unit_data,
                                           Unit* target_unit, std::shared_ptr<UnitData> target_unit_data,
                                           const std::shared_ptr<UnitBulletConfig>& bullet_config,
                                           Vector2 position, Vector2 target_position) {
    if (!_is_ready) return nullptr;
    if (!bullet_config) {
        Logger::Error("UnitManager.ProduceUnitBullet error, no bullet config");
        return nullptr;
    }
    GameObject* object = instantiate(bullet_config->PrefabPath, _context.UnitBulletRoot);
    if (object == nullptr) {
        Logger::Error("UnitManager.ProduceUnitBullet error, not found prefab: " + bullet_config->PrefabPath);
        return nullptr;
    }
    // The object is placed before Init because Init runs a zero-time tick, and the movement code
    // measures from the object's present position.
    Utils::SetPosition(*object, position.x, position.y);
    UnitBullet& bullet = GetOrCreateComponent<UnitBullet>(*object);
    bullet.Init(this, generate_unit_bullet_id(), bullet_config, src_unit, std::move(src_unit_data),
                target_unit, std::move(target_unit_data), target_position);
    add_unit_bullet(bullet);
    // The callback runs last, when the bullet is initialised and already listed, so it may look
    // the bullet up through the manager.
    if (bullet_config->OnProduce) bullet_config->OnProduce(bullet);
    return &bullet;
}

// An empty effect path means the bullet has no hit effect and is no error.
void UnitManager::ProduceHitEffect(UnitBullet& bullet) {
    const std::shared_ptr<UnitBulletConfig>& config = bullet.Data().Config;
    if (config->HitEffectPrefabPath.empty()) return;
    GameObject* object = instantiate(config->HitEffectPrefabPath, _context.UnitEffectRoot);
    if (object == nullptr) {
        Logger::Error("UnitManager.AddHitEffect error, not found effect prefab: " +
                      config->HitEffectPrefabPath);
        return;
    }
    DIDadezazev::UIManager* ui = _context.Framework ? _context.Framework->UIManager() : nullptr;
    UnitEffect* effect = ui ? ui->CreateUI<UnitEffect>(&object->transform())
                            : BaseUI::Create<UnitEffect>(&object->transform(), nullptr);
    const FrameworkContext* context = _context.Framework ? &_context.Framework->Context() : nullptr;
    const Vector3 at = bullet.transform().Position();
    // The bullet lives in world space and the effect under a UI root, so the position is converted
    // with the main and UI cameras. Either camera is passed as null when there is no framework.
    object->transform().SetPosition(Utils::ConvertPosition(
        at.x, at.y, at.z, context ? context->MainCamera : nullptr, context ? context->UICamera : nullptr));
    const Vector3 local = object->transform().LocalPosition();
    // The conversion can leave a depth behind; zeroing the local z puts the effect in its parent's
    // plane.
    object->transform().SetLocalPosition({local.x, local.y, 0.0f});
    if (config->OnEffectProduce && effect) config->OnEffectProduce(*effect, bullet);
}

// The camp's table is created with its first unit. remove_unit leaves an emptied table in place,
// so the order of camps in Units() is the order in which they first appeared.
void UnitManager::add_unit(Unit& unit) {
    const int camp = unit.Data().CampData->Camp;
    UnitTable* table = _camp_unit_dict.Find(camp);
    if (table == nullptr) table = &_camp_unit_dict.Set(camp, {});
    table->Set(unit.Data().ID, Handle<Unit>(&unit));
}

void UnitManager::remove_unit(Unit& unit) {
    const int camp = unit.Data().CampData->Camp;
    UnitTable* table = _camp_unit_dict.Find(camp);
    if (table == nullptr) {
        Logger::Error(Format("UnitManager.remove_unit error, not found camp: {0}", camp));
        return;
    }
    if (!table->Remove(unit.Data().ID))
        Logger::Error("UnitManager.remove_unit error, not found unit in dict: " + unit.gameObject().Name());
}

// Bullets are filed under the camp in their config, not under the camp of the unit that fired
// them, and removal has to use the same key.
void UnitManager::add_unit_bullet(UnitBullet& bullet) {
    const int camp = bullet.Data().Config->Camp;
    UnitBulletTable* table = _camp_unit_bullet_dict.Find(camp);
    if (table == nullptr) table = &_camp_unit_bullet_dict.Set(camp, {});
    table->Set(bullet.Data().ID, Handle<UnitBullet>(&bullet));
}

void UnitManager::remove_unit_bullet(UnitBullet& bullet) {
    const int camp = bullet.Data().Config->Camp;
    UnitBulletTable* table = _camp_unit_bullet_dict.Find(camp);
    if (table == nullptr) {
        Logger::Error(Format("UnitManager.remove_unit_bullet error, not found camp: {0}", camp));
        return;
    }
    if (!table->Remove(bullet.Data().ID))
        Logger::Error("UnitManager.remove_unit_bullet error, not found unit bullet in dict: " +
                      bullet.gameObject().Name());
}

// Depth is ignored, so units on different z layers are compared by their x and y alone.
float UnitManager::calculate_distance(const Unit& a, const Unit& b) {
    const Vector3 p = a.transform().Position();
    const Vector3 q = b.transform().Position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

}  // namespace DIDadezazev::Prototype
