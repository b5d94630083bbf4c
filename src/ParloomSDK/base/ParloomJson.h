// JSON helpers of the service bridge: the map forms sent to and read from the native library,
// a guarded parser for outside text, the record form (fields by name) and safe log text.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Parloom {

// Objects keep the order in which their keys were added.
using AnyMap = nlohmann::ordered_json;
using StringMap = nlohmann::ordered_map<std::string, std::string>;

// A text that cannot be read as the expected record.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Json {

constexpr size_t kMaxPayloadBytes = 256 * 1024;
constexpr int kMaxDepth = 64;

// Parses text from outside: too long, too deeply nested or not JSON gives an empty optional.
std::optional<AnyMap> ParseUntrusted(std::string_view text);
// Text fit for one console line: control characters shown as '?', cut at 512 bytes.
std::string SafeLogText(std::string_view text);
// The map form of a string-to-string map.
AnyMap FromStringMap(const StringMap& map);

template <class T>
concept Record = requires(T& t) {
    T::Visit(t, [](const char*, auto&) {});
};

void ReadValue(const AnyMap& j, std::string& out, const char* key);
void ReadValue(const AnyMap& j, int32_t& out, const char* key);
void ReadValue(const AnyMap& j, int64_t& out, const char* key);
void ReadValue(const AnyMap& j, bool& out, const char* key);
void ReadValue(const AnyMap& j, double& out, const char* key);
template <Record T>
void ReadValue(const AnyMap& j, T& out, const char* key);
template <class T>
void ReadValue(const AnyMap& j, std::vector<T>& out, const char* key) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array()) throw RecordError(std::string("field '") + key + "' is not a list");
    for (auto& e : j) {
        T v{};
        ReadValue(e, v, key);
        out.push_back(std::move(v));
    }
}
template <Record T>
void ReadValue(const AnyMap& j, T& out, const char* key) {
    if (j.is_null()) return;
    if (!j.is_object()) throw RecordError(std::string("field '") + key + "' is not an object");
    T::Visit(out, [&](const char* name, auto& field) {
        auto it = j.find(name);
        if (it != j.end()) ReadValue(*it, field, name);
    });
}

inline AnyMap WriteValue(const std::string& v) {
    return v;
}
inline AnyMap WriteValue(int32_t v) {
    return v;
}
inline AnyMap WriteValue(int64_t v) {
    return v;
}
inline AnyMap WriteValue(bool v) {
    return v;
}
inline AnyMap WriteValue(double v) {
    return v;
}
template <Record T>
AnyMap WriteValue(const T& r);
template <class T>
AnyMap WriteValue(const std::vector<T>& v) {
    AnyMap a = AnyMap::array();
    for (auto& e : v) a.push_back(WriteValue(e));
    return a;
}
template <Record T>
AnyMap WriteValue(const T& r) {
    AnyMap o = AnyMap::object();
    T::Visit(r, [&](const char* name, const auto& field) { o[name] = WriteValue(field); });
    return o;
}

// Record form: a JSON object keyed by field names; missing fields keep their defaults.
template <Record T>
T FromText(std::string_view text) {
    auto parsed = ParseUntrusted(text);
    if (!parsed) throw RecordError("not JSON text");
    if (!parsed->is_object()) throw RecordError("not a JSON object");
    T out{};
    ReadValue(*parsed, out, "record");
    return out;
}
template <Record T>
std::string ToText(const T& r) {
    return WriteValue(r).dump();
}

}  // namespace Json
}  // namespace Parloom
