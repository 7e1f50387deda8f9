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
// encoding them. The words are numbers, not bytes, so their values do not depend on the machine's
// byte order, and the form is prefix-free: knowing the message's type, every word can be read
// back, so two different trees never give the same words.
//
// A present message is a block of a size fixed by its class, then what varies:
// - the block: 32-bit slots, two to a word (first slot low), then the 64-bit numbers a word
//   each. The slots, in order: the header (1, then a bit telling that unknown fields follow,
//   then one bit per singular message field telling whether it is present, 30 to a slot and 32
//   to each further slot); then field by field in declaration order each number of 32 bits or
//   less (signed ones by their bits, floats by their bits, a zero of either sign as +0, since
//   the encoding drops both alike), the length of each list, map, text or bytes field, and the
//   case number of each oneof. An odd slot count leaves the last high half zero. A length of
//   2^32 - 1 or more is 2^32 - 1 in its slot and in full before the contents.
// - then the unknown fields when there are any (see AppendUnknownFields), then field by field:
//   each present singular message (its block and the rest), the octets of text and bytes eight
//   to a word (first octet lowest, zero-padded), list elements (numbers of 32 bits or less two
//   to a word, keeping the sign of a float zero; others a word each), map entries key then
//   value in insertion order, and the member a oneof holds.
// - A value without a slot (a list or oneof message, a map key or value, the root) is one word:
//   0 for an absent message, else the message's block, whose first word is never 0; a number is
//   one word (sign-extended); text or bytes are their length, then their octets.
//
// Where a walk can hand its words on while it runs: a consumer that takes them in runs (a hash
// that mixes whole blocks) lets the walk reuse a buffer small enough to stay in the nearest cache,
// instead of writing out a whole state and reading it back.
class StateWordsDrain {
public:
    // Takes words from the front of `words` and returns how many it took.
    virtual std::size_t Take(std::span<const std::uint64_t> words) = 0;

protected:
    ~StateWordsDrain() = default;
};

// The buffer is kept between walks: after the first, a walk allocates only to grow it.
class StateWords {
public:
    // With a drain, the words go on to it each time the buffer fills, and the buffer keeps only
    // what the drain left; a walk then ends with Words() holding the last of them.
    void Clear(StateWordsDrain* drain = nullptr) {
        _end = _begin;
        _drain = drain;
        _drained = 0;
    }
    // The words held, and all the words of the walk (those a drain took included).
    std::size_t Size() const { return static_cast<std::size_t>(_end - _begin); }
    std::size_t Total() const { return _drained + Size(); }
    std::span<const std::uint64_t> Words() const { return {_begin, Size()}; }

    [[gnu::always_inline]] void Append(std::uint64_t word) {
        if (_end == _limit) grow(1);
        *_end++ = word;
    }
    // Room for `count` words at the returned place; the caller fills them and passes the end
    // to Advance, so a whole block takes one room check and one store of the end.
    [[gnu::always_inline]] std::uint64_t* Room(std::size_t count) {
        if (static_cast<std::size_t>(_limit - _end) < count) grow(count);
        return _end;
    }
    [[gnu::always_inline]] void Advance(std::uint64_t* end) { _end = end; }
    // The octets of text or bytes (their length is already written).
    void AppendOctets(std::string_view bytes);
    void AppendUnknownFields(const UnknownFieldSet& fields);

private:
    void grow(std::size_t at_least);
    bool drain_for(std::size_t at_least);

    std::unique_ptr<std::uint64_t[]> _buffer;
    std::uint64_t* _begin = nullptr;
    std::uint64_t* _end = nullptr;
    std::uint64_t* _limit = nullptr;
    StateWordsDrain* _drain = nullptr;
    std::size_t _drained = 0;
};

