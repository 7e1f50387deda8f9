/*
 * Holds the arithmetic of the wire encoding: tags, varint sizes, zigzag mapping and the raw bits
 * of floating-point values. The size functions must agree with what the writer emits, because
 * buffers are allocated from them.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::proto {

enum class WireType : std::uint32_t {
    Varint = 0,
    Fixed64 = 1,
    LengthDelimited = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5,
};

// Limits shared by every parse.
inline constexpr int kRecursionLimit = 100;
inline constexpr int kMaxVarintBytes = 10;
inline constexpr std::uint32_t kMaxFieldNumber = (1u << 29) - 1;

// Number 1 with LengthDelimited gives 1 << 3 | 2 = 10. A number above kMaxFieldNumber would lose
// its top bits in the shift.
constexpr std::uint32_t MakeTag(std::uint32_t field_number, WireType type) {
    return (field_number << 3) | static_cast<std::uint32_t>(type);
}
constexpr std::uint32_t TagFieldNumber(std::uint32_t tag) {
    return tag >> 3;
}
// Three bits can also hold 6 and 7, which match no enumerator, so a switch on the result needs a
// path for them.
constexpr WireType TagWireType(std::uint32_t tag) {
    return static_cast<WireType>(tag & 7);
}

constexpr std::size_t VarintSize64(std::uint64_t value) {
    // Seven bits per byte: with the highest set bit at `log2`, (log2 * 9 + 73) / 64 bytes.
    const int log2 = 63 - __builtin_clzll(value | 1);
    // The `| 1` above avoids counting the zeros of 0, which is undefined. For 127, log2 is 6 and
    // 127 / 64 gives 1; for 128 it is 7 and 136 / 64 gives 2.
    return static_cast<std::size_t>((log2 * 9 + 73) / 64);
}
constexpr std::size_t VarintSize32(std::uint32_t value) {
    const int log2 = 31 - __builtin_clz(value | 1);
    return static_cast<std::size_t>((log2 * 9 + 73) / 64);
}
// A negative int32 is sign-extended to 64 bits on the wire, so it always takes ten bytes.
constexpr std::size_t Int32Size(std::int32_t value) {
    return value < 0 ? 10 : VarintSize32(static_cast<std::uint32_t>(value));
}
// The type sits in the low three bits and cannot change the size. Number 15 makes tag 120, one
// byte; 16 makes 128, two bytes.
constexpr std::size_t TagSize(std::uint32_t field_number) {
    return VarintSize32(MakeTag(field_number, WireType::Varint));
}

// Interleaves signs so that small magnitudes stay short: 0, -1, 1, -2 become 0, 1, 2, 3. The right
// shift yields all ones for a negative value, which flips the bits.
constexpr std::uint32_t ZigZagEncode32(std::int32_t value) {
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}
// The low bit expands to a mask of all zeros or all ones: 3 gives 1 ^ 0xFFFFFFFF, which is -2.
constexpr std::int32_t ZigZagDecode32(std::uint32_t value) {
    return static_cast<std::int32_t>((value >> 1) ^ (~(value & 1) + 1));
}
constexpr std::uint64_t ZigZagEncode64(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
constexpr std::int64_t ZigZagDecode64(std::uint64_t value) {
    return static_cast<std::int64_t>((value >> 1) ^ (~(value & 1) + 1));
}

inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace platform::proto
