#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Device.h"
#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/Utility/BIorF.h"

using Quillo::BigInteger;
using Quillo::BIorF;

namespace {
const float kInf = std::numeric_limits<float>::infinity();
BigInteger Ten(int n) {
    return boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(n));
}
}  // namespace

TEST(BIorFTest, ConstructorsKeepBothViews) {
    BIorF zero;
    EXPECT_EQ(zero.bi(), 0);
    EXPECT_EQ(zero.f, 0.0f);
    struct Case {
        float in;
        int bi;
    } cases[] = {{2.75f, 2}, {-2.75f, -2}, {0.5f, 0}, {-0.5f, 0}, {1e6f, 1000000}};
    for (const auto& c : cases) {
        BIorF v(c.in);
        EXPECT_EQ(v.bi(), c.bi) << c.in;
        EXPECT_EQ(v.f, c.in);
    }
    EXPECT_EQ(BIorF(3.0e38f).bi(), BigInteger("300000000549775575777803994281145270272"));  // the float's exact value
    BIorF e(Ten(40));
    EXPECT_EQ(e.f, kInf);
    EXPECT_EQ(BIorF(BigInteger(-Ten(40))).f, -kInf);
    EXPECT_EQ(BIorF(BigInteger(12345)).f, 12345.0f);
    BIorF big64(int64_t{1} << 40);
    EXPECT_EQ(big64.bi(), BigInteger(int64_t{1} << 40));
    // Integers a float can not hold keep their exact value (the float view rounds).
    for (int64_t v : {int64_t{16777217}, int64_t{-16777217}, int64_t{2147483647}, (int64_t{1} << 53) + 1}) {
        BIorF exact(v);
        EXPECT_EQ(exact.bi(), BigInteger(v)) << v;
        EXPECT_EQ(exact.ToInt64(), v) << v;
        EXPECT_EQ(exact.f, static_cast<float>(v)) << v;
    }
    EXPECT_EQ(BIorF(2147483647).ToInt32(), 2147483647);
    EXPECT_EQ(BIorF(BigInteger(16777217), 16777216.0f).ToInt32(), 16777217);
    // Float values at the edges of the 32-bit range saturate as their integers do.
    EXPECT_EQ(BIorF(2147483648.0f).ToInt32(), 2147483647);
    EXPECT_EQ(BIorF(-2147483648.0f).ToInt32(), -2147483647 - 1);
    EXPECT_EQ(BIorF(-2147483904.0f).ToInt32(), -2147483647 - 1);
    EXPECT_EQ(BIorF(-2.9f).ToInt32(), -2);
    EXPECT_EQ(BIorF(1e19f).ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(BIorF(-9.0e18f).ToInt64(), static_cast<int64_t>(-9.0e18f));
}

TEST(BIorFTest, NonFiniteFloatIsRejected) {
    EXPECT_THROW(BIorF{std::nanf("")}, GameFramework::GameFrameworkException);
    EXPECT_THROW(BIorF{kInf}, GameFramework::GameFrameworkException);
    EXPECT_THROW(BIorF{-kInf}, GameFramework::GameFrameworkException);
}

TEST(BIorFTest, AdditionStaysFloatUntilItOverflows) {
    BIorF s = BIorF(1.5f) + BIorF(2.25f);
    EXPECT_EQ(s.f, 3.75f);
    EXPECT_EQ(s.bi(), 3);
    BIorF big = BIorF(3.0e38f) + BIorF(3.0e38f);
    EXPECT_EQ(big.f, kInf);
    EXPECT_EQ(big.bi(), BigInteger("600000001099551151555607988562290540544"));
    BIorF diff = BIorF(-3.0e38f) - BIorF(3.0e38f);
    EXPECT_EQ(diff.f, -kInf);
    EXPECT_EQ(diff.bi(), BigInteger("-600000001099551151555607988562290540544"));
    // Two values beyond the float range of opposite signs still add exactly.
    BIorF e(Ten(40));
    BIorF back = e + BIorF(BigInteger(-(Ten(40) - 5)));
    EXPECT_EQ(back.bi(), 5);
    EXPECT_EQ(back.f, 5.0f);
    EXPECT_EQ((e - e).bi(), 0);
}

TEST(BIorFTest, MultiplicationTable) {
    const BIorF E(Ten(40));
    struct Case {
        const char* name;
        BIorF product;
        BigInteger bi;
    } cases[] = {
        {"E x 1.2", E * BIorF(1.2f), 12 * Ten(39)},
        {"E x 0.5", E * BIorF(0.5f), 5 * Ten(39)},
        {"1.2 x E", BIorF(1.2f) * E, 12 * Ten(39)},
        {"E x 1.2345678 keeps four decimals", E * BIorF(1.2345678f), 12345 * Ten(36)},
        {"E x 0.00005 is zero", E * BIorF(0.00005f), 0},
        {"E x E", E * E, Ten(80)},
        // The float 1e35 is 100000004091847875962975319375216640 and 1e20 is 100000002004087734272.
        {"1e35 x 10000", BIorF(1e35f) * BIorF(10000.0f), BigInteger("1000000040918478759629753193752166400000")},
        {"large negative x small positive", BIorF(-1e35f) * BIorF(10000.0f),
         BigInteger("-1000000040918478759629753193752166400000")},
        {"small positive x large negative", BIorF(10000.0f) * BIorF(-1e35f),
         BigInteger("-1000000040918478759629753193752166400000")},
        {"two huge floats", BIorF(1e20f) * BIorF(1e20f), BigInteger("10000000400817550870767646659478483369984")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.product.bi(), c.bi) << c.name;
        if (c.bi > Ten(39) || c.bi < -Ten(39)) {
            EXPECT_TRUE(std::isinf(c.product.f)) << c.name;
        }
    }
    BIorF p = BIorF(1.5f) * BIorF(2.5f);
    EXPECT_EQ(p.f, 3.75f);
    EXPECT_EQ(p.bi(), 3);
}

TEST(BIorFTest, FiniteProductIgnoresTheIntegerViews) {
    BIorF odd(BigInteger(999), 2.0f);
    BIorF p = odd * BIorF(3.0f);
    EXPECT_EQ(p.f, 6.0f);
    EXPECT_EQ(p.bi(), 6);
}

TEST(BIorFTest, DivisionTable) {
    const BIorF E(Ten(40));
    BIorF third = E / BIorF(3);
    EXPECT_EQ(third.bi(), Ten(40) / 3);
    EXPECT_EQ(third.bi().str(), std::string(40, '3'));
    BIorF tenth = E / BIorF(Ten(41));
    EXPECT_EQ(tenth.f, 0.1f);
    EXPECT_EQ(tenth.bi(), 0);
    BIorF nothing = E / BIorF(Ten(45));
    EXPECT_EQ(nothing.f, 0.0f);
    EXPECT_EQ(nothing.bi(), 0);
    BIorF thousand = E / BIorF(BigInteger(Ten(37)));  // q = 10^7 exactly: still the float branch
    EXPECT_EQ(thousand.f, 1000.0f);
    BIorF q = BIorF(3.0f) / BIorF(0.001f);  // float path even above 1000
    EXPECT_FLOAT_EQ(q.f, 3.0f / 0.001f);
    EXPECT_EQ(q.bi(), 2999);  // 0.001f is a little above 0.001, so the float quotient is 2999.9998
}

TEST(BIorFTest, DivisionEdges) {
    EXPECT_THROW(BIorF(1.0f) / BIorF(0.0f), GameFramework::GameFrameworkException);
    EXPECT_THROW(BIorF(Ten(40)) / BIorF(0), GameFramework::GameFrameworkException);
    // A float quotient that overflows becomes the exact integer quotient.
    BIorF over = BIorF(1e38f) / BIorF(0.25f);
    EXPECT_EQ(over.bi(), BigInteger("399999987211427698602625043076692836352"));  // 4 x the float 1e38
    EXPECT_EQ(over.f, kInf);
    // A divisor below 1 divides a huge value by its exact binary value.
    BIorF half = BIorF(Ten(40)) / BIorF(0.5f);
    EXPECT_EQ(half.bi(), 2 * Ten(40));
}

TEST(BIorFTest, UnaryMinusAndConversions) {
    BIorF neg = -BIorF(Ten(40));
    EXPECT_EQ(neg.f, -kInf);
    EXPECT_EQ(neg.bi(), -Ten(40));
    EXPECT_EQ((+neg).bi(), -Ten(40));
    EXPECT_EQ(static_cast<int32_t>(BIorF(7.9f)), 7);
    EXPECT_EQ(static_cast<int32_t>(BIorF(Ten(40))), INT32_MAX);
    EXPECT_EQ(static_cast<int32_t>(neg), INT32_MIN);
    EXPECT_EQ(BIorF(Ten(40)).ToInt64(), INT64_MAX);
    EXPECT_EQ(BIorF(int64_t{5000000000}).ToInt64(), 5000000000);
}

// Four decimals of the fractional factor as the decimal type reads the float (1.15f is 1.15),
// not its binary value (1.1499999761...), which would give 11499 x 10^36.
TEST(BIorFTest, HugeTimesFractionUsesTheDecimalStepOfTheFactor) {
    BIorF product = BIorF(Ten(40)) * BIorF(1.15f);
    EXPECT_EQ(product.bi(), 115 * Ten(38));
    EXPECT_EQ((BIorF(1.15f) * BIorF(Ten(40))).bi(), 115 * Ten(38));
}

TEST(BIorFTest, TextForm) {
    Engine::Device::SetCultureName("en-US");
    EXPECT_EQ(BIorF(1000000).ToString(), "1000000");
    EXPECT_EQ(BIorF(12345678).ToString(), "12345678");
    EXPECT_EQ(BIorF(-12345678).ToString(), "-12345678");
    EXPECT_EQ(BIorF(3.75f).ToString(), "3.75");
    EXPECT_EQ(BIorF(Ten(40)).ToString(), "1" + std::string(40, '0'));
    // Values whose two views differ: above a million the integer's digits, at or below it the float's.
    BIorF big(int64_t{123456789});
    ASSERT_EQ(big.f, 123456792.0f);  // the float view rounds
    EXPECT_EQ(big.ToString(), "123456789");
    EXPECT_EQ(BIorF(int64_t{-123456789}).ToString(), "-123456789");
    BIorF edge(999999.5f);
    ASSERT_EQ(edge.bi(), 999999);
    EXPECT_EQ(edge.ToString(), "999999.5");
    Engine::Device::SetCultureName("pt-BR");
    EXPECT_EQ(BIorF(3.75f).ToString(), "3,75");
    Engine::Device::Reset();
}
