/*
 * Checks the clock, timestamp, period and countdown helpers of TimeUtility. The tests that depend
 * on the clock use the TimeZoneTest fixture: they choose a zone and a fixed UTC time first, then
 * compare with dates worked out by hand. The countdown test needs no clock, because its functions
 * only format the seconds they are given.
 */
#include <stdexcept>

#include "GameMain/Utility/TimeZoneFixture.h"

using Platform::DateTime;
using Platform::DateTimeKind;
using Quillo::TimeUtility;

TEST_F(TimeZoneTest, NetNowIsTheLocalClockPlusTheOffset) {
    SetZone("EET-2");
    SetUtcNow(DateTime(2024, 3, 5, 22, 30, 0));
    // 22:30 UTC plus two hours crosses midnight, so the date moves on as well.
    EXPECT_EQ(TimeUtility::GetNetNow(), DateTime(2024, 3, 6, 0, 30, 0));
    EXPECT_EQ(TimeUtility::GetNetNow().Kind(), DateTimeKind::Unspecified);
    TimeUtility::local2NetDeltaTicks = 310000000;
    EXPECT_EQ(TimeUtility::GetNetNow(), DateTime(2024, 3, 6, 0, 30, 31));
}

TEST_F(TimeZoneTest, TimeStamps) {
    SetZone("EET-2");
    SetUtcNow(DateTime(2024, 3, 6, 10, 0, 0, DateTimeKind::Utc));  // a Wednesday
    EXPECT_EQ(TimeUtility::ConvertDateTimeToTimestamp(DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc)), 1);
    // Unspecified counts as local: 02:00:01 local is 00:00:01 UTC.
    EXPECT_EQ(TimeUtility::ConvertDateTimeToTimestamp(DateTime(1970, 1, 1, 2, 0, 1)), 1);
    int64_t now = TimeUtility::GetCurrentTimeStamp();
    EXPECT_EQ(now, TimeUtility::ConvertDateTimeToTimestamp(DateTime(2024, 3, 6, 10, 0, 0, DateTimeKind::Utc)));
    // A timestamp does not depend on the zone, so the local variant gives the same number.
    EXPECT_EQ(TimeUtility::GetCurrentLocalTimeStamp(), now);
    // The expected date has no kind and so counts as local: midnight on 6 March is 22:00 UTC on
    // the 5th. With true, the result is the Monday of that week, 4 March.
    EXPECT_EQ(TimeUtility::GetCurrentTimeStampForLocalDate(),
              TimeUtility::ConvertDateTimeToTimestamp(DateTime(2024, 3, 6)));
    EXPECT_EQ(TimeUtility::GetCurrentTimeStampForLocalDate(true),
              TimeUtility::ConvertDateTimeToTimestamp(DateTime(2024, 3, 4)));
    EXPECT_TRUE(TimeUtility::CheckWithinToday(now));
    EXPECT_TRUE(TimeUtility::CheckWithinToday(TimeUtility::GetCurrentTimeStampForLocalDate()));
    // Today starts at local midnight inclusive, so one second earlier is already yesterday.
    EXPECT_FALSE(TimeUtility::CheckWithinToday(TimeUtility::GetCurrentTimeStampForLocalDate() - 1));
    EXPECT_TRUE(TimeUtility::CheckWithinThisWeek(now));
    EXPECT_FALSE(TimeUtility::CheckWithinThisWeek(now - 7 * 86400));
    // Duplicates are dropped by date, and the order of first appearance is kept, not sorted: 3
    // January comes before 1 January.
    auto dates = TimeUtility::ConvertTimeStampListToUniqueDateList({86400 * 2 + 5, 10, 86400 * 2 + 99, 20});
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0], DateTime(1970, 1, 3));
    EXPECT_EQ(dates[1], DateTime(1970, 1, 1));
}

TEST_F(TimeZoneTest, RemainingTimeToPeriodEnds) {
    SetZone("EET-2");
    SetUtcNow(DateTime(2024, 3, 6, 20, 0, 0).AddTicks(5000000));  // Wednesday 22:00:00.5 local
    // The half second is dropped here: 22:00:00.5 leaves exactly 7200 s, not 7199.5. For period 7
    // the 74 hours reach 00:00 on Sunday.
    EXPECT_EQ(TimeUtility::CalRemainTimeForPeriod(1).TotalSeconds(), 2 * 3600);
    EXPECT_EQ(TimeUtility::CalRemainTimeForPeriod(7).TotalSeconds(), (3 * 24 + 2) * 3600);
    // This one counts to 23:59:59 and keeps the fraction: 7200 - 1 - 0.5 = 7198.5 s.
    EXPECT_EQ(TimeUtility::GetToNextDayRemainingTime().TotalSeconds(), 2 * 3600 - 1 - 0.5);
    try {
        TimeUtility::CalRemainTimeForPeriod(30);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "不支持的周期参数");
    }
}

TEST(TimeUtilityTest, CountdownTexts) {
    // 90061 s is one day, one hour, one minute and one second. The long text shows all four units
    // and the short one the two largest, "1D:1H". The clock formats drop the days, and the
    // minute-second forms drop the hours too. Negative input is shown as 0.
    struct Case {
        int64_t s;
        const char* dhms;
        const char* ms;
        const char* shortText;
        const char* down;
        const char* down2;
        const char* hm;
    } cases[] = {
        {0, "0D : 0H : 0M : 0S", "0S", "0S", "00:00:00", "00:00", "00:00"},
        {59, "0D : 0H : 0M : 59S", "59S", "59S", "00:00:59", "00:59", "00:00"},
        {300, "0D : 0H : 5M : 0S", "5M : 0S", "5M:0S", "00:05:00", "05:00", "00:05"},
        {3661, "0D : 1H : 1M : 1S", "1M : 1S", "1H:1M", "01:01:01", "01:01", "01:01"},
        {90061, "1D : 1H : 1M : 1S", "1M : 1S", "1D:1H", "01:01:01", "01:01", "01:01"},
        {-5, "0D : 0H : 0M : 0S", "0S", "0S", "00:00:00", "00:00", "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtility::ChangeSecondsToDHMS(c.s), c.dhms) << c.s;
        EXPECT_EQ(TimeUtility::ChangeSecondsToMS(c.s), c.ms) << c.s;
        EXPECT_EQ(TimeUtility::ChangeSecondsToShort(c.s), c.shortText) << c.s;
        EXPECT_EQ(TimeUtility::FormatDownTime(static_cast<double>(c.s)), c.down) << c.s;
        EXPECT_EQ(TimeUtility::FormatDownTime2(static_cast<double>(c.s)), c.down2) << c.s;
        EXPECT_EQ(TimeUtility::FormatDownTimeHM(static_cast<double>(c.s)), c.hm) << c.s;
    }
    // Fractions of a second are cut off, so 299.9 does not round up to 05:00.
    EXPECT_EQ(TimeUtility::FormatDownTime2(299.9), "04:59");
}
