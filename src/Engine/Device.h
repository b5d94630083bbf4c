// Facts about the device the game runs on: culture, platform, local time zone, data directory.
// Read from the environment at start; every fact can be set by tests.
#pragma once
#include <cstdint>
#include <string>

namespace Engine {

// Platform identities, as the game's start-up and bridge code name them.
enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    IPhonePlayer,
    Android,
};

const char* ToText(RuntimePlatform platform);

class Device {
public:
    // Culture name such as "pt-BR" (from LC_ALL / LC_MESSAGES / LANG; "en-US" when none).
    static std::string CultureName();
    static void SetCultureName(std::string name);
    // Decimal separator of the current culture ("," for pt-BR and most of Europe, "." otherwise).
    static char DecimalSeparator();

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);

    // Offset of local time from UTC in seconds at the given UTC time (seconds since the epoch).
    // Uses the process time zone (TZ) unless a fixed offset was set.
    static int64_t UtcOffsetSeconds(int64_t utcSeconds);
    static void SetFixedUtcOffset(int64_t seconds);
    static void ClearFixedUtcOffset();

    // Current UTC time in 100 ns ticks since 0001-01-01 (the game's clock unit); injectable.
    static int64_t UtcNowTicks();
    static void SetUtcNowOverride(int64_t ticks);  // 0 clears the override

    // The user data directory (save file, settings, preferences), named after the application
    // (EngineSettings) unless set.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The directory the build assembled the content tree in.
    static const std::string& ContentRoot();
    static void SetContentRoot(std::string path);

    // Restores every fact to what the environment says.
    static void Reset();
};

}  // namespace Engine
