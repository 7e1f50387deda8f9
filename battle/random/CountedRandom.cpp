#include "battle/random/CountedRandom.h"

#include <utility>

#include "battle/random/RandomPosition.h"

namespace DIDadezazev::Battle {

CountedRandom::CountedRandom(std::shared_ptr<void> record, int32_t seed, int32_t* counter)
    : _record(std::move(record)), _counter(counter), _random(seed) {
    RandomPosition::Skip(_random, *_counter);
}

// A draw is counted only once the generator has produced it: a refused argument takes no sample,
// and counting it anyway would leave the record one draw ahead of the generator.
int32_t CountedRandom::Next() {
    const int32_t value = _random.Next();
    RandomPosition::CountDraw(*_counter);
    return value;
}

int32_t CountedRandom::Next(int32_t max) {
    const int32_t value = _random.Next(max);
    RandomPosition::CountDraw(*_counter);
    return value;
}

int32_t CountedRandom::Next(int32_t min, int32_t max) {
    const int32_t value = _random.Next(min, max);
    RandomPosition::CountDraw(*_counter);
    return value;
}

}  // namespace DIDadezazev::Battle
