#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// The copies of classify groups' unit lists that the unit passes walk, so that a unit made during
// a group's step waits for the next frame. Each group keeps its copy from frame to frame and the
// copy is brought up to date by comparing records: units that stayed in their places take no new
// share (a shared count is an atomic step on every copy and release, a sizeable part of a frame).
class BattleGroupSnapshots {
public:
    using UnitList = std::vector<std::shared_ptr<BattleUnit>>;

    // The group's list as it is now. The copy stays as it is until the next Take of the same group,
    // so it may be walked while the rules grow the group.
    const UnitList& Take(const BattleClassifyGroup& group);

private:
    // Groups are never removed during a battle; a battle replaced in its context leaves stale
    // entries, which are dropped once there are this many.
    static constexpr std::size_t kMostGroups = 64;

    std::vector<std::pair<const BattleClassifyGroup*, std::unique_ptr<UnitList>>> _copies;
};

}  // namespace DIDadezazev::Battle
