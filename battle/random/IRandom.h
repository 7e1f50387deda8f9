#pragma once

#include <cstdint>

namespace DIDadezazev::Battle {

// A restorable source of draws. Its position is a seed and a draw count kept in a record, so a
// source rebuilt from that record continues the same sequence on every party.
class IRandom {
public:
    virtual ~IRandom() = default;

    // An int in [0, 2147483646].
    virtual int32_t Next() = 0;
    // An int in [0, max); 0 when max is 0.
    virtual int32_t Next(int32_t max) = 0;
    // An int in [min, max); min when min equals max.
    virtual int32_t Next(int32_t min, int32_t max) = 0;
};

}  // namespace DIDadezazev::Battle
