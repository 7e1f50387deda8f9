#pragma once

#include <memory>

#include "battle/random/CountedRandom.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

// The battle's own source: positioned by GameRecord.random_seed and random_times, and counting
// every draw into random_times.
class BattleRandom final : public CountedRandom {
public:
    // Seeds with random_seed and discards random_times samples; the counter is not changed.
    explicit BattleRandom(std::shared_ptr<Protocol::GameRecord> game_record);

private:
    struct Ensured {};
    BattleRandom(Ensured, const std::shared_ptr<Protocol::GameRecord>& game_record);
};

}  // namespace DIDadezazev::Battle
