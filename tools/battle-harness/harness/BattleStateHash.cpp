#include "tools/battle-harness/harness/BattleStateHash.h"

#include <algorithm>
#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "battle/context/BattleContext.h"
#include "schemas/Battle.words.h"

namespace DIDadezazev::BattleHarness {
namespace {

// Eight accumulators take a stripe of eight words; sixteen stripes make a block, after which
// the accumulators are scrambled. Each stripe of a block has its own keys, so that moving a
// word to another place changes what it adds.
constexpr std::size_t kLanes = 8;
constexpr std::size_t kStripes = 16;
constexpr std::size_t kBlockWords = kLanes * kStripes;
constexpr std::uint64_t kScramblePrime = 0x9e3779b1ULL;

struct Keys {
    std::array<std::uint64_t, kBlockWords> stripe{};
    std::array<std::uint64_t, kLanes> scramble{};
    std::array<std::uint64_t, kLanes> start{};
    std::array<std::uint64_t, kLanes> merge{};
};

constexpr std::uint64_t next_key(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr Keys make_keys() {
    Keys keys;
    std::uint64_t state = 0x74617276616e6531ULL;
    for (std::uint64_t& key : keys.stripe)
        key = next_key(state);
    for (std::uint64_t& key : keys.scramble)
        key = next_key(state);
    for (std::uint64_t& key : keys.start)
        key = next_key(state);
    for (std::uint64_t& key : keys.merge)
        key = next_key(state);
    return keys;
}

constexpr Keys kKeys = make_keys();

// The 128-bit product folded to 64 bits: every bit of either input moves about half of the result.
std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t avalanche(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

// After each block, once per 128 words: plain numbers serve every form at no visible cost.
void scramble(std::array<std::uint64_t, kLanes>& acc) {
    for (std::size_t j = 0; j < kLanes; ++j) {
        std::uint64_t a = acc[j];
        a ^= a >> 47;
        a ^= kKeys.scramble[j];
        acc[j] = a * kScramblePrime;
    }
}

// Whole blocks, each followed by its scramble, for a form without a faster way.
template <class Lanes>
void blocks_one_by_one(Lanes& lanes, const std::uint64_t* w, std::size_t count) {
    for (std::size_t b = 0; b < count; ++b, w += kBlockWords) {
        lanes.Stripes(w, kStripes);
        scramble(lanes.acc);
    }
}

// The lanes as plain numbers: the definition of the hash, which the vector forms match. Each
// form takes runs of whole stripes, starting at a block's first; the accumulators live in `acc`
// between calls.
struct PortableLanes {
    std::array<std::uint64_t, kLanes> acc;

    // Each multiply depends only on the data, so stripes run at the machine's throughput; the
    // word itself goes to the lane four further on, so a product of zero loses nothing.
    void stripe(const std::uint64_t* w, const std::uint64_t* key) {
        for (std::size_t j = 0; j < kLanes; ++j) {
            const std::uint64_t x = w[j] ^ key[j];
            acc[j] += (x & 0xffffffffULL) * (x >> 32);
            acc[(j + kLanes / 2) % kLanes] += w[j];
        }
    }
    void Stripes(const std::uint64_t* w, std::size_t count) {
        for (std::size_t s = 0; s < count; ++s)
            stripe(w + s * kLanes, &kKeys.stripe[s * kLanes]);
    }
    void Blocks(const std::uint64_t* w, std::size_t count) { blocks_one_by_one(*this, w, count); }
};

#if defined(__x86_64__)
// Two lanes to a register (every x86-64 machine has these instructions), for machines without
// the next form.
struct Sse2Lanes {
    std::array<std::uint64_t, kLanes> acc;

    static __m128i load(const std::uint64_t* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
    static void store(std::uint64_t* at, __m128i value) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value);
    }
    static __m128i product(__m128i data, const std::uint64_t* key) {
        const __m128i x = _mm_xor_si128(data, load(key));
        return _mm_mul_epu32(x, _mm_srli_epi64(x, 32));
    }
    // The four registers are named so that they stay in registers through the loop.
    void Stripes(const std::uint64_t* w, std::size_t count) {
        __m128i a0 = load(&acc[0]), a1 = load(&acc[2]), a2 = load(&acc[4]), a3 = load(&acc[6]);
        for (std::size_t s = 0; s < count; ++s, w += kLanes) {
            const std::uint64_t* key = &kKeys.stripe[s * kLanes];
            const __m128i d0 = load(w), d1 = load(w + 2), d2 = load(w + 4), d3 = load(w + 6);
            a0 = _mm_add_epi64(a0, _mm_add_epi64(product(d0, key), d2));
            a1 = _mm_add_epi64(a1, _mm_add_epi64(product(d1, key + 2), d3));
            a2 = _mm_add_epi64(a2, _mm_add_epi64(product(d2, key + 4), d0));
            a3 = _mm_add_epi64(a3, _mm_add_epi64(product(d3, key + 6), d1));
        }
        store(&acc[0], a0), store(&acc[2], a1), store(&acc[4], a2), store(&acc[6], a3);
    }
    void Blocks(const std::uint64_t* w, std::size_t count) { blocks_one_by_one(*this, w, count); }
};

// Four lanes to a register, where the machine has them: about twice the speed.
struct Avx2Lanes {
    std::array<std::uint64_t, kLanes> acc;

    [[gnu::target("avx2")]] static __m256i load(const std::uint64_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    [[gnu::target("avx2")]] static __m256i product(__m256i data, const std::uint64_t* key) {
        const __m256i x = _mm256_xor_si256(data, load(key));
        return _mm256_mul_epu32(x, _mm256_srli_epi64(x, 32));
    }
    [[gnu::target("avx2")]] static void stripes(__m256i& a0, __m256i& a1, const std::uint64_t* w,
                                                std::size_t count) {
        for (std::size_t s = 0; s < count; ++s, w += kLanes) {
            const std::uint64_t* key = &kKeys.stripe[s * kLanes];
            const __m256i d0 = load(w), d1 = load(w + 4);
            a0 = _mm256_add_epi64(a0, _mm256_add_epi64(product(d0, key), d1));
            a1 = _mm256_add_epi64(a1, _mm256_add_epi64(product(d1, key + 4), d0));
        }
    }
    [[gnu::target("avx2")]] static __m256i scramble(__m256i a, const std::uint64_t* key) {
        const __m256i prime = _mm256_set1_epi64x(static_cast<long long>(kScramblePrime));
        a = _mm256_xor_si256(_mm256_xor_si256(a, _mm256_srli_epi64(a, 47)), load(key));
        const __m256i low = _mm256_mul_epu32(a, prime);
        const __m256i high = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), prime);
        return _mm256_add_epi64(low, _mm256_slli_epi64(high, 32));
    }
    // The accumulators stay in registers through every block: a round trip through `acc` per
    // block would cost more than the block's scramble.
    [[gnu::target("avx2")]] void Blocks(const std::uint64_t* w, std::size_t count) {
        __m256i a0 = load(&acc[0]), a1 = load(&acc[4]);
        for (std::size_t b = 0; b < count; ++b, w += kBlockWords) {
            stripes(a0, a1, w, kStripes);
            a0 = scramble(a0, &kKeys.scramble[0]);
            a1 = scramble(a1, &kKeys.scramble[4]);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&acc[0]), a0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&acc[4]), a1);
    }
    [[gnu::target("avx2")]] void Stripes(const std::uint64_t* w, std::size_t count) {
        __m256i a0 = load(&acc[0]), a1 = load(&acc[4]);
        stripes(a0, a1, w, count);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&acc[0]), a0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&acc[4]), a1);
    }
};
#endif

