/*
 * Turns numbers into text and fills numbered placeholders in a format string. FormatArgs scans the
 * format once, copies plain text through, and for a placeholder appends either the argument's
 * ready-made text or, when a spec is given, the result of FormatInteger or FormatNumber. Those two
 * hand work to each other by the spec's first letter, with Fixed doing the rounding and Group the
 * thousands commas. A malformed spec or placeholder yields fallback text instead of an exception.
 */
#include "Framework/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace GameFramework::Text {

std::string ToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back to the same double.
    // It adds no terminating zero, so the end comes from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Separate from the double version because the shortest text depends on the type: 0.1f gives "0.1"
// here, but widened to double first it would give "0.10000000149011612".
std::string ToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

namespace {

// Reads the number after the spec letter: "F3" gives 3, while "F" alone or "Fx" gives the
// fallback.
int SpecDigits(std::string_view spec, int fallback) {
    if (spec.size() <= 1) return fallback;
    int d = 0;
    for (char c : spec.substr(1)) {
        if (c < '0' || c > '9') return fallback;
        d = d * 10 + (c - '0');
        // The cap keeps Fixed within its 512-byte buffer: the largest double has 309 integer
        // digits, and sign, point and 60 decimals bring that to 371 characters.
        if (d > 60) return 60;
    }
    return d;
}

std::string Fixed(double value, int digits) {
    // Round half away from zero, as the number formatting of the original runtime does.
    char buf[512];
    double scale = std::pow(10.0, digits);
    double scaled = value * scale;
    // 0.125 with 2 digits scales to 12.5, rounds to 13 and prints as "0.13"; rounding the exact
    // half to even would give "0.12".
    double rounded = std::round(scaled);
    // Use the rounded value when it is exact enough; fall back to printf for huge numbers.
    if (std::fabs(scaled) < 9e15) {
        std::snprintf(buf, sizeof buf, "%.*f", digits, rounded / scale);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", digits, value);
    }
    std::string s(buf);
    // A small negative value can round to zero yet keep its sign: -0.004 with 2 digits prints as
    // "-0.00", which becomes "0.00" here.
    if (s.size() > 1 && s[0] == '-') {
        bool allZero = true;
        for (char c : s.substr(1))
            if (c != '0' && c != '.') allZero = false;
        if (allZero) s.erase(0, 1);
    }
    return s;
}

std::string Group(const std::string& fixed) {
    size_t start = (fixed[0] == '-') ? 1 : 0;
    size_t dot = fixed.find('.');
    size_t intEnd = dot == std::string::npos ? fixed.size() : dot;
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < intEnd; ++i) {
        out += fixed[i];
        // A comma goes in when a multiple of three digits is left before the point, so
        // "-1234567.89" becomes "-1,234,567.89".
        size_t left = intEnd - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += fixed.substr(intEnd);
    return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view spec) {
    if (spec.empty()) return ToText(value);
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so "f2" works like "F2".
    char k = static_cast<char>(spec[0] & ~0x20);
    switch (k) {
        case 'F':
            return Fixed(value, SpecDigits(spec, 2));
        case 'N':
            return Group(Fixed(value, SpecDigits(spec, 2)));
        case 'P':
            return Fixed(value * 100.0, SpecDigits(spec, 2)) + " %";
        case 'D':
            return FormatInteger(static_cast<int64_t>(value), spec);
        default:
            return ToText(value);
    }
}

// Handles D itself and leaves other letters to FormatNumber, which sends D back here, so the two
// never call each other endlessly.
std::string FormatInteger(int64_t value, std::string_view spec) {
    if (spec.empty()) return std::to_string(value);
    char k = static_cast<char>(spec[0] & ~0x20);
    if (k == 'D') {
        int digits = SpecDigits(spec, 0);
        bool neg = value < 0;
        // The sign is cut from the text, not by negating the value, because the smallest int64_t
        // has no positive counterpart. Zeros then pad the digits alone: -5 with "D3" gives "-005".
        std::string s = neg ? std::to_string(value).substr(1) : std::to_string(value);
        while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
        return neg ? "-" + s : s;
    }
    return FormatNumber(static_cast<double>(value), spec);
}

std::string FormatArgs(std::string_view format, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = format.find('}', i);
            // A brace that is never closed is not a placeholder; the rest of the format is copied
            // as it stands.
            if (close == std::string_view::npos) {
                out += format.substr(i);
                break;
            }
            // For "{1:N0}" inner starts as "1:N0" and is split at the colon into index text "1"
            // and spec "N0".
            std::string_view inner = format.substr(i + 1, close - i - 1);
            std::string_view spec;
            size_t colon = inner.find(':');
            if (colon != std::string_view::npos) {
                spec = inner.substr(colon + 1);
                inner = inner.substr(0, colon);
            }
            size_t index = 0;
            bool ok = !inner.empty();
            for (char d : inner) {
                if (d < '0' || d > '9') {
                    ok = false;
                    break;
                }
                index = index * 10 + static_cast<size_t>(d - '0');
            }
            if (!ok || index >= args.size()) {
                // Keep a placeholder without an argument visible instead of failing the whole text.
                out += format.substr(i, close - i + 1);
            } else {
                const Arg& a = args[index];
                if (spec.empty()) {
                    out += a.text;
                } else {
                    switch (a.kind) {
                        case Arg::Kind::Int:
                            out += FormatInteger(a.i, spec);
                            break;
                        case Arg::Kind::UInt:
                            out += FormatNumber(static_cast<double>(a.u), spec);
                            break;
                        case Arg::Kind::Float:
                        case Arg::Kind::Double:
                            out += FormatNumber(a.d, spec);
                            break;
                        case Arg::Kind::Text:
                            out += a.text;
                            break;
                    }
                }
            }
            // The loop's own increment then steps past the closing brace.
            i = close;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace GameFramework::Text
