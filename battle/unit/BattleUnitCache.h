#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/proto/OrderedMap.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// The index of one battle's units by classify id and unit id, rebuilt at the start of every
// logic frame and grown by the units created during it. It holds the battle's own unit records
// (not copies) and shares their ownership, so a unit taken out of its group during the frame
// stays valid and findable until the next rebuild.
class BattleUnitCache {
public:
    using UnitDict = platform::proto::OrderedMap<int32_t, std::shared_ptr<BattleUnit>>;
    using UnitList = std::vector<std::shared_ptr<BattleUnit>>;

    // Indexes Battle.classify_group_list: groups and units in list order; a later entry with the
    // same id replaces the earlier one in its place.
    explicit BattleUnitCache(const Battle& battle);

    // Enters a unit under its classify id and id (replacing an entry with the same ids in place).
    void AddUnit(const std::shared_ptr<BattleUnit>& unit);

    bool TryGetUnitDict(BattleClassifyID classify_id, std::shared_ptr<UnitDict>& unit_dict) const;
    bool TryGetUnit(BattleClassifyID classify_id, int32_t unit_id, std::shared_ptr<BattleUnit>& unit) const;
    // A null target finds nothing.
    bool TryGetUnit(const std::shared_ptr<BattleUnitTarget>& target, std::shared_ptr<BattleUnit>& unit) const;

    // The living units of the filter's groups (in filter order, then index order) whose colliders
    // overlap the source's, the source itself left out; a group named twice is listed twice.
    // units is always a new list; true when it is not empty.
    template <class Filter>
    bool TryCheckCollision(const Filter& filter, const BattleUnit& source, UnitList& units) const {
        units = UnitList();
        for (const auto classify_id : filter)
            collect_overlaps(static_cast<BattleClassifyID>(classify_id), source, units);
        return !units.empty();
    }

private:
    void collect_overlaps(BattleClassifyID classify_id, const BattleUnit& source, UnitList& units) const;

    platform::proto::OrderedMap<BattleClassifyID, std::shared_ptr<UnitDict>> _data;
};

}  // namespace DIDadezazev::Battle
