#pragma once

#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

namespace DIDadezazev {

class NetUtils {
public:
    // The fixed-layout record T read from the start of arr; none when arr is shorter than T, so
    // a short buffer is never read past its end.
    template <class T>
    requires std::is_trivially_copyable_v<T>
    static std::optional<T> ParseBytes(std::span<const std::uint8_t> arr) {
        if (arr.size() < sizeof(T)) return std::nullopt;
        T value{};
        std::memcpy(&value, arr.data(), sizeof(T));
        return value;
    }
};

}  // namespace DIDadezazev
