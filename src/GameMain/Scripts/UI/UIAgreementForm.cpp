#include "GameMain/Scripts/UI/UIAgreementForm.h"

#include "Engine/Loop.h"
#include "Framework/Components/SettingComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {

void UIAgreementForm::OnYesButtonClick() {
    if (auto* setting = GameEntry::Setting()) {
        setting->SetBool("Agreement", true);
        setting->Save();
    }
}

void UIAgreementForm::OnCancelButtonClick() { Engine::Loop::Instance().RequestQuit(); }

}  // namespace Quillo
