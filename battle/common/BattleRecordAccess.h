#pragma once

#include <cstdint>
#include <memory>

#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

// Small readers of the battle records that many rules share; each exists here once.
namespace DIDadezazev::Battle {

// The camp of a classify id (id mod 10), of a unit or group by its classify id, of a player by
// its information record (none without one).
inline Common::BattleCamp camp_of(BattleClassifyID classify_id) {
    return static_cast<Common::BattleCamp>(static_cast<std::int32_t>(classify_id) % 10);
}
inline Common::BattleCamp camp_of(const BattleUnit& unit) {
    return camp_of(unit.ClassifyId);
}
inline Common::BattleCamp camp_of(const BattleClassifyGroup& group) {
    return camp_of(group.ClassifyId);
}
inline Common::BattleCamp camp_of(const BattlePlayer& player) {
    return player.InfoData ? player.InfoData->BattleCamp : Common::BattleCamp_Camp_None;
}

// A unit's collider centre, the record itself; null when the unit or its collider has none.
inline std::shared_ptr<BattleVector2> position_of(const BattleUnit& unit) {
    if (!unit.ColliderInfo || !unit.ColliderInfo->Collider || !unit.ColliderInfo->Collider->Rect)
        return nullptr;
    return unit.ColliderInfo->Collider->Rect->Position;
}
inline std::shared_ptr<BattleVector2> position_of(const std::shared_ptr<BattleUnit>& unit) {
    return unit ? position_of(*unit) : nullptr;
}
// The same for a unit about to be moved: a collider rectangle without a centre gets one at the
// origin. Null only when the unit has no collider rectangle.
inline std::shared_ptr<BattleVector2> ensure_position_of(const BattleUnit& unit) {
    if (!unit.ColliderInfo || !unit.ColliderInfo->Collider || !unit.ColliderInfo->Collider->Rect)
        return nullptr;
    auto& rect = unit.ColliderInfo->Collider->Rect;
    if (!rect->Position) rect->Position = std::make_shared<BattleVector2>();
    return rect->Position;
}

// The same as a plain pointer, for a step that only writes the centre's values.
inline BattleVector2* ensure_position_record(const BattleUnit& unit) {
    if (!unit.ColliderInfo || !unit.ColliderInfo->Collider || !unit.ColliderInfo->Collider->Rect)
        return nullptr;
    auto& rect = *unit.ColliderInfo->Collider->Rect;
    if (!rect.Position) rect.Position = std::make_shared<BattleVector2>();
    return rect.Position.get();
}

// A new reference to the unit (classify id and id), as the records name units.
inline std::shared_ptr<BattleUnitTarget> target_of(const std::shared_ptr<BattleUnit>& unit) {
    auto target = std::make_shared<BattleUnitTarget>();
    target->ClassifyId = unit->ClassifyId;
    target->UnitId = unit->Id;
    return target;
}

// New records with the same values (an absent source gives a zeroed record).
inline std::shared_ptr<BattleVector2> copy_of(const std::shared_ptr<BattleVector2>& vector) {
    auto copy = std::make_shared<BattleVector2>();
    if (vector) {
        copy->X = vector->X;
        copy->Y = vector->Y;
    }
    return copy;
}
inline std::shared_ptr<BattleConfigReference> copy_of(
    const std::shared_ptr<BattleConfigReference>& reference) {
    auto copy = std::make_shared<BattleConfigReference>();
    if (reference) *copy = *reference;
    return copy;
}

// Units not waiting for removal (status below BattleUnitStatus_WaitRemoveByArrived), in every
// group: the load that a frame's cost follows.
inline std::int32_t live_unit_count(const ::DIDadezazev::Battle::Battle& battle) {
    std::int32_t count = 0;
    for (const auto& group : battle.ClassifyGroupList)
        for (const auto& unit : group->UnitList)
            if (unit && unit->Status < BattleUnitStatus_WaitRemoveByArrived) ++count;
    return count;
}

// The player's first card pool of that resource type; null when the player has none.
inline std::shared_ptr<BattleCardTypePool> card_type_pool_of(const BattlePlayer& player,
                                                             Common::ResourceType resource_type) {
    if (!player.CardPool) return nullptr;
    for (const auto& pool : player.CardPool->CardTypePoolList)
        if (pool->ResourceType == resource_type) return pool;
    return nullptr;
}

}  // namespace DIDadezazev::Battle
