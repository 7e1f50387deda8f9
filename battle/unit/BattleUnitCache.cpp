#include "battle/unit/BattleUnitCache.h"

#include "battle/geometry/BattleCollisionExtension.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev::Battle {

namespace {

// Statuses from WaitRemoveByArrived on mark a unit waiting for removal: dead for every rule.
bool is_alive(const BattleUnit& unit) {
    return static_cast<int32_t>(unit.Status) <
           static_cast<int32_t>(BattleUnitStatus::BattleUnitStatus_WaitRemoveByArrived);
}

const BattleCollider* collider_of(const BattleUnit& unit) {
    return unit.ColliderInfo ? unit.ColliderInfo->Collider.get() : nullptr;
}

}  // namespace

BattleUnitCache::BattleUnitCache(const Battle& battle) {
    for (const auto& group : battle.ClassifyGroupList) {
        auto unit_dict = std::make_shared<UnitDict>();
        for (const auto& unit : group->UnitList)
            unit_dict->Set(unit->Id, unit);
        _data.Set(group->ClassifyId, unit_dict);
    }
}

void BattleUnitCache::AddUnit(const std::shared_ptr<BattleUnit>& unit) {
    if (!unit) return;
    std::shared_ptr<UnitDict> unit_dict;
    if (!_data.TryGetValue(unit->ClassifyId, unit_dict)) {
        unit_dict = std::make_shared<UnitDict>();
        _data.Set(unit->ClassifyId, unit_dict);
    }
    unit_dict->Set(unit->Id, unit);
}

bool BattleUnitCache::TryGetUnitDict(BattleClassifyID classify_id,
                                     std::shared_ptr<UnitDict>& unit_dict) const {
    unit_dict = nullptr;
    return _data.TryGetValue(classify_id, unit_dict);
}

bool BattleUnitCache::TryGetUnit(BattleClassifyID classify_id, int32_t unit_id,
                                 std::shared_ptr<BattleUnit>& unit) const {
    unit = nullptr;
    std::shared_ptr<UnitDict> unit_dict;
    return TryGetUnitDict(classify_id, unit_dict) && unit_dict->TryGetValue(unit_id, unit);
}

bool BattleUnitCache::TryGetUnit(const std::shared_ptr<BattleUnitTarget>& target,
                                 std::shared_ptr<BattleUnit>& unit) const {
    unit = nullptr;
    return target && TryGetUnit(target->ClassifyId, target->UnitId, unit);
}

void BattleUnitCache::collect_overlaps(BattleClassifyID classify_id, const BattleUnit& source,
                                       UnitList& units) const {
    std::shared_ptr<UnitDict> unit_dict;
    if (!TryGetUnitDict(classify_id, unit_dict)) return;
    const BattleCollider* source_collider = collider_of(source);
    if (!source_collider) {
        Logger::Error(platform::text::Format("BattleUnitCache TryCheckCollision: unit [{0}] has no collider",
                                             source.Id));
        return;
    }
    for (const auto& [unit_id, unit] : *unit_dict) {
        if (unit.get() == &source || !is_alive(*unit)) continue;
        const BattleCollider* collider = collider_of(*unit);
        if (!collider) {
            Logger::Error(platform::text::Format(
                "BattleUnitCache TryCheckCollision: unit [{0}] has no collider", unit_id));
            continue;
        }
        if (BattleCollisionExtension::Check(*source_collider, *collider)) units.push_back(unit);
    }
}

}  // namespace DIDadezazev::Battle
