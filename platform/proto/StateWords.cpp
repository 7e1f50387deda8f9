#include "platform/proto/StateWords.h"

#include <algorithm>

namespace platform::proto {

namespace {

// A drained buffer of 8 KiB: a few blocks of a hash, and the rest of the nearest cache for the
// records being walked.
constexpr std::size_t kFirstCapacity = 1024;

}  // namespace

// Only a full buffer is drained, so a walk with a drain runs on the first capacity unless one
// long text or bytes field needs more room.
bool StateWords::drain_for(std::size_t at_least) {
    if (!_drain || _begin == _end) return false;
    const std::size_t taken = std::min(_drain->Take(Words()), Size());
    std::memmove(_begin, _begin + taken, (Size() - taken) * sizeof(std::uint64_t));
    _end -= taken;
    _drained += taken;
    return static_cast<std::size_t>(_limit - _end) >= at_least;
}

void StateWords::grow(std::size_t at_least) {
    if (drain_for(at_least)) return;
    const std::size_t size = Size();
    const std::size_t capacity = std::max<std::size_t>({kFirstCapacity, 2 * size, size + at_least});
    auto buffer = std::make_unique_for_overwrite<std::uint64_t[]>(capacity);
    if (size > 0) std::memcpy(buffer.get(), _begin, size * sizeof(std::uint64_t));
    _buffer = std::move(buffer);
    _begin = _buffer.get();
    _end = _begin + size;
    _limit = _begin + capacity;
}

void StateWords::AppendOctets(std::string_view bytes) {
    const std::size_t count = (bytes.size() + 7) / 8;
    if (count == 0) return;
    if (static_cast<std::size_t>(_limit - _end) < count) grow(count);
    if constexpr (std::endian::native == std::endian::little) {
        _end[count - 1] = 0;
        std::memcpy(_end, bytes.data(), bytes.size());
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t word = 0;
            for (std::size_t k = std::min<std::size_t>(8, bytes.size() - 8 * i); k-- > 0;)
                word = (word << 8) | static_cast<unsigned char>(bytes[8 * i + k]);
            _end[i] = word;
        }
    }
    _end += count;
}

// The count of numbers, then per number: the number, then each kind's count and values in the
// order the encoding writes them (varints, fixed32, fixed64, length-delimited, groups).
void StateWords::AppendUnknownFields(const UnknownFieldSet& fields) {
    Append(fields.FieldCount());
    for (const UnknownFieldSet::Field& field : fields.Fields()) {
        Append(field.number);
        Append(field.varints.size());
        for (const std::uint64_t value : field.varints)
            Append(value);
        Append(field.fixed32s.size());
        for (const std::uint32_t value : field.fixed32s)
            Append(value);
        Append(field.fixed64s.size());
        for (const std::uint64_t value : field.fixed64s)
            Append(value);
        Append(field.length_delimited.size());
        for (const std::string& bytes : field.length_delimited) {
            Append(bytes.size());
            AppendOctets(bytes);
        }
        Append(field.groups.size());
        for (const UnknownFieldSet& group : field.groups)
            AppendUnknownFields(group);
    }
}

}  // namespace platform::proto
