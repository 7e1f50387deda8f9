// The text of one format argument for one format string: standard and custom numeric formats in
// the invariant culture.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/text/DecimalDigits.h"
#include "platform/text/Format.h"

namespace platform::text {

namespace {

using platform::fix64::Fix64;

// Significant digits a double or float is shown from, and the wider ones for round trips.
constexpr int kDoubleDigits = 15;
// 17 significant digits are enough to tell any two doubles apart, and 9 do the same for floats.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatDigits = 7;
constexpr int kFloatRoundTripDigits = 9;

// The parsed form of a format such as "x8". An absent precision differs from zero: "F" gives two
// decimals, while "F0" gives none.
struct StandardFormat {
    char letter = 'G';  // upper case
    bool lower = false;
    std::optional<int> precision;
};

// A letter and at most two digits; anything else is a custom pattern.
bool parse_standard(std::string_view format, StandardFormat& out) {
    // The size limit keeps the precision at 99 or less. A lone letter with no standard meaning is
    // still accepted here and is refused later by format_standard, so it never becomes a custom
    // pattern.
    if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0])))
        return false;
    int precision = 0;
    for (char c : format.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        precision = precision * 10 + (c - '0');
    }
    out.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    out.lower = std::islower(static_cast<unsigned char>(format[0])) != 0;
    if (format.size() > 1) out.precision = precision;
    return true;
}

// Callers round first and ask for the sign afterwards, so a negative value that rounds away to
// zero loses its minus: -0.001 with "F2" gives "0.00".
std::string sign_of(const DecimalDigits& d) {
    return d.negative && !d.IsZero() ? "-" : "";
}

