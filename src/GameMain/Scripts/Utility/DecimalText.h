// Decimal texts of the improve screens: a float read as a decimal of at most 7 significant
// digits (so 0.05f is 0.05, not 0.0500000007), percentages that keep the decimal places of their
// source, and a formatter that leaves unmatched placeholders as text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

struct Decimal {
    BigInteger mantissa = 0;  // value = mantissa / 10^scale
    int scale = 0;

    // At most 7 significant digits, trailing zeros dropped.
    static Decimal FromFloat(float value);
    // × 100 keeping the scale: 0.05 gives 5.00.
    Decimal Times100() const { return Decimal{mantissa * 100, scale}; }
    Decimal operator-(const Decimal& o) const;
    // Truncated toward zero.
    BigInteger Truncate() const;
    std::string ToString() const;
};

namespace DecimalText {

// A draw chance as a percentage: 0.05 -> "5.00%", 0.7 -> "70.0%", 1 -> "100%", 0 -> "0%".
std::string ChancePercent(float chance);
// The bonus of a product of factors with `scale` decimal digits in all, in whole percent:
// P / 10^(scale - 2) - 100, by integer division.
BigInteger BoostPercent(const BigInteger& product, int scale);
// A format filled with texts; placeholders without a text stay as they are, with one log line
// naming the format.
std::string SafeFormat(const std::string& format, const std::vector<std::string>& args);

}  // namespace DecimalText
}  // namespace Quillo
