#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/proto/ReverseWriter.h"

namespace DIDadezazev::Battle {
class BattleContext;
}

namespace DIDadezazev::BattleHarness {

// A 64-bit hash in the style of xxHash64 (four lanes of eight bytes): fast enough to hash the whole
// battle after every logic frame. Bytes are read little-endian, so the value is the same on every
// party that serialises the same state.
std::uint64_t Hash64(std::string_view bytes, std::uint64_t seed = 0);

// The state hash of a battle: its serialised `Battle` and the record's frame counter and random
// positions (the record's operations are left out, so a replay that knows every frame's
// operations in advance hashes like the run that recorded them). One buffer serves every frame.
class BattleStateHasher {
public:
    std::uint64_t Hash(const Battle::BattleContext& context);
    // Bytes hashed by the last call.
    std::size_t LastSize() const { return _writer.Written(); }

private:
    platform::proto::ReverseWriter _writer;
};

}  // namespace DIDadezazev::BattleHarness
