// The tips banner: shows one short message at a time over the game, moving from its start point
// to its end point in 1.5 s; a message that arrives while the banner moves is dropped.
#pragma once
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace Quillo {

class UITipsForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    void ShowTips(void* sender, GameFramework::GameEventArgs& e);
    bool IsShowTips() const { return isShowTips; }

private:
    UIBehavior* _uiBehavior = nullptr;
    Engine::GameObject* fullTipsBg = nullptr;
    Engine::Transform* startPoint = nullptr;
    Engine::Transform* endPoint = nullptr;
    Engine::Text* tipText = nullptr;
    bool isShowTips = true;
};

}  // namespace Quillo
