#include "battle/unit/BattleUnitCache.h"

#include <algorithm>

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

std::vector<int32_t> BattleUnitCache::UnitDict::Keys() const {
    std::vector<int32_t> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries)
        keys.push_back(entry.first);
    return keys;
}

std::size_t BattleUnitCache::UnitDict::position_of(int32_t unit_id) const {
    if (_ascending) {
        const auto found = std::lower_bound(_entries.begin(), _entries.end(), unit_id,
                                            [](const Entry& entry, int32_t id) { return entry.first < id; });
        return found != _entries.end() && found->first == unit_id
                   ? static_cast<std::size_t>(found - _entries.begin())
                   : kMissing;
    }
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].first == unit_id) return i;
    return kMissing;
}

const BattleUnitCache::UnitPtr* BattleUnitCache::UnitDict::Find(int32_t unit_id) const {
    const std::size_t position = position_of(unit_id);
    return position == kMissing ? nullptr : &_entries[position].second;
}

void BattleUnitCache::UnitDict::Set(int32_t unit_id, const UnitPtr& unit) {
    if (_entries.empty() || (_ascending && unit_id > _entries.back().first)) {
        _entries.emplace_back(unit_id, unit);
        return;
    }
    if (const std::size_t position = position_of(unit_id); position != kMissing) {
        _entries[position].second = unit;
        return;
    }
    _entries.emplace_back(unit_id, unit);
    _ascending = false;
}

BattleUnitCache::BattleUnitCache(const Battle& battle) {
    for (const auto& group : battle.ClassifyGroupList) {
        // A later group of the same classify id replaces the earlier one's map in its place.
        UnitDict& unit_dict = require_dict(group->ClassifyId);
        unit_dict = UnitDict();
        unit_dict.Reserve(group->UnitList.size());
        for (const auto& unit : group->UnitList)
            unit_dict.Set(unit->Id, unit);
    }
}

BattleUnitCache::UnitDict* BattleUnitCache::find_dict(BattleClassifyID classify_id) const {
    const auto id = static_cast<int32_t>(classify_id);
    if (id >= 0 && id < kDirectIds) {
        const uint16_t position = _direct[static_cast<std::size_t>(id)];
        return position == 0 ? nullptr : _groups[position - 1u].second.get();
    }
    for (const auto& [group_id, unit_dict] : _groups)
        if (group_id == classify_id) return unit_dict.get();
    return nullptr;
}

BattleUnitCache::UnitDict& BattleUnitCache::require_dict(BattleClassifyID classify_id) {
    if (UnitDict* present = find_dict(classify_id)) return *present;
    _groups.emplace_back(classify_id, std::make_unique<UnitDict>());
    const auto id = static_cast<int32_t>(classify_id);
    if (id >= 0 && id < kDirectIds)
        _direct[static_cast<std::size_t>(id)] = static_cast<uint16_t>(_groups.size());
    return *_groups.back().second;
}

void BattleUnitCache::AddUnit(const std::shared_ptr<BattleUnit>& unit) {
    if (!unit) return;
    require_dict(unit->ClassifyId).Set(unit->Id, unit);
}

bool BattleUnitCache::TryGetUnitDict(BattleClassifyID classify_id, const UnitDict*& unit_dict) const {
    unit_dict = find_dict(classify_id);
    return unit_dict != nullptr;
}

BattleUnit* BattleUnitCache::FindUnit(BattleClassifyID classify_id, int32_t unit_id) const {
    const UnitDict* unit_dict = find_dict(classify_id);
    if (!unit_dict) return nullptr;
    const UnitPtr* found = unit_dict->Find(unit_id);
    return found ? found->get() : nullptr;
}

bool BattleUnitCache::TryGetUnit(BattleClassifyID classify_id, int32_t unit_id,
                                 std::shared_ptr<BattleUnit>& unit) const {
    unit = nullptr;
    const UnitDict* unit_dict = find_dict(classify_id);
    if (!unit_dict) return false;
    const UnitPtr* found = unit_dict->Find(unit_id);
    if (!found) return false;
    unit = *found;
    return true;
}

bool BattleUnitCache::TryGetUnit(const std::shared_ptr<BattleUnitTarget>& target,
                                 std::shared_ptr<BattleUnit>& unit) const {
    unit = nullptr;
    return target && TryGetUnit(target->ClassifyId, target->UnitId, unit);
}

void BattleUnitCache::collect_overlaps(BattleClassifyID classify_id, const BattleUnit& source,
                                       UnitList& units) const {
    const UnitDict* unit_dict = find_dict(classify_id);
    if (!unit_dict) return;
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
