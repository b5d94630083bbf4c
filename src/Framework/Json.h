// The JSON utility: records to and from text over nlohmann-json (records provide to_json/from_json).
#pragma once
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Framework/GameFrameworkException.h"
#include "Framework/JsonReader.h"
#include "Framework/Text.h"

namespace GameFramework::Json {

template <class T>
std::string ToJson(const T& obj) {
    nlohmann::json j = obj;
    return j.dump();
}

// A JSON "null" gives nothing; text that is not JSON or does not fit the record throws.
template <class T>
std::optional<T> ToObject(std::string_view text) {
    try {
        // Records come from outside (replies, files): the guarded reader refuses deep nesting.
        JsonReader::Status why = JsonReader::Status::Ok;
        auto parsed = JsonReader::Parse(text, std::numeric_limits<size_t>::max(), JsonReader::kMaxDepth, &why);
        if (!parsed)
            throw GameFrameworkException(
                Text::Format("Can not convert to object with exception '{0}'.", JsonReader::Describe(why)));
        nlohmann::json& j = *parsed;
        if (j.is_null()) return std::nullopt;
        return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw GameFrameworkException(Text::Format("Can not convert to object with exception '{0}'.", e.what()));
    }
}

// The form that takes a run-time type is not supported.
[[noreturn]] inline void ToObjectByType(std::string_view /*typeName*/, std::string_view /*json*/) {
    throw NotSupportedException("ToObject(Type objectType, string json)");
}

// Reads a member if present and of a fitting type; leaves the field as it is otherwise.
template <class T>
void ReadOptional(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = it->get<T>();
}

}  // namespace GameFramework::Json
