/*
 * All facts live in one function-local state object that getters read and setters replace. Culture
 * and data path are worked out from the environment on first request and then kept, so later
 * environment changes are not seen until Reset. Platform is a stored value, while the time zone
 * offset and the clock are asked of the system on each call unless overridden.
 */
#include "Engine/Device.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "Engine/EngineSettings.h"

namespace Engine {
namespace {
struct State {
    std::optional<std::string> culture;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<int64_t> fixedOffset;
    int64_t nowOverride = 0;
    std::string dataPath;
    std::string contentRoot;
};
State& S() {
    static State s;
    return s;
}
constexpr int64_t kEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks since 0001-01-01

std::string CultureFromEnv() {
    // The first variable that is set and not empty decides, in the order of precedence POSIX gives
    // the locale variables.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // The plain C locale names no language, so it maps to the default, also in forms such as
        // C.UTF-8.
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "en-US";
        // Drops encoding and modifier, then swaps the separator: pt_BR.UTF-8 becomes pt-BR.
        auto cut = s.find_first_of(".@");
        if (cut != std::string::npos) s = s.substr(0, cut);
        for (auto& c : s)
            if (c == '_') c = '-';
        if (!s.empty()) return s;
    }
    return "en-US";
}

std::string DefaultDataPath() {
    const std::string& name = EngineSettings::Current().applicationName;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/" + name;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/" + name;
}
}  // namespace

const char* ToText(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Android:
            return "Android";
    }
    return "Unknown";
}

std::string Device::CultureName() {
    if (!S().culture) S().culture = CultureFromEnv();
    return *S().culture;
}
void Device::SetCultureName(std::string name) {
    S().culture = std::move(name);
}

char Device::DecimalSeparator() {
    std::string c = CultureName();
    // Only the language part counts, so de-AT and de-CH both give a comma. A name without a hyphen
    // is taken whole.
    std::string lang = c.substr(0, c.find('-'));
    static const char* comma[] = {"pt", "de", "fr", "es", "it", "nl", "ru", "tr",
                                  "pl", "id", "vi", "da", "sv", "nb", "fi", "cs"};
    for (const char* l : comma)
        if (lang == l) return ',';
    return '.';
}

RuntimePlatform Device::Platform() {
    return S().platform;
}
void Device::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}

int64_t Device::UtcOffsetSeconds(int64_t utcSeconds) {
    if (S().fixedOffset) return *S().fixedOffset;
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is positive east of UTC and includes daylight saving in force at that moment.
    return local.tm_gmtoff;
}
void Device::SetFixedUtcOffset(int64_t seconds) {
    S().fixedOffset = seconds;
}
void Device::ClearFixedUtcOffset() {
    S().fixedOffset.reset();
}

int64_t Device::UtcNowTicks() {
    if (S().nowOverride != 0) return S().nowOverride;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // 100 ns make a tick, so one second after the epoch adds 10,000,000.
    return kEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}
void Device::SetUtcNowOverride(int64_t ticks) {
    S().nowOverride = ticks;
}

const std::string& Device::PersistentDataPath() {
    // The application name is read here once; configuring a different name afterwards does not
    // move the path. An empty path set by a caller also leads back to the default.
    if (S().dataPath.empty()) S().dataPath = DefaultDataPath();
    return S().dataPath;
}
void Device::SetPersistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}

const std::string& Device::ContentRoot() {
    return S().contentRoot;
}
void Device::SetContentRoot(std::string path) {
    S().contentRoot = std::move(path);
}

void Device::Reset() {
    // The content root is carried over because it has no environment source to be restored from.
    std::string content = S().contentRoot;
    S() = State{};
    S().contentRoot = content;
}

}  // namespace Engine
