/*
 * Feeds one banner from two sources: tips events, which ShowTips passes on at once, and the
 * player's save notice, which OnUpdate polls. Both end in Show, and isShowTips is the gate between
 * them: true means the banner is free, Show sets it to false, and the end of the move sets it to
 * true again.
 */
#include "GameMain/Scripts/UI/UITipsForm.h"

#include "Engine/Tween/Tween.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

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

void UITipsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    // The gate is checked before the notice is taken. Taking it while the banner moves would hand
    // it to Show, which would drop it.
    if (!isShowTips || !fullTipsBg) return;
    auto* data = GameEntry::Data();
    DataPlayer* player = data && data->HasData<DataPlayer>() ? data->GetData<DataPlayer>() : nullptr;
    if (!player) return;
    if (std::string key = player->TakeSaveNotice(); !key.empty()) Show(LocalizedText(key));
}

void UITipsForm::ShowTips(void*, GameFramework::GameEventArgs& e) {
    // The cast is unchecked and holds because OnOpen binds this handler to TipsEventArgs::EventId;
    // a direct caller must pass that type too.
    Show(static_cast<TipsEventArgs&>(e).tipsText());
}

void UITipsForm::Show(const std::string& text) {
    if (!isShowTips || !fullTipsBg) return;
    if (tipText) tipText->SetText(text);
    // The banner still stands where the last move ended, so it goes back to the start before it is
    // shown.
    if (startPoint) fullTipsBg->transform()->SetPosition(startPoint->position());
    fullTipsBg->SetActive(true);
    isShowTips = false;
    // Without an end point the target is the banner's own place, so it stays still for 1.5 s and
    // then hides as usual.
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
