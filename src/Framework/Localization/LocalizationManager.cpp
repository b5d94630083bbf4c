/*
 * Stores translated texts by key and maps device culture names to languages. Dictionary texts pass
 * through ParseData to the helper, which gets this manager so it can add pairs back through its
 * public methods. Lookups then read the same map.
 */
#include "Framework/Localization/LocalizationManager.h"

#include "Engine/Device.h"
#include "Framework/Log.h"

namespace GameFramework {

const char* LanguageName(Language language) {
    switch (language) {
        case Language::English:
            return "English";
        case Language::ChineseSimplified:
            return "ChineseSimplified";
        case Language::ChineseTraditional:
            return "ChineseTraditional";
        case Language::Portuguese:
            return "Portuguese";
        case Language::Unspecified:
            // Leaves the switch for the shared return, which also serves values outside the
            // enumeration.
            break;
    }
    return "Unspecified";
}

Language LanguageFromCulture(const std::string& c) {
    auto starts = [&](const char* p) { return c.rfind(p, 0) == 0; };
    // Must run before the plain "zh" test, which would match these too; "zh-CN" fails here and
    // gives simplified below.
    if (starts("zh-TW") || starts("zh-HK") || starts("zh-MO") || starts("zh-Hant")) return Language::ChineseTraditional;
    if (starts("zh")) return Language::ChineseSimplified;
    if (starts("pt")) return Language::Portuguese;
    return Language::English;
}

Language LocalizationManager::SystemLanguage() const {
    return LanguageFromCulture(Engine::Device::CultureName());
}

// The current language stays set; only the texts and the helper go.
void LocalizationManager::Shutdown() {
    m_Dictionary.clear();
    m_Helper.reset();
}

bool LocalizationManager::ParseData(const std::string& dictionaryString, void* userData) {
    if (!m_Helper) {
        Log::Warning("You must set localization helper first.");
        return false;
    }
    return m_Helper->ParseData(*this, dictionaryString, userData);
}

std::string LocalizationManager::GetString(const std::string& key) const {
    auto it = m_Dictionary.find(key);
    return it == m_Dictionary.end() ? "<NoKey>" + key : it->second;
}

// A missing key and an empty text look alike here; HasRawString tells them apart.
std::string LocalizationManager::GetRawString(const std::string& key) const {
    auto it = m_Dictionary.find(key);
    return it == m_Dictionary.end() ? std::string() : it->second;
}

bool LocalizationManager::AddRawString(const std::string& key, const std::string& value) {
    // The first text for a key wins; replacing one needs RemoveRawString first.
    if (key.empty() || m_Dictionary.count(key)) return false;
    m_Dictionary.emplace(key, value);
    return true;
}

}  // namespace GameFramework
