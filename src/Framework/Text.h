// Positional text formatting in the "{0}" style used by every log line and message of the game.
// Supports "{n}" and "{n:spec}" where spec is F<d>, N<d>, D<d>, P<d> or empty; "{{" and "}}" escape braces.
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace GameFramework::Text {

// A formatted argument: either already text, or a number kept for a format spec.
struct Arg {
    enum class Kind { Text, Int, UInt, Float, Double } kind = Kind::Text;
    std::string text;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
};

// Shortest text that reads back to the same value ("0.1", "1E+20" style kept simple: "1e+20").
std::string ToText(double value);
std::string ToText(float value);
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const char* value) {
    return value ? value : "";
}

// Numbers with a .NET-style spec ("F2", "N0", "D3", "P1"); an empty spec is the plain text.
std::string FormatNumber(double value, std::string_view spec);
std::string FormatInteger(int64_t value, std::string_view spec);

template <class T>
Arg MakeArg(const T& v) {
    Arg a;
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        a.text = ToText(v);
    } else if constexpr (std::is_enum_v<D>) {
        if constexpr (requires { ToText(v); }) {
            a.text = ToText(v);
        } else {
            a.kind = Arg::Kind::Int;
            a.i = static_cast<int64_t>(v);
            a.text = std::to_string(a.i);
        }
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        a.kind = Arg::Kind::Int;
        a.i = v;
        a.text = std::to_string(v);
    } else if constexpr (std::is_integral_v<D>) {
        a.kind = Arg::Kind::UInt;
        a.u = v;
        a.text = std::to_string(v);
    } else if constexpr (std::is_same_v<D, float>) {
        a.kind = Arg::Kind::Float;
        a.d = v;
        a.text = ToText(v);
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = Arg::Kind::Double;
        a.d = v;
        a.text = ToText(static_cast<double>(v));
    } else if constexpr (std::is_pointer_v<D> && !std::is_convertible_v<D, const char*>) {
        a.text = v ? "object" : "";
    } else {
        a.text = ToText(v);
    }
    return a;
}

std::string FormatArgs(std::string_view format, const std::vector<Arg>& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(format, {});
    } else {
        return FormatArgs(format, std::vector<Arg>{MakeArg(args)...});
    }
}

}  // namespace GameFramework::Text