std::string grouped(const std::string& integer) {
    std::string text;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes in when the number of digits still to write is a multiple of three: in
        // "1234567" that happens before the 2 (six left) and before the 5 (three left).
        if (i > 0 && (integer.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(integer[i]);
    }
    return text;
}

// Takes its own copy of the digits because rounding changes them. Rounding must precede the split
// into integer and fraction, since a carry can reach the integer part: 9.996 with two decimals
// becomes "10.00".
std::string fixed_text(DecimalDigits d, int precision, bool group) {
    d.RoundToFraction(precision);
    std::string integer = d.IntegerDigits();
    // Values below one have no integer digits, yet the standard forms write a leading zero.
    if (integer.empty()) integer = "0";
    std::string text = sign_of(d) + (group ? grouped(integer) : integer);
    if (precision > 0) text += "." + d.FractionDigits(precision);
    return text;
}

// The sign is written for positive exponents too, and min_digits pads without truncating: 5 with a
// minimum of 3 gives "+005".
std::string exponent_text(int exponent, std::size_t min_digits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < min_digits) digits.insert(0, min_digits - digits.size(), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

std::string scientific_text(DecimalDigits d, int precision, char e) {
    // One digit stands before the point, so precision + 1 significant digits are kept. 1234.5 with
    // precision 2 keeps "123" with point 4, which gives "1.23E+003".
    d.RoundToSignificant(precision + 1);
    std::string mantissa = d.IsZero() ? "0" : d.digits;
    // Stored digits carry no trailing zeros, so they are padded back to the requested length: 5
    // with precision 2 needs "500" to give "5.00".
    mantissa.resize(static_cast<std::size_t>(precision) + 1, '0');
    // The digits are read as 0.d1d2..., while scientific form has d1 before the point, hence the
    // exponent is one less than point. Zero has no leading digit and gets exponent 0.
    const int exponent = d.IsZero() ? 0 : d.point - 1;
    std::string text = sign_of(d) + mantissa[0];
    if (precision > 0) text += "." + mantissa.substr(1);
    return text + e + exponent_text(exponent, 3);
}

// Up to `precision` significant digits; scientific when the exponent reaches the precision or the
// value is below 0.0001.
std::string general_text(DecimalDigits d, int precision, char e) {
    // Round before choosing the form, because a carry can raise point: 999.9 at precision 3
    // becomes 1000, whose point of 4 exceeds the precision, so it prints as "1E+03".
    d.RoundToSignificant(precision);
    if (d.IsZero()) return "0";
    const std::string sign = sign_of(d);
    if (d.point > precision || d.point < -3) {
        std::string text = sign + d.digits[0];
        if (d.digits.size() > 1) text += "." + d.digits.substr(1);
        return text + e + exponent_text(d.point - 1, 2);
    }
    // A zero or negative point counts the zeros between the decimal point and the first digit:
    // digits "5" with point -2 give "0.005".
    if (d.point <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    std::string text = sign + d.IntegerDigits();
    if (static_cast<int>(d.digits.size()) > d.point)
        text += "." + d.digits.substr(static_cast<std::size_t>(d.point));
    return text;
}

// ---- custom patterns ("0.##", "#,0", "0%") ----

struct CustomToken {
    enum class Kind { Literal, IntegerDigit, Point, FractionDigit, Percent } kind;
    char placeholder = 0;
    std::string text;
};

// A parsed section with totals gathered before any output. Rounding, zero padding and the placing
// of surplus digits depend on the whole section, so they can't be settled token by token.
struct CustomPattern {
    std::vector<CustomToken> tokens;
    int integer_count = 0;
    int integer_min = 0;  // placeholders from the first '0' to the point
    int fraction_max = 0;
    int fraction_min = 0;  // up to the last '0'
    bool group = false;
    int scale_commas = 0;  // each comma right before the point divides by 1000
    int percent_count = 0;
};

// Cuts the pattern at semicolons that are neither quoted nor escaped. The quotes and backslashes
// stay in the pieces for parse_custom to interpret. The result holds at least one piece, even for
// an empty pattern, and format_custom relies on that when it takes the first.
std::vector<std::string_view> split_sections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // Step over the escaped character, so that "\;" doesn't split and an escaped quote
            // doesn't open a quoted run.
            ++i;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

void add_literal(CustomPattern& pattern, std::string_view text) {
    if (!pattern.tokens.empty() && pattern.tokens.back().kind == CustomToken::Kind::Literal)
        pattern.tokens.back().text += text;
    else
        pattern.tokens.push_back({CustomToken::Kind::Literal, 0, std::string(text)});
}

// False for what this form does not handle (exponents).
bool parse_custom(std::string_view text, CustomPattern& pattern) {
    bool after_point = false;
    int pending_commas = 0;
    bool seen_zero = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // Text between matching quotes is literal, placeholders included. Without a closing
            // quote the literal runs to the end of the section.
            const std::size_t end = text.find(c, i + 1);
            add_literal(pattern,
                        text.substr(i + 1, (end == std::string_view::npos ? text.size() : end) - i - 1));
            i = end == std::string_view::npos ? text.size() : end;
        } else if (c == '\\') {
            if (i + 1 < text.size()) add_literal(pattern, text.substr(++i, 1));
        } else if ((c == '0' || c == '#') && !after_point) {
            // A comma means grouping only once another integer placeholder follows it. In "#,0"
            // the comma is pending when the 0 arrives and group is set; in "0,," no placeholder
            // follows, so both commas remain pending and become a scale of 1000 twice.
            if (pending_commas > 0 && pattern.integer_count > 0) pattern.group = true;
            pending_commas = 0;
            seen_zero = seen_zero || c == '0';
            ++pattern.integer_count;
            // Placeholders after the first '0' count as well, whatever their character, so "0##"
            // demands three digits and writes 5 as "005".
            if (seen_zero) ++pattern.integer_min;
            pattern.tokens.push_back({CustomToken::Kind::IntegerDigit, c, {}});
        } else if (c == '0' || c == '#') {
            ++pattern.fraction_max;
            // Taking the current total makes earlier '#' places mandatory too: "0.#0" has a
            // minimum of two decimals.
            if (c == '0') pattern.fraction_min = pattern.fraction_max;
            pattern.tokens.push_back({CustomToken::Kind::FractionDigit, c, {}});
        } else if (c == '.') {
            // Only the first point counts; later ones are dropped from the output.
            if (!after_point) pattern.tokens.push_back({CustomToken::Kind::Point, 0, {}});
            if (!after_point) pattern.scale_commas = pending_commas;
            after_point = true;
        } else if (c == ',') {
            if (!after_point && pattern.integer_count > 0) ++pending_commas;
        } else if (c == '%') {
            ++pattern.percent_count;
            pattern.tokens.push_back({CustomToken::Kind::Percent, 0, {}});
        } else if ((c == 'E' || c == 'e') && i + 1 < text.size() &&
                   (text[i + 1] == '0' || text[i + 1] == '+' || text[i + 1] == '-')) {
            return false;
        } else {
            add_literal(pattern, text.substr(i, 1));
        }
    }
    // Without a decimal point, the end of the pattern plays its part, so trailing commas scale
    // here.
    if (!after_point) pattern.scale_commas = pending_commas;
    return true;
}

// Grouping looks at how many digits lie to the right in the whole number, not at where the comma
// stood in the pattern: for "12345" the comma follows the 2, which has three digits after it.
void push_integer_digit(std::string& out, const std::string& integer, std::size_t index, bool group) {
    out.push_back(integer[index]);
    const std::size_t right = integer.size() - 1 - index;
    if (group && right > 0 && right % 3 == 0) out.push_back(',');
}

std::string custom_text(DecimalDigits d, const CustomPattern& pattern, bool write_sign) {
    // Scaling moves only the decimal point, so it is exact, and it comes before rounding so that
    // decimals are counted on the displayed value. 0.256 with "0%" becomes 25.6 and then "26%".
    // Zero is left alone because it has no digits to shift.
    if (!d.IsZero()) d.point += 2 * pattern.percent_count - 3 * pattern.scale_commas;
    d.RoundToFraction(pattern.fraction_max);
    std::string integer = d.IntegerDigits();
    if (static_cast<int>(integer.size()) < pattern.integer_min)
        integer.insert(0, static_cast<std::size_t>(pattern.integer_min) - integer.size(), '0');
    std::string fraction = d.FractionDigits(pattern.fraction_max);
    // Trailing zeros are dropped down to the mandatory places: 1.5 with "0.##" starts as "50" and
    // ends as "5", and 2 loses its whole fraction.
    while (static_cast<int>(fraction.size()) > pattern.fraction_min && fraction.back() == '0')
        fraction.pop_back();

    // The sign precedes the entire section, literals included: -5 with "$0" gives "-$5".
    std::string out = write_sign ? sign_of(d) : "";
    const int size = static_cast<int>(integer.size());
    int integer_seen = 0, fraction_seen = 0;
    bool integer_written = pattern.integer_count > 0;
    for (const CustomToken& token : pattern.tokens) {
        switch (token.kind) {
            case CustomToken::Kind::Literal:
                out += token.text;
                break;
            case CustomToken::Kind::Percent:
                out.push_back('%');
                break;
            case CustomToken::Kind::IntegerDigit: {
                // Placeholders are matched to digits from the right; remaining counts this
                // placeholder and those after it. With "00-00" and 12345, the first placeholder
                // has four remaining, so it writes the surplus 1 and its own 2, and the result is
                // "123-45".
                const int remaining = pattern.integer_count - integer_seen++;
                if (integer_seen ==
                    1)  // the first placeholder also takes the digits with no place of their own
                    for (int i = 0; i < size - remaining; ++i)
                        push_integer_digit(out, integer, i, pattern.group);
                const int index = size - remaining;
                // A negative index means the number is shorter than the pattern, so this
                // placeholder writes nothing: 5 with "##0" skips two places.
                if (index >= 0)
                    push_integer_digit(out, integer, static_cast<std::size_t>(index), pattern.group);
                break;
            }
            case CustomToken::Kind::Point:
                // A pattern with no integer placeholder, such as ".00", still shows the integer
                // digits, written just before the point: 12.5 gives "12.50".
                if (!integer_written) {
                    out += integer;
                    integer_written = true;
                }
                // The point disappears with an empty fraction, so 2 with "0.##" gives "2" and not
                // "2.".
                if (!fraction.empty()) out.push_back('.');
                break;
            case CustomToken::Kind::FractionDigit:
                // Places whose zeros were trimmed write nothing, but they are still counted to
                // keep later places in step.
                if (fraction_seen < static_cast<int>(fraction.size())) out.push_back(fraction[fraction_seen]);
                ++fraction_seen;
                break;
        }
    }
    return out;
}

// Sections: one for all values, or positive;negative, or positive;negative;zero.
bool format_custom(const DecimalDigits& d, std::string_view text, std::string& out) {
    const std::vector<std::string_view> sections = split_sections(text);
    std::string_view chosen = sections[0];
    bool write_sign = true;
    if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        chosen = sections[2];
    } else if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        chosen = sections[1];
        // The negative section supplies its own marking, so the minus is left out: -5 with "0;(0)"
        // gives "(5)". When that section is empty, the first one is used and the minus stays.
        write_sign = false;
    }
    CustomPattern pattern;
    if (!parse_custom(chosen, pattern)) return false;
    out = custom_text(d, pattern, write_sign);
    return true;
}

