/*
 * Builds decimals from integers and floats, multiplies them, and turns them into integers, doubles
 * or text. A value is m_ / 10^scale_ with a separate sign, so 1.2 is stored as 12 with scale 1.
 * FromFloat and multiplication keep the mantissa within 96 bits and the scale within 0 to 28, and
 * throw through Overflow when that is impossible. The integer conversions build on one another:
 * the 32-bit one clamps the 64-bit saturated result, which in turn relies on TryTruncateToInt64.
 */
#include "Platform/Decimal.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Framework/GameFrameworkException.h"

namespace Platform {
namespace {
using U128 = unsigned __int128;
using U256 = boost::multiprecision::uint256_t;

U128 Pow10(int n) {
    U128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

[[noreturn]] void Overflow() {
    throw GameFramework::GameFrameworkException("Value was either too large or too small for a Decimal.");
}
}  // namespace

Decimal::Decimal(int64_t value) {
    negative_ = value < 0;
    // Adding 1 before negating keeps INT64_MIN from overflowing; for -5 this is 4 + 1 = 5.
    m_ = negative_ ? static_cast<U128>(-(value + 1)) + 1 : static_cast<U128>(value);
}

Decimal Decimal::FromFloat(float value) {
    if (std::isnan(value) || std::isinf(value)) Overflow();
    double mag = std::fabs(static_cast<double>(value));
    if (mag >= 7.9228162514264337593543950335e28) Overflow();
    Decimal d;
    if (mag == 0) return d;
    // Seven significant digits, correctly rounded from the float's exact binary value.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", mag);
    U128 digits = 0;
    const char* p = buf;
    // Only digits are collected, so the decimal separator does not matter. 1.2f prints as
    // 1.200000e+00, giving digits 1200000 and scale 6; dropping zeros later leaves 12 with scale
    // 1.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<unsigned>(*p - '0');
    int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    int scale = 6 - exp10;
    if (scale > kMaxScale) {
        // Below the smallest step: round the extra digits away, half to even.
        int drop = scale - kMaxScale;
        // The seven digits are then less than a tenth of the smallest step, so the result is zero.
        if (drop > 7) return d;
        U128 div = Pow10(drop);
        U128 q = digits / div, r = digits % div, half = div / 2;
        // 1.5e-28 gives 1500000 with drop 6: q = 1 and the remainder is exactly half, so the odd q
        // goes up to 2.
        if (r > half || (r == half && (q & 1))) ++q;
        digits = q;
        scale = kMaxScale;
    } else if (scale < 0) {
        // 1e10 has digits 1000000 and scale -4, so four zeros are appended and the scale becomes
        // 0.
        digits *= Pow10(-scale);
        scale = 0;
    }
    while (scale > 0 && digits != 0 && digits % 10 == 0) {
        digits /= 10;
        --scale;
    }
    if (digits == 0) return d;
    d.m_ = digits;
    d.scale_ = scale;
    d.negative_ = value < 0;
    return d;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal r;
    // Two 96-bit mantissas multiply to at most 192 bits, which 256 bits hold without loss.
    U256 prod = U256(static_cast<uint64_t>(a.m_ >> 64)) << 64 | U256(static_cast<uint64_t>(a.m_));
    U256 bm = U256(static_cast<uint64_t>(b.m_ >> 64)) << 64 | U256(static_cast<uint64_t>(b.m_));
    prod *= bm;
    int scale = a.scale_ + b.scale_;
    const U256 max96 = (U256(1) << 96) - 1;
    // Shed decimals until the mantissa fits and the scale is legal, rounding half to even.
    bool sticky = false;
    int lastDigit = 0;
    bool rounded = false;
    while ((prod > max96 || scale > Decimal::kMaxScale) && scale > 0) {
        // sticky remembers any nonzero digit dropped below the latest one, so a 5 counts as a tie
        // only when nothing follows it. Dropping one digit turns 25 into 2, but dropping two turns
        // 251 into 3.
        if (rounded) sticky = sticky || lastDigit != 0;
        lastDigit = static_cast<int>(static_cast<unsigned>(prod % 10));
        prod /= 10;
        --scale;
        rounded = true;
    }
    if (rounded && (lastDigit > 5 || (lastDigit == 5 && (sticky || (prod & 1) != 0)))) prod += 1;
    if (prod > max96) Overflow();
    U256 hiPart = prod >> 64;
    r.m_ = static_cast<U128>(static_cast<uint64_t>(hiPart)) << 64 | static_cast<uint64_t>(prod & U256(UINT64_MAX));
    r.scale_ = scale;
    // A zero product never carries a minus sign.
    r.negative_ = r.m_ != 0 && (a.negative_ != b.negative_);
    return r;
}

bool Decimal::TryTruncateToInt64(int64_t& out) const {
    U128 whole = m_ / Pow10(scale_);
    // The negative range reaches one further, to 2^63; that is also why the negation below runs in
    // 128 bits. On failure out is left untouched.
    U128 limit = negative_ ? static_cast<U128>(INT64_MAX) + 1 : static_cast<U128>(INT64_MAX);
    if (whole > limit) return false;
    out = negative_ ? static_cast<int64_t>(-static_cast<__int128>(whole)) : static_cast<int64_t>(whole);
    return true;
}

int64_t Decimal::TruncateToInt64Saturated() const {
    int64_t v;
    if (TryTruncateToInt64(v)) return v;
    return negative_ ? INT64_MIN : INT64_MAX;
}

int32_t Decimal::TruncateToInt32Saturated() const {
    int64_t v = TruncateToInt64Saturated();
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

double Decimal::ToDouble() const {
    double v = static_cast<double>(m_) / std::pow(10.0, scale_);
    return negative_ ? -v : v;
}

std::string Decimal::ToString() const {
    std::string digits;
    U128 m = m_;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    while (static_cast<int>(digits.size()) <= scale_) digits.insert(digits.begin(), '0');
    // The padding above leaves at least one digit before the point: 5 with scale 3 becomes "0005"
    // and then "0.005".
    if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
    return negative_ ? "-" + digits : digits;
}

}  // namespace Platform
