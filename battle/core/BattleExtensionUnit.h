#pragma once

#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev::Battle {

class BattleContext;

// Unit groups, classify ids, creation, status and targets.
namespace BattleExtension {

// Classify ids: camp + 10 x unit type.
BattleClassifyID Combine(Common::BattleCamp battle_camp, BattleUnitType unit_type);

BattleClassifyID Combine(BattleUnitType unit_type, Common::BattleCamp battle_camp);

void Parse(BattleClassifyID classify_id, Common::BattleCamp& battle_camp, BattleUnitType& unit_type);

void Parse(BattleClassifyID classify_id, Common::BattleCamp& battle_camp);

void Parse(BattleClassifyID classify_id, BattleUnitType& unit_type);

// Unit groups and creation. Ids start at 1 in each group and are never given out twice.
std::shared_ptr<BattleClassifyGroup> Find(const Battle& battle, BattleClassifyID classify_id);

std::shared_ptr<BattleClassifyGroup> RequireBattleClassifyGroup(Battle& battle, BattleClassifyID classify_id);

UnitPtr CreateUnit(const std::shared_ptr<BattleClassifyGroup>& classify_group, BattleClassifyID classify_id,
                   std::int32_t unit_id, std::int32_t level, std::int32_t merge_level, std::int32_t stage,
                   BattleContext& context);

void SetStatus(const UnitPtr& battle_unit, BattleUnitStatus battle_unit_status,
               const std::shared_ptr<BattleUnitCastProperty>& cast_property, BattleContext& context);

// Inline: the removal pass asks it of every unit every frame.
inline bool IsAlive(const UnitPtr& battle_unit) {
    return battle_unit && battle_unit->Status < BattleUnitStatus_WaitRemoveByArrived;
}

void SetTarget(const std::shared_ptr<BattleMovement>& movement, const UnitPtr& unit);

void SetLockTarget(const UnitPtr& unit, const std::shared_ptr<BattleUnitCastProperty>& cast_property,
                   const UnitPtr& target_unit);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
