// Time stamps, the clock corrected by the network time, and countdown texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/DateTime.h"

namespace Quillo {

using Platform::DateTime;
using Platform::TimeSpan;

class TimeUtility {
public:
    // Ticks to add to the device's local clock to get the server's time in local terms.
    // Set by the network-time probe; kept in memory only.
    static inline int64_t local2NetDeltaTicks = 0;

    static DateTime GetNetNow();
    static DateTime GetNetDataTime(DateTime dateTime);
    // Seconds since 1970-01-01 UTC of the device's clock (not corrected).
    static int64_t GetCurrentTimeStamp();
    static int64_t GetCurrentLocalTimeStamp();
    // Today's local midnight, or with firstDay the local midnight that began this week's Monday.
    static int64_t GetCurrentTimeStampForLocalDate(bool firstDay = false);
    static int64_t GetCurrentTimeStampForLocalFirstDate();
    // An unspecified kind counts as local.
    static int64_t ConvertDateTimeToTimestamp(DateTime dateTime);
    static bool CheckWithinToday(int64_t timeStamp);
    // True when the time stamp lies in the current week (Sunday 00:00 to the next Sunday, UTC calendar).
    static bool CheckWithinThisWeek(int64_t timeStamp);
    static std::vector<DateTime> ConvertTimeStampListToUniqueDateList(const std::vector<int64_t>& timestamps);
    // Period 1: to the next local midnight; 7: to the local midnight that begins next Sunday.
    // Throws std::invalid_argument for any other period.
    static TimeSpan CalRemainTimeForPeriod(int period);
    static TimeSpan GetToNextDayRemainingTime();

    // Countdown texts. A negative duration shows as zero.
    static std::string ChangeSecondsToDHMS(int64_t seconds);
    static std::string ChangeSecondsToMS(int64_t seconds);
    static std::string ChangeSecondsToShort(int64_t seconds);
    static std::string FormatDownTime(double seconds);    // "hh:mm:ss", days dropped
    static std::string FormatDownTime2(double seconds);   // "mm:ss", hours dropped
    static std::string FormatDownTimeHM(double seconds);  // "hh:mm"
};

}  // namespace Quillo
