/*
 * Lets the player ask for an early end of the battle or dismiss the popup. Controls are looked up
 * once in OnInit, while click handlers and the battle-state subscription are made in each OnOpen
 * and dropped in OnClose. The end button only fires an event; the popup goes away on a
 * battle-state change or a close press.
 */
#include "GameMain/Scripts/UI/UIBattlePauseForm.h"

#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ScreenUI.h"

namespace Quillo {

void UIBattlePauseForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    // Without the behavior every control stays null, and the ScreenUI helpers skip null controls,
    // so the form still opens and closes.
    if (!_uiBehavior) return;
    endBattleButton = _uiBehavior->FindButton("end_battle_btn");
    closeButton = _uiBehavior->FindButton("close_btn");
    backButton = _uiBehavior->FindButton("back_btn");
    endText = _uiBehavior->FindTextMeshProUGUI("end_text");
    endBattleText = _uiBehavior->FindTextMeshProUGUI("text");
}

void UIBattlePauseForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // The form object can be opened again, so the flag from the last open must not block this one.
    endRequested = false;
    ScreenUI::OnClick(endBattleButton, [this] { OnEndBtnClick(); });
    ScreenUI::OnClick(closeButton, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(backButton, [this] { OnCloseBtnClick(); });
    Subscribe(BattleStateChangedEventArgs::EventId,
              GameFramework::EventHandler::Bind(this, &UIBattlePauseForm::OnBattleStateChanged));
    SetLanguage();
}

void UIBattlePauseForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
}

void UIBattlePauseForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // Pairs with the listeners OnOpen adds; left in place, they would run twice per press after a
    // second open.
    ScreenUI::ClearClicks(endBattleButton);
    ScreenUI::ClearClicks(closeButton);
    ScreenUI::ClearClicks(backButton);
}

void UIBattlePauseForm::SetLanguage() {
    ScreenUI::SetText(endText, ScreenUI::Word("UIBattlePauseForm_popup_bg_end_text"));
    ScreenUI::SetText(endBattleText, ScreenUI::Word("UIBattlePauseForm_go_in_btn_text"));
}

void UIBattlePauseForm::OnEndBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (endRequested) return;
    // Set before firing, so the settle event goes out once per open, though every press still
    // plays the tap sound.
    endRequested = true;
    GameEntry::Event()->Fire(this, PauseSettleLevelEventArgs::Create());
}

void UIBattlePauseForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    Close();
}

void UIBattlePauseForm::OnBattleStateChanged(void*, BattleStateChangedEventArgs&) {
    Close();
}

}  // namespace Quillo
