#include "tools/battle-harness/harness/BattleStateHash.h"

#include "battle/context/BattleContext.h"
#include "schemas/Battle.words.h"

namespace DIDadezazev::BattleHarness {
namespace {

constexpr std::uint64_t K0 = 0xa0761d6478bd642fULL;
constexpr std::uint64_t K1 = 0xe7037ed1a0b428dbULL;
constexpr std::uint64_t K2 = 0x8ebc6af09c88c6e3ULL;
constexpr std::uint64_t K3 = 0x589965cc75374cc3ULL;
constexpr std::uint64_t K4 = 0x1d8e4e27c47d124fULL;

// The 128-bit product folded to 64 bits: every bit of either input moves about half of the result.
std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

// Four lanes take two words each per step, each step chained on the lane's last value, so the
// multiplies of a step run side by side; the tail goes word by word into the merged value.
std::uint64_t HashWords(std::span<const std::uint64_t> words, std::uint64_t seed) {
    const std::uint64_t* w = words.data();
    const std::size_t count = words.size();
    std::uint64_t a = seed ^ K0, b = seed ^ K1, c = seed ^ K2, d = seed ^ K3;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        a = fold(w[i] ^ a, w[i + 1] ^ K1);
        b = fold(w[i + 2] ^ b, w[i + 3] ^ K2);
        c = fold(w[i + 4] ^ c, w[i + 5] ^ K3);
        d = fold(w[i + 6] ^ d, w[i + 7] ^ K4);
    }
    std::uint64_t h = fold(a ^ K4, b ^ K0) ^ fold(c ^ K1, d ^ K2);
    for (; i < count; ++i)
        h = fold(h ^ w[i], K3);
    return fold(h ^ count, K4 ^ seed);
}

// The battle's words (one 0 when there is none), then 1 and the record's three numbers (or 0).
std::uint64_t BattleStateHasher::Hash(const Battle::BattleContext& context) {
    using platform::proto::state::ScalarWord;
    _words.Clear();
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
    return HashWords(_words.Words());
}

}  // namespace DIDadezazev::BattleHarness
