#pragma once

#include <cstdint>
#include <memory>

#include "schemas/Battle.msg.h"

namespace DIDadezazev {

class Framework;

// What the display reads of the battle driver that owns it (its state flags) and the one request
// it files with it; the driver implements it, so the display needs no more of the driver.
class IBattleDisplayDriver {
public:
    virtual ~IBattleDisplayDriver() = default;

    bool IsPVE = false;
    bool IsDebugCollision = false;
    bool IsPlaying = true;

    // Queues a merge of two fixed locations' units.
    virtual void RequireMerge(const std::shared_ptr<Battle::BattlePlayer>& player,
                              Battle::BattleFixedLocationType fixed_type, std::int32_t src_fixed_id,
                              std::int32_t target_fixed_id) = 0;
    // The framework the driver runs in, whose services stand in for those a test does not give.
    virtual DIDadezazev::Framework* Framework() const { return nullptr; }
};

}  // namespace DIDadezazev
