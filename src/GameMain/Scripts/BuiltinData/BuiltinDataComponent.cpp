/*
 * Prepares the two texts that start-up needs first: the build-info JSON becomes the record that
 * BuildInfo() hands out, and the dictionary text is passed on to the localization component. A
 * text that is absent or empty is logged and skipped.
 */
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"

#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Json.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {
using GameFramework::Log;

void BuiltinDataComponent::InitBuildInfo() {
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty()) {
        Log::Info("Build info can not be found or empty.");
        return;
    }
    try {
        m_BuildInfo = GameFramework::Json::ToObject<Quillo::BuildInfo>(*m_BuildInfoTextAsset);
    } catch (const std::exception&) {
        // A damaged text counts as unreadable: start-up goes on without the record.
        m_BuildInfo.reset();
    }
    if (!m_BuildInfo) Log::Warning("Parse build info failure.");
}

void BuiltinDataComponent::InitDefaultDictionary() {
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->empty()) {
        Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    auto* localization = GameEntry::Localization();
    // One warning covers both a missing component and a rejected text; the null test comes first
    // so that ParseData is not called through a null pointer.
    if (!localization || !localization->ParseData(*m_DefaultDictionaryTextAsset))
        Log::Warning("Parse default dictionary failure.");
}

}  // namespace Quillo
