/*
 * Does exact decimal arithmetic for percentage texts. A float is printed to a short decimal,
 * parsed into an integer mantissa and a scale, and from then on only big integers are used, so
 * binary rounding noise never reaches the text. Formatting with missing arguments is handled
 * separately and ends in a warning.
 */
#include "GameMain/Scripts/Utility/DecimalText.h"

#include <cstdio>
#include <cstdlib>

#include "Engine/Debug.h"
#include "Framework/Text.h"

namespace Quillo {

// Works on the printed digits: 0.05f prints as 5.000000e-02, the digits shrink to "5", and scale =
// 1 - 1 + 2 = 2, giving 5 / 10^2.
Decimal Decimal::FromFloat(float value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    // d.dddddde±x
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    auto e = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    int exponent = std::atoi(s.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // value = 0.digits... : digits[0] is at 10^exponent
    int scale = static_cast<int>(digits.size()) - 1 - exponent;
    // A nonzero value has a nonzero first digit and zero was cut to a single "0", so cpp_int
    // cannot take a leading zero as an octal prefix.
    BigInteger m(digits);
    // A negative scale means whole tens were stripped: 1e10f leaves "1" with scale -10, so the
    // zeros go back into the mantissa and scale stays non-negative.
    if (scale < 0) {
        for (int i = 0; i < -scale; ++i) m *= 10;
        scale = 0;
    }
    if (m == 0) scale = 0;
    return Decimal{negative ? BigInteger(-m) : m, scale};
}

// Raises the smaller scale to the larger one on copies: 1 - 0.05 becomes 100 - 5 at scale 2, which
// is 0.95.
Decimal Decimal::operator-(const Decimal& o) const {
    Decimal a = *this, b = o;
    while (a.scale < b.scale) {
        a.mantissa *= 10;
        ++a.scale;
    }
    while (b.scale < a.scale) {
        b.mantissa *= 10;
        ++b.scale;
    }
    return Decimal{a.mantissa - b.mantissa, a.scale};
}

BigInteger Decimal::Truncate() const {
    BigInteger d = 1;
    for (int i = 0; i < scale; ++i) d *= 10;
    return mantissa / d;  // cpp_int division truncates toward zero
}

std::string Decimal::ToString() const {
    bool negative = mantissa < 0;
    std::string digits = (negative ? BigInteger(-mantissa) : mantissa).str();
    if (scale > 0) {
        // Pads so that one digit stays before the point: mantissa 5 at scale 2 becomes "005", then
        // "0.05".
        if (static_cast<int>(digits.size()) <= scale)
            digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - static_cast<size_t>(scale), ".");
    }
    return negative ? "-" + digits : digits;
}

namespace DecimalText {

std::string ChancePercent(float chance) {
    return Decimal::FromFloat(chance).Times100().ToString() + "%";
}

// With 1.25 * 1.1 the product is 1375 at scale 3; dividing by 10 gives 137, so the bonus is 37.
BigInteger BoostPercent(const BigInteger& product, int scale) {
    BigInteger value = product;
    if (scale >= 2) {
        BigInteger d = 1;
        for (int i = 0; i < scale - 2; ++i) d *= 10;
        value /= d;
    } else {
        for (int i = 0; i < 2 - scale; ++i) value *= 10;
    }
    return value - 100;
}

std::string SafeFormat(const std::string& format, const std::vector<std::string>& args) {
    std::vector<GameFramework::Text::Arg> a;
    for (const auto& s : args) a.push_back(GameFramework::Text::MakeArg(s));
    std::string out = GameFramework::Text::FormatArgs(format, a);
    // A placeholder beyond the arguments is kept as text by the formatter; say so once.
    for (size_t i = format.find('{'); i != std::string::npos; i = format.find('{', i + 1)) {
        // A doubled brace is an escape, so both characters are skipped.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t close = format.find('}', i);
        if (close == std::string::npos) break;
        std::string inner = format.substr(i + 1, close - i - 1);
        bool numeric = !inner.empty() && inner.find_first_not_of("0123456789") == std::string::npos;
        // The length test comes before std::stoul, so a long run of digits cannot make it throw.
        if (!numeric || inner.size() > 6 || std::stoul(inner) >= args.size()) {
            Engine::Debug::LogWarning(GameFramework::Text::Format(
                "The text \"{0}\" has a placeholder without a value ({1} given); it is shown as it stands.", format,
                static_cast<int64_t>(args.size())));
            break;
        }
    }
    return out;
}

}  // namespace DecimalText
}  // namespace Quillo
