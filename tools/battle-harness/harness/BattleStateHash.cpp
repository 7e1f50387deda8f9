#include "tools/battle-harness/harness/BattleStateHash.h"

#include <bit>
#include <cstring>

#include "battle/context/BattleContext.h"

namespace DIDadezazev::BattleHarness {
namespace {

constexpr std::uint64_t P1 = 11400714785074694791ULL;
constexpr std::uint64_t P2 = 14029467366897019727ULL;
constexpr std::uint64_t P3 = 1609587929392839161ULL;
constexpr std::uint64_t P4 = 9650029242287828579ULL;
constexpr std::uint64_t P5 = 2870177450012600261ULL;

std::uint64_t rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

// One load on a little-endian machine; the byte loop elsewhere gives the same value.
std::uint64_t read64(const unsigned char* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, sizeof v);
    } else {
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | p[i];
    }
    return v;
}

std::uint64_t read32(const unsigned char* p) {
    return static_cast<std::uint64_t>(p[0]) | static_cast<std::uint64_t>(p[1]) << 8 |
           static_cast<std::uint64_t>(p[2]) << 16 | static_cast<std::uint64_t>(p[3]) << 24;
}

std::uint64_t round(std::uint64_t acc, std::uint64_t input) {
    acc += input * P2;
    return rotl(acc, 31) * P1;
}

std::uint64_t merge_round(std::uint64_t acc, std::uint64_t value) {
    acc ^= round(0, value);
    return acc * P1 + P4;
}

// Eight bytes, least significant first.
void prepend_int(platform::proto::ReverseWriter& writer, std::int64_t value) {
    writer.PrependFixed64(static_cast<std::uint64_t>(value));
}

}  // namespace

std::uint64_t Hash64(std::string_view bytes, std::uint64_t seed) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    std::uint64_t h;
    if (bytes.size() >= 32) {
        std::uint64_t v1 = seed + P1 + P2, v2 = seed + P2, v3 = seed, v4 = seed - P1;
        for (; p + 32 <= end; p += 32) {
            v1 = round(v1, read64(p));
            v2 = round(v2, read64(p + 8));
            v3 = round(v3, read64(p + 16));
            v4 = round(v4, read64(p + 24));
        }
        h = rotl(v1, 1) + rotl(v2, 7) + rotl(v3, 12) + rotl(v4, 18);
        h = merge_round(merge_round(merge_round(merge_round(h, v1), v2), v3), v4);
    } else {
        h = seed + P5;
    }
    h += bytes.size();
    for (; p + 8 <= end; p += 8)
        h = rotl(h ^ round(0, read64(p)), 27) * P1 + P4;
    if (p + 4 <= end) {
        h = rotl(h ^ (read32(p) * P1), 23) * P2 + P3;
        p += 4;
    }
    for (; p < end; ++p)
        h = rotl(h ^ (*p * P5), 11) * P1;
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    return h ^ (h >> 32);
}

// The bytes are written back to front: the record's three numbers, then the battle in front of
// them, so the hash reads the battle's wire form followed by the numbers without a copy.
std::uint64_t BattleStateHasher::Hash(const Battle::BattleContext& context) {
    _writer.Clear();
    if (const auto& record = context.GameRecord) {
        prepend_int(_writer,
                    record->DropTreatureChestRandomData ? record->DropTreatureChestRandomData->Times : 0);
        prepend_int(_writer, record->RandomTimes);
        prepend_int(_writer, record->FrameCount);
    }
    if (context.Battle) context.Battle->InternalWriteReverse(_writer);
    return Hash64(_writer.View());
}

}  // namespace DIDadezazev::BattleHarness
