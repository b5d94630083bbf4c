/*
 * Converts between Unix seconds and calendar times and renders countdown texts. Stamps come in
 * through FromTimeStamp as UTC and go out through ConvertDateTimeToTimestamp, which drops the
 * fraction of a second. GetNetNow and GetNetDataTime apply the shared local2NetDeltaTicks; the day
 * and week checks and the countdowns read the device clock uncorrected. The text methods clamp
 * their input first and then print the parts of a TimeSpan.
 */
#include "GameMain/Scripts/Utility/TimeUtility.h"

#include <cstdio>
#include <stdexcept>

#include "Framework/Text.h"

namespace Quillo {
namespace {

using Platform::DateTimeKind;

DateTime FromTimeStamp(int64_t timeStamp) {
    return DateTime(DateTime::UnixEpochTicks + timeStamp * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

TimeSpan NonNegative(double seconds) {
    return TimeSpan::FromSeconds(seconds < 0 ? 0 : seconds);
}
TimeSpan NonNegative(int64_t seconds) {
    return TimeSpan{(seconds < 0 ? 0 : seconds) * TimeSpan::TicksPerSecond};
}

std::string TwoDigits(int a, int b) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", a, b);
    return buf;
}

// The local now from the device's UTC clock in whole seconds.
DateTime LocalNowWholeSeconds() {
    // Cutting the fraction here keeps the differences in CalRemainTimeForPeriod at whole seconds.
    int64_t utc = DateTime::UtcNow().Ticks();
    return DateTime(utc - utc % TimeSpan::TicksPerSecond, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace

DateTime TimeUtility::GetNetNow() {
    return GetNetDataTime(DateTime::Now());
}

DateTime TimeUtility::GetNetDataTime(DateTime dateTime) {
    // The delta is in local terms, so the sum is left unspecified, which a later conversion to a
    // stamp counts as local.
    return DateTime(dateTime.Ticks() + local2NetDeltaTicks, DateTimeKind::Unspecified);
}

int64_t TimeUtility::GetCurrentTimeStamp() {
    return ConvertDateTimeToTimestamp(DateTime::UtcNow());
}

int64_t TimeUtility::GetCurrentLocalTimeStamp() {
    return ConvertDateTimeToTimestamp(DateTime::Now());
}

int64_t TimeUtility::GetCurrentTimeStampForLocalDate(bool firstDay) {
    DateTime today = DateTime::Now().Date();
    // Sunday is day 0, so (day + 6) % 7 is the number of days since Monday: Wednesday (3) goes
    // back 2 days, Sunday (0) goes back 6.
    if (firstDay) today = today.AddDays(-((static_cast<int>(today.GetDayOfWeek()) + 6) % 7));
    return ConvertDateTimeToTimestamp(today);
}

int64_t TimeUtility::GetCurrentTimeStampForLocalFirstDate() {
    return GetCurrentTimeStampForLocalDate(false);
}

int64_t TimeUtility::ConvertDateTimeToTimestamp(DateTime dateTime) {
    // Going through UTC first gives a local time and its UTC equivalent the same stamp.
    return (dateTime.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

bool TimeUtility::CheckWithinToday(int64_t timeStamp) {
    DateTime local = FromTimeStamp(timeStamp).ToLocalTime();
    DateTime today = DateTime::Now().Date();
    // The range is half-open, so a stamp at exactly the next midnight belongs to tomorrow.
    return today <= local && local < today.AddDays(1);
}

bool TimeUtility::CheckWithinThisWeek(int64_t timeStamp) {
    DateTime now = DateTime::UtcNow();
    // The week here starts on Sunday in UTC, unlike the local Monday of
    // GetCurrentTimeStampForLocalDate, so the two can disagree about which week a moment is in.
    DateTime weekStart = now.Date().AddDays(-static_cast<int>(now.GetDayOfWeek()));
    DateTime t = FromTimeStamp(timeStamp);
    return weekStart <= t && t < weekStart.AddDays(7);
}

std::vector<DateTime> TimeUtility::ConvertTimeStampListToUniqueDateList(const std::vector<int64_t>& timestamps) {
    std::vector<DateTime> dates;
    for (int64_t ts : timestamps) {
        // Days are cut in UTC, so two stamps from one local day can yield two dates. The result
        // keeps the order of first appearance.
        DateTime d = FromTimeStamp(ts).Date();
        bool seen = false;
        for (const DateTime& e : dates) seen = seen || e == d;
        if (!seen) dates.push_back(d);
    }
    return dates;
}

TimeSpan TimeUtility::CalRemainTimeForPeriod(int period) {
    DateTime now = LocalNowWholeSeconds();
    if (period == 1) return now.Date().AddDays(1) - now;
    // On Wednesday (3) this adds 4 days; on Sunday (0) it adds the full 7, so the target is never
    // today.
    if (period == 7) return now.Date().AddDays(7 - static_cast<int>(now.GetDayOfWeek())) - now;
    throw std::invalid_argument("不支持的周期参数");
}

TimeSpan TimeUtility::GetToNextDayRemainingTime() {
    DateTime now = DateTime::Now();
    // Counts to 23:59:59, one second before the midnight that CalRemainTimeForPeriod counts to.
    DateTime endOfDay = now.Date().AddTicks(TimeSpan::TicksPerDay - TimeSpan::TicksPerSecond);
    return endOfDay - now;
}

std::string TimeUtility::ChangeSecondsToDHMS(int64_t seconds) {
    TimeSpan t = NonNegative(seconds);
    return GameFramework::Text::Format("{0}D : {1}H : {2}M : {3}S", t.Days(), t.Hours(), t.Minutes(), t.Seconds());
}

std::string TimeUtility::ChangeSecondsToMS(int64_t seconds) {
    TimeSpan t = NonNegative(seconds);
    if (t.Minutes() == 0) return GameFramework::Text::Format("{0}S", t.Seconds());
    return GameFramework::Text::Format("{0}M : {1}S", t.Minutes(), t.Seconds());
}

std::string TimeUtility::ChangeSecondsToShort(int64_t seconds) {
    TimeSpan t = NonNegative(seconds);
    // Shows the largest unit above zero and the next one down: 90000 seconds give 1D:1H, and 3700
    // give 1H:1M with the 40 seconds dropped.
    if (t.Days() > 0) return GameFramework::Text::Format("{0}D:{1}H", t.Days(), t.Hours());
    if (t.Hours() > 0) return GameFramework::Text::Format("{0}H:{1}M", t.Hours(), t.Minutes());
    if (t.Minutes() > 0) return GameFramework::Text::Format("{0}M:{1}S", t.Minutes(), t.Seconds());
    return GameFramework::Text::Format("{0}S", t.Seconds());
}

std::string TimeUtility::FormatDownTime(double seconds) {
    TimeSpan t = NonNegative(seconds);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    return buf;
}

std::string TimeUtility::FormatDownTime2(double seconds) {
    TimeSpan t = NonNegative(seconds);
    return TwoDigits(t.Minutes(), t.Seconds());
}

std::string TimeUtility::FormatDownTimeHM(double seconds) {
    TimeSpan t = NonNegative(seconds);
    return TwoDigits(t.Hours(), t.Minutes());
}

}  // namespace Quillo
