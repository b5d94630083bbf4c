/*
 * Checks a date value built from civil fields and the parsers that produce it from text. The HTTP
 * forms are strict and give UTC, taking any offset into account, while the general parser turns a
 * zoned text into device local time and leaves an unzoned one as written. That last test depends
 * on a fixed device offset, which it sets first and clears at the end.
 */
#include <gtest/gtest.h>

#include "Engine/Device.h"
#include "Platform/DateTime.h"

using Platform::DateTime;
using Platform::DateTimeKind;
namespace DP = Platform::DateParse;

TEST(DateTimeTest, CivilFieldsRoundTrip) {
    DateTime t(1994, 11, 15, 8, 12, 31);
    EXPECT_EQ(t.Year(), 1994);
    EXPECT_EQ(t.Month(), 11);
    EXPECT_EQ(t.Day(), 15);
    EXPECT_EQ(t.Hour(), 8);
    EXPECT_EQ(t.Minute(), 12);
    EXPECT_EQ(t.Second(), 31);
    EXPECT_EQ(t.GetDayOfWeek(), Platform::DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    DateTime leap(2024, 2, 29);
    // 2024 is a leap year, so the day after 29 February is in March.
    EXPECT_EQ(leap.AddDays(1).Month(), 3);
    EXPECT_EQ(DateTime(1, 1, 1).GetDayOfWeek(), Platform::DayOfWeek::Monday);
}

TEST(DateTimeTest, HttpDateForms) {
    auto gmt = DP::Rfc1123Gmt("Tue, 15 Nov 1994 08:12:31 GMT");
    ASSERT_TRUE(gmt);
    EXPECT_EQ(*gmt, DateTime(1994, 11, 15, 8, 12, 31));
    EXPECT_EQ(gmt->Kind(), DateTimeKind::Utc);
    auto off = DP::Rfc1123Offset("Tue, 15 Nov 1994 10:12:31 +02:00");
    ASSERT_TRUE(off);
    // The offset is taken away to reach UTC: 10:12:31 at +02:00 is 08:12:31. An offset without a
    // colon is accepted too.
    EXPECT_EQ(*off, DateTime(1994, 11, 15, 8, 12, 31));
    EXPECT_TRUE(DP::Rfc1123Offset("Tue, 15 Nov 1994 08:12:31 +0000"));
    // Wrong day name, impossible date, trailing junk, truncated text.
    for (const char* bad : {"Mon, 15 Nov 1994 08:12:31 GMT", "Tue, 31 Nov 1994 08:12:31 GMT",
                            "Tue, 15 Nov 1994 08:12:31 GMT x", "Tue, 15 Nov 1994 08:12", "", "garbage"})
        EXPECT_FALSE(DP::Rfc1123Gmt(bad)) << bad;
}

TEST(DateTimeTest, GeneralParseKeepsUnzonedTextsAsWritten) {
    Engine::Device::SetFixedUtcOffset(2 * 3600);
    auto plain = DP::General("2024-03-05 06:07:08");
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, DateTime(2024, 3, 5, 6, 7, 8));
    // Without a zone the fields stay as they are despite the two-hour offset, and the kind says
    // that the zone is unknown.
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);
    auto zoned = DP::General("2024-03-05T06:07:08Z");
    ASSERT_TRUE(zoned);
    // Z marks UTC, so 06:07:08 moves to the device's local time, 08:07:08.
    EXPECT_EQ(*zoned, DateTime(2024, 3, 5, 8, 7, 8));
    EXPECT_FALSE(DP::General("yesterday"));
    // The fixed offset is global and would shift the local times of later tests.
    Engine::Device::ClearFixedUtcOffset();
}
