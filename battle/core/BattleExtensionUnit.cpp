/*
 * Classify ids pack a camp and a unit type into one number, and the battle keeps one group of
 * units per id. CreateUnit draws an id from its group, then adds the new unit to the group's list
 * and to the context's cache. Later state changes go through SetStatus, which keeps movement,
 * collider and listeners in step, while the target setters store what target_of returns for a
 * unit.
 */
#include "battle/core/BattleExtensionUnit.h"
#include "battle/common/BattleRecordAccess.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionTypes.h"

// The general unit steps every rule uses: classify ids and groups, making a unit, its status and
// its targets.
namespace DIDadezazev::Battle {

// The camp takes the last decimal digit, so Parse can undo this only while the camp is 0 to 9.
// Camp 2 with type 3 gives 32; then 32 % 10 is 2 again and 32 / 10 is 3.
BattleClassifyID BattleExtension::Combine(Common::BattleCamp battle_camp, BattleUnitType unit_type) {
    return static_cast<BattleClassifyID>(static_cast<std::int32_t>(battle_camp) +
                                         static_cast<std::int32_t>(unit_type) * 10);
}

BattleClassifyID BattleExtension::Combine(BattleUnitType unit_type, Common::BattleCamp battle_camp) {
    return Combine(battle_camp, unit_type);
}

void BattleExtension::Parse(BattleClassifyID classify_id, Common::BattleCamp& battle_camp,
                            BattleUnitType& unit_type) {
    Parse(classify_id, battle_camp);
    Parse(classify_id, unit_type);
}

void BattleExtension::Parse(BattleClassifyID classify_id, Common::BattleCamp& battle_camp) {
    battle_camp = static_cast<Common::BattleCamp>(static_cast<std::int32_t>(classify_id) % 10);
}

void BattleExtension::Parse(BattleClassifyID classify_id, BattleUnitType& unit_type) {
    unit_type = static_cast<BattleUnitType>(static_cast<std::int32_t>(classify_id) / 10);
}

// Scans the list and returns the first match, or null when the battle has no such group yet.
// Entries are dereferenced unchecked, so the list must not hold null.
std::shared_ptr<BattleClassifyGroup> BattleExtension::Find(const Battle& battle,
                                                           BattleClassifyID classify_id) {
    for (const auto& group : battle.ClassifyGroupList)
        if (group->ClassifyId == classify_id) return group;
    return nullptr;
}

// Finds before it creates, so repeated calls share one group and its NewestUnitId keeps counting.
// A second group with the same id would start its ids again.
std::shared_ptr<BattleClassifyGroup> BattleExtension::RequireBattleClassifyGroup(
    Battle& battle, BattleClassifyID classify_id) {
    if (auto group = Find(battle, classify_id)) return group;
    auto group = std::make_shared<BattleClassifyGroup>();
    group->ClassifyId = classify_id;
    battle.ClassifyGroupList.Add(group);
    return group;
}

BattleExtension::UnitPtr BattleExtension::CreateUnit(
    const std::shared_ptr<BattleClassifyGroup>& classify_group, BattleClassifyID classify_id,
    std::int32_t unit_id, std::int32_t level, std::int32_t merge_level, std::int32_t stage,
    BattleContext& context) {
    // The counter holds the last id given out and does not depend on the list size, so taking a
    // unit off the list does not free its id. Ids are unique only within a group; across groups
    // the ClassifyId is needed too.
    const std::int32_t id = ++classify_group->NewestUnitId;
    auto unit = std::make_shared<BattleUnit>();
    unit->Id = id;
    unit->ClassifyId = classify_id;
    unit->ConfigReference = std::make_shared<BattleConfigReference>();
    unit->ConfigReference->ConfigId = unit_id;
    unit->ConfigReference->Level = level;
    unit->ConfigReference->MergeLevel = merge_level;
    unit->ConfigReference->Stage = stage;
    unit->ClassifyFilter = std::make_shared<BattleClassifyFilter>();
    unit->ColliderInfo = std::make_shared<BattleColliderInfo>();
    unit->ColliderInfo->Collider = std::make_shared<BattleCollider>();
    unit->ColliderInfo->Collider->Type = BattleColliderType_Circle;
    unit->ColliderInfo->Collider->Rect = std::make_shared<BattleRect>();
    unit->ColliderInfo->Collider->Rect->Position = std::make_shared<BattleVector2>();
    unit->ColliderInfo->Collider->Rect->Size = std::make_shared<BattleVector2>();
    // This record starts empty. The numbers come later from the config rows that ConfigReference
    // points to.
    unit->Property = std::make_shared<BattleUnitProperty>();
    unit->Movement = std::make_shared<BattleMovement>();
    unit->Movement->LastMoveDelta = std::make_shared<BattleVector2>();
    unit->Movement->Type = BattleMovementType_Fixed;
    // Movement starts as Moving although the unit is Idle; the first SetStatus with a status other
    // than Moving turns it to Pausing.
    unit->Movement->Status = BattleMovementStatus_Moving;
    unit->Status = BattleUnitStatus_Idle;
    classify_group->UnitList.Add(unit);
    if (context.UnitCache) context.UnitCache->AddUnit(unit);
    return unit;
}

void BattleExtension::SetStatus(const UnitPtr& battle_unit, BattleUnitStatus battle_unit_status,
                                const std::shared_ptr<BattleUnitCastProperty>& cast_property,
                                BattleContext& context) {
    if (!battle_unit) return;
    battle_unit->Status = battle_unit_status;
    if (auto& movement = battle_unit->Movement) {
        // Only Moving and Pausing are swapped here. Any other movement status is left alone, so a
        // change of unit status does not restart it.
        if (battle_unit_status == BattleUnitStatus_Moving) {
            if (movement->Status == BattleMovementStatus_Pausing)
                movement->Status = BattleMovementStatus_Moving;
        } else if (movement->Status == BattleMovementStatus_Moving) {
            movement->Status = BattleMovementStatus_Pausing;
        }
    }
    if (battle_unit->ColliderInfo && battle_unit->ColliderInfo->Collider)
        battle_unit->ColliderInfo->Collider->IsStatic = battle_unit_status != BattleUnitStatus_Moving;
    // Raised last, so listeners see the new status, movement and collider together. It also fires
    // when the status is the same as before.
    context.OnUnitStatusChange.Invoke(battle_unit, battle_unit_status, cast_property);
}

void BattleExtension::SetTarget(const std::shared_ptr<BattleMovement>& movement, const UnitPtr& unit) {
    if (!movement) return;
    movement->TargetUnit = unit ? target_of(unit) : nullptr;
}

// The lock is written to the unit and to the cast so that both agree; a null target clears both.
void BattleExtension::SetLockTarget(const UnitPtr& unit,
                                    const std::shared_ptr<BattleUnitCastProperty>& cast_property,
                                    const UnitPtr& target_unit) {
    if (!unit) return;
    unit->LockUnit = target_unit ? target_of(target_unit) : nullptr;
    if (cast_property) cast_property->LockUnit = target_unit ? target_of(target_unit) : nullptr;
}

}  // namespace DIDadezazev::Battle
