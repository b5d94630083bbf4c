/*
 * Pins the short number texts shown with unit letters, for big integers, for two-view values and
 * for 64-bit counts. The formatters differ mainly in whether they round or cut and in how many
 * decimals they keep, so the tables run similar inputs through each. The decimal separator of some
 * of them comes from the device culture, a global setting that the fixture fixes before each test
 * and resets afterwards.
 */
#include <gtest/gtest.h>

#include "Engine/Device.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"

using Quillo::BigInteger;
using Quillo::BIorF;
using Quillo::IntStringUtility;
using S = IntStringUtility;

namespace {
// Exact power of ten; n must not be negative, as the cast would turn it into a huge exponent.
BigInteger Ten(int n) {
    return boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(n));
}

class IntStringUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Device::SetCultureName("en-US"); }
    void TearDown() override { Engine::Device::Reset(); }
};
}  // namespace

TEST_F(IntStringUtilityTest, UnitSymbolTable) {
    // Each index is one more power of 1000: the empty unit, four small letters, then A to Z at 5
    // to 30. The last unit is therefore 10^90, and the table reaches just below 10^93.
    ASSERT_EQ(S::UnitSymbol.size(), 31u);
    EXPECT_EQ(S::UnitSymbol[0], "");
    EXPECT_EQ(S::UnitSymbol[1], "k");
    EXPECT_EQ(S::UnitSymbol[4], "t");
    EXPECT_EQ(S::UnitSymbol[5], "A");
    EXPECT_EQ(S::UnitSymbol[30], "Z");
}

// Three digits are kept and the rest is cut, not rounded: 999999 stays 999k. A minus sign uses up
// one digit place, so -1234 gives -1.2k. Past the table the exponent stays a multiple of three:
// 123 x 10^95 is 12.3e96.
TEST_F(IntStringUtilityTest, BigIntegerToString3) {
    struct Case {
        BigInteger n;
        const char* text;
    } cases[] = {
        {5, "5"},
        {42, "42"},
        {999, "999"},
        {1000, "1.00k"},
        {1234, "1.23k"},
        {12345, "12.3k"},
        {999999, "999k"},
        {1234567, "1.23m"},
        {Ten(15), "1.00A"},
        {-1234, "-1.2k"},
        {-5, "-5"},
        {0, "0"},
        {Ten(92), "100Z"},
        {Ten(12), "1.00t"},
        // Past the table the text names its power of ten.
        {Ten(93), "1.00e93"},
        {BigInteger(123) * Ten(95), "12.3e96"},
    };
    for (const auto& c : cases) EXPECT_EQ(S::BigIntegerToString3(c.n), c.text) << c.n;
}

// The health text written in place reads as the integer view's short text, on the float path,
// across the float's exact-integer limit and the 64-bit limit, and for values kept exact.
TEST_F(IntStringUtilityTest, BIorFToString3IntoMatchesTheIntegerView) {
    // Starts non-empty and is reused for each value, so text that was appended instead of replaced
    // would fail.
    std::string out = "left over from an earlier hit";
    const BIorF values[] = {
        BIorF(0.0f),      BIorF(7.9f),        BIorF(-7.9f),       BIorF(999.99f),  BIorF(1234.5f),
        BIorF(-45678.0f), BIorF(16777215.0f), BIorF(16777216.0f), BIorF(3.0e9f),   BIorF(int64_t{123456789}),
        BIorF(Ten(40)),   BIorF(1.0e30f),     BIorF(1.0e9f),      BIorF(-3.5e12f), BIorF(9.1e18f),
        BIorF(-9.1e18f),  BIorF(9.3e18f),     BIorF(Ten(18))};
    for (const BIorF& v : values) {
        S::BIorFToString3Into(v, out);
        EXPECT_EQ(out, S::BigIntegerToString3(v.bi())) << v.f;
    }
}

// From 1000 up there are two decimals whatever the size, again cut: 12345 is 12.34k, not 12.35k.
TEST_F(IntStringUtilityTest, BigIntegerToString02) {
    struct Case {
        BigInteger n;
        const char* text;
    } cases[] = {{12345, "12.34k"}, {1000, "1.00k"}, {999999, "999.99k"}, {999, "999"}, {7, "7"}, {1234567, "1.23m"}};
    for (const auto& c : cases) EXPECT_EQ(S::BigIntegerToString02(c.n), c.text) << c.n;
}

// Below 1000 the float view is rounded, so 999 paired with 999.7f reads 1000 without a unit. 10^40
// is 10 x 10^39, and 39 / 3 = 13 is the index of I.
TEST_F(IntStringUtilityTest, BIorFToString3) {
    struct Case {
        BIorF v;
        const char* text;
    } cases[] = {
        {BIorF(150.6f), "151"},
        {BIorF(12.34f), "12.3"},
        {BIorF(1.728f), "1.73"},
        {BIorF(1.2f), "1.2"},
        {BIorF(BigInteger(999), 999.7f), "1000"},
        {BIorF(1234), "1.23k"},
        {BIorF(Ten(40)), "10.0I"},
    };
    for (const auto& c : cases) EXPECT_EQ(S::BIorFToString3(c.v), c.text);
}

// The first two forms round to two and one decimals, the third cuts to whole units, and the
// uniform value is that third form written out as a number. The unit is picked before rounding, so
// 999999 gives 1000K rather than 1M. Negative counts pass through unchanged.
TEST_F(IntStringUtilityTest, CompactCounts) {
    struct Case {
        int64_t n;
        const char* s1;
        const char* s2;
        const char* s3;
        int64_t uniform;
    } cases[] = {
        {999, "999", "999", "999", 999},
        {1000, "1K", "1K", "1K", 1000},
        {1234, "1.23K", "1.2K", "1K", 1000},
        {1500, "1.5K", "1.5K", "1K", 1000},
        {999999, "1000K", "1000K", "999K", 999000},
        {2000000, "2M", "2M", "2M", 2000000},
        {5600000, "5.6M", "5.6M", "5M", 5000000},
        {1234567890, "1.23B", "1.2B", "1B", 1000000000},
        {-1234, "-1234", "-1234", "-1234", -1234},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S::IntToString(c.n), c.s1) << c.n;
        EXPECT_EQ(S::IntToString2(c.n), c.s2) << c.n;
        EXPECT_EQ(S::IntToString3(c.n), c.s3) << c.n;
        EXPECT_EQ(S::longToUniform(c.n), c.uniform) << c.n;
    }
    // INT64_MAX / 10^9 is 9223372036, and the nearest 32-bit float to it is 9223371776.
    EXPECT_EQ(S::longToUniform(INT64_MAX), 9223371776000000000);
    // The same quotient is beyond the 32-bit integer range, so the text shows that range's
    // maximum.
    EXPECT_EQ(S::IntToString3(INT64_MAX), "2147483647B");
}

TEST_F(IntStringUtilityTest, DecimalSeparatorFollowsTheCulture) {
    Engine::Device::SetCultureName("pt-BR");
    EXPECT_EQ(S::IntToString(1234), "1,23K");
    EXPECT_EQ(S::BIorFToString3(BIorF(1.728f)), "1,73");
    // The big-integer family writes its point as part of the text pattern.
    EXPECT_EQ(S::BigIntegerToString3(1234), "1.23k");
}
