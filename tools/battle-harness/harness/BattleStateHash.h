#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/proto/StateWords.h"

namespace DIDadezazev::Battle {
class BattleContext;
}

namespace DIDadezazev::BattleHarness {

// A 64-bit hash of words, order-sensitive, the same on every machine (it reads numbers, not bytes)
// and fast: eight accumulators, each adding a 32 x 32 -> 64-bit product of its keyed word and the
// neighbouring word itself, with keys that differ by place; the products need no earlier result,
// so vector instructions take two lanes at once. A strong mix of the accumulators ends it.
std::uint64_t HashWords(std::span<const std::uint64_t> words, std::uint64_t seed = 0);

// The ways of computing HashWords, which all give the same value: one lane at a time (the
// definition), two lanes to an SSE2 register, four to an AVX2 register. HashWords takes the
// fastest that the machine has; a form the machine lacks is computed the portable way.
enum class HashLanes { Portable, Sse2, Avx2 };
bool HashLanesAvailable(HashLanes lanes);
std::uint64_t HashWordsUsing(HashLanes lanes, std::span<const std::uint64_t> words, std::uint64_t seed = 0);

// HashWords fed in runs, for a walk that hands its words on as it goes: Start, then Take as many
// times as the words come (it takes whole blocks of 128 and leaves the rest), then Finish with
// what is left and the count of all the words. The value is HashWords of all of them.
class WordsHash final : public platform::proto::StateWordsDrain {
public:
    WordsHash();
    explicit WordsHash(HashLanes lanes);
    void Start(std::uint64_t seed = 0);
    std::size_t Take(std::span<const std::uint64_t> words) override;
    std::uint64_t Finish(std::span<const std::uint64_t> rest, std::size_t count);

private:
    HashLanes _lanes;
    std::uint64_t _seed = 0;
    std::array<std::uint64_t, 8> _acc{};
};

// The state hash of a battle, taken after every logic frame, so it must be cheap next to a frame:
// the `Battle` tree flattened into words by its generated state walk (every field of every
// record reachable from it, list lengths and order, map entries in insertion order, which
// sub-records are present, text and bytes, and the fields a parse did not know), then the
// record's frame counter and random positions. The walk reads the fields directly rather than
// encoding the tree: that encoding was nearly all of the cost. The record's operations are left
// out, so a replay that knows every frame's operations in advance hashes like the run that
// recorded them. The walk hands its words to the hash in runs, so one small buffer serves every
// frame and the words are mixed while they are still in the nearest cache.
class BattleStateHasher {
public:
    std::uint64_t Hash(const Battle::BattleContext& context);
    // Words and bytes hashed by the last call.
    std::size_t LastWords() const { return _words.Total(); }
    std::size_t LastSize() const { return _words.Total() * sizeof(std::uint64_t); }

private:
    WordsHash _mix;
    platform::proto::StateWords _words;
};

}  // namespace DIDadezazev::BattleHarness
