/*
 * Looks up a battle's units through one map per classify id, each a flat list of entries, and
 * gathers colliding units from those maps. The constructor and Renew fill the maps with Refill,
 * which moves unchanged entries over; AddUnit enters single units afterwards through Set. Lists
 * and maps hand their storage on between rebuilds, so the order of moves and clears matters.
 */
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

// Gives an index, or kMissing when the id is absent. The halving search is right only while ids
// ascend, which is why Set must clear _ascending as soon as one breaks the order.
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
    // The result points into the entry vector, so a Set that appends or a Refill can leave it
    // dangling.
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
    // Reached for a new id that does not extend the ascending run: entering 5 after 3 and 7 gives
    // 3, 7, 5, and lookups scan from then on.
    _ascending = false;
}

// Builds the entries of one group's list. Units that were entered before in the same place (same
// record under the same id, ids growing along both lists) move over from the old entries instead of
// taking a new share; what is left of the old entries (units removed since) is let go.
void BattleUnitCache::UnitDict::Refill(const platform::proto::Repeated<UnitPtr>& units) {
    // Most frames only append to a group, or change nothing: the old entries are then a prefix.
    // The same record in the same place still has the id it was entered under (a unit's id is set
    // before it joins a group and never changes), so the prefix is found without reading the units.
    std::size_t same = 0;
    const std::size_t limit = std::min(units.size(), _entries.size());
    while (same < limit && _entries[same].second == units[same])
        ++same;
    // With entries 1, 2 and a list 1, 2, 3, same is 2 and only unit 3 is entered. If the list has
    // lost or changed an entry, same stops short and the map is rebuilt below.
    if (same == _entries.size()) {
        for (std::size_t i = same; i < units.size(); ++i)
            Set(units[i]->Id, units[i]);
        return;
    }
    // The old entries are set aside while _spare gives its capacity to the new ones; the two
    // buffers change roles at each rebuild.
    std::vector<Entry> old = std::move(_entries);
    const bool old_ascending = _ascending;
    _entries = std::move(_spare);
    _entries.clear();
    _entries.reserve(units.size());
    _ascending = true;
    std::size_t next_old = 0;
    for (const auto& unit : units) {
        const int32_t id = unit->Id;
        const bool appends = _ascending && (_entries.empty() || id > _entries.back().first);
        if (appends && old_ascending) {
            // next_old only moves forward, as ids rise along both lists. For old ids 1, 2, 3 and a
            // list 1, 3, 4, unit 1 moves over, 2 is passed, 3 moves over and 4 goes through Set.
            while (next_old < old.size() && old[next_old].first < id)
                ++next_old;
            if (next_old < old.size() && old[next_old].first == id && old[next_old].second == unit) {
                _entries.push_back(std::move(old[next_old++]));
                continue;
            }
        }
        Set(id, unit);
    }
    // Releases the units that were not carried over but keeps the capacity, which _spare then
    // holds.
    old.clear();
    _spare = std::move(old);
}

BattleUnitCache::BattleUnitCache(const Battle& battle, BattleUnitCache* previous) {
    // The previous index's maps and both its group lists are reused, so a frame allocates nothing
    // here once the lists have grown to the battle's size.
    GroupList lent;
    if (previous) {
        // The old maps wait in lent until their classify id comes up; the new group list takes the
        // capacity of the previous spare list.
        lent = std::move(previous->_groups);
        _groups = std::move(previous->_spare_groups);
        _groups.clear();
        previous->_groups.clear();
        // The table holds positions in _groups, so it has to be emptied along with that list, or
        // find_dict would index past its end.
        previous->_direct = {};
    }
    for (const auto& group : battle.ClassifyGroupList) {
        // A later group of the same classify id replaces the earlier one's map in its place.
        if (UnitDict* present = find_dict(group->ClassifyId)) {
            *present = UnitDict();
            present->Refill(group->UnitList);
            continue;
        }
        // A map taken from lent still holds its old entries, which is what lets Refill move shares
        // over.
        std::unique_ptr<UnitDict> unit_dict = take_dict(lent, group->ClassifyId);
        if (!unit_dict) unit_dict = std::make_unique<UnitDict>();
        unit_dict->Refill(group->UnitList);
        add_dict(group->ClassifyId, std::move(unit_dict));
    }
    lent.clear();
    _spare_groups = std::move(lent);
}

void BattleUnitCache::Renew(const Battle& battle) {
    const auto& groups = battle.ClassifyGroupList;
    // Also fails after AddUnit has entered a classify id the battle has no group for, and for a
    // list naming one id twice, since _groups keeps one map per id.
    bool same_groups = groups.size() == _groups.size();
    for (std::size_t i = 0; same_groups && i < groups.size(); ++i)
        same_groups = groups[i]->ClassifyId == _groups[i].first && _groups[i].second;
    // The temporary index takes this one's maps through previous before it is moved back into
    // place, so they survive the round trip.
    if (!same_groups) {
        *this = BattleUnitCache(battle, this);
        return;
    }
    for (std::size_t i = 0; i < groups.size(); ++i)
        _groups[i].second->Refill(groups[i]->UnitList);
}

std::unique_ptr<BattleUnitCache::UnitDict> BattleUnitCache::take_dict(GroupList& groups,
                                                                      BattleClassifyID classify_id) {
    // Moving the map out leaves a null in the list, so the same map cannot be handed out twice.
    for (auto& [group_id, unit_dict] : groups)
        if (group_id == classify_id && unit_dict) return std::move(unit_dict);
    return nullptr;
}

BattleUnitCache::UnitDict& BattleUnitCache::add_dict(BattleClassifyID classify_id,
                                                     std::unique_ptr<UnitDict> unit_dict) {
    _groups.emplace_back(classify_id, std::move(unit_dict));
    const auto id = static_cast<int32_t>(classify_id);
    // The size after the append is the position plus one: the first group is stored as 1, which
    // leaves 0 free for none.
    if (id >= 0 && id < kDirectIds)
        _direct[static_cast<std::size_t>(id)] = static_cast<uint16_t>(_groups.size());
    return *_groups.back().second;
}

BattleUnitCache::UnitDict* BattleUnitCache::find_dict(BattleClassifyID classify_id) const {
    const auto id = static_cast<int32_t>(classify_id);
    if (id >= 0 && id < kDirectIds) {
        // A stored 3 means _groups[2]. Ids that are negative or from kDirectIds up go to the scan
        // below.
        const uint16_t position = _direct[static_cast<std::size_t>(id)];
        return position == 0 ? nullptr : _groups[position - 1u].second.get();
    }
    for (const auto& [group_id, unit_dict] : _groups)
        if (group_id == classify_id) return unit_dict.get();
    return nullptr;
}

BattleUnitCache::UnitDict& BattleUnitCache::require_dict(BattleClassifyID classify_id) {
    if (UnitDict* present = find_dict(classify_id)) return *present;
    return add_dict(classify_id, std::make_unique<UnitDict>());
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
    // Cleared first so that a failed lookup never leaves the caller with an earlier unit.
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
        // The source is left out by record, not by id, and the dead are skipped before their
        // collider is needed.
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
