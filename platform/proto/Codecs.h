/*
 * Turns C++ values into protobuf wire bytes and back, with a static codec per schema type and
 * field templates that take a codec and a field number. Forward writing needs two passes: a Size
 * pass, which also makes nested messages store their sizes, then a Write pass over unchanged data
 * that uses those sizes as length prefixes. Reverse writing needs one pass, since it fills the
 * buffer from the back and measures each body before putting its length and key in front. Reads go
 * through Reader and return false on failure.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/proto/ByteString.h"
#include "platform/proto/MessageAllocator.h"
#include "platform/proto/OrderedMap.h"
#include "platform/proto/Reader.h"
#include "platform/proto/Repeated.h"
#include "platform/proto/ReverseWriter.h"
#include "platform/proto/UnknownFieldSet.h"
#include "platform/proto/ValueTraits.h"
#include "platform/proto/WireFormat.h"
#include "platform/proto/Writer.h"

// The binary encoding of each schema type, and of singular, repeated and map fields over them.
// Generated classes call these with the field's codec and number. The reads of single values are
// forced inline: each is a few instructions around a Reader step; so are the writes of varints.
namespace platform::proto::wire {

// A value goes out as its 64-bit sign extension, so a negative one takes the longest varint: -1
// becomes ten bytes, while 5 takes one. Size, Write and Varint must agree on this form, because
// sizes become length prefixes of the bytes written.
struct Int32Codec {
    using Type = std::int32_t;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type value) { return Int32Size(value); }
    static void Write(Writer& writer, Type value) { writer.WriteInt32(value); }
    // Declaring kMaxBytes is what makes a codec a PutCodec: callers ask for this much room once
    // and then call Put, which is handed only a position and so cannot check for room itself.
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    }
    // Puts the bytes so that they end at pos and returns their front, which is the pos for
    // whatever is to stand before them.
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        std::uint64_t raw;
        if (!reader.ReadVarint64(raw)) return false;
        // The cast keeps the low 32 bits, which undoes the sign extension: the ten-byte varint of
        // 2^64 - 1 reads as -1.
        value = static_cast<Type>(raw);
        return true;
    }
};
// The 64 bits go out unchanged as an unsigned number, so a negative value takes ten bytes here
// too.
struct Int64Codec {
    using Type = std::int64_t;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type value) { return VarintSize64(static_cast<std::uint64_t>(value)); }
    static void Write(Writer& writer, Type value) { writer.WriteVarint64(static_cast<std::uint64_t>(value)); }
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) {
        return static_cast<std::uint64_t>(value);
    }
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        std::uint64_t raw;
        if (!reader.ReadVarint64(raw)) return false;
        value = static_cast<Type>(raw);
        return true;
    }
};
// Widening fills with zeros, so 4294967295 takes five bytes, where the same 32 bits as -1 in
// Int32Codec take ten.
struct UInt32Codec {
    using Type = std::uint32_t;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type value) { return VarintSize32(value); }
    static void Write(Writer& writer, Type value) { writer.WriteVarint32(value); }
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) { return value; }
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        return reader.ReadVarint32(value);
    }
};
struct UInt64Codec {
    using Type = std::uint64_t;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type value) { return VarintSize64(value); }
    static void Write(Writer& writer, Type value) { writer.WriteVarint64(value); }
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) { return value; }
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        return reader.ReadVarint64(value);
    }
};
// ZigZag maps small magnitudes of either sign to small numbers (0, -1, 1, -2 become 0, 1, 2, 3),
// so -1 takes one byte. The mapping is done in 32 bits before Varint widens the result, which
// keeps every value within five bytes.
struct SInt32Codec {
    using Type = std::int32_t;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type value) { return VarintSize32(ZigZagEncode32(value)); }
    static void Write(Writer& writer, Type value) { writer.WriteVarint32(ZigZagEncode32(value)); }
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) { return ZigZagEncode32(value); }
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        std::uint32_t raw;
        if (!reader.ReadVarint32(raw)) return false;
        value = ZigZagDecode32(raw);
        return true;
    }
};
// The 64-bit ZigZag form. It shares its C++ type with Int64Codec but not its bytes: 1 is written
// as 2 here, so the two codecs cannot stand in for each other on one field.
struct SInt64Codec {
    using Type = std::int64_t;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type value) { return VarintSize64(ZigZagEncode64(value)); }
    static void Write(Writer& writer, Type value) { writer.WriteVarint64(ZigZagEncode64(value)); }
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) { return ZigZagEncode64(value); }
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        std::uint64_t raw;
        if (!reader.ReadVarint64(raw)) return false;
        value = ZigZagDecode64(raw);
        return true;
    }
};
struct BoolCodec {
    using Type = bool;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type) { return 1; }
    static void Write(Writer& writer, Type value) { writer.WriteVarint32(value ? 1 : 0); }
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) { return value ? 1 : 0; }
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        std::uint64_t raw;
        if (!reader.ReadVarint64(raw)) return false;
        // All 64 bits are tested, so a varint such as 2^32, whose low 32 bits are zero, still
        // reads as true.
        value = raw != 0;
        return true;
    }
};
// Encodes through std::int32_t, so the bytes match those of Int32Codec for the same number,
// negative ones included. Reading does not compare the number with the enumerators of E.
template <class E>
struct EnumCodec {
    using Type = E;
    static constexpr WireType kWireType = WireType::Varint;
    static std::size_t Size(Type value) { return Int32Size(static_cast<std::int32_t>(value)); }
    static void Write(Writer& writer, Type value) { writer.WriteInt32(static_cast<std::int32_t>(value)); }
    static constexpr std::size_t kMaxBytes = kMaxVarintBytes;
    [[gnu::always_inline]] static std::uint64_t Varint(Type value) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
    }
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        return ReverseWriter::PutVarint(pos, Varint(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.PrependVarint64(Varint(value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        std::uint64_t raw;
        if (!reader.ReadVarint64(raw)) return false;
        value = static_cast<Type>(static_cast<std::int32_t>(raw));
        return true;
    }
};

// Writes a T as the same bits in the unsigned type Bits, which must have the size of T for the
// copies to cover the whole value. Nothing is converted numerically, so -0.0 keeps its sign bit.
template <class T, class Bits, WireType kType>
struct FixedCodec {
    using Type = T;
    static constexpr WireType kWireType = kType;
    // PackedDataSize and PackedCount look for this member and then multiply or divide instead of
    // walking the values. A codec whose sizes vary must not declare it.
    static constexpr std::size_t kSize = sizeof(Bits);
    static std::size_t Size(Type) { return kSize; }
    static Bits bits_of(Type value) {
        Bits bits;
        // Copying the bytes reads a float's bits without the aliasing violation that a pointer
        // cast would bring.
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static void Write(Writer& writer, Type value) {
        if constexpr (sizeof(Bits) == 4)
            writer.WriteFixed32(bits_of(value));
        else
            writer.WriteFixed64(bits_of(value));
    }
    static constexpr std::size_t kMaxBytes = sizeof(Bits);
    [[gnu::always_inline]] static std::uint8_t* Put(std::uint8_t* pos, Type value) {
        if constexpr (sizeof(Bits) == 4)
            return ReverseWriter::PutFixed32(pos, bits_of(value));
        else
            return ReverseWriter::PutFixed64(pos, bits_of(value));
    }
    [[gnu::always_inline]] static void WriteReverse(ReverseWriter& writer, Type value) {
        writer.SetFront(Put(writer.Front(kMaxBytes), value));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        Bits bits;
        bool read;
        if constexpr (sizeof(Bits) == 4)
            read = reader.ReadFixed32(bits);
        else
            read = reader.ReadFixed64(bits);
        // On a failed read bits was not filled, so value keeps what it held.
        if (read) std::memcpy(&value, &bits, sizeof bits);
        return read;
    }
};
using FloatCodec = FixedCodec<float, std::uint32_t, WireType::Fixed32>;
using DoubleCodec = FixedCodec<double, std::uint64_t, WireType::Fixed64>;
using Fixed32Codec = FixedCodec<std::uint32_t, std::uint32_t, WireType::Fixed32>;
using Fixed64Codec = FixedCodec<std::uint64_t, std::uint64_t, WireType::Fixed64>;
using SFixed32Codec = FixedCodec<std::int32_t, std::uint32_t, WireType::Fixed32>;
using SFixed64Codec = FixedCodec<std::int64_t, std::uint64_t, WireType::Fixed64>;

// Has no kMaxBytes, as a string's length has no fixed bound, and so takes the WriteBodyReverse
// path wherever the templates below split on PutCodec. Sizes include the length prefix: 300
// characters give 2 + 300 = 302 bytes.
struct StringCodec {
    using Type = std::string;
    static constexpr WireType kWireType = WireType::LengthDelimited;
    static std::size_t Size(const Type& value) {
        return VarintSize32(static_cast<std::uint32_t>(value.size())) + value.size();
    }
    static void Write(Writer& writer, const Type& value) { writer.WriteLengthDelimited(value); }
    static void WriteBodyReverse(ReverseWriter& writer, const Type& value) {
        writer.PrependRaw(value.data(), value.size());
    }
    static void WriteReverse(ReverseWriter& writer, const Type& value) {
        // Content before length, because what is prepended last is read first.
        writer.PrependRaw(value.data(), value.size());
        writer.PrependVarint32(static_cast<std::uint32_t>(value.size()));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) { return reader.ReadString(value); }
};
// Has the same wire form as StringCodec; only the C++ type differs, which lets other code tell
// octets from text.
struct BytesCodec {
    using Type = ByteString;
    static constexpr WireType kWireType = WireType::LengthDelimited;
    static std::size_t Size(const Type& value) {
        return VarintSize32(static_cast<std::uint32_t>(value.size())) + value.size();
    }
    static void Write(Writer& writer, const Type& value) { writer.WriteLengthDelimited(value.View()); }
    static void WriteBodyReverse(ReverseWriter& writer, const Type& value) {
        const std::string_view bytes = value.View();
        writer.PrependRaw(bytes.data(), bytes.size());
    }
    static void WriteReverse(ReverseWriter& writer, const Type& value) {
        WriteBodyReverse(writer, value);
        writer.PrependVarint32(static_cast<std::uint32_t>(value.View().size()));
    }
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        return reader.ReadBytes(value.MutableBytes());
    }
};

// Sizing and writing dereference the pointer, so it must be set; Read alone accepts a null one and
// makes the message.
template <class M>
struct MessageCodec {
    using Type = std::shared_ptr<M>;
    static constexpr WireType kWireType = WireType::LengthDelimited;
    // Sizing also stores the nested sizes that Write then reads back.
    static std::size_t Size(const Type& value) {
        const auto size = static_cast<std::uint32_t>(value->CalculateSize());
        return VarintSize32(size) + size;
    }
    static void Write(Writer& writer, const Type& value) {
        // Uses the size stored by the Size pass. Had the message changed since, the prefix would
        // not match the bytes that follow it.
        writer.WriteVarint32(static_cast<std::uint32_t>(value->CachedSize()));
        value->InternalWriteTo(writer);
    }
    // The body first, then its length in front.
    static void WriteBodyReverse(ReverseWriter& writer, const Type& value) {
        value->InternalWriteReverse(writer);
    }
    static void WriteReverse(ReverseWriter& writer, const Type& value) {
        // Written is a running total, so its growth over the body is the body's length: 40 before
        // and 52 after give a prefix of 12. No Size pass is needed.
        const std::size_t after = writer.Written();
        value->InternalWriteReverse(writer);
        writer.PrependVarint32(static_cast<std::uint32_t>(writer.Written() - after));
    }
    // The size of the record with its length prefix, taken from the stored size without walking
    // the message again. It holds only after Size has run on the same content.
    static std::size_t CachedSize(const Type& value) {
        const auto size = static_cast<std::uint32_t>(value->CachedSize());
        return VarintSize32(size) + size;
    }
    // A message met again merges into the object already there.
    [[gnu::always_inline]] static bool Read(Reader& reader, Type& value) {
        if (!value) value = MakeMessage<M>();
        // BeginNested fills this in and EndNested takes it back after the body. The early returns
        // skip EndNested and leave whatever was merged so far in value, so a false result has to
        // end the enclosing parse as well.
        const std::uint8_t* outer_end = nullptr;
        if (!reader.BeginNested(outer_end)) return false;
        if (!value->InternalMergeFrom(reader)) return false;
        reader.EndNested(outer_end);
        return true;
    }
};

// Recognised by the value type: MessageCodec is the codec here whose Type is a shared_ptr.
template <class C>
inline constexpr bool kIsMessageCodec = IsSharedPtr<typename C::Type>::value;

// A hint that the message will be read soon (a null one costs nothing): the records of a battle
// are spread over the heap, and asking for the next ones early lets their loads overlap.
template <class M>
[[gnu::always_inline]] inline void Prefetch(const std::shared_ptr<M>& message) {
    __builtin_prefetch(message.get());
}
// The element after next of a list of messages, asked for while this one is walked.
template <class T>
[[gnu::always_inline]] inline void PrefetchAhead(const Repeated<T>& list, std::size_t index) {
    if constexpr (IsSharedPtr<T>::value) {
        // The bound check leaves the last two elements without a request: in a list of 5, indexes
        // 0 to 2 ask for elements 2 to 4.
        if (index + 2 < list.size()) __builtin_prefetch(list[index + 2].get());
    }
}
// Packed values stand side by side without keys, which the format allows for numeric types, bools
// and enums. Strings, bytes and messages carry a key per element instead.
template <class C>
inline constexpr bool kIsPackable = C::kWireType != WireType::LengthDelimited;

// Size of a value once Size has run over it (nested messages answer from their stored size).
template <class C>
std::size_t SizeAgain(const typename C::Type& value) {
    // For a message this reads one stored number rather than sizing its whole tree again. Other
    // values store no size, so theirs is computed anew.
    if constexpr (kIsMessageCodec<C>)
        return C::CachedSize(value);
    else
        return C::Size(value);
}

// Field number and wire type in one number, fixed at compile time: field 2 is 2 * 8 + 0 = 16 as a
// varint and 2 * 8 + 2 = 18 as a length-delimited value. The key of a packed list is built
// separately, as its wire type is not the element's.
template <std::uint32_t kNumber, class C>
constexpr std::uint32_t kTag = MakeTag(kNumber, C::kWireType);

// A scalar that the writers can put into room checked beforehand.
template <class C>
concept PutCodec = requires {
    C::kMaxBytes;
};
// Room for such a value and its key (none for other values).
template <class C>
constexpr std::size_t TaggedRoom() {
    // The extra kMaxVarintBytes is for the key. The zero below suits WriteMapReverse, which writes
    // a length-delimited value before it asks for room.
    if constexpr (PutCodec<C>)
        return C::kMaxBytes + kMaxVarintBytes;
    else
        return 0;
}

// A value and its key in front of what is written: a scalar with one room check for both, a
// length-delimited value with one for its length and key.
template <class C>
[[gnu::always_inline]] inline void WriteTaggedReverse(ReverseWriter& writer, const typename C::Type& value,
                                                      std::uint32_t tag) {
    if constexpr (PutCodec<C>) {
        // Value first and key second, since the position moves toward lower addresses. Nothing
        // counts as written until SetFront takes the final position.
        std::uint8_t* pos = C::Put(writer.Front(C::kMaxBytes + kMaxVarintBytes), value);
        writer.SetFront(ReverseWriter::PutVarint(pos, tag));
    } else {
        const std::size_t after = writer.Written();
        C::WriteBodyReverse(writer, value);
        writer.PrependLengthAndTag(writer.Written() - after, tag);
    }
}

// --- singular fields: left out at their defaults ---

template <class C, std::uint32_t kNumber>
std::size_t SizeField(const typename C::Type& value) {
    // Has to leave out exactly the values that WriteField leaves out, or the enclosing length
    // prefix would be wrong. An int32 of 5 in field 1 takes one byte of key and one of value, 2 in
    // all; a 0 takes none.
    return IsDefaultValue(value) ? 0 : TagSize(kNumber) + C::Size(value);
}
template <class C, std::uint32_t kNumber>
void WriteField(Writer& writer, const typename C::Type& value) {
    if (IsDefaultValue(value)) return;
    writer.WriteTag(kTag<kNumber, C>);
    C::Write(writer, value);
}
// A scalar field in room the caller checked (see TaggedRoom), returning the new front.
template <class C, std::uint32_t kNumber>
requires PutCodec<C>
[[gnu::always_inline]] inline std::uint8_t* PutFieldReverse(std::uint8_t* pos,
                                                            const typename C::Type& value) {
    // Returning pos unchanged lets calls be chained whether or not a field is present. The chain
    // has to start with the field that is to come last in the output.
    if (IsDefaultValue(value)) return pos;
    return ReverseWriter::PutVarint(C::Put(pos, value), kTag<kNumber, C>);
}
// A scalar takes a few instructions and is written inline.
template <class C, std::uint32_t kNumber>
requires PutCodec<C>
[[gnu::always_inline]] inline void WriteFieldReverse(ReverseWriter& writer, const typename C::Type& value) {
    if (IsDefaultValue(value)) return;
    WriteTaggedReverse<C>(writer, value, kTag<kNumber, C>);
}
// The same steps as the overload above, split off by the constraint so that strings, bytes and
// messages are not forced inline at each call.
template <class C, std::uint32_t kNumber>
requires(!PutCodec<C>) void WriteFieldReverse(ReverseWriter& writer, const typename C::Type& value) {
    if (IsDefaultValue(value)) return;
    WriteTaggedReverse<C>(writer, value, kTag<kNumber, C>);
}
// A set oneof member is written whatever its value.
template <class C, std::uint32_t kNumber>
std::size_t SizeOneofField(const typename C::Type& value) {
    // No default check: an int32 member set to 0 in field 1 still takes 2 bytes, which tell the
    // reader which member was set.
    return TagSize(kNumber) + C::Size(value);
}
template <class C, std::uint32_t kNumber>
void WriteOneofField(Writer& writer, const typename C::Type& value) {
    writer.WriteTag(kTag<kNumber, C>);
    C::Write(writer, value);
}
template <class C, std::uint32_t kNumber>
void WriteOneofFieldReverse(ReverseWriter& writer, const typename C::Type& value) {
    WriteTaggedReverse<C>(writer, value, kTag<kNumber, C>);
}

// --- repeated fields: scalars packed ---

template <class C>
std::size_t PackedDataSize(const Repeated<typename C::Type>& list) {
    // Ten doubles are 10 * 8 = 80 bytes without touching the list. Varint codecs lack kSize and
    // are summed value by value, bools included.
    if constexpr (requires { C::kSize; }) {
        return list.size() * C::kSize;
    } else {
        std::size_t size = 0;
        for (const auto& value : list)
            size += C::Size(value);
        return size;
    }
}

template <class C, std::uint32_t kNumber>
std::size_t SizeRepeated(const Repeated<typename C::Type>& list) {
    // An empty list takes no bytes at all, not even a key with a zero length; the write functions
    // return early in the same way.
    if (list.empty()) return 0;
    if constexpr (kIsPackable<C>) {
        const std::size_t data = PackedDataSize<C>(list);
        // One key and one length serve the whole run. For int32 values 1 and 300 in field 4 the
        // data is 1 + 2 = 3 bytes, and the field 1 + 1 + 3 = 5.
        return TagSize(kNumber) + VarintSize32(static_cast<std::uint32_t>(data)) + data;
    } else {
        // Each element has its own key, so the keys are counted up front. Elements at their
        // default value count too: dropping one would change the length of the list.
        std::size_t size = list.size() * TagSize(kNumber);
        for (std::size_t i = 0; i < list.size(); ++i) {
            PrefetchAhead(list, i);
            size += C::Size(list[i]);
        }
        return size;
    }
}
template <class C, std::uint32_t kNumber>
void WriteRepeated(Writer& writer, const Repeated<typename C::Type>& list) {
    if (list.empty()) return;
    if constexpr (kIsPackable<C>) {
        writer.WriteTag(MakeTag(kNumber, WireType::LengthDelimited));
        // Nothing stores the data size between the passes, so for varints this walks the list once
        // more before writing it.
        writer.WriteVarint32(static_cast<std::uint32_t>(PackedDataSize<C>(list)));
        for (const auto& value : list)
            C::Write(writer, value);
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
            PrefetchAhead(list, i);
            writer.WriteTag(kTag<kNumber, C>);
            C::Write(writer, list[i]);
        }
    }
}
// Elements last to first; a packed list's length and key go in front of its data.
template <class C, std::uint32_t kNumber>
void WriteRepeatedReverse(ReverseWriter& writer, const Repeated<typename C::Type>& list) {
    if (list.empty()) return;
    if constexpr (kIsPackable<C>) {
        const std::size_t after = writer.Written();
        // Testing i before the decrement lets the unsigned index run down to 0 and stop without
        // wrapping round. The values go in without keys, as C::WriteReverse adds none.
        for (std::size_t i = list.size(); i-- > 0;)
            C::WriteReverse(writer, list[i]);
        writer.PrependLengthAndTag(writer.Written() - after, MakeTag(kNumber, WireType::LengthDelimited));
    } else {
        for (std::size_t i = list.size(); i-- > 0;) {
            if constexpr (IsSharedPtr<typename C::Type>::value) {
                // The walk goes downward, so the message to ask for is two places lower; the check
                // keeps i - 2 from wrapping.
                if (i >= 2) __builtin_prefetch(list[i - 2].get());
            }
            WriteTaggedReverse<C>(writer, list[i], kTag<kNumber, C>);
        }
    }
}
// The element count of packed data is known before reading it: the data's length over the
// size of a fixed-size value, or the number of bytes that end a varint.
template <class C>
std::size_t PackedCount(const std::uint8_t* data, std::size_t length) {
    if constexpr (requires { C::kSize; }) {
        return length / C::kSize;
    } else {
        std::size_t count = 0;
        // Each byte of a varint but its last has the top bit set. The bytes 01 AC 02 hold two
        // below 0x80, hence two values: 1 and 300.
        for (std::size_t i = 0; i < length; ++i)
            count += data[i] < 0x80;
        return count;
    }
}
template <class C>
bool ReadPacked(Reader& reader, Repeated<typename C::Type>& list) {
    const std::uint8_t* outer_end = nullptr;
    if (!reader.BeginPacked(outer_end)) return false;
    // Only an empty list: reserving for each of many short runs would copy the list every time.
    if (list.empty()) list.reserve(PackedCount<C>(reader.Position(), reader.Remaining()));
    // The loop is ended by the reader's limit, not by PackedCount, which only sizes the
    // reservation. If a value fails to read, those before it stay in the list.
    while (!reader.AtEnd()) {
        typename C::Type value{};
        if (!C::Read(reader, value)) return false;
        list.Add(value);
    }
    reader.EndPacked(outer_end);
    return true;
}
// The first element of a list of records makes room for the ones that follow it.
template <class C, std::uint32_t kRecordTag>
bool ReadElement(Reader& reader, Repeated<typename C::Type>& list) {
    // Counting scans ahead for further records, so it is done once, while the list is empty.
    // Scalars that arrive one per key skip it.
    if constexpr (C::kWireType == WireType::LengthDelimited) {
        if (list.empty()) list.reserve(reader.CountRecords(kRecordTag));
    }
    // A fresh value per record: for messages it starts as a null pointer, so Read makes a new
    // object rather than merging into the previous element. It joins the list only once it is
    // complete.
    typename C::Type value{};
    if (!C::Read(reader, value)) return false;
    list.Add(std::move(value));
    return true;
}

// --- map fields: one entry record per pair, key 1 and value 2 ---

template <class KC, class VC>
std::size_t MapEntrySize(const typename KC::Type& key, const typename VC::Type& value, bool again) {
    std::size_t size = 0;
    // The literal 1 is the key's size, as field numbers 1 and 2 both fit one byte. A string key
    // "a" with an int32 value 5 gives (1 + 2) + (1 + 1) = 5.
    if (!IsDefaultValue(key)) size += 1 + KC::Size(key);
    // The forward write pass sets again, so that message values answer from the sizes SizeMap has
    // just made them store.
    if (!IsDefaultValue(value)) size += 1 + (again ? SizeAgain<VC>(value) : VC::Size(value));
    return size;
}

template <class KC, class VC, std::uint32_t kNumber>
std::size_t SizeMap(const OrderedMap<typename KC::Type, typename VC::Type>& map) {
    std::size_t size = 0;
    for (const auto& [key, value] : map) {
        const std::size_t entry = MapEntrySize<KC, VC>(key, value, false);
        // A pair with both parts at their defaults has an entry size of 0 but still costs its key
        // and a zero length byte, so the pair is not lost.
        size += TagSize(kNumber) + VarintSize32(static_cast<std::uint32_t>(entry)) + entry;
    }
    return size;
}
template <class KC, class VC, std::uint32_t kNumber>
void WriteMap(Writer& writer, const OrderedMap<typename KC::Type, typename VC::Type>& map) {
    for (const auto& [key, value] : map) {
        writer.WriteTag(MakeTag(kNumber, WireType::LengthDelimited));
        // Relies on SizeMap having run over the same map. The two WriteField calls below omit
        // defaults just as MapEntrySize does, which keeps this length true.
        writer.WriteVarint32(static_cast<std::uint32_t>(MapEntrySize<KC, VC>(key, value, true)));
        WriteField<KC, 1>(writer, key);
        WriteField<VC, 2>(writer, value);
    }
}
// Entries last to first, each its value, then its key, then its length and key in front.
template <class KC, class VC, std::uint32_t kNumber>
void WriteMapReverse(ReverseWriter& writer, const OrderedMap<typename KC::Type, typename VC::Type>& map) {
    constexpr std::uint32_t kEntryTag = MakeTag(kNumber, WireType::LengthDelimited);
    map.ForEachReverse([&writer](const typename KC::Type& key, const typename VC::Type& value) {
        // A scalar key has a known upper bound, so everything in front of the value can share one
        // reservation.
        if constexpr (PutCodec<KC>) {
            // The key, the entry's length and its key share one room check (the value's too
            // when it is a scalar).
            std::size_t value_length = 0;
            // A length-delimited value has no such bound. It is written through the writer first,
            // and only then is the position for the rest taken, since writing it moves the front.
            if constexpr (!PutCodec<VC>) {
                const std::size_t after = writer.Written();
                WriteFieldReverse<VC, 2>(writer, value);
                value_length = writer.Written() - after;
            }
            // The room covers the scalars with their keys, plus one varint for the entry's length
            // and one for its key. end stays fixed to measure from, while pos moves down.
            std::uint8_t* const end = writer.Front(TaggedRoom<VC>() + TaggedRoom<KC>() + 2 * kMaxVarintBytes);
            std::uint8_t* pos = end;
            if constexpr (PutCodec<VC>) {
                if (!IsDefaultValue(value)) pos = ReverseWriter::PutVarint(VC::Put(pos, value), kTag<2, VC>);
            }
            if (!IsDefaultValue(key)) pos = ReverseWriter::PutVarint(KC::Put(pos, key), kTag<1, KC>);
            // end - pos counts what was put here, and value_length what was written earlier (0 for
            // a scalar value). An int32 pair 3 and 5 takes 2 bytes for the value and 2 for the
            // key, so the length is 4.
            pos = ReverseWriter::PutVarint(pos, static_cast<std::uint32_t>(value_length + (end - pos)));
            writer.SetFront(ReverseWriter::PutVarint(pos, kEntryTag));
        } else {
            // A string key has no fixed bound, so each part makes its own room check and the
            // length is measured from the writer's total.
            const std::size_t after = writer.Written();
            WriteFieldReverse<VC, 2>(writer, value);
            WriteFieldReverse<KC, 1>(writer, key);
            writer.PrependLengthAndTag(writer.Written() - after, kEntryTag);
        }
    });
}
// A missing key or value reads as its default (a message value as a new empty message); a key
// already present keeps its place and takes the new value.
template <class KC, class VC, std::uint32_t kRecordTag>
bool ReadMapEntry(Reader& reader, OrderedMap<typename KC::Type, typename VC::Type>& map) {
    // Only the first entry pays for the scan that counts the records to come.
    if (map.empty()) map.reserve(reader.CountRecords(kRecordTag));
    const std::uint8_t* outer_end = nullptr;
    if (!reader.BeginNested(outer_end)) return false;
    typename KC::Type key{};
    typename VC::Type value{};
    // The key and then the value, as every writer puts them; anything else (another order, a
    // field met twice, an unknown one) goes through the loop below, the last value winning.
    if (reader.TryTake(kTag<1, KC>) && !KC::Read(reader, key)) return false;
    // Each TryTake applies only if the expected key is next. An entry that leaves out its map key,
    // a default, goes straight to this step.
    if (reader.TryTake(kTag<2, VC>) && !VC::Read(reader, value)) return false;
    std::uint32_t tag;
    // Runs not even once for an entry in the usual form. A message value met twice within one
    // entry merges, since Read is given the same object again.
    while (reader.ReadTag(tag)) {
        bool read;
        if (tag == kTag<1, KC>) {
            read = KC::Read(reader, key);
        } else if (tag == kTag<2, VC>) {
            read = VC::Read(reader, value);
        } else {
            // Read only to get past the field: the set is dropped at the end of this branch, so
            // unknown fields inside an entry are not kept.
            UnknownFieldSet ignored;
            read = reader.ReadUnknownField(tag, ignored);
        }
        if (!read) return false;
    }
    // ReadTag returns false both at the end of the entry and on an error, so the two have to be
    // told apart here.
    if (reader.Failed()) return false;
    reader.EndNested(outer_end);
    if constexpr (kIsMessageCodec<VC>) {
        if (!value) value = MakeMessage<typename VC::Type::element_type>();
    }
    // The map changes only after the whole entry has been read, so a failed one adds no pair.
    map.Set(key, std::move(value));
    return true;
}

}  // namespace platform::proto::wire
