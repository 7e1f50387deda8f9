#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/proto/ByteString.h"
#include "platform/proto/OrderedMap.h"
#include "platform/proto/Repeated.h"
#include "platform/proto/UnknownFieldSet.h"
#include "platform/proto/ValueTraits.h"

namespace platform::proto {

// A message tree flattened into 64-bit words, for hashing a whole state quickly: the generated
// `AppendStateWords(words, message)` (schemas/<File>.words.h) walks the fields directly instead of
// encoding them, so there are no varints, no length prefixes to work out and no size pre-pass.
// The words are numbers, not bytes, so their values do not depend on the machine's byte order.
//
// The form, field by field in declaration order:
// - a message: one word, 0 when absent, else 1 + the number of its unknown field numbers; then
//   those unknown fields (see AppendUnknownFields), then its fields;
// - a scalar: one word (signed values sign-extended, floats by their bits);
// - text or bytes: the length, then the octets eight to a word, first octet lowest, zero-padded;
// - a list: its length, then its elements; a map: its size, then key and value per entry in
//   insertion order; a oneof: its case number, then the member it holds.
// A singular float of zero is written as +0: the encoding drops both zeros alike, so a state and
// its copy through the wire give the same words.
//
// The buffer is kept between walks: after the first, a walk allocates only to grow it.
class StateWords {
public:
    void Clear() { _end = _begin; }
    std::size_t Size() const { return static_cast<std::size_t>(_end - _begin); }
    std::span<const std::uint64_t> Words() const { return {_begin, Size()}; }

    [[gnu::always_inline]] void Append(std::uint64_t word) {
        if (_end == _limit) grow(1);
        *_end++ = word;
    }
    void AppendBytes(std::string_view bytes);
    void AppendUnknownFields(const UnknownFieldSet& fields);

    // The header word of a present message, followed by its unknown fields when it has any.
    [[gnu::always_inline]] void BeginMessage(const UnknownFieldSet& unknown) {
        Append(1 + static_cast<std::uint64_t>(unknown.FieldCount()));
        if (!unknown.Empty()) AppendUnknownFields(unknown);
    }

private:
    void grow(std::size_t at_least);

    std::unique_ptr<std::uint64_t[]> _buffer;
    std::uint64_t* _begin = nullptr;
    std::uint64_t* _end = nullptr;
    std::uint64_t* _limit = nullptr;
};

// The field walks the generated code calls; a message value is walked by its class's
// `AppendStateWords`, found by argument-dependent lookup.
namespace state {

template <class T>
[[gnu::always_inline]] inline std::uint64_t ScalarWord(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<std::uint32_t>(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    } else {
        if constexpr (std::is_signed_v<T>)
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        else
            return static_cast<std::uint64_t>(value);
    }
}

// One value as it is kept: an element of a list, a oneof member.
template <class T>
[[gnu::always_inline]] inline void Value(StateWords& words, const T& value) {
    if constexpr (IsSharedPtr<T>::value) {
        if (value)
            AppendStateWords(words, *value);
        else
            words.Append(0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        words.AppendBytes(value);
    } else if constexpr (std::is_same_v<T, ByteString>) {
        words.AppendBytes(value.View());
    } else {
        words.Append(ScalarWord(value));
    }
}

// A singular field or a map value: as Value, but a float zero of either sign is +0.
template <class T>
[[gnu::always_inline]] inline void Field(StateWords& words, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        words.Append(value == 0 ? 0 : ScalarWord(value));
    } else {
        Value(words, value);
    }
}

template <class T>
void Field(StateWords& words, const Repeated<T>& list) {
    words.Append(list.size());
    for (const T& item : list)
        Value(words, item);
}

template <class K, class V>
void Field(StateWords& words, const OrderedMap<K, V>& map) {
    words.Append(map.size());
    for (const auto& [key, value] : map) {
        Value(words, key);
        Field(words, value);
    }
}

}  // namespace state
}  // namespace platform::proto
