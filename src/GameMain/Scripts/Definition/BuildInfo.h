// The build-info record carried inside the application (JSON, keys = field names).
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Framework/Json.h"

namespace Quillo {

// Strings start empty and the version number at 0, so a default-built record is well defined
// before any JSON is read into it.
struct BuildInfo {
    std::string GameVersion;
    int32_t InternalGameVersion = 0;
    // "{0}" is replaced by the platform name.
    std::string CheckVersionUrl;
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;
    // The privacy-policy page the agreement and settings popups open.
    std::string PrivacyPolicyUrl;
};

// nlohmann::json finds this function by argument-dependent lookup, so it must stay in the
// namespace of BuildInfo.
inline void from_json(const nlohmann::json& j, BuildInfo& b) {
    // An array, a string or null is refused as a whole, before any field of b is touched.
    if (!j.is_object()) throw GameFramework::GameFrameworkException("Build info is not an object.");
    using GameFramework::Json::ReadOptional;
    ReadOptional(j, "GameVersion", b.GameVersion);
    ReadOptional(j, "InternalGameVersion", b.InternalGameVersion);
    ReadOptional(j, "CheckVersionUrl", b.CheckVersionUrl);
    ReadOptional(j, "WindowsAppUrl", b.WindowsAppUrl);
    ReadOptional(j, "MacOSAppUrl", b.MacOSAppUrl);
    ReadOptional(j, "IOSAppUrl", b.IOSAppUrl);
    ReadOptional(j, "AndroidAppUrl", b.AndroidAppUrl);
    ReadOptional(j, "PrivacyPolicyUrl", b.PrivacyPolicyUrl);
}
inline void to_json(nlohmann::json& j, const BuildInfo& b) {
    // Replaces whatever j held. The keys must match those in from_json letter for letter, so a new
    // field has to be added to the struct and to both functions to survive a round trip.
    j = nlohmann::json{{"GameVersion", b.GameVersion},         {"InternalGameVersion", b.InternalGameVersion},
                       {"CheckVersionUrl", b.CheckVersionUrl}, {"WindowsAppUrl", b.WindowsAppUrl},
                       {"MacOSAppUrl", b.MacOSAppUrl},         {"IOSAppUrl", b.IOSAppUrl},
                       {"AndroidAppUrl", b.AndroidAppUrl},     {"PrivacyPolicyUrl", b.PrivacyPolicyUrl}};
}

}  // namespace Quillo
