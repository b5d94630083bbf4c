#include "GameMain/Scripts/Utility/IntStringUtility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "Engine/Device.h"
#include "Platform/NumberFormat.h"

namespace Quillo {
namespace {

std::vector<std::string> BuildUnitSymbol() {
    std::vector<std::string> s{"", "k", "m", "b", "t"};
    for (char c = 'A'; c <= 'Z'; ++c) s.emplace_back(1, c);
    return s;
}

// The suffix of a text of length L; beyond the table the text carries its power of ten,
// so "1.23e96" rather than reading past the end.
void AppendSuffix(std::string& out, size_t L, size_t head) {
    size_t index = (L - 1) / 3;
    if (index < IntStringUtility::UnitSymbol.size())
        out += IntStringUtility::UnitSymbol[index];
    else
        out.append("e").append(std::to_string(L - head));
}

// Writes into out, keeping its storage: a unit's health text is rewritten at every hit.
void ShortInto(std::string_view s, bool twoDecimals, std::string& out) {
    size_t L = s.size();
    size_t head = (L - 1) % 3 + 1;
    out.clear();
    if (twoDecimals) {
        if (L <= 3) {
            out.append(s);
        } else {
            out.append(s.substr(0, head)).append(".").append(s.substr(head, 2));
        }
        AppendSuffix(out, L, head);
        return;
    }
    size_t n = L < 3 ? L : 3;
    out.append(s.substr(0, head));
    if (n != head) out.append(".").append(s.substr(head, n - head));
    AppendSuffix(out, L, head);
}

std::string Short(const BigInteger& number, bool twoDecimals) {
    std::string out;
    ShortInto(number.str(), twoDecimals, out);
    return out;
}

struct Unit {
    float divisor;
    const char* suffix;
};

// Nothing for numbers below 1000 (negatives included).
bool UnitOf(int64_t number, Unit& unit) {
    if (number >= 1000000000)
        unit = {1.0e9f, "B"};
    else if (number >= 1000000)
        unit = {1.0e6f, "M"};
    else if (number < 1000)
        return false;
    else
        unit = {1000.0f, "K"};
    return true;
}

std::string Compact(int64_t number, const char* pattern) {
    Unit u;
    if (!UnitOf(number, u)) return std::to_string(number);
    float x = static_cast<float>(number) / u.divisor;
    return Platform::NumberFormat::Custom(x, pattern, Engine::Device::DecimalSeparator()) + u.suffix;
}

}  // namespace

const std::vector<std::string> IntStringUtility::UnitSymbol = BuildUnitSymbol();

std::string IntStringUtility::BigIntegerToString3(const BigInteger& number) {
    return Short(number, false);
}

void IntStringUtility::BIorFToString3Into(const BIorF& number, std::string& out) {
    // An integer view that fits 64 bits is written from the machine integer (for a value on the
    // float path, the float truncated toward zero): no big integer to build.
    if (std::isfinite(number.f) && std::fabs(number.f) < 9.2e18f) {
        int64_t v = number.ToInt64();
        if (v != INT64_MAX && v != INT64_MIN) {
            char digits[24];
            auto r = std::to_chars(digits, digits + sizeof digits, v);
            ShortInto(std::string_view(digits, static_cast<size_t>(r.ptr - digits)), false, out);
            return;
        }
    }
    ShortInto(number.bi().str(), false, out);
}

std::string IntStringUtility::BigIntegerToString02(const BigInteger& number) {
    return Short(number, true);
}

std::string IntStringUtility::BIorFToString3(const BIorF& number) {
    if (number.bi() >= 1000) return BigIntegerToString3(number.bi());
    const char* pattern = number.f >= 100 ? "0" : (number.f >= 10 ? "0.#" : "0.##");
    return Platform::NumberFormat::Custom(number.f, pattern, Engine::Device::DecimalSeparator());
}

std::string IntStringUtility::IntToString(int64_t number) {
    return Compact(number, "0.##");
}

std::string IntStringUtility::IntToString2(int64_t number) {
    return Compact(number, "0.#");
}

std::string IntStringUtility::IntToString3(int64_t number) {
    Unit u;
    if (!UnitOf(number, u)) return std::to_string(number);
    float whole = std::floor(static_cast<float>(number) / u.divisor);
    int32_t shown = whole >= 2147483647.0f ? INT32_MAX : static_cast<int32_t>(whole);
    return std::to_string(shown) + u.suffix;
}

int64_t IntStringUtility::longToUniform(int64_t number) {
    Unit u;
    if (!UnitOf(number, u)) return number;
    float whole = std::floor(static_cast<float>(number) / u.divisor);
    int64_t result;
    // The float can round a number near the 64-bit limit up past it.
    if (__builtin_mul_overflow(static_cast<int64_t>(whole), static_cast<int64_t>(u.divisor), &result)) return INT64_MAX;
    return result;
}

}  // namespace Quillo
