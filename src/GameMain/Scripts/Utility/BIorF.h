// BIorF: the game's "big integer or float" number. Small values compute in 32-bit float; once a
// result leaves the float range the same operation runs on an exact big integer, which then
// carries the value (the float view reads +/-infinity). A value on the float path holds only
// its float; the integer is built when it is needed.
#pragma once
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace Quillo {

using BigInteger = boost::multiprecision::cpp_int;

class BIorF {
public:
    // Float view: the value while it fits a float, +/-infinity beyond.
    float f = 0;

    BIorF() = default;
    explicit BIorF(int value) : BIorF(static_cast<int64_t>(value)) {}
    explicit BIorF(int64_t value);
    // Throws GameFramework::GameFrameworkException for a NaN or infinite value.
    explicit BIorF(float value);
    explicit BIorF(double value) : BIorF(static_cast<float>(value)) {}
    explicit BIorF(const BigInteger& value);
    explicit BIorF(BigInteger&& value);
    // Both views given by the caller, unchecked.
    BIorF(BigInteger value1, float value2);

    // Integer view: the value truncated toward zero while f is finite, the value itself beyond.
    // Built on first use for a value that lives in the float.
    const BigInteger& bi() const;

    // The integer view, saturated to the 32- or 64-bit range (the fraction of f is not used).
    explicit operator int32_t() const { return ToInt32(); }
    int32_t ToInt32() const;
    int64_t ToInt64() const;

    BIorF operator+() const { return *this; }
    BIorF operator-() const;
    // A finite float result is the whole answer: these stay inline, the rest is out of line.
    friend BIorF operator+(const BIorF& left, const BIorF& right) {
        float s = left.f + right.f;
        return std::isfinite(s) ? FromFinite(s) : Add(left, right);
    }
    friend BIorF operator-(const BIorF& left, const BIorF& right) {
        float s = left.f - right.f;
        return std::isfinite(s) ? FromFinite(s) : Subtract(left, right);
    }
    friend BIorF operator*(const BIorF& left, const BIorF& right) {
        // Finite only when both factors are (an infinite one gives inf or NaN).
        float p = left.f * right.f;
        return std::isfinite(p) ? FromFinite(p) : Multiply(left, right);
    }
    // Throws GameFramework::GameFrameworkException when the divisor is zero.
    friend BIorF operator/(const BIorF& left, const BIorF& right);

    // Plain digits beyond +/-1,000,000, else the float's default text in the device culture.
    std::string ToString() const;

    // Fixed scale that carries four decimals of a fractional factor into integer products.
    static constexpr int K = 10000;
    // The float as a decimal of seven significant digits, times K, truncated toward zero.
    // Factors too large for that step use their exact integer view times K instead.
    static BigInteger ScaledFactor(float x);
    // The float's value truncated toward zero, exactly.
    static BigInteger Truncate(float x);
    // The big integer's float conversion, +/-infinity beyond the float range.
    static float ToFloat(const BigInteger& value);

private:
    static BIorF FromFinite(float value) {
        BIorF r;
        r.f = value;
        return r;
    }
    static BIorF Add(const BIorF& left, const BIorF& right);
    static BIorF Subtract(const BIorF& left, const BIorF& right);
    static BIorF Multiply(const BIorF& left, const BIorF& right);

    // Set when the value was made exact (from an integer or past the float range), or once the
    // integer view was asked for; a value on the float path never builds it.
    mutable std::shared_ptr<const BigInteger> big_;
};

}  // namespace Quillo
