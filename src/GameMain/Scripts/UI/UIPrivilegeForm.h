// The privilege popup: one card per privilege (week card, month card) with its instant reward,
// its daily rewards, the end of its current period and the daily claim.
#pragma once
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class DataPlayer;
class DataPrivilege;
class UIPrivilegeCell;

class UIPrivilegeForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void InitUI();
    void OnCloseBtnClick();
    std::vector<UIPrivilegeCell*> Cells() const;

private:
    UIBehavior* uiBehavior = nullptr;
    Engine::GameObject* privilegeCellTemplate = nullptr;
    Engine::Transform* privilegeList = nullptr;
    Engine::Button* closeBtn = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataPrivilege* dataPrivilege = nullptr;
};

}  // namespace Quillo
