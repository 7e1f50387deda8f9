#pragma once

#include <cstdint>
#include <memory>

#include "battle/random/IRandom.h"
#include "platform/random/Random.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

// The battle's own source: positioned by GameRecord.random_seed and random_times, and counting
// every draw into random_times, so a serialised record carries the source's position.
class BattleRandom final : public IRandom {
public:
    // Seeds with random_seed and discards random_times samples; the counter is not changed.
    explicit BattleRandom(std::shared_ptr<Protocol::GameRecord> game_record);

    int32_t Next() override;
    int32_t Next(int32_t max) override;
    int32_t Next(int32_t min, int32_t max) override;

private:
    std::shared_ptr<Protocol::GameRecord> _game_record;
    platform::random::Random _random;
};

}  // namespace DIDadezazev::Battle
