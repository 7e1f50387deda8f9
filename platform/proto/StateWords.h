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
    // Room for `count` words, then that many Put calls without a check each.
    [[gnu::always_inline]] void Reserve(std::size_t count) {
        if (static_cast<std::size_t>(_limit - _end) < count) grow(count);
    }
    [[gnu::always_inline]] void Put(std::uint64_t word) { *_end++ = word; }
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

// A singular scalar field or a map value: a float zero of either sign is +0.
template <class T>
[[gnu::always_inline]] inline std::uint64_t FieldWord(const T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return value == 0 ? 0 : ScalarWord(value);
    else
        return ScalarWord(value);
}

// A singular scalar field inside a run that Reserve made room for.
template <class T>
[[gnu::always_inline]] inline void Put(StateWords& words, const T& value) {
    words.Put(FieldWord(value));
}

// A singular field or a map value.
template <class T>
[[gnu::always_inline]] inline void Field(StateWords& words, const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        words.Append(FieldWord(value));
    else
        Value(words, value);
}

template <class T>
void AppendList(StateWords& words, const Repeated<T>& list) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        words.Reserve(list.size());
        for (const T& item : list)
            words.Put(ScalarWord(item));
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if constexpr (IsSharedPtr<T>::value) {
                if (i + 2 < list.size()) __builtin_prefetch(list[i + 2].get());
            }
            Value(words, list[i]);
        }
    }
}

template <class K, class V>
void AppendMap(StateWords& words, const OrderedMap<K, V>& map) {
    for (const auto& [key, value] : map) {
        if constexpr (IsSharedPtr<V>::value) __builtin_prefetch(value.get());
        Value(words, key);
        Field(words, value);
    }
}

// Most lists and maps of a battle are empty: that case is one word, inline.
template <class T>
[[gnu::always_inline]] inline void Field(StateWords& words, const Repeated<T>& list) {
    words.Append(list.size());
    if (!list.empty()) AppendList(words, list);
}

template <class K, class V>
[[gnu::always_inline]] inline void Field(StateWords& words, const OrderedMap<K, V>& map) {
    words.Append(map.size());
    if (!map.empty()) AppendMap(words, map);
}

}  // namespace state
}  // namespace platform::proto
