#pragma once

#include <functional>
#include <memory>

#include "framework/core/CSBehaviour.h"
#include "platform/containers/OrderedSlotMap.h"
#include "platform/engine/scene/Handle.h"
#include "prototype/unit/UnitAttachEffect.h"
#include "prototype/unit/UnitConfig.h"
#include "prototype/unit/UnitData.h"

namespace DIDadezazev::Prototype {

class LinkPathExecutor;
class UnitHp;
class UnitHost;
class UnitManager;

// A prototype unit on its own scene object: walks a link path, fires at the nearest target in
// range, may produce on a timer and lose hit points over a limited life, and carries attach
// effects. The unit manager ticks it.
class Unit : public CSBehaviour {
public:
    using UnitCampData = Prototype::UnitCampData;
    using UnitConfig = Prototype::UnitConfig;
    using UnitData = Prototype::UnitData;

    Unit& Init(UnitHost* unit_manager, int id, std::shared_ptr<UnitConfig> config,
               std::shared_ptr<UnitCampData> camp_data);

    UnitData& Data() const { return *_data; }
    const std::shared_ptr<UnitData>& SharedData() const { return _data; }
    LinkPathExecutor* Executor() const;
    UnitHp* Hp() const;

    void StartLinkPath(LinkPath* link_path, std::function<void()> on_arrived);
    void BindHp(UnitHp* hp);
    // Answers whether the unit is dead afterwards.
    bool Damage(UnitData* source, int value);
    void Cure(UnitData* source, int value);
    void ApplyDeath();
    void ApplyDestroy();
    void Cleanup();
    void OnUnitDestroy(Unit& unit);
    void OnUnitDeath(Unit& unit) { OnUnitDestroy(unit); }
    void AddAttachEffect(const std::shared_ptr<UnitAttachEffectConfig>& config);
    const platform::containers::OrderedSlotMap<int, std::shared_ptr<UnitAttachEffect>>& AttachEffects()
        const {
        return _attach_effect_dict;
    }
    void Tick(float dt);
    float CalculateProduceProgress();

protected:
    virtual void on_damage(UnitData* source, int value) { (void)source, (void)value; }
    virtual void on_cure(UnitData* source, int value) { (void)source, (void)value; }
    virtual void on_death() {}
    virtual void on_tick(float dt) { (void)dt; }

private:
    friend class UnitManager;
    void refresh_hp();
    void tick_attach_effects(float dt);
    void tick_attack(float dt);
    void tick_produce(float dt);
    void tick_life(float dt);

    platform::engine::Handle<UnitHost> _unit_manager;
    std::shared_ptr<UnitData> _data;
    platform::engine::Handle<LinkPathExecutor> _link_path_executor;
    platform::engine::Handle<UnitHp> _hp;
    platform::containers::OrderedSlotMap<int, std::shared_ptr<UnitAttachEffect>> _attach_effect_dict;
};

// The unit behind a handle while it is usable: none once its object is destroyed or on its way out.
Unit* LiveUnit(const platform::engine::Handle<Unit>& handle);

}  // namespace DIDadezazev::Prototype
