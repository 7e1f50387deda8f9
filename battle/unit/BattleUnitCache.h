#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/proto/Repeated.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// The index of one battle's units by classify id and unit id, rebuilt at the start of every
// logic frame and grown by the units created during it. It holds the battle's own unit records
// (not copies) and shares their ownership, so a unit taken out of its group during the frame
// stays valid and findable until the next rebuild.
class BattleUnitCache {
public:
    using UnitPtr = std::shared_ptr<BattleUnit>;
    using UnitList = std::vector<UnitPtr>;

    // The units of one classify id by unit id, in the order their ids were first entered; entering
    // an id again replaces the unit in its place. While ids only grow along the entries (units are
    // appended with ever larger ids) a lookup halves the range; otherwise it scans.
    class UnitDict {
    public:
        using Entry = std::pair<int32_t, UnitPtr>;
        using const_iterator = std::vector<Entry>::const_iterator;

        const_iterator begin() const { return _entries.begin(); }
        const_iterator end() const { return _entries.end(); }
        std::size_t size() const { return _entries.size(); }
        bool empty() const { return _entries.empty(); }
        std::vector<int32_t> Keys() const;

        const UnitPtr* Find(int32_t unit_id) const;
        void Set(int32_t unit_id, const UnitPtr& unit);
        // The units of a group's list, in its order (see the constructor).
        void Refill(const platform::proto::Repeated<UnitPtr>& units);

    private:
        static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
        std::size_t position_of(int32_t unit_id) const;

        std::vector<Entry> _entries;
        std::vector<Entry> _spare;  // storage for the next Refill
        bool _ascending = true;
    };

    // Indexes Battle.classify_group_list: groups and units in list order; a later entry with the
    // same id replaces the earlier one in its place. A previous index that nothing else holds may
    // lend its storage (it is left empty): units it already held in the same places are carried
    // over without taking new shares of them.
    explicit BattleUnitCache(const Battle& battle, BattleUnitCache* previous = nullptr);

    // The index of the battle as it is now, built in place: the same as a new index built with this
    // one as the previous. While the battle lists the same classify ids in the same order (most
    // frames) each map is brought up to date where it stands.
    void Renew(const Battle& battle);

    // Enters a unit under its classify id and id (replacing an entry with the same ids in place).
    void AddUnit(const std::shared_ptr<BattleUnit>& unit);

    // The units of a classify id; the map lives as long as this index.
    bool TryGetUnitDict(BattleClassifyID classify_id, const UnitDict*& unit_dict) const;
    bool TryGetUnit(BattleClassifyID classify_id, int32_t unit_id, std::shared_ptr<BattleUnit>& unit) const;
    // A null target finds nothing.
    bool TryGetUnit(const std::shared_ptr<BattleUnitTarget>& target, std::shared_ptr<BattleUnit>& unit) const;
    // The same without taking a share of the unit: null when not found; valid while this index is.
    BattleUnit* FindUnit(BattleClassifyID classify_id, int32_t unit_id) const;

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
    // Classify ids below this are found through a table; others by a scan of the groups.
    static constexpr int32_t kDirectIds = 96;

    void collect_overlaps(BattleClassifyID classify_id, const BattleUnit& source, UnitList& units) const;
    UnitDict* find_dict(BattleClassifyID classify_id) const;
    UnitDict& require_dict(BattleClassifyID classify_id);
    UnitDict& add_dict(BattleClassifyID classify_id, std::unique_ptr<UnitDict> unit_dict);
    using GroupList = std::vector<std::pair<BattleClassifyID, std::unique_ptr<UnitDict>>>;
    static std::unique_ptr<UnitDict> take_dict(GroupList& groups, BattleClassifyID classify_id);

    // In first-entry order of the classify ids; each map has its own storage, so a map handed out
    // stays where it is while later classify ids are entered.
    GroupList _groups;
    GroupList _spare_groups;                     // storage for the next index's group list
    std::array<uint16_t, kDirectIds> _direct{};  // position in _groups plus one; 0 = none
};

}  // namespace DIDadezazev::Battle
