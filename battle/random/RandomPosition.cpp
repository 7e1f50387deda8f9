/*
 * Moves a generator to a counted position and advances the count.
 */
#include "battle/random/RandomPosition.h"

namespace DIDadezazev::Battle {

void RandomPosition::Skip(platform::random::Random& random, int32_t times) {
    for (int32_t i = 0; i < times; ++i)
        random.Next();
}

void RandomPosition::CountDraw(int32_t& counter) {
    // Unsigned addition wraps, so 2147483647 becomes -2147483648 without signed overflow.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}

}  // namespace DIDadezazev::Battle
