/*
 * Checks the text of floats, both in the default form and through patterns of 0 and #. The default
 * form prints the shortest digits that identify the float and changes to an exponent for very
 * small and very large values. Both take the decimal separator as an optional last argument.
 */
#include <gtest/gtest.h>

#include "Platform/NumberFormat.h"

namespace NF = Platform::NumberFormat;

TEST(NumberFormatTest, FloatDefaultText) {
    // The change to an exponent lies between 0.0001 and 0.00001. 123456789 has no exact float, so
    // its short digits are filled up with a zero.
    struct Case {
        float in;
        const char* text;
    } cases[] = {
        {3.75f, "3.75"},
        {0.1f, "0.1"},
        {1000000.0f, "1000000"},
        {-2.75f, "-2.75"},
        {1.7280002f, "1.7280002"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e9f, "1E+09"},
        {123456789.0f, "123456790"},
        {0.0f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(NF::FloatDefault(c.in), c.text) << c.in;
    EXPECT_EQ(NF::FloatDefault(3.75f, ','), "3,75");
}

TEST(NumberFormatTest, CustomPatterns) {
    // A # drops a trailing zero and a 0 keeps it, so 3.1 gives "3.10" with "0.00". Halves round
    // away from zero, 1.125 to 1.13, and -0.004 loses its minus sign once it rounds to 0.
    struct Case {
        float in;
        const char* pattern;
        const char* text;
    } cases[] = {
        {150.6f, "0", "151"},       {12.34f, "0.#", "12.3"},    {1.728f, "0.##", "1.73"}, {1.2f, "0.##", "1.2"},
        {999.7f, "0", "1000"},      {999.999f, "0.##", "1000"}, {1.234f, "0.##", "1.23"}, {1.5f, "0.##", "1.5"},
        {2.0f, "0.##", "2"},        {1.125f, "0.##", "1.13"},   {0.004f, "0.##", "0"},    {-0.004f, "0.##", "0"},
        {-1.236f, "0.##", "-1.24"}, {0.5f, "0", "1"},           {3.1f, "0.00", "3.10"},
    };
    for (const auto& c : cases) EXPECT_EQ(NF::Custom(c.in, c.pattern), c.text) << c.in << " " << c.pattern;
    EXPECT_EQ(NF::Custom(1.23f, "0.##", ','), "1,23");
}