// After the whole blocks: whole stripes, then the last words zero-padded to a stripe; the count
// of all the words in the final mix tells a padded tail from words that are really zero.
template <class Lanes>
std::uint64_t finish(Lanes& lanes, std::span<const std::uint64_t> rest, std::size_t count,
                     std::uint64_t seed) {
    const std::uint64_t* w = rest.data();
    const std::size_t stripes = rest.size() / kLanes;
    lanes.Stripes(w, stripes);
    const std::size_t i = stripes * kLanes;
    if (i < rest.size()) {
        std::array<std::uint64_t, kLanes> tail{};
        std::copy(w + i, w + rest.size(), tail.begin());
        PortableLanes last{lanes.acc};
        last.stripe(tail.data(), &kKeys.stripe[stripes * kLanes]);
        lanes.acc = last.acc;
    }
    std::uint64_t h = static_cast<std::uint64_t>(count) * 0x9fb21c651e98df25ULL ^ seed;
    for (std::size_t j = 0; j < kLanes; j += 2)
        h += fold(lanes.acc[j] ^ kKeys.merge[j], lanes.acc[j + 1] ^ kKeys.merge[j + 1]);
    return avalanche(h);
}

HashLanes fastest_lanes() {
    static const HashLanes fastest = HashLanesAvailable(HashLanes::Avx2)   ? HashLanes::Avx2
                                     : HashLanesAvailable(HashLanes::Sse2) ? HashLanes::Sse2
                                                                           : HashLanes::Portable;
    return fastest;
}

