// The resource list's JSON form and its hash code.
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "Framework/GameFrameworkException.h"
#include "Framework/JsonReader.h"
#include "Framework/Resource/ResourceTypes.h"
#include "Framework/Text.h"

namespace GameFramework {

// The standard CRC-32 as zlib computes it: the text 123456789 gives 0xCBF43926 and empty input
// gives 0.
uint32_t Crc32(std::string_view bytes) {
    // zlib takes lengths as uInt: long inputs go in pieces.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    for (size_t left = bytes.size(); left > 0;) {
        // Each piece is at most 1 GiB and continues from the running value, so 2.5 GiB takes three
        // rounds and gives the same result as one pass.
        uInt n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = ::crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<uint32_t>(crc);
}

// Ordered JSON keeps the keys in the order written here, so equal lists give equal text. An empty
// list still writes its Resources array, which the reader requires.
std::string ResourceListToJson(const ResourceList& list) {
    nlohmann::ordered_json j;
    j["InternalResourceVersion"] = list.InternalResourceVersion;
    auto& arr = j["Resources"] = nlohmann::ordered_json::array();
    for (auto& e : list.Resources) {
        // Hash codes are written as signed 32-bit numbers: 0xFFFFFFFF appears as -1.
        arr.push_back({{"Name", e.Name},
                       {"Length", e.Length},
                       {"HashCode", static_cast<int32_t>(e.HashCode)},
                       {"ZipLength", e.ZipLength},
                       {"ZipHashCode", static_cast<int32_t>(e.ZipHashCode)},
                       {"Groups", e.Groups}});
    }
    return j.dump(1, '\t') + "\n";
}

// Gives a complete list or throws; errors of the JSON library come out as GameFrameworkException.
// Names are neither checked for path safety nor for duplicates, so callers do that before joining
// them to a path.
ResourceList ResourceListFromJson(std::string_view text) {
    try {
        auto parsed = JsonReader::Parse(text, std::numeric_limits<size_t>::max());
        if (!parsed) throw GameFrameworkException("Resource list is invalid: it is not JSON or is nested too deeply.");
        auto& j = *parsed;
        ResourceList list;
        list.InternalResourceVersion = j.at("InternalResourceVersion").get<int32_t>();
        for (auto& r : j.at("Resources")) {
            ResourceListEntry e;
            e.Name = r.at("Name").get<std::string>();
            e.Length = r.at("Length").get<int64_t>();
            // Reading 64 bits first accepts both spellings of a hash: -1 and 4294967295 both
            // become 0xFFFFFFFF.
            e.HashCode = static_cast<uint32_t>(r.at("HashCode").get<int64_t>());
            // Without zip values a resource counts as served uncompressed, so the plain length and
            // hash stand in for them.
            e.ZipLength = r.value("ZipLength", e.Length);
            e.ZipHashCode =
                r.contains("ZipHashCode") ? static_cast<uint32_t>(r.at("ZipHashCode").get<int64_t>()) : e.HashCode;
            if (r.contains("Groups")) e.Groups = r.at("Groups").get<std::vector<std::string>>();
            if (e.Length < 0 || e.ZipLength < 0)
                throw GameFrameworkException(Text::Format("Resource '{0}' has a negative length.", e.Name));
            list.Resources.push_back(std::move(e));
        }
        return list;
    } catch (const nlohmann::json::exception& e) {
        throw GameFrameworkException(Text::Format("Resource list is invalid: {0}", e.what()));
    }
}

}  // namespace GameFramework
