/*
 * Turns floating-point values into text by having the standard library write them in scientific
 * notation, pulling the decimal digits out of that text and laying them out by hand. FloatDefault
 * starts from the shortest digits that read back to the same float, while Custom starts from a
 * fixed number of significant digits and rounds once more in decimal. Both share one digit record,
 * and both answer NaN and the infinities before digits are made.
 */
#include "Platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Platform::NumberFormat {
namespace {

// Decimal digits (no leading zeros) and the position of the decimal point relative to them:
// value = 0.d1d2d3... x 10^pointPos.
struct Digits {
    std::string d;
    int pointPos = 0;
    bool negative = false;
};

// Only digit characters are collected, so whatever separator the C locale put in the text is
// skipped. "1.25e+01" gives d = "125" and pointPos = 2, which is 0.125 x 10^2.
Digits FromScientific(const char* text, bool negative) {
    Digits r;
    r.negative = negative;
    const char* p = text;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') r.d += *p;
    int exp10 = (*p == 'e' || *p == 'E') ? std::atoi(p + 1) : 0;
    // Scientific form has one digit before the point and the record has none, hence one more than
    // the exponent.
    r.pointPos = exp10 + 1;
    while (!r.d.empty() && r.d.back() == '0') r.d.pop_back();
    if (r.d.empty()) r.pointPos = 0;
    return r;
}

}  // namespace

std::string FloatDefault(float value, char sep) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Zero would lose its only digit in FromScientific and come out as "0." with nothing after the
    // separator.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    // to_chars writes no terminating zero, so one byte is held back for the line below.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
    *res.ptr = 0;
    Digits g = FromScientific(buf, value < 0);
    std::string out = g.negative ? "-" : "";
    // Nine places before the point at most, three zeros after it at most, as the platform's float text.
    if (g.pointPos > 9 || g.pointPos < -3) {
        out += g.d[0];
        if (g.d.size() > 1) {
            out += sep;
            out += g.d.substr(1);
        }
        // Back to one digit before the point: 1e10 has pointPos 11 and prints as "1E+10", and
        // 0.00001 has pointPos -4 and prints as "1E-05".
        int e = g.pointPos - 1;
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return out + eb;
    }
    // 0.00012 has the digits "12" and pointPos -3, so three zeros go between the separator and the
    // digits.
    if (g.pointPos <= 0) {
        out += "0";
        out += sep;
        out += std::string(static_cast<size_t>(-g.pointPos), '0');
        return out + g.d;
    }
    if (static_cast<int>(g.d.size()) <= g.pointPos)
        return out + g.d + std::string(static_cast<size_t>(g.pointPos) - g.d.size(), '0');
    out += g.d.substr(0, static_cast<size_t>(g.pointPos));
    out += sep;
    return out + g.d.substr(static_cast<size_t>(g.pointPos));
}

std::string Custom(double value, std::string_view pattern, int significantDigits, char sep) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    size_t dot = pattern.find('.');
    std::string_view intPat = pattern.substr(0, dot);
    std::string_view fracPat = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    int minInt = 0;
    for (char c : intPat)
        if (c == '0') ++minInt;
    // The last '0' after the point decides how many decimals must stay: "0.0#" gives minFrac 1 and
    // maxFrac 2.
    int minFrac = 0, maxFrac = static_cast<int>(fracPat.size());
    for (size_t i = 0; i < fracPat.size(); ++i)
        if (fracPat[i] == '0') minFrac = static_cast<int>(i) + 1;

    Digits g;
    if (value != 0) {
        char buf[64];
        // The digit before the point counts too, hence the precision of one less.
        std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, std::fabs(value));
        g = FromScientific(buf, value < 0);
    }
    // Round half away from zero on the decimal digits, at maxFrac places after the point.
    int keep = g.pointPos + maxFrac;
    // keep is the number of digits that survive. 2.345 with "0.##" has the digits "2345" and keep
    // 3; the dropped '5' rounds up and leaves "235", so 2.35.
    if (keep < static_cast<int>(g.d.size())) {
        // The first digit lies more than one place beyond the last decimal, so the value can't
        // round up to anything but zero.
        if (keep < 0) {
            g.d.clear();
        } else {
            bool up = g.d[static_cast<size_t>(keep)] >= '5';
            g.d.resize(static_cast<size_t>(keep));
            if (up) {
                // The carry runs left through nines. 9.96 with "0.#" keeps "99", which turns to
                // "00"; the inserted '1' and the moved point make it 10.
                int i = keep - 1;
                while (i >= 0 && g.d[static_cast<size_t>(i)] == '9') g.d[static_cast<size_t>(i--)] = '0';
                if (i < 0) {
                    g.d.insert(g.d.begin(), '1');
                    ++g.pointPos;
                } else {
                    ++g.d[static_cast<size_t>(i)];
                }
            }
            while (!g.d.empty() && g.d.back() == '0') g.d.pop_back();
        }
        if (g.d.empty()) g.pointPos = 0;
    }
    std::string intPart, fracPart;
    for (int i = 0; i < g.pointPos; ++i)
        intPart += i < static_cast<int>(g.d.size()) ? g.d[static_cast<size_t>(i)] : '0';
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    for (int i = 0; i < maxFrac; ++i) {
        // A negative index stands for a zero between the point and the first digit, as in 0.05,
        // where pointPos is -1.
        int idx = g.pointPos + i;
        fracPart += (idx >= 0 && idx < static_cast<int>(g.d.size())) ? g.d[static_cast<size_t>(idx)] : '0';
    }
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0') fracPart.pop_back();
    std::string out = (g.negative && !g.d.empty()) ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) {
        out += sep;
        out += fracPart;
    }
    // A pattern without a required digit leaves nothing to print for zero.
    if (out.empty() || out == "-") out = "0";
    return out;
}

}  // namespace Platform::NumberFormat
