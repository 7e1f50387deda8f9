#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// Occupied locations of one type and camp whose first units share a merge level (two or more).
class BattleMergeGroup {
public:
    std::int32_t MergeLevel = 0;
    std::vector<std::shared_ptr<BattleFixedLocation>> LocationList;
};

}  // namespace DIDadezazev::Battle
