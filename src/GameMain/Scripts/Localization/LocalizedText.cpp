/*
 * Forwards each lookup to one of two separate text stores and caches nothing, so a key found in
 * one may be absent from the other.
 */
#include "GameMain/Scripts/Localization/LocalizedText.h"

#include "Framework/Components/LocalizationComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo {

std::string LocalizedText(const std::string& key) {
    return Platform::LocalizationPackage::GetText(key);
}

std::string DictionaryText(const std::string& key) {
    auto* localization = GameEntry::Localization();
    return localization ? localization->GetString(key) : key;
}

}  // namespace Quillo
