#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::proto {

// The value of a `bytes` field: raw octets, distinct from text so that the JSON forms write it
// as base64.
class ByteString {
public:
    ByteString() = default;
    explicit ByteString(std::string bytes) : _bytes(std::move(bytes)) {}
    explicit ByteString(std::span<const std::uint8_t> bytes)
        : _bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    static ByteString CopyFrom(std::string_view bytes) { return ByteString(std::string(bytes)); }

    bool empty() const { return _bytes.empty(); }
    std::size_t size() const { return _bytes.size(); }
    const char* data() const { return _bytes.data(); }
    std::span<const std::uint8_t> Span() const {
        return {reinterpret_cast<const std::uint8_t*>(_bytes.data()), _bytes.size()};
    }
    std::string_view View() const { return _bytes; }
    const std::string& Bytes() const { return _bytes; }
    std::string& MutableBytes() { return _bytes; }

    bool operator==(const ByteString& other) const = default;

private:
    std::string _bytes;
};

}  // namespace platform::proto
