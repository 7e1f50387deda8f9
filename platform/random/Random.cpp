/*
 * Produces a repeatable number sequence from a seed by subtracting entries of a 55-slot ring. The
 * constructor fills and stirs the ring, and each draw then goes through step(), which replaces one
 * slot and moves both indices. The public methods only scale such samples, so how many samples
 * each call takes is part of the sequence: changing that shifts all later results.
 */
#include "platform/random/Random.h"

#include <chrono>
#include <stdexcept>

namespace platform::random {

namespace {

constexpr std::int32_t kBig = 2147483647;
constexpr std::int32_t kSeed = 161803398;
constexpr double kFraction = 1.0 / kBig;  // 4.656612875245797e-10

// The generator's arithmetic wraps like 32-bit two's complement; signed overflow in C++ would not.
std::int32_t wrapping_sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t wrapping_add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Keeps the low 32 bits of the count, so it wraps after about 49.7 days. Two calls within the same
// millisecond return the same value.
std::int32_t tick_count() {
    const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

// One step of the generator on indices the caller holds (a run keeps them in registers).
std::int32_t step(std::int32_t* seed_array, std::int32_t& inext, std::int32_t& inextp) {
    // Indices run from 1 to 55 and skip slot 0. They advance before use, so the first draw after
    // seeding reads slots 1 and 22.
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    std::int32_t result = wrapping_sub(seed_array[inext], seed_array[inextp]);
    // Brings the difference into 0 to kBig - 1: -1 becomes 2147483646. Excluding kBig itself keeps
    // the scaled fraction below 1.
    if (result == kBig)
        --result;
    else if (result < 0)
        result = wrapping_add(result, kBig);
    seed_array[inext] = result;
    return result;
}

}  // namespace

Random::Random(std::int32_t seed) {
    // INT32_MIN has no positive counterpart in 32 bits, so it is mapped to kBig. Seeds 5 and -5
    // give the same sequence.
    const std::int32_t subtraction = seed == INT32_MIN ? kBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = kSeed - subtraction;
    _seed_array[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // As 21 and 55 share no factor, the steps 21, 42, 8 and so on reach each slot from 1 to 54
        // once; slot 55 was set above.
        const int ii = (21 * i) % 55;
        _seed_array[ii] = mk;
        mk = wrapping_sub(mj, mk);
        if (mk < 0) mk = wrapping_add(mk, kBig);
        mj = _seed_array[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            // The stirring works in place, so order matters: at i = 25 the partner is slot 1,
            // which this pass has already changed.
            _seed_array[i] = wrapping_sub(_seed_array[i], _seed_array[1 + (i + 30) % 55]);
            if (_seed_array[i] < 0) _seed_array[i] = wrapping_add(_seed_array[i], kBig);
        }
    }
    _inext = 0;
    _inextp = 21;
}

Random::Random() : Random(tick_count()) {}

std::int32_t Random::internal_sample() {
    return step(_seed_array, _inext, _inextp);
}

double Random::sample() {
    return internal_sample() * kFraction;
}

double Random::sample_for_large_range() {
    std::int32_t result = internal_sample();
    // A second sample decides only the sign, so this takes two steps of the generator. The sum
    // below then spans 0 to 4294967292, and the quotient stays under 1.
    if (internal_sample() % 2 == 0) result = -result;
    return (static_cast<double>(result) + 2147483646.0) / 4294967293.0;
}

std::int32_t Random::Next() {
    return internal_sample();
}

std::int32_t Random::Next(std::int32_t max) {
    if (max < 0) throw std::invalid_argument("Random.Next: max below 0");
    return static_cast<std::int32_t>(sample() * max);
}

std::int32_t Random::Next(std::int32_t min, std::int32_t max) {
    if (min > max) throw std::invalid_argument("Random.Next: min above max");
    // Computed in 64 bits because the distance may not fit in 32: from -2000000000 to 2000000000
    // it is 4000000000. Ranges up to kBig take one sample, wider ones two.
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    if (range <= kBig) return static_cast<std::int32_t>(sample() * static_cast<double>(range)) + min;
    const std::int64_t offset =
        static_cast<std::int64_t>(sample_for_large_range() * static_cast<double>(range));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(offset + min)));
}

double Random::NextDouble() {
    return sample();
}

// Next(max) of a sample never falls as the sample grows, so a draw counts exactly when its sample
// is at most the largest one whose Next(max) is at most `at_most`; that sample is found once, and
// the run compares integers only.
std::int64_t Random::CountAtMost(std::int64_t draws, std::int32_t max, std::int32_t at_most) {
    if (max < 0) throw std::invalid_argument("Random.CountAtMost: max below 0");
    const auto value_of = [max](std::int32_t sample) {
        // Multiplies in the same order as Next(max); grouping the factors differently could round
        // differently and shift the threshold.
        return static_cast<std::int32_t>(sample * kFraction * max);
    };
    // Stays at -1 when even sample 0 gives too large a value, as with a negative `at_most`; no
    // draw then counts, yet the generator still advances.
    std::int32_t threshold = -1;
    for (std::int32_t low = 0, high = kBig - 1; low <= high;) {
        const std::int32_t middle = low + (high - low) / 2;
        if (value_of(middle) <= at_most) {
            threshold = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    std::int32_t inext = _inext;
    std::int32_t inextp = _inextp;
    std::int64_t count = 0;
    for (std::int64_t draw = 0; draw < draws; ++draw)
        count += step(_seed_array, inext, inextp) <= threshold ? 1 : 0;
    // Without storing the indices back, the next draw would start from the old ring position.
    _inext = inext;
    _inextp = inextp;
    return count;
}

}  // namespace platform::random
