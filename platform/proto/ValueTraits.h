#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/proto/ByteString.h"
#include "platform/proto/WireFormat.h"

namespace platform::proto {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Equality, hash and default test of single values: the elements of lists and maps and the
// values of singular fields. Floats compare and hash by their bits; messages by value.
template <class T>
bool ValueEquals(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatBits(a) == FloatBits(b);
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleBits(a) == DoubleBits(b);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (a == b) return true;
        return a && b && a->Equals(*b);
    } else {
        return a == b;
    }
}

inline std::int32_t HashOf64(std::uint64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) ^
                                     static_cast<std::uint32_t>(value >> 32));
}

template <class T>
std::int32_t ValueHash(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return static_cast<std::int32_t>(FloatBits(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return HashOf64(DoubleBits(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int32_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return HashOf64(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return HashOf64(std::hash<std::string>{}(value));
    } else if constexpr (std::is_same_v<T, ByteString>) {
        return HashOf64(std::hash<std::string>{}(value.Bytes()));
    } else {
        return value ? value->GetHashCode() : 0;
    }
}

// The default a singular field is not written at: 0 (a float compares equal, so minus zero is a
// default and a not-a-number is not), false, empty text, an absent message.
template <class T>
bool IsDefaultValue(const T& value) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return value == 0;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value == T{};
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value) == 0;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, ByteString>) {
        return value.empty();
    } else {
        return value == nullptr;
    }
}

}  // namespace platform::proto
