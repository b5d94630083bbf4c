/*
 * Checks decimal numbers made from floats, multiplied, and cut to 32-bit integers. A conversion
 * rounds to seven significant digits, which hides the float's binary error before the product is
 * formed. Conversions and products that can't be represented throw, whereas the final step to an
 * integer saturates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Framework/GameFrameworkException.h"
#include "Platform/Decimal.h"

using Platform::Decimal;

TEST(DecimalTest, FloatConversionKeepsSevenSignificantDigits) {
    struct Case {
        float in;
        const char* text;
    } cases[] = {
        {1.2f, "1.2"},
        {0.5f, "0.5"},
        {1.2345678f, "1.234568"},
        {0.00005f, "0.00005"},
        {10000.0f, "10000"},
        {-2.75f, "-2.75"},
        {3.0e38f / 1e10f, "30000000000000000000000000000"},
        {1e-30f, "0"},
        {214748.3647f, "214748.4"},
    };
    for (const auto& c : cases) {
        // Guards against inputs near the largest 96-bit value, about 7.92e28, where the conversion
        // would throw. The largest case here is about 3e28 and is still tested.
        if (std::fabs(c.in) >= 7.9e28f) continue;
        EXPECT_EQ(Decimal::FromFloat(c.in).ToString(), c.text) << c.in;
    }
}

TEST(DecimalTest, ScaledFactorTruncatesTowardZero) {
    struct Case {
        float in;
        int32_t scaled;
    } cases[] = {{1.2f, 12000}, {0.5f, 5000},        {1.2345678f, 12345},
                 {0.00005f, 0}, {-1.23456f, -12345}, {10000.0f, 100000000}};
    // 1.2345678 becomes 1.234568 and then 12345.68, which is cut to 12345. The negative case,
    // -12345.6, gives -12345 and not -12346.
    for (const auto& c : cases)
        EXPECT_EQ((Decimal::FromFloat(c.in) * Decimal(10000)).TruncateToInt32Saturated(), c.scaled) << c.in;
}

TEST(DecimalTest, OutOfRangeFailsOrSaturates) {
    EXPECT_THROW(Decimal::FromFloat(NAN), GameFramework::GameFrameworkException);
    EXPECT_THROW(Decimal::FromFloat(INFINITY), GameFramework::GameFrameworkException);
    EXPECT_THROW(Decimal::FromFloat(1e29f), GameFramework::GameFrameworkException);
    // 300000 * 10000 is 3,000,000,000, above the 32-bit maximum of 2,147,483,647, so the result
    // stops at the limit instead of wrapping.
    EXPECT_EQ((Decimal::FromFloat(300000.0f) * Decimal(10000)).TruncateToInt32Saturated(), INT32_MAX);
    EXPECT_EQ((Decimal::FromFloat(-300000.0f) * Decimal(10000)).TruncateToInt32Saturated(), INT32_MIN);
    // A product past 96 bits at scale 0 cannot be represented.
    Decimal big = Decimal::FromFloat(7e28f);
    EXPECT_THROW(big * Decimal(10), GameFramework::GameFrameworkException);
}

TEST(DecimalTest, ProductShedsDecimalsHalfToEven) {
    Decimal tiny = Decimal::FromFloat(0.0000001f);  // scale 7
    Decimal p = tiny;
    for (int i = 0; i < 4; ++i) p = p * tiny;  // would be scale 35
    // Five factors of scale 7 would need 35 decimals, but 28 is the most a value holds. The digit
    // falls off the end, leaving zero that still prints its 28 decimals.
    EXPECT_EQ(p.Scale(), 28);
    EXPECT_EQ(p.ToString(), "0.0000000000000000000000000000");
    Decimal half = Decimal::FromFloat(0.25f) * Decimal::FromFloat(1e-27f);  // 2.5e-28 -> 2e-28 (to even)
    EXPECT_EQ(half.ToString(), "0.0000000000000000000000000002");
}
