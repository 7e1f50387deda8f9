#include "battle/context/BattleContext.h"
#include "battle/geometry/BattleCollisionExtension.h"
#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;

const BattleCollider* collider_of(const BattleUnit& unit) {
    if (!unit.ColliderInfo || !unit.ColliderInfo->Collider || !unit.ColliderInfo->Collider->Rect)
        return nullptr;
    return unit.ColliderInfo->Collider.get();
}

// A unit without a collider is nowhere, so it is never within any range.
bool in_range(const BattleCollisionExtension::RangeTest& test, const BattleUnit& unit) {
    const BattleCollider* collider = collider_of(unit);
    return collider && test.Within(*collider);
}

// The first group of the classify id, as the generic first-match search finds it.
const BattleClassifyGroup* find_group(const ::DIDadezazev::Battle::Battle& battle,
                                      BattleClassifyID classify_id) {
    for (const auto& group : battle.ClassifyGroupList)
        if (group && group->ClassifyId == classify_id) return group.get();
    return nullptr;
}

// The path point a walking unit is measured against and its own centre; false for units that are
// not walking a path.
bool try_get_path_point(const BattleUnit& unit, std::int32_t& data_index, const BattleVector2*& point,
                        const BattleVector2*& position) {
    const auto& movement = unit.Movement;
    if (!movement || movement->Type != BattleMovementType_LinkPathPoint) return false;
    const std::int32_t count = movement->DataList.Count();
    if (movement->DataIndex < 0 || movement->DataIndex >= count) return false;
    // A freshly placed walker stands on point 0 and is measured against point 1; a one-point path
    // has no point 1, so it is measured against the point it stands on.
    std::int32_t index = movement->DataIndex;
    if (index == 0 && count > 1) index = 1;
    point = movement->DataList[index].get();
    position = unit.ColliderInfo->Collider->Rect->Position.get();
    if (!point || !position) return false;
    data_index = movement->DataIndex;
    return true;
}

// How far the unit still has to that point.
Fix64 remaining_of(const BattleVector2& position, const BattleVector2& point) {
    return (FixVector::Of(position) - FixVector::Of(point)).Length();
}

}  // namespace

bool BattleContext::TryGetNearestUnit(const platform::proto::Repeated<BattleClassifyID>& classify_filter,
                                      Fix64 range, const UnitPtr& src_unit, const UnitPtr&,
                                      bool limit_unfull_hp, UnitPtr& target_unit) const {
    target_unit = nullptr;
    const BattleCollider* source = src_unit ? collider_of(*src_unit) : nullptr;
    if (!source || !Battle) return false;
    const BattleCollisionExtension::RangeTest range_test(*source, range);
    Fix64 best_distance = Fix64::MaxValue;
    std::int32_t best_index = 0;
    for (const BattleClassifyID classify_id : classify_filter) {
        const BattleClassifyGroup* group = find_group(*Battle, classify_id);
        if (!group) continue;
        const UnitPtr* best = nullptr;  // taken as a share once the group is done
        for (const auto& unit : group->UnitList) {
            if (!unit) continue;
            if (limit_unfull_hp && unit->Property && BattlePropertyExtension::IsMaxValue(unit->Property->Hp))
                continue;
            if (!in_range(range_test, *unit)) continue;
            std::int32_t data_index = 0;
            const BattleVector2* point = nullptr;
            const BattleVector2* position = nullptr;
            // A unit behind the best one so far cannot win, so its root is not taken.
            if (!try_get_path_point(*unit, data_index, point, position) || data_index < best_index) continue;
            const Fix64 remaining = remaining_of(*position, *point);
            if (data_index > best_index || remaining < best_distance) {
                best_index = data_index;
                best_distance = remaining;
                best = &unit;
            }
        }
        if (best) {
            target_unit = *best;
            return true;
        }
    }
    target_unit = nullptr;
    return false;
}

BattleContext::UnitList BattleContext::GetUnitListInRange(
    const platform::proto::Repeated<BattleClassifyID>& classify_filter, Fix64 range, const UnitPtr& src_unit,
    const std::vector<std::shared_ptr<BattleUnitTarget>>& except_set) const {
    UnitList result;
    const BattleCollider* source = src_unit ? collider_of(*src_unit) : nullptr;
    if (!source || !Battle) return result;
    const BattleCollisionExtension::RangeTest range_test(*source, range);
    const auto is_excepted = [&except_set](const BattleUnit& unit) {
        for (const auto& except : except_set) {
            if (except && except->ClassifyId == unit.ClassifyId && except->UnitId == unit.Id) return true;
        }
        return false;
    };
    for (const BattleClassifyID classify_id : classify_filter) {
        const BattleClassifyGroup* group = find_group(*Battle, classify_id);
        if (!group) continue;
        for (const auto& unit : group->UnitList) {
            if (!unit || is_excepted(*unit)) continue;
            if (in_range(range_test, *unit)) result.push_back(unit);
        }
    }
    return result;
}

}  // namespace DIDadezazev::Battle
