#include "Platform/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>

namespace Platform {
namespace {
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
    std::string id;
    std::ifstream in("/etc/machine-id");
    if (in) std::getline(in, id);
    if (id.empty()) return "";
    // FNV-1a of the id with the game's own salt, so the raw machine id never leaves the device.
    uint64_t h = 1469598103934665603ull;
    for (char c : "quillo:" + id) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string SystemInfo::RegionEnglishName(const std::string& cultureName) {
    static const std::map<std::string, std::string> names = {
        {"US", "United States"}, {"GB", "United Kingdom"}, {"BR", "Brazil"}, {"PT", "Portugal"}, {"CN", "China"},
        {"DE", "Germany"},       {"FR", "France"},         {"ES", "Spain"},  {"IT", "Italy"},    {"JP", "Japan"},
        {"IN", "India"},         {"CA", "Canada"},         {"AU", "Australia"}, {"MX", "Mexico"}, {"RU", "Russia"},
    };
    auto dash = cultureName.rfind('-');
    std::string region = dash == std::string::npos ? "US" : cultureName.substr(dash + 1);
    auto it = names.find(region);
    return it == names.end() ? region : it->second;
}

std::string SystemInfo::ApplicationVersion() { return Version(); }
void SystemInfo::SetApplicationVersion(std::string version) { Version() = std::move(version); }

}  // namespace Platform
