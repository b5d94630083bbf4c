// The pause popup over a running battle: end the battle now (the level settles early) or go back.
// It does not pause the battle itself; any change of the battle state closes it.
#pragma once
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Quillo {

class UIBehavior;

class UIBattlePauseForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void SetLanguage();
    void RefreshUI() {}
    void OnEndBtnClick();
    void OnCloseBtnClick();
    void OnBattleStateChanged(void* sender, BattleStateChangedEventArgs& e);

private:
    UIBehavior* _uiBehavior = nullptr;
    Engine::Button* endBattleButton = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::Button* backButton = nullptr;
    Engine::Text* endText = nullptr;
    Engine::Text* endBattleText = nullptr;
    // Ending is asked once per open: a second press before the state change does nothing.
    bool endRequested = false;
};

}  // namespace Quillo
