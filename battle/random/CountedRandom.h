#pragma once

#include <cstdint>
#include <memory>

#include "battle/random/IRandom.h"
#include "platform/random/Random.h"

namespace DIDadezazev::Battle {

// The one implementation of the sources positioned by a record: a generator seeded with the
// record's seed, past the draws the record has counted, counting each new draw into that field,
// so a serialised record carries the source's position.
class CountedRandom : public IRandom {
public:
    int32_t Next() override;
    int32_t Next(int32_t max) override;
    int32_t Next(int32_t min, int32_t max) override;

protected:
    // record owns *counter; the counted draws are skipped and the counter is not changed.
    CountedRandom(std::shared_ptr<void> record, int32_t seed, int32_t* counter);

private:
    std::shared_ptr<void> _record;
    int32_t* _counter;
    platform::random::Random _random;
};

}  // namespace DIDadezazev::Battle
