#pragma once

#include <cstdint>
#include <string>

namespace platform::text {

// A number as decimal digits for the numeric formats: value = 0.d1 d2 d3 ... x 10^point, sign apart.
// digits has no leading or trailing zeros and is empty for zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    static DecimalDigits FromInteger(bool negative, std::uint64_t magnitude);
    // The exact value of a raw 32.32 fixed-point number.
    static DecimalDigits FromFix64Raw(std::int64_t raw);
    // The exact value of a finite double rounded to `significant` digits, halves away from zero.
    static DecimalDigits FromDouble(double value, int significant);

    // Both round halves away from zero.
    void RoundToSignificant(int count);
    void RoundToFraction(int count);  // keeps count digits after the decimal point

    // The digits before the decimal point ("" when there are none).
    std::string IntegerDigits() const;
    // Exactly count digits after the decimal point, padded with zeros.
    std::string FractionDigits(int count) const;

private:
    void round_at(int keep);
    void normalize();
};

}  // namespace platform::text
