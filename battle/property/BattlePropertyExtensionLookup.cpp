/*
 * Finds a unit's property record by name, with the type of the output pointer choosing the
 * overload: ranges, plain properties or timers. Every overload nulls the output first and then
 * walks from the unit to its property record, and for casts on through cast_of. The result shares
 * the unit's own record, so a change made through it, such as attaching a modifier, takes effect
 * on the unit.
 */
#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev::Battle {

using Common::CastPropertyName;
using Common::PropertyName;
using PropertyPtr = BattlePropertyExtension::PropertyPtr;
using RangePtr = BattlePropertyExtension::RangePtr;
using SchedulerPtr = BattlePropertyExtension::SchedulerPtr;
using UnitPtr = BattlePropertyExtension::UnitPtr;

namespace {

// Assigns the output even when the record is absent, so the answer and the pointer agree: true
// comes with a record and false with null.
template <class Ptr>
bool found(const Ptr& record, Ptr& property) {
    property = record;
    return property != nullptr;
}

}  // namespace

// Maps a name to one of the unit's three cast records. Null covers both a name that is no cast and
// a cast the unit does not have, so callers need a single check.
std::shared_ptr<BattleUnitCastProperty> BattlePropertyExtension::cast_of(const BattleUnitProperty& property,
                                                                         PropertyName property_name) {
    switch (property_name) {
        case Common::PropertyName_Attack:
            return property.Attack;
        case Common::PropertyName_Skill_1:
            return property.Skill1;
        case Common::PropertyName_Skill_2:
            return property.Skill2;
        default:
            return nullptr;
    }
}

bool BattlePropertyExtension::TryGetProperty(const UnitPtr& battle_unit, PropertyName property_name,
                                             RangePtr& property) {
    property = nullptr;
    // The name is checked together with the records, so any name but Hp fails here and leaves the
    // output null.
    if (!battle_unit || !battle_unit->Property || property_name != Common::PropertyName_Hp) return false;
    // Does not go through found, unlike the other overloads, so callers must test the pointer as
    // well as the result before using it.
    property = battle_unit->Property->Hp;
    return true;
}

bool BattlePropertyExtension::TryGetProperty(const UnitPtr& battle_unit, PropertyName property_name,
                                             PropertyPtr& property) {
    property = nullptr;
    if (!battle_unit || !battle_unit->Property) return false;
    const BattleUnitProperty& unit_property = *battle_unit->Property;
    switch (property_name) {
        // A cast name without a cast property name means the cast's power: Skill_1 gives the same
        // record here as Skill_1 with Power in the longer overload.
        case Common::PropertyName_Attack:
        case Common::PropertyName_Skill_1:
        case Common::PropertyName_Skill_2: {
            const auto cast = cast_of(unit_property, property_name);
            // The cast is tested first because a unit may lack it; the output then keeps the null
            // set at the top.
            return cast && found(cast->Power, property);
        }
        case Common::PropertyName_Defence:
            return found(unit_property.Defence, property);
        case Common::PropertyName_MoveSpeed:
            return found(unit_property.MoveSpeed, property);
        case Common::PropertyName_DeathEnergy:
            return found(unit_property.DeathEnergy, property);
        default:
            return false;
    }
}

// Handles the two timers that belong to the unit itself. Cast timers need the overload that also
// takes a cast property name, so Attack fails here.
bool BattlePropertyExtension::TryGetProperty(const UnitPtr& battle_unit, PropertyName property_name,
                                             SchedulerPtr& property) {
    property = nullptr;
    if (!battle_unit || !battle_unit->Property) return false;
    switch (property_name) {
        case Common::PropertyName_LifeDuration:
            return found(battle_unit->Property->LifeDuration, property);
        case Common::PropertyName_DeployDuration:
            return found(battle_unit->Property->DeployDuration, property);
        default:
            return false;
    }
}

// Two steps: property_name picks the cast, then cast_property_name picks the field in it. A
// failure at either step gives false and null.
bool BattlePropertyExtension::TryGetProperty(const UnitPtr& battle_unit, PropertyName property_name,
                                             CastPropertyName cast_property_name, PropertyPtr& property) {
    property = nullptr;
    if (!battle_unit || !battle_unit->Property) return false;
    const auto cast = cast_of(*battle_unit->Property, property_name);
    if (!cast) return false;
    switch (cast_property_name) {
        case Common::CastPropertyName_Power:
            return found(cast->Power, property);
        case Common::CastPropertyName_Range:
            return found(cast->Range, property);
        // Interval, FrontSwing and BackSwing end here because they are timers; ask for them with a
        // SchedulerPtr output.
        default:
            return false;
    }
}

// The timer counterpart of the overload above: the same walk to the cast, but Power and Range are
// refused because they are plain properties.
bool BattlePropertyExtension::TryGetProperty(const UnitPtr& battle_unit, PropertyName property_name,
                                             CastPropertyName cast_property_name, SchedulerPtr& property) {
    property = nullptr;
    if (!battle_unit || !battle_unit->Property) return false;
    const auto cast = cast_of(*battle_unit->Property, property_name);
    if (!cast) return false;
    switch (cast_property_name) {
        case Common::CastPropertyName_Interval:
            return found(cast->Interval, property);
        case Common::CastPropertyName_FrontSwing:
            return found(cast->FrontSwing, property);
        case Common::CastPropertyName_BackSwing:
            return found(cast->BackSwing, property);
        default:
            return false;
    }
}

}  // namespace DIDadezazev::Battle
