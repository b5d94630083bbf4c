/*
 * Turns the argument list into an Options value or a one-line error, reading from left to right
 * and stopping at the first bad argument. It prints nothing and leaves that to the caller. When an
 * option is repeated, the last value wins.
 */
#include "App/Options.h"

#include <charconv>

namespace App {

const char* UsageLine() {
#ifdef QUILLO_DEVELOPER_TOOLS
    return "usage: quillo [--headless] [--frames N] [--data-dir DIR] [--seed N] [--screenshot FILE] [--input FILE] "
           "[--service-panel]";
#else
    return "usage: quillo [--headless] [--frames N] [--data-dir DIR] [--seed N] [--screenshot FILE] [--input FILE]";
#endif
}

namespace {
// The whole text must be used up, so "12x", " 12" and "+5" fail, as does a number too large for T.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}
// An argument echoed in the one-line error: control characters are shown as escapes.
std::string Printable(const std::string& arg) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : arg) {
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Byte 0x1b becomes \x1b: the high half gives 1, the low half b.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like: "--input --headless" names a file.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after --help is still an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            int n = 0;
            // Zero is refused because 0 in Options stands for no limit.
            if (!value(v) || !ParseNumber(v, n) || n <= 0)
                return {std::nullopt, "quillo: --frames needs a positive whole number"};
            o.frames = n;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return {std::nullopt, "quillo: --data-dir needs a directory"};
            o.dataDir = v;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return {std::nullopt, "quillo: --seed needs a whole number"};
            o.seed = s;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return {std::nullopt, "quillo: --screenshot needs a file name"};
            o.screenshot = v;
        } else if (a == "--input") {
            if (!value(v) || v.empty()) return {std::nullopt, "quillo: --input needs a file name"};
            o.input = v;
#ifdef QUILLO_DEVELOPER_TOOLS
        } else if (a == "--service-panel") {
            o.servicePanel = true;
#endif
        } else {
            return {std::nullopt, "quillo: unknown option '" + Printable(a) + "'"};
        }
    }
    return {o, {}};
}

}  // namespace App
