/*
 * Converts calendar fields to a tick count and back, moves times between UTC and device local
 * time, and reads dates from text. The parsers run a Cursor over the text and collect numbers in
 * Fields; Build then checks them before the constructor, which checks nothing itself, turns them
 * into ticks. An offset found in the text is subtracted afterwards to reach UTC. No state is kept
 * between calls; the current time and zone offset come from the engine's device. Unreadable text
 * gives an empty optional.
 */
#include "Platform/DateTime.h"

#include <cctype>
#include <cstdio>

#include "Engine/Device.h"

namespace Platform {
namespace {

constexpr int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
    // Days before each month in a common year; m indexes it unchecked and so must be 1 to 12.
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    // yy counts completed years, so its quotients add the leap days already past. For 1970-01-01:
    // 1969 * 365 + 492 - 19 + 4 = 719162.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + before[m - 1] + d - 1;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (leap && m > 2) ++days;
    return days;
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    // Shift to the 0000-03-01 based algorithm (days from 1970 first).
    int64_t z = days - 719162 + 719468;  // 719162 = days from 0001-01-01 to 1970-01-01
    // Years start in March here, which puts a leap day last, and 146097 days make one 400-year
    // cycle. Day 0 gives z = 306 and era 0.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // The corrections take the leap days out of doe, so the last day of a leap year does not spill
    // into the next year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t yr = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March. Day 0 has doy 306, so mp = 1532 / 153 = 10, then d = 306 - 306
    // + 1 = 1, m = 1 and, because January belongs to the next civil year, y = 1.
    int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yr + (m <= 2 ? 1 : 0));
}

int DaysInMonth(int y, int m) {
    static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : dm[m - 1];
}

int64_t OffsetTicksAtUtc(int64_t utcTicks) {
    int64_t secs = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    return Engine::Device::UtcOffsetSeconds(secs) * TimeSpan::TicksPerSecond;
}

