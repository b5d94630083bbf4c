#include "GameMain/Scripts/UI/UGuiForm.h"

#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/UI/UIExtension.h"

namespace Quillo {

void UGuiForm::OnInit(GameFramework::IReference* userData) {
    UIFormLogic::OnInit(userData);
    m_CanvasGroup = gameObject()->GetComponent<Engine::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
}

void UGuiForm::FadeIn() {
    m_CanvasGroup->SetAlpha(0);
    StopAllCoroutines();
    StartCoroutine(UIExtension::FadeToAlpha(m_CanvasGroup, 1, FadeTime));
}

void UGuiForm::OnOpen(GameFramework::IReference* userData) {
    UIFormLogic::OnOpen(userData);
    FadeIn();
}

void UGuiForm::OnResume() {
    UIFormLogic::OnResume();
    FadeIn();
}

void UGuiForm::Close(bool ignoreFade) {
    StopAllCoroutines();
    if (ignoreFade) {
        UIExtension::CloseUIForm(GameEntry::UI(), this);
        return;
    }
    StartCoroutine(CloseCo(FadeTime));
}

Engine::Routine UGuiForm::CloseCo(float duration) {
    co_await UIExtension::FadeToAlpha(m_CanvasGroup, 0, duration);
    UIExtension::CloseUIForm(GameEntry::UI(), this);
}

}  // namespace Quillo
