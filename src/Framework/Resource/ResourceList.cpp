// The resource list's JSON form and its hash code.
#include <array>
#include <nlohmann/json.hpp>

#include "Framework/GameFrameworkException.h"
#include "Framework/Resource/ResourceTypes.h"
#include "Framework/Text.h"

namespace GameFramework {

uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string ResourceListToJson(const ResourceList& list) {
    nlohmann::ordered_json j;
    j["InternalResourceVersion"] = list.InternalResourceVersion;
    auto& arr = j["Resources"] = nlohmann::ordered_json::array();
    for (auto& e : list.Resources) {
        arr.push_back({{"Name", e.Name},
                       {"Length", e.Length},
                       {"HashCode", static_cast<int32_t>(e.HashCode)},
                       {"ZipLength", e.ZipLength},
                       {"ZipHashCode", static_cast<int32_t>(e.ZipHashCode)},
                       {"Groups", e.Groups}});
    }
    return j.dump(1, '\t') + "\n";
}

ResourceList ResourceListFromJson(std::string_view text) {
    try {
        auto j = nlohmann::json::parse(text);
        ResourceList list;
        list.InternalResourceVersion = j.at("InternalResourceVersion").get<int32_t>();
        for (auto& r : j.at("Resources")) {
            ResourceListEntry e;
            e.Name = r.at("Name").get<std::string>();
            e.Length = r.at("Length").get<int64_t>();
            e.HashCode = static_cast<uint32_t>(r.at("HashCode").get<int64_t>());
            e.ZipLength = r.value("ZipLength", e.Length);
            e.ZipHashCode = r.contains("ZipHashCode") ? static_cast<uint32_t>(r.at("ZipHashCode").get<int64_t>()) : e.HashCode;
            if (r.contains("Groups")) e.Groups = r.at("Groups").get<std::vector<std::string>>();
            if (e.Length < 0 || e.ZipLength < 0) throw GameFrameworkException(Text::Format("Resource '{0}' has a negative length.", e.Name));
            list.Resources.push_back(std::move(e));
        }
        return list;
    } catch (const nlohmann::json::exception& e) {
        throw GameFrameworkException(Text::Format("Resource list is invalid: {0}", e.what()));
    }
}

}  // namespace GameFramework