// The field walks the generated code calls; a message value is walked by its class's
// `AppendStateWords`, found by argument-dependent lookup.
namespace state {

constexpr std::uint64_t kLongLength = 0xffffffffULL;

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

// The block's first slot: 1, the unknown-fields bit, then the presence bits the caller shifted
// into place (from bit 2).
[[gnu::always_inline]] inline std::uint64_t HeaderSlot(bool unknown) {
    return unknown ? 3 : 1;
}
template <class M>
[[gnu::always_inline]] inline std::uint64_t Present(const std::shared_ptr<M>& message, int bit) {
    return static_cast<std::uint64_t>(message != nullptr) << bit;
}

// A singular number of 32 bits or less in its slot (a float zero of either sign as +0).
template <class T>
[[gnu::always_inline]] inline std::uint64_t Slot(const T& value) {
    if constexpr (std::is_same_v<T, float>)
        return value == 0 ? 0 : std::bit_cast<std::uint32_t>(value);
    else
        return static_cast<std::uint32_t>(ScalarWord(value));
}
// A singular 64-bit number in its word (a double zero of either sign as +0).
template <class T>
[[gnu::always_inline]] inline std::uint64_t Word(const T& value) {
    if constexpr (std::is_same_v<T, double>)
        return value == 0 ? 0 : std::bit_cast<std::uint64_t>(value);
    else
        return ScalarWord(value);
}
[[gnu::always_inline]] inline std::uint64_t LengthSlot(std::size_t size) {
    return size < kLongLength ? size : kLongLength;
}
template <class C>
[[gnu::always_inline]] inline std::uint64_t Length(const C& container) {
    if constexpr (std::is_same_v<C, ByteString>)
        return LengthSlot(container.View().size());
    else
        return LengthSlot(container.size());
}

inline void AppendLongLength(StateWords& words, std::size_t size) {
    if (size >= kLongLength) words.Append(size);
}

inline std::string_view OctetsOf(const std::string& text) {
    return text;
}
inline std::string_view OctetsOf(const ByteString& bytes) {
    return bytes.View();
}

// A value without a slot: an element of a list of messages or text, a oneof member, a map key.
template <class T>
[[gnu::always_inline]] inline void Value(StateWords& words, const T& value) {
    if constexpr (IsSharedPtr<T>::value) {
        if (value)
            AppendStateWords(words, *value);
        else
            words.Append(0);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, ByteString>) {
        const std::string_view octets = OctetsOf(value);
        words.Append(octets.size());
        words.AppendOctets(octets);
    } else {
        words.Append(ScalarWord(value));
    }
}

// A map value: as a value, but a float zero of either sign is +0.
template <class T>
[[gnu::always_inline]] inline void MapValue(StateWords& words, const T& value) {
    if constexpr (std::is_floating_point_v<T>)
        words.Append(value == 0 ? 0 : ScalarWord(value));
    else
        Value(words, value);
}

template <class T>
void AppendList(StateWords& words, const Repeated<T>& list) {
    AppendLongLength(words, list.size());
    if constexpr ((std::is_arithmetic_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4) {
        const std::size_t size = list.size();
        std::uint64_t* out = words.Room((size + 1) / 2);
        std::size_t i = 0;
        for (; i + 2 <= size; i += 2)
            *out++ = static_cast<std::uint32_t>(ScalarWord(list[i])) | ScalarWord(list[i + 1]) << 32;
        if (i < size) *out++ = static_cast<std::uint32_t>(ScalarWord(list[i]));
        words.Advance(out);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        std::uint64_t* out = words.Room(list.size());
        for (const T& item : list)
            *out++ = ScalarWord(item);
        words.Advance(out);
    } else {
        for (const T& item : list)
            Value(words, item);
    }
}

template <class K, class V>
void AppendMap(StateWords& words, const OrderedMap<K, V>& map) {
    AppendLongLength(words, map.size());
    for (const auto& [key, value] : map) {
        Value(words, key);
        MapValue(words, value);
    }
}

// The contents of a list, map, text or bytes field whose length (not 0) is in a slot.
template <class T>
[[gnu::always_inline]] inline void Contents(StateWords& words, const Repeated<T>& list) {
    AppendList(words, list);
}
template <class K, class V>
[[gnu::always_inline]] inline void Contents(StateWords& words, const OrderedMap<K, V>& map) {
    AppendMap(words, map);
}
template <class T>
requires std::is_same_v<T, std::string> || std::is_same_v<T, ByteString>
[[gnu::always_inline]] inline void Contents(StateWords& words, const T& text) {
    const std::string_view octets = OctetsOf(text);
    AppendLongLength(words, octets.size());
    words.AppendOctets(octets);
}

}  // namespace state
}  // namespace platform::proto
