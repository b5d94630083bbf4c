/*
 * Sets up what the rest of the start-up relies on, then hands over to ProcedureSplash. OnEnter
 * prepares the build info, the package language, the resource variant and the default dictionary
 * in that order, and the first OnUpdate changes state without waiting for anything. The language
 * comes from the saved setting or else from the device culture, while the variant follows the
 * localization component. A component that is absent is skipped, so it does not stop the launch.
 */
#include "GameMain/Scripts/Procedure/ProcedureLaunch.h"

#include "Engine/Device.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Procedure/ProcedureSplash.h"

namespace Quillo {
using namespace GameFramework;
using Platform::LocalizationPackage;
using Platform::PackageLanguage;

ProcedureLaunch::ProcedureLaunch() {
    // The whole culture name has to match: "pt-BR" gives Portuguese, while "pt" or "pt-PT" is not
    // found and becomes English in InitLanguageSettings.
    cultureNameList.emplace("pt-BR", PackageLanguage::Portuguese);
}

void ProcedureLaunch::OnEnter(ProcedureOwner& owner) {
    if (auto* builtin = GameEntry::BuiltinData()) builtin->InitBuildInfo();
    InitLanguageSettings();
    InitCurrentVariant();
    if (auto* builtin = GameEntry::BuiltinData()) builtin->InitDefaultDictionary();
    ProcedureBase::OnEnter(owner);
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(owner);
}

void ProcedureLaunch::InitLanguageSettings() {
    SettingComponent* setting = GameEntry::Setting();
    // Zero means no saved choice. It is also the result without a setting component, so both cases
    // go to the device lookup.
    int stored = setting ? setting->GetInt("Setting.Language", 0) : 0;
    // Chinese simplified is always chosen again from the device, as is a number the package
    // does not know (a damaged settings file must not leave the game without texts).
    if (stored != 0 && stored != static_cast<int>(PackageLanguage::ChineseSimplified) &&
        LocalizationPackage::IsKnown(stored)) {
        LocalizationPackage::SetCurrentLanguage(static_cast<PackageLanguage>(stored));
    } else {
        auto it = cultureNameList.find(Engine::Device::CultureName());
        PackageLanguage language = it != cultureNameList.end() ? it->second : PackageLanguage::English;
        LocalizationPackage::SetCurrentLanguage(language);
        // Saved at once, so that a later start can take the stored number instead of asking the
        // device again.
        if (setting) {
            setting->SetInt("Setting.Language", static_cast<int>(language));
            setting->Save();
        }
    }
    Log::Info("Init language settings complete, current language is '{0}'.",
              LocalizationPackage::LanguageName(LocalizationPackage::CurrentLanguage()));
}

void ProcedureLaunch::InitCurrentVariant() {
    BaseComponent* base = GameEntry::Base();
    // In editor resource mode the resource component keeps whatever variant it has.
    if (base && base->EditorResourceMode()) return;
    ResourceComponent* resource = GameEntry::Resource();
    LocalizationComponent* localization = GameEntry::Localization();
    if (!resource || !localization) return;
    std::string variant;
    switch (localization->Language()) {
        case Language::ChineseSimplified:
            variant = "zh-cn";
            break;
        case Language::ChineseTraditional:
            variant = "zh-tw";
            break;
        // A language without a case of its own also loads the "en-us" resources.
        default:
            variant = "en-us";
            break;
    }
    resource->SetCurrentVariant(variant);
    Log::Info("Init current variant complete.current variant :{0}.", variant);
}

}  // namespace Quillo
