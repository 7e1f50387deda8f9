#pragma once

#include <map>
#include <memory>

#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// Per-camp wave flags of one logic frame. Each frame starts with a new cache and neither table;
// the wave and removal phases install fresh tables, so nothing carries over between frames.
class BattleFrameCache {
public:
    using CampFlags = std::map<Common::BattleCamp, bool>;

    // Whether the camp's current wave has produced all its units in this frame.
    std::shared_ptr<CampFlags> WaveProduceCompleteDict;
    // Whether the camp's current wave has been cleared in this frame.
    std::shared_ptr<CampFlags> WaveClearDict;
};

}  // namespace DIDadezazev::Battle
