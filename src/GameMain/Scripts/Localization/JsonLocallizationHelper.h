// Parses dictionary texts (a JSON list of {language, dic}) into the framework's dictionary,
// taking only the entries of the current language.
#pragma once
#include "Framework/Localization/LocalizationManager.h"

namespace Quillo {

class JsonLocallizationHelper : public GameFramework::ILocalizationHelper {
public:
    bool ParseData(GameFramework::LocalizationManager& localizationManager, const std::string& dictionaryString,
                   void* userData) override;
};

}  // namespace Quillo
