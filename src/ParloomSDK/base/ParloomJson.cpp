/*
 * Parses outside text under size and depth limits and reads single JSON values into typed fields.
 * The ReadValue overloads here are the leaves that the header's record and list templates reach
 * for plain fields. They do not convert between kinds: a number sent as text is refused with a
 * RecordError that names the key.
 */
#include "ParloomSDK/base/ParloomJson.h"

#include <limits>

#include "Framework/JsonReader.h"

namespace Parloom::Json {
namespace {
std::string Where(const char* key) {
    return std::string("field '") + key + "'";
}
}  // namespace

std::optional<AnyMap> ParseUntrusted(std::string_view text) {
    return GameFramework::JsonReader::Parse<AnyMap>(text, kMaxPayloadBytes, kMaxDepth);
}

std::string SafeLogText(std::string_view text) {
    constexpr size_t kMax = 512;
    std::string out;
    out.reserve(std::min(text.size(), kMax) + 3);
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (text.size() > kMax) out += "...";
    return out;
}

AnyMap FromStringMap(const StringMap& map) {
    AnyMap o = AnyMap::object();
    for (auto& [k, v] : map) o[k] = v;
    return o;
}

void ReadValue(const AnyMap& j, std::string& out, const char* key) {
    // Null counts as empty text here, whereas the number and bool overloads reject it.
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_string()) throw RecordError(Where(key) + " is not a string");
    out = j.get<std::string>();
}

void ReadValue(const AnyMap& j, int64_t& out, const char* key) {
    if (j.is_number_integer()) {
        // An unsigned value above the signed maximum would come out negative from the conversion
        // below.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw RecordError(Where(key) + " is out of range");
        out = j.get<int64_t>();
        return;
    }
    throw RecordError(Where(key) + " is not a whole number");
}

void ReadValue(const AnyMap& j, int32_t& out, const char* key) {
    int64_t v = 0;
    // Reading 64 bits first lets 3000000000 be refused instead of wrapping to a negative number.
    ReadValue(j, v, key);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw RecordError(Where(key) + " is out of range");
    out = static_cast<int32_t>(v);
}

void ReadValue(const AnyMap& j, bool& out, const char* key) {
    if (!j.is_boolean()) throw RecordError(Where(key) + " is not true or false");
    out = j.get<bool>();
}

void ReadValue(const AnyMap& j, double& out, const char* key) {
    if (!j.is_number()) throw RecordError(Where(key) + " is not a number");
    out = j.get<double>();
}

}  // namespace Parloom::Json
