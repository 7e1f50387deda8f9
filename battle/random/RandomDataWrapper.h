#pragma once

#include <cstdint>
#include <memory>

#include "battle/random/IRandom.h"
#include "platform/random/Random.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

// A source positioned by a RandomData record (seed and draws taken), counting every draw into
// the record's times; in battle it draws the contents of the chests that units drop.
class RandomDataWrapper final : public IRandom {
public:
    // Seeds with data.seed and discards data.times samples; the counter is not changed.
    explicit RandomDataWrapper(std::shared_ptr<Protocol::RandomData> data);

    int32_t Next() override;
    int32_t Next(int32_t max) override;
    int32_t Next(int32_t min, int32_t max) override;

private:
    std::shared_ptr<Protocol::RandomData> _data;
    platform::random::Random _random;
};

}  // namespace DIDadezazev::Battle
