/*
 * Runs the privilege popup: widgets and data managers are looked up once in OnInit, and each
 * opening rebuilds the list with one cloned card per privilege. The cards then handle their own
 * display and claims. OnOpen and OnClose pair up, binding and clearing the close button and firing
 * the opened and closed notices.
 */
#include "GameMain/Scripts/UI/UIPrivilegeForm.h"

#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Privilege/DataPrivilege.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIOfferPopup.h"
#include "GameMain/Scripts/UI/UIPrivilegeCell.h"
#include "GameMain/Scripts/Utility/UIUtility.h"

namespace Quillo {

void UIPrivilegeForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        privilegeCellTemplate = uiBehavior->FindGameObject("UIPrivilegeCell");
        privilegeList = uiBehavior->FindTransForm("privilegeList");
        closeBtn = uiBehavior->FindButton("close_btn");
    }
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
    dataPrivilege = GameEntry::Data()->GetData<DataPrivilege>();
}

// The opened notice goes out last, so whoever handles it already finds the cards through Cells().
void UIPrivilegeForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    UIOfferPopup::MarkOpened(dataPlayer, EnumUIForm::UIPrivilegeForm);
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    InitUI();
    UIOfferPopup::FireOpened(this);
}

// OnOpen binds the close handler every time, so it has to be cleared here or handlers would pile
// up with each reopening.
void UIPrivilegeForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(closeBtn);
    UIOfferPopup::FireClosed(this);
}

// The old cards are removed even when the template or the data is missing, which leaves an empty
// list rather than outdated cards.
void UIPrivilegeForm::InitUI() {
    if (!privilegeList) return;
    UIUtility::DestroyImmediateContent(privilegeList);
    if (!privilegeCellTemplate || !dataPrivilege) return;
    for (const PrivilegeData* data : dataPrivilege->GetAllDataValues()) {
        Engine::GameObject* go = Engine::GameObject::Instantiate(privilegeCellTemplate, privilegeList);
        go->SetActive(true);
        // Configuration follows instantiation at once; the cell looks up its own widgets if its
        // Awake has not done so.
        if (auto* cell = go->GetComponent<UIPrivilegeCell>()) cell->ConfigureCell(data);
    }
}

// Reads the cards from the hierarchy instead of a stored list, so the result follows each rebuild
// by InitUI.
std::vector<UIPrivilegeCell*> UIPrivilegeForm::Cells() const {
    return privilegeList ? privilegeList->gameObject()->GetComponentsInChildren<UIPrivilegeCell>()
                         : std::vector<UIPrivilegeCell*>{};
}

void UIPrivilegeForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    Close();
}

}  // namespace Quillo
