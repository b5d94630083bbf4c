// Dictionary texts under libFuzzer: any text either parses or is refused with a warning.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Debug.h"
#include "Framework/Localization/LocalizationManager.h"
#include "GameMain/Scripts/Localization/JsonLocallizationHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetEcho(false), true);
    (void)quiet;
    GameFramework::LocalizationManager manager;
    manager.SetLanguage(GameFramework::Language::English);
    Quillo::JsonLocallizationHelper helper;
    helper.ParseData(manager, std::string(reinterpret_cast<const char*>(data), size), nullptr);
    return 0;
}
