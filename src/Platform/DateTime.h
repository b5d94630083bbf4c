// Calendar date-times in 100 ns ticks since 0001-01-01 00:00 with a kind (unspecified, UTC or
// local), time spans, and the date parsing the game needs for HTTP dates. Local time follows
// the engine's device time zone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static TimeSpan FromSeconds(double seconds);
    int64_t Ticks() const { return ticks; }
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    bool operator==(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;

    DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) : ticks_(ticks), kind_(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime UtcNow();
    static DateTime Now();
    // Calendar validity (year 1..9999, real month and day, time fields in range).
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    DateTime AddDays(int64_t days) const { return DateTime(ticks_ + days * TimeSpan::TicksPerDay, kind_); }
    DateTime AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
    DateTime AddSeconds(double seconds) const { return AddTicks(TimeSpan::FromSeconds(seconds).ticks); }

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "yyyy-MM-ddTHH:mm:ss", invariant.
    std::string ToIsoString() const;

    TimeSpan operator-(const DateTime& o) const { return TimeSpan{ticks_ - o.ticks_}; }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    bool operator<(const DateTime& o) const { return ticks_ < o.ticks_; }
    bool operator<=(const DateTime& o) const { return ticks_ <= o.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

namespace DateParse {
// "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'": the HTTP date form, read as UTC; result kind Utc.
std::optional<DateTime> Rfc1123Gmt(std::string_view text);
// "ddd, dd MMM yyyy HH':'mm':'ss zzz" with a numeric offset ("+02:00" or "+0200"); result in UTC.
std::optional<DateTime> Rfc1123Offset(std::string_view text);
// Lenient general parse: ISO 8601 dates and date-times ("yyyy-MM-dd", "yyyy-MM-ddTHH:mm[:ss]",
// "yyyy/MM/dd HH:mm:ss"), optionally ending in "Z" or an offset (then converted to local time),
// and the HTTP form without a zone (kind unspecified).
std::optional<DateTime> General(std::string_view text);
}  // namespace DateParse

}  // namespace Platform
