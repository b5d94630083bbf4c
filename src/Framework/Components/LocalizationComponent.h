// Front of the framework's localization dictionary. The language starts as the device's.
#pragma once
#include <memory>
#include <string>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Localization/LocalizationManager.h"

namespace GameFramework {

class LocalizationComponent : public GameFrameworkComponent {
public:
    GameFramework::Language Language() const { return Manager()->CurrentLanguage(); }
    void SetLanguage(GameFramework::Language language) { Manager()->SetLanguage(language); }
    GameFramework::Language SystemLanguage() const { return Manager()->SystemLanguage(); }
    void SetLocalizationHelper(std::unique_ptr<ILocalizationHelper> helper) {
        Manager()->SetLocalizationHelper(std::move(helper));
    }
    // Reads a dictionary asset on a later frame and parses it through the helper; the outcome
    // comes as a load-dictionary success or failure event with userData.
    void ReadData(const std::string& dictionaryAssetName, void* userData = nullptr);
    bool ParseData(const std::string& dictionaryString, void* userData = nullptr) {
        return Manager()->ParseData(dictionaryString, userData);
    }
    int DictionaryCount() const { return Manager()->DictionaryCount(); }
    bool HasRawString(const std::string& key) const { return Manager()->HasRawString(key); }
    std::string GetString(const std::string& key) const { return Manager()->GetString(key); }
    std::string GetRawString(const std::string& key) const { return Manager()->GetRawString(key); }
    bool AddRawString(const std::string& key, const std::string& value) { return Manager()->AddRawString(key, value); }
    bool RemoveRawString(const std::string& key) { return Manager()->RemoveRawString(key); }
    void RemoveAllRawStrings() { Manager()->RemoveAllRawStrings(); }
    static LocalizationManager* Manager() { return GameFrameworkEntry::GetModule<LocalizationManager>(); }

protected:
    void Awake() override {
        GameFrameworkComponent::Awake();
        if (Manager()->CurrentLanguage() == GameFramework::Language::Unspecified)
            Manager()->SetLanguage(Manager()->SystemLanguage());
    }
};

}  // namespace GameFramework
