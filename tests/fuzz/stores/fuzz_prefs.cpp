// prefs.json under libFuzzer: any file loads or is moved aside; what loads saves and reads back.
#include <cstdint>

#include "FuzzSupport.h"
#include "Platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = FuzzSupport::ScratchDir("prefs");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    using Platform::PlayerPrefs;
    FuzzSupport::WriteFile(PlayerPrefs::FilePath(), std::string_view(reinterpret_cast<const char*>(data), size));
    PlayerPrefs::Reload();
    const std::string s = PlayerPrefs::GetString("AttributionInfo");
    const int i = PlayerPrefs::GetInt("n");
    (void)PlayerPrefs::GetFloat("f");
    if (!PlayerPrefs::Save()) std::abort();
    PlayerPrefs::Reload();
    if (PlayerPrefs::GetString("AttributionInfo") != s || PlayerPrefs::GetInt("n") != i) std::abort();
    return 0;
}
