#include "GameMain/Scripts/UI/UGuiForm.h"

#include "Engine/UI/RectTransform.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"

namespace Quillo {

void UGuiForm::OnInit(GameFramework::IReference* userData) {
    UIFormLogic::OnInit(userData);
    m_CachedCanvas = gameObject()->GetComponent<Engine::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = gameObject()->AddComponent<Engine::Canvas>();
    m_CachedCanvas->overrideSorting = true;
    m_OriginalDepth = m_CachedCanvas->sortingOrder;
    m_CanvasGroup = gameObject()->GetComponent<Engine::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* rect = gameObject()->GetComponent<Engine::RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<Engine::RectTransform>();
    rect->Stretch();
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    int oldDepth = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    int deltaDepth = DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
    // A refresh that leaves the form where it was (most forms at each open or close in their
    // group) moves nothing, so the form's tree is not walked.
    if (deltaDepth == 0) return;
    // Nested canvases keep their authored offset from the form's own canvas.
    m_CachedCanvasContainer = gameObject()->GetComponentsInChildren<Engine::Canvas>(true);
    for (Engine::Canvas* c : m_CachedCanvasContainer) c->sortingOrder += deltaDepth;
    m_CachedCanvasContainer.clear();
}

float UGuiForm::ApplyAdapt(Engine::Transform* adapt) {
    Engine::Vector2 px = Engine::UIScreen::PixelSize();
    float h = px.y, w = px.x;
    if (h / w >= 2.08f) return 0;
    float s = h * 750 / 1560 / w;
    if (adapt) adapt->SetLocalScale({s, s, s});
    return s;
}

void UGuiForm::CheckAdaptScale(Engine::Transform* adapt) {
    if (!adapt) return;
    Engine::Vector3 d = adapt->localScale() - Engine::Vector3::one();
    if (Engine::Vector3::Dot(d, d) >= 1e-10f) GameFramework::Log::Error("适配节点需要初始缩放为1");
}

void UGuiForm::PlayUISound(int uiSoundId) {
    SoundExtension::PlaySound(GameEntry::Sound(), uiSoundId, nullptr, nullptr);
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

// The two form operations that need the form's own type live with it (UIExtension sits below the UI).
UGuiForm* UIExtension::GetUIForm(GameFramework::UIComponent* ui, int uiFormId, const std::string& uiGroupName) {
    auto row = ResourceRecordLookup::UIForm(uiFormId);
    if (!row) return nullptr;
    GameFramework::UIForm* form = nullptr;
    if (uiGroupName.empty()) {
        form = ui->GetUIForm(row->AssetPath);
    } else {
        GameFramework::UIGroup* group = ui->GetUIGroup(uiGroupName);
        if (!group) return nullptr;
        form = group->GetUIForm(row->AssetPath);
    }
    return form ? dynamic_cast<UGuiForm*>(form->Logic()) : nullptr;
}

void UIExtension::CloseUIForm(GameFramework::UIComponent* ui, UGuiForm* form) {
    if (!ui || !form || !form->UIForm()) return;
    // A form closed already (a second close, or a close routine that lost a race) is left alone.
    if (!ui->IsValidUIForm(form->UIForm())) return;
    ui->CloseUIForm(form->UIForm());
}

}  // namespace Quillo
