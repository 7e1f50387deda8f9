#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/fix64/Fix64.h"

namespace platform::text {

// One argument of a composite format ("{0}", "{1:D2}").
class FormatArg {
public:
    using Value =
        std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string, platform::fix64::Fix64>;

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T value)
        : _bits(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>)
            _value = static_cast<std::int64_t>(value);
        else
            _value = static_cast<std::uint64_t>(value);
    }
    template <class T>
    requires std::is_enum_v<T> FormatArg(T value)
        : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArg(bool value) : _value(value) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(platform::fix64::Fix64 value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(const std::string& value) : _value(value) {}

    const Value& value() const { return _value; }
    // Width in bits of an integer argument (hexadecimal forms of negative numbers depend on it).
    int bits() const { return _bits; }

private:
    Value _value;
    int _bits = 64;
};

// Replaces each format item {index[,alignment][:format]} by its argument; "{{" and "}}" are braces.
// Numbers use the invariant culture and the standard formats D, E, F, G, N, P, R, X (with an
// optional precision, any letter case) or a custom pattern of 0 # . , % and literal text
// ("0.##"). A double is shown from its 15 most significant digits, a float from 7, halves rounded
// away from zero; a Fix64 exactly (without a format: its ToString text). A text or bool ignores
// the format. An item that does not parse, names a missing argument or has a format that does not
// apply to its argument is copied to the result as it stands.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

// The text of one value for one format, as a format item writes it ("F2", "D3", "0.##"; empty:
// the general form). False when the format does not apply to the value.
bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& text);
// The same; a format that does not apply gives the general form.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

}  // namespace platform::text
