// The tips banner: shows one short message at a time over the game, moving from its start point
// to its end point in 1.5 s; a message that arrives while the banner moves is dropped. The save
// notice (saving failed, or works again) waits for the banner instead, so the player always sees it.
#pragma once
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace Quillo {

class UITipsForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void ShowTips(void* sender, GameFramework::GameEventArgs& e);
    bool IsShowTips() const { return isShowTips; }

private:
    void Show(const std::string& text);
    UIBehavior* _uiBehavior = nullptr;
    Engine::GameObject* fullTipsBg = nullptr;
    Engine::Transform* startPoint = nullptr;
    Engine::Transform* endPoint = nullptr;
    Engine::Text* tipText = nullptr;
    bool isShowTips = true;
};

}  // namespace Quillo
