/*
 * Moves a unit for one frame and reports where it is heading. tick_movement acts only on status
 * Moving and picks a handler by type. The link path, follow and position handlers share
 * tick_movement_to_target_position, which writes the position and LastMoveDelta and hands back
 * unused time; the direction handler adds a plain step and never arrives. Once Arrived is set,
 * later ticks do nothing until the status is Moving again.
 */
#include "battle/common/BattleRecordAccess.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/geometry/BattleCollisionExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle/tick/BattleTickExtension.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;
using Geometry = BattleCollisionExtension;

// Arrived is written last because SetStatus may itself resume or pause the movement; in the other
// order that change could overwrite the arrival.
void arrive(const BattleTickExtension::UnitPtr& unit, BattleContext& context, bool remove_on_arrived) {
    if (remove_on_arrived)
        BattleExtension::SetStatus(unit, BattleUnitStatus_WaitRemoveByArrived, nullptr, context);
    unit->Movement->Status = BattleMovementStatus_Arrived;
}

// Covers a null first entry as well as an empty list. The callers leave the status at Moving, so
// the message repeats on each tick until a point is there.
void log_empty_data_list(const BattleUnit& unit, BattleContext& context) {
    context.AddEventLog("BattleExtension.tick_movement error, DataListCount was 0, unit: {0}", unit.Id);
}

// Without a map the tolerance is 0, so a path point counts only when the step covers the whole
// distance to it.
Fix64 arrived_distance_of(const BattleContext& context) {
    if (!context.Battle || !context.Battle->BattleMap) return Fix64::Zero;
    return Fix64(context.Battle->BattleMap->LinkPathArrivedDistance);
}

void tick_link_path(const BattleTickExtension::UnitPtr& unit, Fix64 dt, BattleContext& context,
                    bool remove_on_arrived) {
    auto& movement = *unit->Movement;
    const std::int32_t count = movement.DataList.Count();
    // An empty path, or an index already past the end, arrives at once without moving the unit.
    bool arrived = movement.DataIndex >= count;
    if (!arrived) {
        if (count == 1)
            context.AddEventLog("BattleExtension.tick_movement error, link path has one point, unit: {0}",
                                unit->Id);
        // Ticked once with the full frame time, so it has to stay ahead of the loop, which
        // shortens dt.
        BattlePropertyExtension::Tick(movement.DetourInterval, dt);
        const Fix64 arrived_distance = arrived_distance_of(context);
        while (movement.DataIndex >= 0 && movement.DataIndex < count) {
            const auto& target = movement.DataList[movement.DataIndex];
            // A null point ends this frame's walk; index and status stay as they are.
            if (!target) break;
            Fix64 least_dt;
            if (BattleTickExtension::tick_movement_to_target_position(unit, dt, *target, arrived_distance,
                                                                      least_dt)) {
                ++movement.DataIndex;
                if (movement.DataIndex >= count) {
                    arrived = true;
                    break;
                }
                BattleExtension::SetStatus(unit, BattleUnitStatus_Moving, nullptr, context);
            }
            // Nothing is left when the point was not reached, or was reached only within the
            // tolerance. In the second case the index has moved on, and the next frame starts from
            // where the unit stands, not from the point. Each further turn follows a raised index,
            // so the loop ends.
            if (least_dt <= Fix64::Zero) break;
            dt = least_dt;
        }
    }
    if (arrived) arrive(unit, context, remove_on_arrived);
}

// Refreshes point 0 with the chased unit's current position before stepping. If the cache no
// longer finds that unit, the last stored point remains and the unit walks on to it.
void tick_follow(const BattleTickExtension::UnitPtr& unit, Fix64 dt, BattleContext& context) {
    auto& movement = *unit->Movement;
    std::shared_ptr<BattleUnit> chased;
    if (context.UnitCache && context.UnitCache->TryGetUnit(movement.TargetUnit, chased)) {
        if (const BattleVector2* chased_position = ensure_position_record(*chased)) {
            const FixVector point = FixVector::Of(*chased_position);
            if (movement.DataList.empty())
                movement.DataList.Add(point.ToRecord());
            else
                StoreVector(movement.DataList[0], point);
        }
    }
    // Never created without its point; with none there is nothing to chase.
    if (movement.DataList.empty() || !movement.DataList[0]) return log_empty_data_list(*unit, context);
    Fix64 least_dt;
    if (BattleTickExtension::tick_movement_to_target_position(unit, dt, *movement.DataList[0], Fix64::Zero,
                                                              least_dt))
        movement.Status = BattleMovementStatus_Arrived;
}

// Like a chase with a fixed point: no tolerance, and time left over on arrival is dropped.
void tick_position(const BattleTickExtension::UnitPtr& unit, Fix64 dt, BattleContext& context) {
    auto& movement = *unit->Movement;
    if (movement.DataList.empty() || !movement.DataList[0]) return log_empty_data_list(*unit, context);
    Fix64 least_dt;
    if (BattleTickExtension::tick_movement_to_target_position(unit, dt, *movement.DataList[0], Fix64::Zero,
                                                              least_dt))
        movement.Status = BattleMovementStatus_Arrived;
}

