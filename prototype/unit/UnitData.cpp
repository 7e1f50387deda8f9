/*
 * Builds a unit's state from its config, and can rebuild the config-based part later.
 */
#include "prototype/unit/UnitData.h"

#include "prototype/unit/Unit.h"

namespace DIDadezazev::Prototype {

UnitData::UnitData(DIDadezazev::Prototype::Unit* unit, int id, std::shared_ptr<UnitConfig> config,
                   std::shared_ptr<UnitCampData> camp_data)
    : ID(id), Unit(unit), CampData(std::move(camp_data)) {
    // Must come first: it replaces a null config with a default one, and the lines below read
    // Config.
    ChangeUnitConfig(std::move(config));
    // The attack timer starts full, so a unit can fire on its first tick instead of waiting one
    // interval.
    AttackEscapeTime = Config->AttackInterval;
    if (Config->HpFollowTransform != nullptr)
        HpFollowTransform = Config->HpFollowTransform;
    else if (unit != nullptr)
        HpFollowTransform = &unit->transform();
}

// Refills hit points to the new maximum and drops every property modifier, since each property is
// built anew. IsDeath, the timers, Target and HpFollowTransform keep their values.
void UnitData::ChangeUnitConfig(std::shared_ptr<UnitConfig> config) {
    Config = config ? std::move(config) : std::make_shared<UnitConfig>();
    const UnitConfig& c = *Config;
    Hp = UnitRangeProperty<int>("Hp", c.Hp, 0, c.Hp);
    Attack = UnitProperty<float>("Attack", c.Attack);
    Defence = UnitProperty<float>("Defence", c.Defence);
    AttackInterval = UnitProperty<float>("AttackInterval", c.AttackInterval);
    AttackRange = UnitProperty<float>("AttackRange", c.AttackRange);
    MoveSpeed = UnitProperty<float>("MoveSpeed", c.MoveSpeed);
    IgnoreScan = UnitProperty<bool>("IgnoreScan", c.IgnoreScan);
    CureFriend = UnitProperty<bool>("CureFriend", c.CureFriend);
    LifeDuration = UnitProperty<float>("LifeDuration", c.LifeDuration);
    ProduceInterval = UnitProperty<float>("ProduceInterval", c.ProduceInterval);
}

}  // namespace DIDadezazev::Prototype
