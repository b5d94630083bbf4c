// What start-up needs before any resource is loaded: the build-info text, the default dictionary
// text, and the templates of the loading form and the first-start agreement form.
#pragma once
#include <optional>
#include <string>

#include "Framework/Components/GameFrameworkComponent.h"
#include "GameMain/Scripts/Definition/BuildInfo.h"

namespace Engine {
class GameObject;
}

namespace Quillo {

class UIUpdateResourceForm;
class UIAgreementForm;

class BuiltinDataComponent : public GameFramework::GameFrameworkComponent {
public:
    // Scene set-up: the two texts (empty optional = no text asset) and the two templates.
    void SetBuildInfoTextAsset(std::optional<std::string> text) { m_BuildInfoTextAsset = std::move(text); }
    void SetDefaultDictionaryTextAsset(std::optional<std::string> text) {
        m_DefaultDictionaryTextAsset = std::move(text);
    }
    void SetUpdateResourceFormTemplate(UIUpdateResourceForm* t) { m_UpdateResourceFormTemplate = t; }
    void SetAgreementFormTemplate(UIAgreementForm* t) { m_AgreementFormTemplate = t; }

    // Null until InitBuildInfo has parsed the text.
    const Quillo::BuildInfo* BuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }
    UIUpdateResourceForm* UpdateResourceFormTemplate() const { return m_UpdateResourceFormTemplate; }
    UIAgreementForm* AgreementFormTemplate() const { return m_AgreementFormTemplate; }

    void InitBuildInfo();
    void InitDefaultDictionary();

private:
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<std::string> m_DefaultDictionaryTextAsset;
    UIUpdateResourceForm* m_UpdateResourceFormTemplate = nullptr;
    UIAgreementForm* m_AgreementFormTemplate = nullptr;
    std::optional<Quillo::BuildInfo> m_BuildInfo;
};

}  // namespace Quillo
