/*
 * Holds a number as decimal digits with a separate point, so that rounding works on decimal text
 * instead of binary fractions. The value is 0.digits times ten to the power of point: 1200 is "12"
 * with point 4. The factories produce exact digits and normalize them, rounding edits them in
 * place, and the two readers pad with zeros where no digit is stored. Zero is always empty digits,
 * point 0, not negative.
 */
#include "platform/text/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::text {

namespace {

using UInt128 = unsigned __int128;

std::string decimal_of(UInt128 value) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

// Negating in unsigned arithmetic also covers the smallest int64, whose magnitude 2^63 has no
// signed form.
std::uint64_t magnitude_of(std::int64_t raw) {
    return raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
}

}  // namespace

DecimalDigits DecimalDigits::FromInteger(bool negative, std::uint64_t magnitude) {
    DecimalDigits result;
    result.negative = negative && magnitude != 0;
    result.digits = decimal_of(magnitude);
    result.point = static_cast<int>(result.digits.size());
    result.normalize();
    return result;
}

DecimalDigits DecimalDigits::FromFix64Raw(std::int64_t raw) {
    const std::uint64_t magnitude = magnitude_of(raw);
    // fraction / 2^32 = fraction * 5^32 / 10^32: thirty-two exact decimal places.
    constexpr UInt128 kFivePow32 = UInt128{152587890625ULL} * 152587890625ULL;
    const UInt128 fraction = static_cast<UInt128>(magnitude & 0xFFFFFFFFULL) * kFivePow32;
    std::string fraction_text = decimal_of(fraction);
    // Restores the leading zeros that the integer form loses: raw 1 gives a 23-digit fraction, so
    // nine zeros go in front.
    fraction_text.insert(0, 32 - fraction_text.size(), '0');
    DecimalDigits result;
    result.negative = raw < 0;
    result.digits = decimal_of(magnitude >> 32);
    result.point = static_cast<int>(result.digits.size());
    result.digits += fraction_text;
    result.normalize();
    return result;
}

namespace {

// Significant digits in the exact decimal expansion of a finite double (an upper bound): a double
// is m x 2^e with m odd, so it ends after -e fraction digits.
int exact_digit_count(double value) {
    if (value == 0) return 1;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // Scales the fraction to a 53-bit integer; its trailing zero bits then raise e to the exponent
    // of the lowest set bit. For 0.5, e is -1: one fraction digit.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int e = exponent - 53 + std::countr_zero(mantissa);
    const int integer_digits = exponent > 0 ? static_cast<int>(std::floor(exponent * 0.30103)) + 1 : 1;
    return integer_digits + (e < 0 ? -e : 0);
}

}  // namespace

DecimalDigits DecimalDigits::FromDouble(double value, int significant) {
    // Exact digits, so that halves are seen as halves: the rounding below is then the only one.
    char buffer[800];
    // 767 is the most significant digits a finite double can need, and with sign, point and
    // exponent it still fits the buffer.
    const int digits = std::min(767, std::max(exact_digit_count(value), significant + 1));
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    DecimalDigits result;
    const char* p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '.') result.digits.push_back(*p);
    // The %e form has one digit before its point, hence the + 1: 1234.5 prints with exponent 3 and
    // gets point 4.
    result.point = std::atoi(p + 1) + 1;
    result.normalize();
    result.RoundToSignificant(significant);
    if (result.IsZero()) result.negative = false;
    return result;
}

void DecimalDigits::RoundToSignificant(int count) {
    round_at(count);
}

void DecimalDigits::RoundToFraction(int count) {
    round_at(point + count);
}

// Keeps the first `keep` digits and rounds halves away from zero. A negative `keep` means the
// value is below a tenth of the last kept place, so it becomes zero.
void DecimalDigits::round_at(int keep) {
    if (keep >= static_cast<int>(digits.size())) return;
    if (keep < 0) {
        digits.clear();
        normalize();
        return;
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            // The carry ran past the first digit: 9.99 to one decimal turns "999" into "100" and
            // point 1 into 2, giving 10. With keep 0, 0.7 becomes 1 the same way.
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    normalize();
}

void DecimalDigits::normalize() {
    std::size_t leading = digits.find_first_not_of('0');
    if (leading == std::string::npos) {
        digits.clear();
        point = 0;
        negative = false;
        return;
    }
    digits.erase(0, leading);
    // Each leading zero removed moves the point: "0015" with point 1 becomes "15" with point -1,
    // still 0.015. Trailing zeros go without touching it.
    point -= static_cast<int>(leading);
    digits.erase(digits.find_last_not_of('0') + 1);
}

std::string DecimalDigits::IntegerDigits() const {
    if (point <= 0) return "";
    // substr stops at the stored digits and the append fills up to the point, so "12" with point 4
    // reads "1200".
    std::string text = digits.substr(0, static_cast<std::size_t>(point));
    text.append(static_cast<std::size_t>(point) - text.size(), '0');
    return text;
}

std::string DecimalDigits::FractionDigits(int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // A negative index is a zero right after the decimal point, as in 0.05, where point is -1.
        // Digits beyond count are cut off, not rounded.
        const int index = point + i;
        text.push_back(index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0');
    }
    return text;
}

}  // namespace platform::text
