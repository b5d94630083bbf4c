// Number texts in the style of the platform the game's figures were tuned on: the default
// (shortest round-trip) text of a float and custom patterns such as "0.##", with the
// culture's decimal separator.
#pragma once
#include <string>
#include <string_view>

namespace Platform::NumberFormat {

// Shortest text that reads back to the same float; exponent form ("1E-05", "1E+10") only for
// very small or very large magnitudes.
std::string FloatDefault(float value, char decimalSeparator = '.');

// Custom pattern of '0' (required digit), '#' (optional digit) and one '.' (decimal point),
// e.g. "0", "0.#", "0.##", "0.00". The value is first cut to `significantDigits` significant
// digits (7 for a float, 15 for a double), then rounded half away from zero to the pattern's
// decimals. A result that rounds to zero shows no minus sign.
std::string Custom(double value, std::string_view pattern, int significantDigits, char decimalSeparator = '.');
inline std::string Custom(float value, std::string_view pattern, char decimalSeparator = '.') {
    return Custom(static_cast<double>(value), pattern, 7, decimalSeparator);
}

}  // namespace Platform::NumberFormat
