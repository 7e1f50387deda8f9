/*
 * Makes battle units piece by piece and files them into a battle. unit_at comes first, because it
 * creates the sub-objects that walk, set_hp, x_of and y_of dereference; add_units then puts
 * finished units into their classify group. Callers pass whole numbers, while the schema fields
 * hold the raw form of Fix64, so values are converted on the way in and converted back by x_of and
 * y_of.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "battle/property/BattlePropertyExtension.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"

// Units built by hand for the movement, target, hit and cast rules: a circle collider at a
// point, optional link path, hit points and defence.
namespace DIDadezazev::Battle::test_support {

using platform::fix64::Fix64;

// Stores the raw fixed-point form, so X and Y must not be compared with the plain integers passed
// in.
inline std::shared_ptr<BattleVector2> point(std::int32_t x, std::int32_t y) {
    auto v = std::make_shared<BattleVector2>();
    v->X = Fix64(x).Raw();
    v->Y = Fix64(y).Raw();
    return v;
}

inline std::shared_ptr<BattleUnit> unit_at(BattleClassifyID classify_id, std::int32_t id, std::int32_t x,
                                           std::int32_t y, std::int32_t radius = 0) {
    auto unit = std::make_shared<BattleUnit>();
    unit->Id = id;
    unit->ClassifyId = classify_id;
    unit->ColliderInfo = std::make_shared<BattleColliderInfo>();
    unit->ColliderInfo->Collider = std::make_shared<BattleCollider>();
    unit->ColliderInfo->Collider->Type = BattleColliderType_Circle;
    unit->ColliderInfo->Collider->Rect = std::make_shared<BattleRect>();
    unit->ColliderInfo->Collider->Rect->Position = point(x, y);
    // Size holds the radius in both components, not the diameter: radius 20 gives (20, 20). The
    // default of 0 makes the unit a bare point.
    unit->ColliderInfo->Collider->Rect->Size = point(radius, radius);
    unit->ColliderInfo->Checker = std::make_shared<BattleCollisionChecker>();
    // Hit points are not set here; a unit needs set_hp before code reads Property->Hp.
    unit->Property = std::make_shared<BattleUnitProperty>();
    unit->Movement = std::make_shared<BattleMovement>();
    unit->ConfigReference = std::make_shared<BattleConfigReference>();
    unit->ClassifyFilter = std::make_shared<BattleClassifyFilter>();
    return unit;
}

// Returns the converted number, so a test can compare it directly with Fix64(x).
inline Fix64 x_of(const BattleUnit& unit) {
    return Fix64::FromRaw(unit.ColliderInfo->Collider->Rect->Position->X);
}
inline Fix64 y_of(const BattleUnit& unit) {
    return Fix64::FromRaw(unit.ColliderInfo->Collider->Rect->Position->Y);
}

// Puts the unit on a path walking toward point data_index.
inline void walk(BattleUnit& unit, std::initializer_list<std::pair<std::int32_t, std::int32_t>> points,
                 std::int32_t data_index) {
    unit.Movement->Type = BattleMovementType_LinkPathPoint;
    // A second call replaces the old path instead of extending it. The unit itself stays where it
    // is; it is not moved to the first point.
    unit.Movement->DataList.Clear();
    for (const auto& [x, y] : points)
        unit.Movement->DataList.Add(point(x, y));
    // Stored as given, so the index has to fit the list filled just above.
    unit.Movement->DataIndex = data_index;
}

// Replaces the whole hit point range. The value is not clamped: set_hp(unit, 150, 100) really
// stores 150 above a maximum of 100, which lets a test start from such a state.
inline void set_hp(BattleUnit& unit, std::int32_t value, std::int32_t max) {
    auto hp = std::make_shared<BattleRangeProperty>();
    hp->Max = std::make_shared<BattleProperty>();
    // The maximum is a property and goes through SetBaseValue, while the current value below is a
    // bare raw number. The minimum is created without a base value.
    BattlePropertyExtension::SetBaseValue(hp->Max, Fix64(max));
    hp->Min = std::make_shared<BattleProperty>();
    hp->Value = Fix64(value).Raw();
    unit.Property->Hp = hp;
}

// A property with only a base value, for fields such as defence.
inline std::shared_ptr<BattleProperty> property_of(std::int32_t value) {
    auto property = std::make_shared<BattleProperty>();
    BattlePropertyExtension::SetBaseValue(property, Fix64(value));
    return property;
}

inline std::shared_ptr<BattleClassifyGroup> add_units(
    Battle& battle, BattleClassifyID classify_id, std::initializer_list<std::shared_ptr<BattleUnit>> units) {
    std::shared_ptr<BattleClassifyGroup> group;
    // Looks for the group of this id first, so repeated calls add to one group instead of creating
    // a second. An empty unit list still leaves the group in the battle.
    for (const auto& existing : battle.ClassifyGroupList) {
        if (existing->ClassifyId == classify_id) group = existing;
    }
    if (!group) {
        group = std::make_shared<BattleClassifyGroup>();
        group->ClassifyId = classify_id;
        battle.ClassifyGroupList.Add(group);
    }
    for (const auto& unit : units) {
        group->UnitList.Add(unit);
        // NewestUnitId only ever rises here. Adding units 5 and 3 to a group whose newest id is 4
        // leaves it at 5, whatever the order.
        if (unit->Id > group->NewestUnitId) group->NewestUnitId = unit->Id;
    }
    return group;
}

}  // namespace DIDadezazev::Battle::test_support
