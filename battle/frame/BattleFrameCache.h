#pragma once

#include <map>
#include <memory>

#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// Per-camp wave flags of one logic frame. Each frame starts with every flag cleared (a camp
// missing from a table reads as cleared too); the wave and removal phases renew their tables, so
// nothing carries over between frames. Tables nothing else holds are reused to spare allocations.
class BattleFrameCache {
public:
    using CampFlags = std::map<Common::BattleCamp, bool>;

    // The table cleared for this frame: reused when nothing else holds it, new otherwise.
    static CampFlags& Renew(std::shared_ptr<CampFlags>& flags) {
        if (flags && flags.use_count() == 1) {
            for (auto& entry : *flags)
                entry.second = false;
        } else {
            flags = std::make_shared<CampFlags>();
        }
        return *flags;
    }

    // Clears every flag for a new frame; a table held elsewhere is let go, not changed.
    void Reset() {
        reset(WaveProduceCompleteDict);
        reset(WaveClearDict);
    }

    // Whether the camp's current wave has produced all its units in this frame.
    std::shared_ptr<CampFlags> WaveProduceCompleteDict;
    // Whether the camp's current wave has been cleared in this frame.
    std::shared_ptr<CampFlags> WaveClearDict;

private:
    static void reset(std::shared_ptr<CampFlags>& flags) {
        if (flags && flags.use_count() == 1)
            for (auto& entry : *flags)
                entry.second = false;
        else
            flags = nullptr;
    }
};

}  // namespace DIDadezazev::Battle
