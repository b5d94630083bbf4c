/*
 * Feeds one dictionary text into the localization manager and turns a parse or shape error into a
 * warning and a false result. Strings added before a failure stay in the manager, as nothing is
 * rolled back.
 */
#include "GameMain/Scripts/Localization/JsonLocallizationHelper.h"

#include <limits>
#include <stdexcept>

#include "Framework/JsonReader.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Localization/LocalizationSerializableObject.h"

namespace Quillo {
using GameFramework::Log;

bool JsonLocallizationHelper::ParseData(GameFramework::LocalizationManager& manager, const std::string& text, void*) {
    try {
        std::string current = GameFramework::LanguageName(manager.CurrentLanguage());
        auto parsed =
            GameFramework::JsonReader::Parse<nlohmann::ordered_json>(text, std::numeric_limits<size_t>::max());
        if (!parsed) throw std::runtime_error("the dictionary is not JSON or is nested too deeply");
        auto& j = *parsed;
        if (!j.is_array()) throw std::runtime_error("the dictionary is not a list");
        for (auto& item : j) {
            // Converted before the language is compared, so a missing language or dic fails the
            // whole text even in an entry of another language.
            auto entry = item.get<LocalizationSerializableObject>();
            if (entry.language != current) continue;
            for (auto& [key, value] : entry.dic) {
                // The first refused key ends the parse; the pairs after it are not added.
                if (!manager.AddRawString(key, value)) {
                    Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
                    return false;
                }
            }
        }
        return true;
    } catch (const std::exception& e) {
        Log::Warning("Can not parse dictionary data with exception '{0}'.", e.what());
        return false;
    }
}

}  // namespace Quillo
