#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/config/ValueTypes.h"

namespace DIDadezazev {
class TarvaneMonsterCollectionConfig;
}

namespace DIDadezazev::Battle {

class IRandom;

// The draw state of one monster collection while a battle is created: units are drawn without
// replacement within one fill, and the collection starts over when a key unit is used up or its
// remaining share falls below the refill percentage.
class BattleMonsterCollectionTempData {
public:
    explicit BattleMonsterCollectionTempData(std::shared_ptr<const TarvaneMonsterCollectionConfig> config);

    // A drawn unit id, or -1 when no entry takes the draw.
    std::int32_t RandomUnit(IRandom& random);

    std::shared_ptr<const TarvaneMonsterCollectionConfig> Config;
    std::vector<IntV2> UnitList;

private:
    void refill();
    void refill_check();

    std::int32_t _max_count = 0;
    std::int32_t _current_count = 0;
};

}  // namespace DIDadezazev::Battle
