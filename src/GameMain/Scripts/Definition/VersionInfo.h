// The reply of the version check (JSON, keys = field names).
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Framework/Json.h"

namespace Quillo {

// Each field has an initial value, so a fresh record asks for no forced update and has zero
// versions, lengths and hash codes.
struct VersionInfo {
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    int32_t InternalGameVersion = 0;
    int32_t InternalResourceVersion = 0;
    std::string UpdatePrefixUri;
    // The lengths and hash codes are signed 32-bit values, so a hash code may be negative; the
    // plain and the zip pair are held separately.
    int32_t VersionListLength = 0;
    int32_t VersionListHashCode = 0;
    int32_t VersionListZipLength = 0;
    int32_t VersionListZipHashCode = 0;
};

// Called by nlohmann::json through argument-dependent lookup. A reply that is valid JSON but not
// an object, such as a list, throws before v is changed.
inline void from_json(const nlohmann::json& j, VersionInfo& v) {
    if (!j.is_object()) throw GameFramework::GameFrameworkException("Version info is not an object.");
    using GameFramework::Json::ReadOptional;
    ReadOptional(j, "ForceUpdateGame", v.ForceUpdateGame);
    ReadOptional(j, "LatestGameVersion", v.LatestGameVersion);
    ReadOptional(j, "InternalGameVersion", v.InternalGameVersion);
    ReadOptional(j, "InternalResourceVersion", v.InternalResourceVersion);
    ReadOptional(j, "UpdatePrefixUri", v.UpdatePrefixUri);
    ReadOptional(j, "VersionListLength", v.VersionListLength);
    ReadOptional(j, "VersionListHashCode", v.VersionListHashCode);
    ReadOptional(j, "VersionListZipLength", v.VersionListZipLength);
    ReadOptional(j, "VersionListZipHashCode", v.VersionListZipHashCode);
}
// Writes all nine fields, including those still at their defaults. Key spelling has to stay in
// step with from_json, or a written record would not read back in full.
inline void to_json(nlohmann::json& j, const VersionInfo& v) {
    j = nlohmann::json{{"ForceUpdateGame", v.ForceUpdateGame},
                       {"LatestGameVersion", v.LatestGameVersion},
                       {"InternalGameVersion", v.InternalGameVersion},
                       {"InternalResourceVersion", v.InternalResourceVersion},
                       {"UpdatePrefixUri", v.UpdatePrefixUri},
                       {"VersionListLength", v.VersionListLength},
                       {"VersionListHashCode", v.VersionListHashCode},
                       {"VersionListZipLength", v.VersionListZipLength},
                       {"VersionListZipHashCode", v.VersionListZipHashCode}};
}

}  // namespace Quillo
