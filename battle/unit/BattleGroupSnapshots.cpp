/*
 * Finds or makes the copy filed under the group's address, then rewrites only the part that
 * differs from the group's list.
 */
#include "battle/unit/BattleGroupSnapshots.h"

#include <algorithm>

namespace DIDadezazev::Battle {

const BattleGroupSnapshots::UnitList& BattleGroupSnapshots::Take(const BattleClassifyGroup& group) {
    UnitList* copy = nullptr;
    for (auto& [owner, units] : _copies) {
        if (owner == &group) {
            copy = units.get();
            break;
        }
    }
    if (!copy) {
        if (_copies.size() >= kMostGroups) _copies.clear();
        _copies.emplace_back(&group, std::make_unique<UnitList>());
        copy = _copies.back().second.get();
    }
    const auto& list = group.UnitList;
    std::size_t same = 0;
    const std::size_t limit = std::min(copy->size(), list.size());
    // For a copy A, B, C and a list A, C, D, same is 1: A stays untouched, B and C are released, C
    // and D are added.
    while (same < limit && (*copy)[same] == list[same])
        ++same;
    copy->resize(same);
    copy->insert(copy->end(), list.begin() + static_cast<std::ptrdiff_t>(same), list.end());
    return *copy;
}

}  // namespace DIDadezazev::Battle