void tick_direction(const BattleTickExtension::UnitPtr& unit, Fix64 dt, BattleContext& context) {
    auto& movement = *unit->Movement;
    if (movement.DataList.empty() || !movement.DataList[0]) return log_empty_data_list(*unit, context);
    BattleVector2* const position = ensure_position_record(*unit);
    if (!position) return;
    const Fix64 speed =
        unit->Property ? BattlePropertyExtension::GetValue(unit->Property->MoveSpeed) : Fix64::Zero;
    // Entry 0 is a direction here, not a point, and is not normalised, so its length scales the
    // step: (3, 4) with speed 2 and dt 0.5 moves the unit by (3, 4), a length of 5.
    const FixVector delta = FixVector::Of(*movement.DataList[0]) * (speed * dt);
    StoreVector(movement.LastMoveDelta, delta);
    (FixVector::Of(*position) + delta).StoreIn(*position);
}

}  // namespace

// Returns true when the point is reached or the step ends within arrived_distance of it. least_dt
// is above 0 only when the step would have passed the point. A unit already on its point arrives
// even with a reach of 0.
bool BattleTickExtension::tick_movement_to_target_position(const UnitPtr& unit, Fix64 dt,
                                                           const BattleVector2& target_position,
                                                           Fix64 arrived_distance, Fix64& least_dt) {
    least_dt = Fix64::Zero;
    BattleVector2* const position = ensure_position_record(*unit);
    if (!position || !unit->Movement) return false;
    const Fix64 speed =
        unit->Property ? BattlePropertyExtension::GetValue(unit->Property->MoveSpeed) : Fix64::Zero;
    const FixVector from = FixVector::Of(*position);
    const FixVector target = FixVector::Of(target_position);
    const FixVector to_target = target - from;
    const Fix64 square_distance = to_target.SquareLength();
    const Fix64 distance = Fix64::Sqrt(square_distance);
    const Fix64 reach = speed * dt;
    if (reach <= distance) {
        // MoveTowardsDelta(from, target, reach), reusing the root just taken of the same sum. The
        // root is the floor of the true root, so a reach of 0 or more below it squares (truncated)
        // below the sum: only a reach equal to the root needs the square.
        FixVector delta = to_target;
        if (square_distance != Fix64::Zero &&
            (reach != distance || reach < Fix64::Zero || square_distance > reach * reach))
            delta = {(to_target.x / distance) * reach, (to_target.y / distance) * reach};
        StoreVector(unit->Movement->LastMoveDelta, delta);
        (from + delta).StoreIn(*position);
        // Compares with the distance before the step: at distance 10 with a tolerance of 1, a
        // reach of 9 leaves 1 and counts as arrived, while the position stays short of the point.
        return reach >= distance - arrived_distance;
    }
    // The unit is put exactly on the point instead of past it, and the delta records the distance
    // really moved. With speed 4, dt 1 and distance 3, the time handed back is 0.25.
    StoreVector(unit->Movement->LastMoveDelta, to_target);
    target.StoreIn(*position);
    // reach > distance >= 0 implies a positive speed, so the division is safe.
    least_dt = (reach - distance) / speed;
    if (least_dt < Fix64::Zero) least_dt = Fix64::Zero;
    return true;
}

void BattleTickExtension::tick_movement(const UnitPtr& unit, Fix64 dt, BattleContext& context,
                                        bool remove_on_arrived) {
    if (!unit || !unit->Movement) return;
    auto& movement = *unit->Movement;
    if (movement.Status != BattleMovementStatus_Moving) return;
    switch (movement.Type) {
        case BattleMovementType_LinkPathPoint:
            // Only the link path handler receives remove_on_arrived; the other types arrive
            // without asking for removal.
            return tick_link_path(unit, dt, context, remove_on_arrived);
        case BattleMovementType_Follow:
            return tick_follow(unit, dt, context);
        case BattleMovementType_Position:
            return tick_position(unit, dt, context);
        case BattleMovementType_Direction:
            return tick_direction(unit, dt, context);
        case BattleMovementType_Fixed:
        case BattleMovementType_FixedTarget:
            // There is nowhere to walk, so the first tick reports arrival, which is the state an
            // ArrivedEvent collision checker waits for.
            movement.Status = BattleMovementStatus_Arrived;
            return;
        default:
            return;
    }
}

// Gives both ends of the current leg or, on failure, two nulls. The movement status is not looked
// at, so an arrived unit can still have a target.
bool BattleTickExtension::TryFindMovementTargetPosition(const UnitPtr& unit, VectorPtr& target_position,
                                                        VectorPtr& previous_position) {
    target_position = nullptr;
    previous_position = nullptr;
    if (!unit || !unit->Movement) return false;
    const auto& movement = *unit->Movement;
    const std::int32_t count = movement.DataList.Count();
    switch (movement.Type) {
        case BattleMovementType_LinkPathPoint: {
            if (movement.DataIndex < 0 || movement.DataIndex >= count) return false;
            // A one-point path has no point 1: the unit heads for the point it stands on.
            const std::int32_t index = movement.DataIndex == 0 ? (count > 1 ? 1 : 0) : movement.DataIndex;
            target_position = movement.DataList[index];
            previous_position = movement.DataList[index > 0 ? index - 1 : 0];
            break;
        }
        case BattleMovementType_Follow:
        case BattleMovementType_Position:
            if (count == 0) return false;
            target_position = movement.DataList[0];
            previous_position = movement.DataList[0];
            break;
        default:
            return false;
    }
    if (!target_position || !previous_position) {
        target_position = nullptr;
        previous_position = nullptr;
        return false;
    }
    return true;
}

// Also fails when only the previous point is missing, because the overload it calls demands both.
bool BattleTickExtension::TryFindMovementTargetPosition(const UnitPtr& unit, VectorPtr& target_position) {
    VectorPtr previous_position;
    return TryFindMovementTargetPosition(unit, target_position, previous_position);
}

}  // namespace DIDadezazev::Battle
