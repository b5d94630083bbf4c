// Feeds arbitrary bytes to the readers of downloaded and shipped start-up records. Each may
// refuse the text with the framework's exception, and must do nothing worse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Debug.h"
#include "Framework/GameFrameworkException.h"
#include "Framework/Json.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Resource/ResourceTypes.h"
#include "GameMain/Scripts/Definition/BuildInfo.h"
#include "GameMain/Scripts/Definition/VersionInfo.h"
#include "GameMain/Scripts/Localization/JsonLocallizationHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetEcho(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto list = GameFramework::ResourceListFromJson(text);
        // What was read writes back to the same list.
        auto again = GameFramework::ResourceListFromJson(GameFramework::ResourceListToJson(list));
        if (again.Resources.size() != list.Resources.size()) __builtin_trap();
    } catch (const GameFramework::GameFrameworkException&) {
    }
    try {
        (void)GameFramework::Json::ToObject<Quillo::VersionInfo>(text);
    } catch (const GameFramework::GameFrameworkException&) {
    }
    try {
        (void)GameFramework::Json::ToObject<Quillo::BuildInfo>(text);
    } catch (const GameFramework::GameFrameworkException&) {
    }
    GameFramework::LocalizationManager manager;
    manager.SetLanguage(GameFramework::Language::English);
    Quillo::JsonLocallizationHelper helper;
    (void)helper.ParseData(manager, text, nullptr);
    return 0;
}
