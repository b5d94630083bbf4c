#include "GameMain/Scripts/Utility/BIorF.h"

#include <cmath>
#include <limits>

#include "Engine/Device.h"
#include "Framework/GameFrameworkException.h"
#include "Platform/Decimal.h"
#include "Platform/NumberFormat.h"

namespace Quillo {
namespace {

// x = mantissa * 2^exponent with an integer mantissa of at most 24 bits.
void Split(float x, int64_t& mantissa, int& exponent) {
    int e = 0;
    float m = std::frexp(x, &e);  // x = m * 2^e, 0.5 <= |m| < 1
    mantissa = static_cast<int64_t>(std::ldexp(m, 24));
    exponent = e - 24;
}

BigInteger Pow2(int n) {
    BigInteger r = 1;
    r <<= n;
    return r;
}

[[noreturn]] void DivideByZero() {
    throw GameFramework::GameFrameworkException("BIorF: attempted to divide by zero.");
}

// left / (p / q) on the integer path: a scaled quotient decides between an exact integer
// result, zero, or a float with four decimals.
BIorF IntegerQuotient(const BigInteger& left, const BigInteger& p, const BigInteger& q) {
    BigInteger num = q == 1 ? left : BigInteger(left * q);
    BigInteger scaled = BigInteger(num * BIorF::K) / p;
    if (scaled > 10000000 || scaled < -10000000) return BIorF(BigInteger(num / p));
    if (scaled < 1 && scaled > -1) return BIorF(0);
    return BIorF(static_cast<float>(scaled.convert_to<int32_t>()) / 10000.0f);
}

}  // namespace

BigInteger BIorF::Truncate(float x) {
    if (std::fabs(x) < 9.2e18f) return BigInteger(static_cast<int64_t>(x));
    // Every finite float fits 128 bits but the very top of the range.
    if (std::fabs(x) < 1.7e38f) return BigInteger(static_cast<__int128>(x));
    int64_t m;
    int e;
    Split(x, m, e);
    BigInteger r(m);
    if (e > 0) r <<= e;  // e > 0 here: the float is a whole number
    return r;
}

float BIorF::ToFloat(const BigInteger& value) {
    // Past 2^128 no float is near, and the conversion is slow for huge integers.
    const auto& b = value.backend();
    if (b.size() * sizeof(*b.limbs()) * 8 > 128)
        return value.sign() < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value.convert_to<double>());
}

BigInteger BIorF::ScaledFactor(float x) {
    if (std::fabs(x) < 1e14f) {
        Platform::Decimal scaled = Platform::Decimal::FromFloat(x) * Platform::Decimal(K);
        return BigInteger(scaled.TruncateToInt64Saturated());
    }
    // A factor this large has no fraction left to keep.
    return BigInteger(Truncate(x) * K);
}

BIorF::BIorF(float value) : f(value) {
    if (!std::isfinite(value))
        throw GameFramework::GameFrameworkException("BIorF: cannot be built from a NaN or infinite float.");
}

// An int64 beyond 2^24 does not survive the float: it keeps its exact integer.
BIorF::BIorF(int64_t value) : f(static_cast<float>(value)) {
    if (value > (1 << 24) || value < -(1 << 24)) big_ = std::make_shared<const BigInteger>(value);
}

BIorF::BIorF(const BigInteger& value) : f(ToFloat(value)), big_(std::make_shared<const BigInteger>(value)) {}
BIorF::BIorF(BigInteger&& value) : f(ToFloat(value)), big_(std::make_shared<const BigInteger>(std::move(value))) {}
BIorF::BIorF(BigInteger value1, float value2)
    : f(value2), big_(std::make_shared<const BigInteger>(std::move(value1))) {}

const BigInteger& BIorF::bi() const {
    if (!big_) big_ = std::make_shared<const BigInteger>(Truncate(f));
    return *big_;
}

BIorF BIorF::operator-() const {
    BIorF r;
    r.f = -f;
    if (big_) r.big_ = std::make_shared<const BigInteger>(-*big_);
    return r;
}

int32_t BIorF::ToInt32() const {
    if (!big_ && std::isfinite(f)) {
        if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
        if (f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(f);
    }
    const BigInteger& bi = this->bi();
    if (bi > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (bi < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return bi.convert_to<int32_t>();
}

int64_t BIorF::ToInt64() const {
    if (!big_ && std::isfinite(f) && std::fabs(f) < 9.2e18f) return static_cast<int64_t>(f);
    const BigInteger& bi = this->bi();
    if (bi > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (bi < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return bi.convert_to<int64_t>();
}

BIorF BIorF::Add(const BIorF& left, const BIorF& right) {
    float s = left.f + right.f;
    // Not finite also covers +inf + -inf, whose integers still have an exact sum.
    if (!std::isfinite(s)) return BIorF(BigInteger(left.bi() + right.bi()));
    return BIorF(s);
}

BIorF BIorF::Subtract(const BIorF& left, const BIorF& right) {
    float s = left.f - right.f;
    if (!std::isfinite(s)) return BIorF(BigInteger(left.bi() - right.bi()));
    return BIorF(s);
}

BIorF BIorF::Multiply(const BIorF& left, const BIorF& right) {
    const float a = left.f, b = right.f;
    const bool aInf = std::isinf(a), bInf = std::isinf(b);
    if (aInf && bInf) return BIorF(BigInteger(left.bi() * right.bi()));
    if (aInf) return BIorF(BigInteger(BIorF::ScaledFactor(b) * left.bi() / BIorF::K));
    if (bInf) return BIorF(BigInteger(BIorF::ScaledFactor(a) * right.bi() / BIorF::K));
    float p = a * b;
    if (std::isfinite(p)) return BIorF(p);
    // The operand of smaller magnitude gives the scaled factor, the other its integer.
    const bool leftSmaller = std::fabs(a) < std::fabs(b);
    const BIorF& smaller = leftSmaller ? left : right;
    const BIorF& larger = leftSmaller ? right : left;
    return BIorF(BigInteger(BIorF::ScaledFactor(smaller.f) * larger.bi() / BIorF::K));
}

BIorF operator/(const BIorF& left, const BIorF& right) {
    const float a = left.f, b = right.f;
    if (std::isfinite(a) && std::isfinite(b)) {
        if (b == 0) DivideByZero();
        float q = a / b;
        if (std::isfinite(q)) return BIorF(q);
        // The float quotient overflowed: a/b = (ma / mb) * 2^(ea - eb), truncated exactly.
        int64_t ma, mb;
        int ea, eb;
        Split(a, ma, ea);
        Split(b, mb, eb);
        int shift = ea - eb;
        BigInteger num(ma);
        BigInteger den(mb);
        if (shift >= 0)
            num <<= shift;
        else
            den <<= -shift;
        return BIorF(BigInteger(num / den));
    }
    if (right.bi() != 0) return IntegerQuotient(left.bi(), right.bi(), 1);
    // A divisor below 1 in magnitude has no integer view; divide by its exact binary value.
    if (std::isfinite(b) && b != 0) {
        int64_t mb;
        int eb;
        Split(b, mb, eb);
        return IntegerQuotient(left.bi(), BigInteger(mb), Pow2(-eb));
    }
    DivideByZero();
}

std::string BIorF::ToString() const {
    const BigInteger& bi = this->bi();
    if (bi > 1000000 || bi < -1000000) return bi.str();
    return Platform::NumberFormat::FloatDefault(f, Engine::Device::DecimalSeparator());
}

}  // namespace Quillo
