/*
 * Runs a unit's life on state held in a shared UnitData. Init must come first, as it creates the
 * data and the path executor that the other methods use. Tick then drives movement, effects,
 * attack, production and ageing in a fixed order, and the attack step steers movement by pausing
 * or resuming the executor. Timed ageing goes through Damage, so death and the hit-point bar are
 * handled in one place.
 */
#include "prototype/unit/Unit.h"

#include <cmath>

#include "framework/core/Logger.h"
#include "framework/ui/BaseUI.h"
#include "framework/utils/ComponentUtils.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/text/Format.h"
#include "prototype/path/LinkPathExecutor.h"
#include "prototype/unit/UnitHost.h"
#include "prototype/unit/UnitHp.h"

namespace DIDadezazev::Prototype {

using platform::text::Format;

// Destruction may be requested on the component or on its whole object, so both are checked. A
// unit with IsDeath set still counts as live until such a request is made.
Unit* LiveUnit(const platform::engine::Handle<Unit>& handle) {
    Unit* unit = handle.Get();
    if (unit == nullptr || unit->IsDestroyRequested() || unit->gameObject().IsDestroyRequested())
        return nullptr;
    return unit;
}

Unit& Unit::Init(UnitHost* unit_manager, int id, std::shared_ptr<UnitConfig> config,
                 std::shared_ptr<UnitCampData> camp_data) {
    _unit_manager = unit_manager;
    if (!camp_data) camp_data = std::make_shared<UnitCampData>();
    // camp_data is passed as a copy because its layer is read below. The new data starts with
    // empty modifier tables, so the old effects can be cleared without detaching them.
    _data = std::make_shared<UnitData>(this, id, std::move(config), camp_data);
    _link_path_executor = &GetOrCreateComponent<LinkPathExecutor>(gameObject());
    gameObject().SetLayer(camp_data->Layer);
    _attach_effect_dict.Clear();
    return *this;
}

LinkPathExecutor* Unit::Executor() const {
    return _link_path_executor.Get();
}

UnitHp* Unit::Hp() const {
    return _hp.Get();
}

void Unit::StartLinkPath(LinkPath* link_path, std::function<void()> on_arrived) {
    LinkPathExecutor* executor = _link_path_executor.Get();
    if (executor == nullptr) return;
    // Read anew at every step, so speed modifiers act at once.
    executor->StartExecute(link_path, std::move(on_arrived), [self = platform::engine::Handle<Unit>(this)] {
        // The delegate holds a handle, not a bare pointer, so it can be called after the unit is
        // gone and then answers speed 0.
        Unit* unit = self.Get();
        return unit ? unit->Data().MoveSpeed.Value() : 0.0f;
    });
}

// Passing null only forgets the current bar and does not destroy it. UnitHp::Init is not virtual,
// so this call uses the data's HpFollowTransform even for a derived bar.
void Unit::BindHp(UnitHp* hp) {
    _hp = hp;
    if (hp == nullptr) return;
    hp->Init(this);
    refresh_hp();
}

void Unit::refresh_hp() {
    UnitHp* hp = _hp.Get();
    if (hp == nullptr) return;
    // The bar shows only for a wounded, living unit: with a maximum of 10 it is hidden at 10 and
    // at 0 and shown at 7.
    if (_data->Hp.IsMaxValue() || _data->Hp.IsMinValue()) {
        hp->gameObject().SetActive(false);
        return;
    }
    hp->gameObject().SetActive(true);
    hp->Refresh();
}

// Sub stops at the minimum, so 30 damage on 20 hit points leaves 0 and marks death. IsDeath is set
// before on_damage and OnDeath run, so both see the new state; the unit's object is not destroyed
// here.
bool Unit::Damage(UnitData* source, int value) {
    _data->Hp.Sub(value);
    _data->IsDeath = _data->Hp.IsMinValue();
    refresh_hp();
    on_damage(source, value);
    if (_data->IsDeath && _data->Config->OnDeath) _data->Config->OnDeath(*this, source);
    return _data->IsDeath;
}

void Unit::Cure(UnitData* source, int value) {
    if (_data->IsDeath) {
        Logger::Error(Format("Unit {0} already death, can't recover", gameObject().Name()));
        return;
    }
    _data->Hp.Add(value);
    refresh_hp();
    on_cure(source, value);
}

// The hook runs before destruction is requested, while the bar is still bound.
void Unit::ApplyDeath() {
    on_death();
    ApplyDestroy();
}

void Unit::ApplyDestroy() {
    Cleanup();
    platform::engine::Object::Destroy(&gameObject());
}

void Unit::Cleanup() {
    // The bar has a scene object of its own and is destroyed separately; clearing the handle makes
    // a second Cleanup do nothing.
    if (UnitHp* hp = _hp.Get()) platform::engine::Object::Destroy(&hp->gameObject());
    _hp = nullptr;
}

void Unit::OnUnitDestroy(Unit& unit) {
    if (_data->Target.Get() == &unit) _data->Target = nullptr;
}

void Unit::AddAttachEffect(const std::shared_ptr<UnitAttachEffectConfig>& config) {
    if (!config) return;
    // The old effect must detach before the new one attaches: both keep their modifiers under the
    // same id, so a later detach would strip the new ones.
    if (std::shared_ptr<UnitAttachEffect>* existing = _attach_effect_dict.Find(config->ID))
        (*existing)->OnDetach();
    auto effect = std::make_shared<UnitAttachEffect>();
    effect->Init(config, this);
    _attach_effect_dict.Set(config->ID, effect);
    effect->OnAttach();
}

void Unit::Tick(float dt) {
    // Movement comes first, so a pause or resume decided in tick_attack acts from the next tick.
    // Effects come before the attack, so modifiers that have just expired no longer count in it.
    if (LinkPathExecutor* executor = _link_path_executor.Get()) executor->Tick(dt);
    tick_attach_effects(dt);
    tick_attack(dt);
    tick_produce(dt);
    tick_life(dt);
    on_tick(dt);
}

void Unit::tick_attach_effects(float dt) {
    // Ids are collected first so that the table is not changed while its values are being walked.
    std::vector<int> expired;
    for (const std::shared_ptr<UnitAttachEffect>& effect : _attach_effect_dict.Values()) {
        effect->Tick(dt);
        if (effect->Data().InAttaching) continue;
        effect->OnDetach();
        expired.push_back(effect->Data().Config->ID);
    }
    for (int id : expired)
        _attach_effect_dict.Remove(id);
}

void Unit::tick_attack(float dt) {
    const float interval = _data->AttackInterval.Value();
    if (interval <= 0.0f) return;
    UnitHost* manager = _unit_manager.Get();
    LinkPathExecutor* executor = _link_path_executor.Get();
    // The timer is reset only by a shot. If no target is found when it runs out, each later tick
    // scans again, and the unit fires in the tick that finds one.
    _data->AttackEscapeTime += dt;
    if (_data->AttackEscapeTime < interval) {
        if (executor == nullptr) return;
        if (LiveUnit(_data->Target))
            executor->Pause();
        else
            executor->Resume();
        return;
    }
    if (manager == nullptr) return;
    Unit* target =
        _data->CureFriend.Value()
            ? manager->ScanNearestFriendUnit(
                  *this, LiveUnit(_data->Target),
                  UnitTargetFilter::ExceptSelf | UnitTargetFilter::ExceptFullHealth)
            : manager->ScanNearestEnemyUnit(*this, LiveUnit(_data->Target), UnitTargetFilter::None);
    // Stored before the null check, so a failed scan also clears the previous target and lets the
    // unit walk on.
    _data->Target = target;
    if (target == nullptr) {
        if (executor) executor->Resume();
        return;
    }
    const platform::engine::Vector3 from = transform().Position();
    const platform::engine::Vector3 to = target->transform().Position();
    manager->ProduceUnitBullet(this, _data, target, target->SharedData(), _data->Config->UnitBulletConfig,
                               {from.x, from.y}, {to.x, to.y});
    _data->AttackEscapeTime = 0.0f;
    if (executor) executor->Pause();
}

void Unit::tick_produce(float dt) {
    const float interval = _data->ProduceInterval.Value();
    if (interval <= 0.0f) return;
    _data->ProduceEscapeTime += dt;
    if (_data->ProduceEscapeTime < interval) return;
    // Overshoot is dropped: with an interval of 1, reaching 1.2 restarts at 0 and not at 0.2.
    _data->ProduceEscapeTime = 0.0f;
    if (_data->Config->OnProduceUnit) _data->Config->OnProduceUnit(*this);
}

void Unit::tick_life(float dt) {
    const float life = _data->LifeDuration.Value();
    if (life <= 0.0f) return;
    // Hit points are whole numbers, so the fraction is carried over: 100 points over 10 seconds at
    // dt 0.125 is 1.25 a tick, which takes 1, 1, 1 and then 2.
    _data->LifeDamage += static_cast<float>(_data->Hp.MaxValue()) / life * dt;
    if (_data->LifeDamage <= 0.0f) return;
    const float whole = std::floor(_data->LifeDamage);
    _data->LifeDamage -= whole;
    Damage(_data.get(), static_cast<int>(whole));
}

// A fraction of the interval, such as 1.5 of 6 giving 0.25, or 0 when production is off. It can
// pass 1 for a moment if an effect shortens the interval between ticks.
float Unit::CalculateProduceProgress() {
    const float interval = _data->ProduceInterval.Value();
    return interval > 0.0f ? _data->ProduceEscapeTime / interval : 0.0f;
}

}  // namespace DIDadezazev::Prototype
