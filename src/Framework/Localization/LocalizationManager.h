// The framework's localization dictionary: the current language, key-to-text pairs, and parsing
// of dictionary texts through a replaceable helper.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "Framework/GameFrameworkModule.h"

namespace GameFramework {

enum class Language { Unspecified = 0, English = 1, ChineseSimplified = 2, ChineseTraditional = 3, Portuguese = 4 };

// The enumeration name ("English"); dictionary texts name their language this way.
const char* LanguageName(Language language);
// The language of a device culture name ("pt-BR" gives Portuguese, "zh-TW" Chinese traditional).
Language LanguageFromCulture(const std::string& cultureName);

class LocalizationManager;

class ILocalizationHelper {
public:
    virtual ~ILocalizationHelper() = default;
    // Adds the pairs of a dictionary text to the manager; false when the text can not be used.
    virtual bool ParseData(LocalizationManager& manager, const std::string& dictionaryString, void* userData) = 0;
};

class LocalizationManager final : public GameFrameworkModule {
public:
    void Update(float, float) override {}
    void Shutdown() override;

    Language CurrentLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    Language SystemLanguage() const;

    void SetLocalizationHelper(std::unique_ptr<ILocalizationHelper> helper) { m_Helper = std::move(helper); }
    ILocalizationHelper* LocalizationHelper() const { return m_Helper.get(); }
    // False (and a warning) without a helper or when the helper refuses the text.
    bool ParseData(const std::string& dictionaryString, void* userData = nullptr);

    int DictionaryCount() const { return static_cast<int>(m_Dictionary.size()); }
    bool HasRawString(const std::string& key) const { return m_Dictionary.count(key) > 0; }
    // A missing key gives "<NoKey>key", so a missing text is visible on screen.
    std::string GetString(const std::string& key) const;
    std::string GetRawString(const std::string& key) const;
    // False for an empty key or one that is already present.
    bool AddRawString(const std::string& key, const std::string& value);
    bool RemoveRawString(const std::string& key) { return m_Dictionary.erase(key) > 0; }
    void RemoveAllRawStrings() { m_Dictionary.clear(); }

private:
    Language m_Language = Language::Unspecified;
    std::unique_ptr<ILocalizationHelper> m_Helper;
    std::map<std::string, std::string> m_Dictionary;
};

}  // namespace GameFramework
