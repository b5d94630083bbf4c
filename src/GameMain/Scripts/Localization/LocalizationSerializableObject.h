// One entry of a dictionary text: a language (framework enumeration name) and its key-to-text map.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Quillo {

struct LocalizationSerializableObject {
    std::string language;
    // Pairs in the order the text gives them.
    std::vector<std::pair<std::string, std::string>> dic;
};

inline void from_json(const nlohmann::ordered_json& j, LocalizationSerializableObject& o) {
    o.language = j.at("language").get<std::string>();
    o.dic.clear();
    for (auto& [k, v] : j.at("dic").items()) o.dic.emplace_back(k, v.get<std::string>());
}

}  // namespace Quillo
