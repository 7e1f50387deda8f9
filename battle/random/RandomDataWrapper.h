#pragma once

#include <memory>

#include "battle/random/CountedRandom.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

// A source positioned by a RandomData record (seed and draws taken), counting every draw into
// the record's times; in battle it draws the contents of the chests that units drop.
class RandomDataWrapper final : public CountedRandom {
public:
    // Seeds with data.seed and discards data.times samples; the counter is not changed.
    explicit RandomDataWrapper(std::shared_ptr<Protocol::RandomData> data);

private:
    struct Ensured {};
    RandomDataWrapper(Ensured, const std::shared_ptr<Protocol::RandomData>& data);
};

}  // namespace DIDadezazev::Battle
