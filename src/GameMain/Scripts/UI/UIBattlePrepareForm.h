// The Battle page of the main screen: choose the enemy age, start a main-line battle, reach the
// settings and the offer popups, and open at most one pending automatic popup at a time. After a
// start it stays up until the HUD reports that it opened, then closes.
#pragma once
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class DataPlayer;
class DataLevel;

class UIBattlePrepareForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void SetLanguage();
    void RefreshRedPoint();
    void TryAutoOpenUI();

    void OnBattleBtnClick();
    void OnLastBtnClick();
    void OnNextBtnClick();
    void OnSettingsBtnClick();
    void OnStarterPackageBtnClick();
    void OnPrivilegeBtnClick();
    void OnPiggyBankBtnClick();
    void PlayBattleSoundEffect();

    void OnMainFormToggleValueChanged(void* sender, MainFormTogglesEventArgs& e);
    void OnUIFormOpened(void* sender, UIFormOpenedEventArgs& e);
    void OnRefreshRedPoint(void* sender, RefreshBattlePrepareFormRedPointEventArgs& e);
    void OnOtherPopupClosed(void* sender, UIPopupFormClosedEventArgs& e);

    bool BattleStarted() const { return logicCanClose || battleStarted; }

private:
    void FireBattleTitle();
    void ChangeEnemyAge(int delta);

    UIBehavior* _uiBehavior = nullptr;
    Engine::Button* battleButton = nullptr;
    Engine::Button* lastBattleButton = nullptr;
    Engine::Button* nextBattleButton = nullptr;
    Engine::Button* settingsButton = nullptr;
    Engine::Button* privilegeButton = nullptr;
    Engine::Button* piggyBankBtn = nullptr;
    Engine::Button* starterPackageBtn = nullptr;
    Engine::GameObject* starterPackageRedPoint = nullptr;
    Engine::GameObject* privilegeRedPoint = nullptr;
    Engine::GameObject* piggyMaxValue = nullptr;
    Engine::Text* goinBtnText = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataLevel* dataLevel = nullptr;

    bool eventCanClose = false;
    bool logicCanClose = false;
    // A battle is started once per open: a second press before the close does nothing.
    bool battleStarted = false;
};

}  // namespace Quillo
