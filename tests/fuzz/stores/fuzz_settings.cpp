// settings.json under libFuzzer: any file loads or is moved aside, and what loads saves and
// reads back the same.
#include <cstdint>

#include "Framework/Setting/SettingManager.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = FuzzSupport::ScratchDir("settings");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "settings.json").string();
    FuzzSupport::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    GameFramework::SettingManager store(path);
    if (!store.Load()) return 0;
    auto names = store.GetAllSettingNames();
    if (!store.Save()) std::abort();
    GameFramework::SettingManager again(path);
    if (!again.Load() || again.GetAllSettingNames() != names) std::abort();
    return 0;
}
