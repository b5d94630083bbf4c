// A 96-bit decimal number (sign, 96-bit integer mantissa, scale 0..28), the fixed-point type the
// game uses to carry a float factor into big-integer arithmetic with a known number of decimals.
#pragma once
#include <cstdint>
#include <string>

namespace Platform {

class Decimal {
public:
    Decimal() = default;
    Decimal(int32_t value) : Decimal(static_cast<int64_t>(value)) {}
    Decimal(int64_t value);

    // The float's value rounded to seven significant digits (half to even), trailing zeros
    // dropped, so 1.2f becomes exactly 1.2. Magnitudes below 1e-28 become 0.
    // Throws GameFramework::GameFrameworkException for NaN, infinity or a magnitude beyond the range.
    static Decimal FromFloat(float value);

    // Exact when the product fits; otherwise the scale is reduced with half-to-even rounding.
    // Throws when the integer part does not fit 96 bits.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal operator-() const {
        Decimal d = *this;
        d.negative_ = !d.negative_ && !d.IsZero();
        return d;
    }

    // Whole part, fraction dropped (toward zero).
    // Saturating: the result is clamped to the target range.
    int32_t TruncateToInt32Saturated() const;
    int64_t TruncateToInt64Saturated() const;
    // False when the whole part lies outside the 64-bit range.
    bool TryTruncateToInt64(int64_t& out) const;

    bool IsZero() const { return m_ == 0; }
    bool IsNegative() const { return negative_; }
    int Scale() const { return scale_; }
    double ToDouble() const;
    // Invariant text: digits, "." and the fraction as stored ("1.2", "-0.005", "12000").
    std::string ToString() const;

    static constexpr int kMaxScale = 28;

private:
    using U128 = unsigned __int128;
    // Mantissa; only the low 96 bits are ever used.
    U128 m_ = 0;
    int scale_ = 0;
    bool negative_ = false;
};

}  // namespace Platform
