/*
 * Shows a finger animation at a position given by events and remembers the target object it
 * belongs to. Show and hide events set and clear that target, while the temporary pair hides the
 * finger but keeps the target so it can return. OnUpdate checks the target every frame and hides
 * the finger once it is gone or inactive.
 */
#include "GameMain/Scripts/UI/UIGuideForm.h"

#include "Engine/UI/EventSystem.h"
#include "GameMain/Scripts/Event/GameEvents.h"

namespace Quillo {
using GameFramework::EventHandler;

void UIGuideForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    printFingerSpine = _uiBehavior ? _uiBehavior->FindSkeletonGraphic("finger_spine") : nullptr;
    currentTargetGo = nullptr;
}

void UIGuideForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    tempHideGuide = false;
    ShowFinger(false);
    Subscribe(ShowGuidePrintFingerEventArgs::EventId, EventHandler::Bind(this, &UIGuideForm::OnShowGuidePrintFinger));
    Subscribe(HideGuidePrintFingerEventArgs::EventId, EventHandler::Bind(this, &UIGuideForm::OnHideGuidePrintFinger));
    Subscribe(TempHideGuideEventArgs::EventId, EventHandler::Bind(this, &UIGuideForm::OnTempHideGuide));
    Subscribe(TempRecoverGuideEventArgs::EventId, EventHandler::Bind(this, &UIGuideForm::OnTempRecoverGuide));
}

void UIGuideForm::ShowFinger(bool show) {
    if (printFingerSpine) printFingerSpine->gameObject()->SetActive(show);
}

bool UIGuideForm::FingerShown() const {
    return printFingerSpine && printFingerSpine->gameObject()->activeSelf();
}

void UIGuideForm::OnShowGuidePrintFinger(void*, GameFramework::GameEventArgs& e) {
    auto& ne = static_cast<ShowGuidePrintFingerEventArgs&>(e);
    currentTargetGo = ne.TargetGameObject();
    ShowFinger(true);
    // The finger takes only x and y from the event; z is forced to 0.
    if (printFingerSpine) printFingerSpine->transform()->SetPosition({ne.Position().x, ne.Position().y, 0});
}

void UIGuideForm::OnHideGuidePrintFinger(void*, GameFramework::GameEventArgs&) {
    ShowFinger(false);
    currentTargetGo = nullptr;
}

void UIGuideForm::OnTempHideGuide(void*, GameFramework::GameEventArgs&) {
    // The target is kept here, unlike in OnHideGuidePrintFinger, so that recovery knows whether a
    // finger is still wanted.
    tempHideGuide = true;
    if (FingerShown()) ShowFinger(false);
}

void UIGuideForm::OnTempRecoverGuide(void*, GameFramework::GameEventArgs&) {
    // Without a preceding temporary hide this does nothing. If a hide event cleared the target in
    // between, the flag resets but the finger stays hidden.
    if (!tempHideGuide) return;
    tempHideGuide = false;
    if (currentTargetGo) ShowFinger(true);
}

void UIGuideForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    // A destroyed target counts as gone (the pointer is dropped, the finger hides).
    if (currentTargetGo && !Engine::EventSystem::IsAlive(currentTargetGo)) currentTargetGo = nullptr;
    // An inactive target hides the finger but is not forgotten. Reactivating it does not bring the
    // finger back by itself; that takes a new show event or a temporary hide and recovery.
    if (!currentTargetGo || !currentTargetGo->activeInHierarchy()) ShowFinger(false);
}

void UIGuideForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
}

}  // namespace Quillo