// ---- by argument kind ----

struct Number {
    DecimalDigits digits;
    int general_precision = 0;  // significant digits of the general form
    bool is_integer = false;
    bool negative_integer = false;
    std::uint64_t integer_bits = 0;  // two's complement bits at the argument's width
    int bits = 64;
};

std::string hex_text(const Number& n, const StandardFormat& f) {
    std::uint64_t value = n.integer_bits;
    // Sign extension to 64 bits is cut back to the argument's width, so a 32-bit -1 gives
    // "FFFFFFFF" and not sixteen digits. A width of 64 must skip the mask, because shifting a
    // 64-bit value by 64 is undefined.
    if (n.bits < 64) value &= (std::uint64_t{1} << n.bits) - 1;
    const char* alphabet = f.lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    // The body runs at least once, so zero gives "0". Digits come out lowest first and are
    // inserted at the front.
    do {
        text.insert(text.begin(), alphabet[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    const std::size_t width = static_cast<std::size_t>(f.precision.value_or(0));
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string decimal_integer_text(const Number& n, const StandardFormat& f) {
    std::string text = n.digits.IntegerDigits();
    if (text.empty()) text = "0";
    const std::size_t width = static_cast<std::size_t>(f.precision.value_or(0));
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    // The minus is added after padding and doesn't count toward the width: -5 with "D3" gives
    // "-005".
    return sign_of(n.digits) + text;
}

// Picks the writer for a standard letter. A false result means the letter is unknown or doesn't
// suit the argument, and text is then left unchanged.
bool format_standard(const Number& n, const StandardFormat& f, std::string& text) {
    const char e = f.lower ? 'e' : 'E';
    switch (f.letter) {
        case 'D':
            if (!n.is_integer) return false;
            text = decimal_integer_text(n, f);
            return true;
        case 'X':
            if (!n.is_integer) return false;
            text = hex_text(n, f);
            return true;
        case 'F':
            text = fixed_text(n.digits, f.precision.value_or(2), false);
            return true;
        case 'N':
            text = fixed_text(n.digits, f.precision.value_or(2), true);
            return true;
        case 'P': {
            DecimalDigits percent = n.digits;
            // Multiplying by 100 is a shift of the decimal point, so no precision is lost before
            // rounding: 0.256 gives "25.60 %".
            if (!percent.IsZero()) percent.point += 2;
            text = fixed_text(percent, f.precision.value_or(2), false) + " %";
            return true;
        }
        case 'E':
            text = scientific_text(n.digits, f.precision.value_or(6), e);
            return true;
        case 'R':
            if (n.is_integer) return false;
            [[fallthrough]];
        case 'G': {
            const int precision =
                f.letter == 'G' && f.precision.value_or(0) > 0 ? *f.precision : n.general_precision;
            text = general_text(n.digits, precision, e);
            return true;
        }
        default:
            return false;
    }
}

Number integer_number(bool negative, std::uint64_t magnitude, std::uint64_t bits_value, int bits) {
    Number n;
    n.digits = DecimalDigits::FromInteger(negative, magnitude);
    // Using the count of integer digits as the precision keeps the general form from rounding an
    // integer or turning to scientific form: 1200 has point 4 and precision 4. Zero has no digits
    // and takes 1, so the precision stays positive.
    n.general_precision = n.digits.point > 0 ? n.digits.point : 1;
    n.is_integer = true;
    n.integer_bits = bits_value;
    n.bits = bits;
    return n;
}

// Digits a binary floating-point value is converted with for this format.
int conversion_digits(double value, bool is_float, const StandardFormat* f) {
    const int shown = is_float ? kFloatDigits : kDoubleDigits;
    const int wide = is_float ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
    if (!f) return shown;
    // Asking for more digits than are normally shown needs the wider conversion; general_text then
    // rounds to the requested count, as with "G16" for a double.
    if (f->letter == 'G' && f->precision.value_or(0) > shown) return wide;
    if (f->letter == 'R') {
        // R tries the short conversion first and parses it back. 0.1 survives 15 digits and stays
        // short, while one third doesn't and gets 17. A float is parsed with strtof so that the
        // comparison is made at float precision.
        const DecimalDigits d = DecimalDigits::FromDouble(value, shown);
        const std::string text =
            (d.negative ? "-0." : "0.") + (d.IsZero() ? "0" : d.digits) + "e" + std::to_string(d.point);
        const bool round_trips = is_float ? std::strtof(text.c_str(), nullptr) == static_cast<float>(value)
                                          : std::strtod(text.c_str(), nullptr) == value;
        return round_trips ? shown : wide;
    }
    return shown;
}

bool format_binary_float(double value, bool is_float, std::string_view format, std::string& text) {
    // NaN and the infinities are settled before any digit conversion, which needs a finite value.
    // They ignore the format, even one that would be refused for a finite number.
    if (std::isnan(value)) {
        text = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        text = value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    StandardFormat standard;
    const bool is_standard = !format.empty() && parse_standard(format, standard);
    Number n;
    const int digits = conversion_digits(value, is_float, is_standard ? &standard : nullptr);
    n.digits = DecimalDigits::FromDouble(value, digits);
    // The general form must use the same count as the conversion, or R would round away the extra
    // digits it was given.
    n.general_precision = digits;
    if (format.empty()) {
        text = general_text(n.digits, n.general_precision, 'E');
        return true;
    }
    return is_standard ? format_standard(n, standard, text) : format_custom(n.digits, format, text);
}

// An empty format gives the general form, a letter with up to two digits a standard one, and
// anything else a custom pattern. A refused standard format isn't retried as a custom pattern.
bool format_number(const Number& n, std::string_view format, std::string& text) {
    if (format.empty()) {
        text = general_text(n.digits, n.general_precision, 'E');
        return true;
    }
    StandardFormat standard;
    if (parse_standard(format, standard)) return format_standard(n, standard, text);
    return format_custom(n.digits, format, text);
}

// Visitor with one overload for each type FormatArg can hold. It writes through a reference to the
// caller's string, and bits matters only to the integer overloads.
struct ValueFormatter {
    std::string_view format;
    int bits;
    std::string& text;

    bool operator()(std::int64_t v) const {
        const std::uint64_t bits_value = static_cast<std::uint64_t>(v);
        // Negating in unsigned arithmetic is defined even for the smallest int64, whose magnitude
        // 2^63 doesn't fit a signed 64-bit integer.
        const std::uint64_t magnitude = v < 0 ? std::uint64_t{0} - bits_value : bits_value;
        return format_number(integer_number(v < 0, magnitude, bits_value, bits), format, text);
    }
    bool operator()(std::uint64_t v) const {
        return format_number(integer_number(false, v, v, bits), format, text);
    }
    bool operator()(double v) const { return format_binary_float(v, false, format, text); }
    bool operator()(float v) const { return format_binary_float(v, true, format, text); }
    bool operator()(bool v) const {
        text = v ? "True" : "False";
        return true;
    }
    bool operator()(const std::string& v) const {
        text = v;
        return true;
    }
    bool operator()(Fix64 v) const {
        if (format.empty()) {
            text = v.ToString();
            return true;
        }
        Number n;
        n.digits = DecimalDigits::FromFix64Raw(v.Raw());
        const int size = static_cast<int>(n.digits.digits.size());
        // Large enough to keep each stored digit and each integer place, so the general form
        // neither rounds the exact value nor turns a large one scientific: 1200.5 has five digits
        // and point 4, giving 5. The floor of 1 covers zero.
        n.general_precision = std::max(1, std::max(size, n.digits.point));
        return format_number(n, format, text);
    }
};

}  // namespace

bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& text) {
    // Formatting goes into a local string, so the caller's text is unchanged when the format is
    // refused.
    std::string result;
    if (!std::visit(ValueFormatter{format, value.bits(), result}, value.value())) return false;
    text = std::move(result);
    return true;
}

std::string FormatValue(const FormatArg& value, std::string_view format) {
    std::string text;
    if (TryFormatValue(value, format, text)) return text;
    // The second attempt can't be refused, because an empty format is accepted for each argument
    // type.
    TryFormatValue(value, {}, text);
    return text;
}

}  // namespace platform::text
