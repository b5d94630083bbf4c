// The first-start agreement popup: a plain scene component on a template built from its layout
// (not a form). Accepting stores the "Agreement" setting (the start-up then removes the popup);
// declining quits; a press on a link of the description opens that web page (http and https only).
#pragma once
#include "Engine/Object.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

namespace Quillo {

class UIBehavior;

class UIAgreementForm : public Engine::CloneableComponent<UIAgreementForm>, public Engine::IPointerClickHandler {
public:
    // The child name of each link button's label.
    static constexpr const char* LabelChildName = "Text";

    UIAgreementForm() = default;
    // A copy finds and binds its own controls.
    UIAgreementForm(const UIAgreementForm& o) : Engine::CloneableComponent<UIAgreementForm>(o) {}

    void OnYesButtonClick();
    void OnCancelButtonClick();
    void OnTermsService();
    void OnPrivacyPolicy();
    void OnPointerClick(Engine::PointerEventData& e) override;
    void SetLanguage();

    Engine::Text* des = nullptr;
    Engine::Button* btnYes = nullptr;
    Engine::Button* btnCancel = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* acceptText = nullptr;
    Engine::Text* termsServiceText = nullptr;
    Engine::Text* privacyPolicyText = nullptr;
    Engine::GameObject* acceptGameObject = nullptr;
    Engine::GameObject* termsServiceGameObject = nullptr;
    Engine::GameObject* privacyPolicyGameObject = nullptr;
    UIBehavior* uiBehavior = nullptr;

protected:
    void Awake() override;
    void Start() override { SetLanguage(); }
    void OnDestroy() override;

private:
    void OpenPrivacyPage();
    bool decided_ = false;
};

}  // namespace Quillo
