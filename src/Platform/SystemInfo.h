// Facts about the system for records that describe the device: operating system text, an
// application-specific device id, the region's English name and the application version.
#pragma once
#include <string>

namespace Platform {

class SystemInfo {
public:
    // For example "Linux 6.1.0-18-amd64 x86_64".
    static std::string OperatingSystem();
    // A stable id for this installation, derived from the machine id, never the machine id itself.
    static std::string DeviceUniqueIdentifier();
    // English name of the region of a culture name ("pt-BR" -> "Brazil"); the region code when unknown.
    static std::string RegionEnglishName(const std::string& cultureName);
    static std::string ApplicationVersion();
    static void SetApplicationVersion(std::string version);
};

}  // namespace Platform