// Runs `step` on the accumulators as the lanes of the chosen form, and keeps what it leaves in them.
template <class Step>
auto with_lanes(HashLanes lanes, std::array<std::uint64_t, kLanes>& acc, Step step) {
    const auto run = [&](auto form) {
        const auto result = step(form);
        acc = form.acc;
        return result;
    };
    switch (lanes) {
#if defined(__x86_64__)
        case HashLanes::Avx2:
            return run(Avx2Lanes{acc});
        case HashLanes::Sse2:
            return run(Sse2Lanes{acc});
#endif
        default:
            return run(PortableLanes{acc});
    }
}

}  // namespace

bool HashLanesAvailable(HashLanes lanes) {
#if defined(__x86_64__)
    if (lanes == HashLanes::Avx2) return __builtin_cpu_supports("avx2");
    return true;
#else
    return lanes == HashLanes::Portable;
#endif
}

std::uint64_t HashWordsUsing(HashLanes lanes, std::span<const std::uint64_t> words, std::uint64_t seed) {
    WordsHash hash(lanes);
    hash.Start(seed);
    return hash.Finish(words, words.size());
}

std::uint64_t HashWords(std::span<const std::uint64_t> words, std::uint64_t seed) {
    return HashWordsUsing(fastest_lanes(), words, seed);
}

WordsHash::WordsHash(HashLanes lanes) : _lanes(HashLanesAvailable(lanes) ? lanes : HashLanes::Portable) {}

WordsHash::WordsHash() : _lanes(fastest_lanes()) {}

void WordsHash::Start(std::uint64_t seed) {
    _seed = seed;
    for (std::size_t j = 0; j < kLanes; ++j)
        _acc[j] = kKeys.start[j] ^ seed;
}

std::size_t WordsHash::Take(std::span<const std::uint64_t> words) {
    return with_lanes(_lanes, _acc, [words](auto& lanes) {
        const std::size_t blocks = words.size() / kBlockWords;
        lanes.Blocks(words.data(), blocks);
        return blocks * kBlockWords;
    });
}

std::uint64_t WordsHash::Finish(std::span<const std::uint64_t> rest, std::size_t count) {
    rest = rest.subspan(Take(rest));
    return with_lanes(_lanes, _acc, [&](auto& lanes) { return finish(lanes, rest, count, _seed); });
}

// The battle as a value (one 0 when there is none), then 1 and the record's three numbers (or 0).
std::uint64_t BattleStateHasher::Hash(const Battle::BattleContext& context) {
    using platform::proto::state::ScalarWord;
    _mix.Start(0);
    _words.Clear(&_mix);
    platform::proto::state::Value(_words, context.Battle);
    if (const auto& record = context.GameRecord) {
        _words.Append(1);
        _words.Append(ScalarWord(record->FrameCount));
        _words.Append(ScalarWord(record->RandomTimes));
        _words.Append(
            ScalarWord(record->DropTreatureChestRandomData ? record->DropTreatureChestRandomData->Times : 0));
    } else {
        _words.Append(0);
    }
    return _mix.Finish(_words.Words(), _words.Total());
}

}  // namespace DIDadezazev::BattleHarness
