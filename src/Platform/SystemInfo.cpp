/*
 * Reads facts about the Linux host and the application as plain strings. The system queries ask
 * uname and libsystemd afresh on each call and fall back to a fixed or empty text on failure,
 * while the version is process-wide text that the setter replaces and the getter copies out.
 */
#include "Platform/SystemInfo.h"

#include <sys/utsname.h>
#include <systemd/sd-id128.h>

#include <map>

namespace Platform {
namespace {
// A static inside the function is built on first use, so a caller running during static
// initialisation still finds it ready.
std::string& Version() {
    static std::string v = "1.0.0";
    return v;
}
}  // namespace

std::string SystemInfo::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    // The machine id keyed by this application's own id (an HMAC inside libsystemd): stable on
    // the machine, different for every application, and the raw machine id never leaves it.
    constexpr sd_id128_t kApplicationId = SD_ID128_MAKE(6b, 2f, 41, 9e, c3, 57, 4d, 0a, 9a, 13, 7e, 58, d0, 21, b4, c6);
    sd_id128_t id;
    if (sd_id128_get_machine_app_specific(kApplicationId, &id) < 0) return "";
    char text[SD_ID128_STRING_MAX];
    return sd_id128_to_string(id, text);
}

std::string SystemInfo::RegionEnglishName(const std::string& cultureName) {
    static const std::map<std::string, std::string> names = {
        {"US", "United States"}, {"GB", "United Kingdom"}, {"BR", "Brazil"},    {"PT", "Portugal"}, {"CN", "China"},
        {"DE", "Germany"},       {"FR", "France"},         {"ES", "Spain"},     {"IT", "Italy"},    {"JP", "Japan"},
        {"IN", "India"},         {"CA", "Canada"},         {"AU", "Australia"}, {"MX", "Mexico"},   {"RU", "Russia"},
    };
    // Only the part after the last dash counts: "zh-Hans-CN" gives "CN" and so "China", while "en"
    // has no dash and falls back to "US".
    auto dash = cultureName.rfind('-');
    std::string region = dash == std::string::npos ? "US" : cultureName.substr(dash + 1);
    auto it = names.find(region);
    return it == names.end() ? region : it->second;
}

std::string SystemInfo::ApplicationVersion() {
    return Version();
}
void SystemInfo::SetApplicationVersion(std::string version) {
    Version() = std::move(version);
}

}  // namespace Platform