// A small cursor over the text being parsed.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool End() const { return i >= s.size(); }
    void SkipSpaces() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool Char(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Takes digits greedily up to maxDigits: "123" with a maximum of 2 gives 12 and leaves the 3.
    // With too few digits it returns false, yet those read stay consumed and out is still written.
    bool Number(int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
    // Case-insensitive match of one of the names; returns its index.
    int Name(const char* const* names, int count, size_t len) {
        // Keeps the comparison inside the text. The cursor moves only on a match, so a failed try
        // leaves the text for the next rule.
        if (i + len > s.size()) return -1;
        for (int k = 0; k < count; ++k) {
            bool ok = true;
            for (size_t j = 0; j < len && ok; ++j)
                ok = std::tolower(static_cast<unsigned char>(s[i + j])) ==
                     std::tolower(static_cast<unsigned char>(names[k][j]));
            if (ok) {
                i += len;
                return k;
            }
        }
        return -1;
    }
};

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kGmt[] = {"GMT"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Fields {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // -1 means the text had no day name, and Build then skips the weekday check.
    int dow = -1;
};

// "ddd, dd MMM yyyy HH:mm:ss" (the day name and its comma optional in lenient mode).
bool HttpCore(Cursor& c, Fields& f, bool requireDayName) {
    c.SkipSpaces();
    // The index follows DayOfWeek's numbering (Sunday 0), which lets Build compare the two
    // directly.
    f.dow = c.Name(kDays, 7, 3);
    if (f.dow >= 0) {
        if (!c.Char(',')) return false;
        c.SkipSpaces();
    } else if (requireDayName) {
        return false;
    }
    if (!c.Number(1, 2, f.d)) return false;
    c.SkipSpaces();
    // No match gives -1 + 1 = 0, which the next line rejects; "Jan" gives 1.
    f.mo = c.Name(kMonths, 12, 3) + 1;
    if (f.mo <= 0) return false;
    c.SkipSpaces();
    if (!c.Number(4, 4, f.y)) return false;
    c.SkipSpaces();
    if (!c.Number(2, 2, f.h) || !c.Char(':') || !c.Number(2, 2, f.mi) || !c.Char(':') || !c.Number(2, 2, f.s))
        return false;
    return true;
}

std::optional<DateTime> Build(const Fields& f, DateTimeKind kind) {
    // Has to come before the constructor, where the month indexes a table.
    if (!DateTime::IsValid(f.y, f.mo, f.d, f.h, f.mi, f.s)) return std::nullopt;
    DateTime t(f.y, f.mo, f.d, f.h, f.mi, f.s, kind);
    // A day name that contradicts the date makes the text unreadable.
    if (f.dow >= 0 && static_cast<int>(t.GetDayOfWeek()) != f.dow) return std::nullopt;
    return t;
}

// "+hh:mm", "+hhmm" or "+hh"; sets seconds east of UTC.
bool Offset(Cursor& c, int& seconds) {
    int sign = c.Char('+') ? 1 : (c.Char('-') ? -1 : 0);
    if (sign == 0) return false;
    int hh = 0, mm = 0;
    if (!c.Number(2, 2, hh)) return false;
    if (c.Char(':')) {
        if (!c.Number(2, 2, mm)) return false;
    } else {
        // A minimum of 0 cannot fail, so "+05" leaves mm at 0, while "+0530" gives 5 * 3600 + 30 *
        // 60 = 19800 seconds.
        c.Number(0, 2, mm);
    }
    if (hh > 14 || mm > 59) return false;
    seconds = sign * (hh * 3600 + mm * 60);
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan{static_cast<int64_t>(seconds * TicksPerSecond)};
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond),
      kind_(kind) {}

bool DateTime::IsValid(int y, int mo, int d, int h, int mi, int s) {
    // Tested left to right, so DaysInMonth is called only with a month from 1 to 12.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return false;
    return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

DateTime DateTime::UtcNow() {
    return DateTime(Engine::Device::UtcNowTicks(), DateTimeKind::Utc);
}
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return d;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset at the local time's own moment, found from a first guess.
    int64_t guess = ticks_ - OffsetTicksAtUtc(ticks_);
    // One lookup can hit the wrong side of a clock change. If the offset goes from +1 to +2 hours
    // at 01:00 UTC, local 01:30 is first looked up as 01:30 UTC (+2), giving the guess 23:30; the
    // offset there is +1, so the result is 00:30 UTC.
    int64_t utc = ticks_ - OffsetTicksAtUtc(guess);
    // Near year 1 or 9999 the shift can leave the calendar range, so the result is clamped to its
    // ends.
    if (utc < 0) utc = 0;
    if (utc > kMaxTicks) utc = kMaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The ticks are already taken as UTC here, so a single lookup is enough.
    int64_t local = ticks_ + OffsetTicksAtUtc(ticks_);
    if (local < 0) local = 0;
    if (local > kMaxTicks) local = kMaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

namespace DateParse {

std::optional<DateTime> Rfc1123Gmt(std::string_view text) {
    Cursor c{text};
    Fields f;
    if (!HttpCore(c, f, true)) return std::nullopt;
    // One real space is required before the zone: "00:00:00GMT" is refused.
    if (!c.Char(' ')) return std::nullopt;
    c.SkipSpaces();
    if (c.Name(kGmt, 1, 3) < 0) return std::nullopt;
    c.SkipSpaces();
    if (!c.End()) return std::nullopt;
    return Build(f, DateTimeKind::Utc);
}

std::optional<DateTime> Rfc1123Offset(std::string_view text) {
    Cursor c{text};
    Fields f;
    if (!HttpCore(c, f, true)) return std::nullopt;
    c.SkipSpaces();
    int offset = 0;
    if (!Offset(c, offset)) return std::nullopt;
    c.SkipSpaces();
    if (!c.End()) return std::nullopt;
    // The weekday is checked against the date as written, before the offset can move it to another
    // day.
    auto t = Build(f, DateTimeKind::Unspecified);
    if (!t) return std::nullopt;
    // Local time is UTC plus the offset: 14:00 at +0200 becomes 12:00 UTC.
    int64_t utc = t->Ticks() - offset * TimeSpan::TicksPerSecond;
    if (utc < 0 || utc > kMaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc);
}

std::optional<DateTime> General(std::string_view text) {
    {
        // The HTTP form gets its own cursor and fields, so a failed attempt leaves nothing behind
        // for the ISO attempt below.
        Cursor c{text};
        Fields f;
        if (HttpCore(c, f, false)) {
            c.SkipSpaces();
            if (c.End()) return Build(f, DateTimeKind::Unspecified);
        }
    }
    Cursor c{text};
    c.SkipSpaces();
    Fields f;
    if (!c.Number(4, 4, f.y)) return std::nullopt;
    // The separator is remembered because both must agree: "2024-01/05" is refused.
    char sep = c.Char('-') ? '-' : (c.Char('/') ? '/' : 0);
    if (!sep || !c.Number(1, 2, f.mo) || !c.Char(sep) || !c.Number(1, 2, f.d)) return std::nullopt;
    bool zoned = false;
    int offset = 0;
    if (c.Char('T') || c.Char(' ')) {
        c.SkipSpaces();
        if (!c.Number(1, 2, f.h) || !c.Char(':') || !c.Number(2, 2, f.mi)) return std::nullopt;
        if (c.Char(':') && !c.Number(2, 2, f.s)) return std::nullopt;
        // Up to seven fraction digits are read and dropped; an eighth stays in the text and makes
        // the parse fail.
        if (c.Char('.')) {
            int frac;
            c.Number(1, 7, frac);
        }
        c.SkipSpaces();
        if (c.Char('Z') || c.Char('z')) {
            zoned = true;
        } else if (!c.End()) {
            if (!Offset(c, offset)) return std::nullopt;
            zoned = true;
        }
    }
    c.SkipSpaces();
    if (!c.End()) return std::nullopt;
    auto t = Build(f, DateTimeKind::Unspecified);
    // Without a zone the time is returned as written, with kind Unspecified.
    if (!t || !zoned) return t;
    int64_t utc = t->Ticks() - offset * TimeSpan::TicksPerSecond;
    if (utc < 0 || utc > kMaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace DateParse
}  // namespace Platform
