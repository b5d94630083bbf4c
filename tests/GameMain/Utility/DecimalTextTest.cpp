// The decimal texts of the improve screens: chances keep their decimal places, boosts are cut by
// integer division, skill values truncate after × 100, and unmatched placeholders stay as text.
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "GameMain/Scripts/Utility/DecimalText.h"

using namespace Quillo;

// The percent text keeps as many decimal places as the chance itself: 0.05 has two and gives
// 5.00%, 0.7 has one and gives 70.0%. 0.0300000012f reads as 0.03, hence 3.00%.
TEST(DecimalTextTest, ChancesKeepTheDecimalPlacesOfTheirSource) {
    const std::pair<float, const char*> cases[] = {
        {0.05f, "5.00%"},     {0.7f, "70.0%"},          {1.0f, "100%"},    {0.0f, "0%"},
        {0.0037f, "0.3700%"}, {0.0300000012f, "3.00%"}, {0.17f, "17.00%"}, {0.0000123f, "0.0012300%"}};
    for (const auto& [chance, text] : cases) EXPECT_EQ(DecimalText::ChancePercent(chance), text) << chance;
}

// The second argument is the number of decimal places held in the integer: 11235 with 4 stands for
// 1.1235, is divided by 10^2 to 112, and loses the base 100 to give 12.
TEST(DecimalTextTest, BoostsAreTheFirstDigitsByIntegerDivision) {
    EXPECT_EQ(DecimalText::BoostPercent(BigInteger(107 * 105), 4), 12);    // 11235 -> 112
    EXPECT_EQ(DecimalText::BoostPercent(BigInteger(1050 * 1100), 6), 15);  // 1155000 -> 115
    EXPECT_EQ(DecimalText::BoostPercent(BigInteger(150), 2), 50);
    EXPECT_EQ(DecimalText::BoostPercent(BigInteger(1), 0), 0);  // a presence-only kind
    // Far beyond 64 bits: still exact.
    BigInteger big = 1;
    // Forty factors of three decimals each make 120, so the expected divisor is 10^(120 - 2), a 1
    // with 118 zeros.
    for (int i = 0; i < 40; ++i) big *= 1100;
    EXPECT_EQ(DecimalText::BoostPercent(big, 120), big / BigInteger("1" + std::string(118, '0')) - 100);
}

TEST(DecimalTextTest, SkillValuesTruncateAfterTheDecimalTimes100) {
    EXPECT_EQ(Decimal::FromFloat(0.29f).Times100().Truncate(), 29);  // 0.29f is 0.2899999...
    EXPECT_EQ(Decimal::FromFloat(0.5f).Times100().Truncate(), 50);
    EXPECT_EQ(Decimal::FromFloat(1.05f).Times100().ToString(), "105.00");
    EXPECT_EQ((Decimal::FromFloat(2.5f) - Decimal::FromFloat(2.0f)).ToString(), "0.5");
    EXPECT_EQ(Decimal::FromFloat(-1.25f).ToString(), "-1.25");
    // The nearest float is 123456792; seven significant digits leave 1234568, and zeros fill the
    // rest.
    EXPECT_EQ(Decimal::FromFloat(123456789.0f).ToString(), "123456800");
}

TEST(DecimalTextTest, UnmatchedPlaceholdersStayAsTextWithOneLogLine) {
    Engine::LogCapture log;
    EXPECT_EQ(DecimalText::SafeFormat("Unit health +{0}|Unit damage +{1}", {"5%"}), "Unit health +5%|Unit damage +{1}");
    EXPECT_EQ(DecimalText::SafeFormat("{x} and {99999999999}", {}), "{x} and {99999999999}");
    EXPECT_EQ(DecimalText::SafeFormat("+{0}", {"7%"}), "+7%");
    // Three calls but two lines: the last call finds a value for its placeholder and logs nothing.
    EXPECT_EQ(log.Count("placeholder without a value"), 2u);
}
