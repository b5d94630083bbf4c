// The tutorial finger: a form kept open over the game that points at one object at a time,
// driven by the show, hide, temporary-hide and recover events.
#pragma once
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace Quillo {

class UIGuideForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void OnShowGuidePrintFinger(void* sender, GameFramework::GameEventArgs& e);
    void OnHideGuidePrintFinger(void* sender, GameFramework::GameEventArgs& e);
    void OnTempHideGuide(void* sender, GameFramework::GameEventArgs& e);
    void OnTempRecoverGuide(void* sender, GameFramework::GameEventArgs& e);

    bool FingerShown() const;
    Engine::GameObject* CurrentTarget() const { return currentTargetGo; }
    bool TempHidden() const { return tempHideGuide; }
    Engine::SkeletonGraphic* Finger() const { return printFingerSpine; }

private:
    void ShowFinger(bool show);
    UIBehavior* _uiBehavior = nullptr;
    Engine::SkeletonGraphic* printFingerSpine = nullptr;
    Engine::GameObject* currentTargetGo = nullptr;
    bool tempHideGuide = false;
};

}  // namespace Quillo
