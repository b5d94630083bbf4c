/*
 * Finds the popup's controls by name, fills their labels and turns presses into a stored
 * acceptance, a quit request or a web page. Awake must run before SetLanguage, which Start calls,
 * because the labels are found there. Accept and decline share the decided_ flag, so whichever
 * comes first is the only answer that counts.
 */
#include "GameMain/Scripts/UI/UIAgreementForm.h"

#include "Engine/Loop.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "Platform/BrowserOpener.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo {
namespace {
// Gives null when the object, its label child or the Text on that child is missing; SetLanguage
// skips null labels.
Engine::Text* LabelOf(Engine::GameObject* go) {
    if (!go) return nullptr;
    Engine::Transform* t = go->transform()->Find(UIAgreementForm::LabelChildName);
    return t ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
}
}  // namespace

void UIAgreementForm::Awake() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (!uiBehavior) uiBehavior = gameObject()->AddComponent<UIBehavior>();
    titleText = uiBehavior->FindTextMeshProUGUI("title");
    des = uiBehavior->FindTextMeshProUGUI("des");
    acceptGameObject = uiBehavior->FindGameObject("Accept");
    termsServiceGameObject = uiBehavior->FindGameObject("TermsService");
    privacyPolicyGameObject = uiBehavior->FindGameObject("PrivacyPolicy");
    acceptText = LabelOf(acceptGameObject);
    termsServiceText = LabelOf(termsServiceGameObject);
    privacyPolicyText = LabelOf(privacyPolicyGameObject);
    // The accept button sits on the "Accept" object itself, while the cancel button is looked up
    // by its own name.
    btnYes = acceptGameObject ? acceptGameObject->GetComponent<Engine::Button>() : nullptr;
    btnCancel = uiBehavior->FindButton("btnCancel");
    // The asset binds the buttons' click actions; the layout names them and they are bound here.
    if (btnYes) btnYes->onClick.AddListener([this] { OnYesButtonClick(); });
    if (btnCancel) btnCancel->onClick.AddListener([this] { OnCancelButtonClick(); });
    if (auto* b = termsServiceGameObject ? termsServiceGameObject->GetComponent<Engine::Button>() : nullptr)
        b->onClick.AddListener([this] { OnTermsService(); });
    if (auto* b = privacyPolicyGameObject ? privacyPolicyGameObject->GetComponent<Engine::Button>() : nullptr)
        b->onClick.AddListener([this] { OnPrivacyPolicy(); });
}

void UIAgreementForm::OnDestroy() {
    if (btnYes) btnYes->onClick.RemoveAllListeners();
    if (btnCancel) btnCancel->onClick.RemoveAllListeners();
}

// Only rewrites texts by their numeric ids, so it can be called again after a language change.
void UIAgreementForm::SetLanguage() {
    using Platform::LocalizationPackage;
    if (titleText) titleText->SetText(LocalizationPackage::GetText(509));
    if (des) des->SetText(LocalizationPackage::GetText(510));
    if (acceptText) acceptText->SetText(LocalizationPackage::GetText(511));
    if (termsServiceText) termsServiceText->SetText(LocalizationPackage::GetText(512));
    if (privacyPolicyText) privacyPolicyText->SetText(LocalizationPackage::GetText(513));
}

void UIAgreementForm::OnPointerClick(Engine::PointerEventData& e) {
    if (!des) return;
    // A negative index means the press hit no link in the description. Otherwise the link's id is
    // itself the address to open.
    int link = des->FindIntersectingLink(e.position);
    if (link < 0) return;
    Platform::BrowserOpener::OpenURL(des->LinkId(link));
}

void UIAgreementForm::OnYesButtonClick() {
    // One answer per popup: a second press before the start-up removes it changes nothing.
    if (decided_) return;
    decided_ = true;
    if (auto* setting = GameEntry::Setting()) {
        setting->SetBool("Agreement", true);
        // Saved at once, so the acceptance does not depend on some later save.
        setting->Save();
    }
}

void UIAgreementForm::OnCancelButtonClick() {
    if (decided_) return;
    // Set before the quit request, so an accept press that still arrives while the game is closing
    // stores nothing.
    decided_ = true;
    GameFramework::Log::Info("The terms were declined; the game closes.");
    Engine::Loop::Instance().RequestQuit();
}

void UIAgreementForm::OpenPrivacyPage() {
    auto* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin ? builtin->BuildInfo() : nullptr;
    // A missing component, missing build info and an empty address all end the same way: a
    // warning, and no page opens.
    if (!info || info->PrivacyPolicyUrl.empty()) {
        GameFramework::Log::Warning("No privacy-policy page is configured.");
        return;
    }
    Platform::BrowserOpener::OpenURL(info->PrivacyPolicyUrl);
}

void UIAgreementForm::OnTermsService() {
    OpenPrivacyPage();
}
void UIAgreementForm::OnPrivacyPolicy() {
    OpenPrivacyPage();
}

}  // namespace Quillo
