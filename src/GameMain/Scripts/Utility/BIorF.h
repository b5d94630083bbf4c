// BIorF: the game's "big integer or float" number. Small values compute in 32-bit float; once a
// result leaves the float range the same operation runs on an exact big integer, which then
// carries the value (the float view reads +/-infinity).
#pragma once
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <string>

namespace Quillo {

using BigInteger = boost::multiprecision::cpp_int;

class BIorF {
public:
    // Integer view: the value truncated toward zero while f is finite, the value itself beyond.
    BigInteger bi;
    // Float view: the value while it fits a float, +/-infinity beyond.
    float f = 0;

    BIorF() = default;
    explicit BIorF(int value) : bi(value), f(static_cast<float>(value)) {}
    explicit BIorF(int64_t value) : bi(value), f(static_cast<float>(value)) {}
    // Throws GameFramework::GameFrameworkException for a NaN or infinite value.
    explicit BIorF(float value);
    explicit BIorF(double value) : BIorF(static_cast<float>(value)) {}
    explicit BIorF(const BigInteger& value);
    explicit BIorF(BigInteger&& value);
    // Both views given by the caller, unchecked.
    BIorF(BigInteger value1, float value2) : bi(std::move(value1)), f(value2) {}

    // The integer view, saturated to the 32- or 64-bit range (the fraction of f is not used).
    explicit operator int32_t() const { return ToInt32(); }
    int32_t ToInt32() const;
    int64_t ToInt64() const;

    BIorF operator+() const { return *this; }
    BIorF operator-() const { return BIorF(BigInteger(-bi), -f); }
    friend BIorF operator+(const BIorF& left, const BIorF& right);
    friend BIorF operator-(const BIorF& left, const BIorF& right);
    friend BIorF operator*(const BIorF& left, const BIorF& right);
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
};

}  // namespace Quillo
