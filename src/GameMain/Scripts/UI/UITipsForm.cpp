#include "GameMain/Scripts/UI/UITipsForm.h"

#include "Engine/Tween/Tween.h"
#include "GameMain/Scripts/Event/GameEvents.h"

namespace Quillo {

void UITipsForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (!_uiBehavior) return;
    fullTipsBg = _uiBehavior->FindGameObject("fullTipsBg");
    startPoint = _uiBehavior->FindTransForm("startPoint");
    endPoint = _uiBehavior->FindTransForm("endPoint");
    tipText = _uiBehavior->FindTextMeshProUGUI("tipText");
}

void UITipsForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    isShowTips = true;
    if (fullTipsBg) fullTipsBg->SetActive(false);
    Subscribe(TipsEventArgs::EventId, GameFramework::EventHandler::Bind(this, &UITipsForm::ShowTips));
}

void UITipsForm::ShowTips(void*, GameFramework::GameEventArgs& e) {
    if (!isShowTips || !fullTipsBg) return;
    auto& tips = static_cast<TipsEventArgs&>(e);
    if (tipText) tipText->SetText(tips.tipsText());
    if (startPoint) fullTipsBg->transform()->SetPosition(startPoint->position());
    fullTipsBg->SetActive(true);
    isShowTips = false;
    Engine::Vector3 end = endPoint ? endPoint->position() : fullTipsBg->transform()->position();
    Engine::Tweens::Move(fullTipsBg->transform(), end, 1.5f)
        ->SetEase(Engine::Ease::OutQuad)
        ->SetOwnerObject(gameObject())
        ->SetClock(Engine::TweenClock::OwnerPaused)
        ->OnComplete([this] {
            fullTipsBg->SetActive(false);
            isShowTips = true;
        });
}

void UITipsForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
}

}  // namespace Quillo
