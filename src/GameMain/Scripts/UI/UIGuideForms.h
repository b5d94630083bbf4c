// The drag, hint and mask guide forms and their open parameters. They are complete, but no form
// id or caller opens them.
#pragma once
#include <functional>

#include "Engine/UI/EventSystem.h"
#include "Framework/ReferencePool.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/GuideHollowOut.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace Quillo {

class GuideData;

// What the drag form needs for one opening. It borrows the target and the guide data, which must
// outlive the form's use of them, and owns its copy of the callback.
class UIGuideDragParam : public GameFramework::IReference {
public:
    // Takes an instance from the pool and sets its four fields, so values from an earlier use are
    // overwritten.
    static UIGuideDragParam* Create(Engine::Transform* target, Engine::Vector3 vecDragTarget,
                                    const GuideData* guideData, std::function<void()> closeCallBack) {
        auto* p = GameFramework::ReferencePool::Acquire<UIGuideDragParam>();
        p->Target = target;
        p->VecDragTarget = vecDragTarget;
        p->GuideData = guideData;
        p->CloseCallBack = std::move(closeCallBack);
        return p;
    }
    Engine::Transform* Target = nullptr;
    Engine::Vector3 VecDragTarget{};
    const Quillo::GuideData* GuideData = nullptr;
    std::function<void()> CloseCallBack;
    // Lets go of the borrowed pointers and of whatever the callback captured, so an idle pooled
    // object does not keep them alive. The destination is plain data that Create overwrites.
    void Clear() override {
        Target = nullptr;
        GuideData = nullptr;
        CloseCallBack = nullptr;
    }
};

// The hint form's counterpart of the drag parameter, under the same borrowing rules but with no
// destination.
class UIGuideParam : public GameFramework::IReference {
public:
    static UIGuideParam* Create(Engine::Transform* target, const GuideData* guideData,
                                std::function<void()> closeCallBack, std::function<void()> skipCallBack) {
        auto* p = GameFramework::ReferencePool::Acquire<UIGuideParam>();
        p->Target = target;
        p->GuideData = guideData;
        p->CloseCallBack = std::move(closeCallBack);
        p->SkipCallBack = std::move(skipCallBack);
        return p;
    }
    Engine::Transform* Target = nullptr;
    const Quillo::GuideData* GuideData = nullptr;
    std::function<void()> CloseCallBack;
    std::function<void()> SkipCallBack;
    void Clear() override {
        Target = nullptr;
        GuideData = nullptr;
        CloseCallBack = nullptr;
        SkipCallBack = nullptr;
    }
};

// Shared by the drag and hint forms: the step's text and the mask's hole over the target.
class UIGuideTextForm : public UGuiFormEx {
protected:
    // Derived forms call this in their OnInit, before ShowText or CutHole can have an effect.
    void FindCommon();
    void ShowText(const GuideData* data);
    void CutHole(Engine::Transform* target);
    UIBehavior* _uiBehavior = nullptr;
    GuideHollowOut* Mask = nullptr;
    Engine::Text* Des = nullptr;
    Engine::GameObject* desGg = nullptr;
    // Local position of desGg as first found, used whenever the data gives no Y of its own.
    Engine::Vector3 desDefaultPosition{};
};

// Closes itself once the player has pressed inside the hole and released somewhere else; where the
// release lands is not compared with the destination.
class UIGuideDragForm : public UIGuideTextForm {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    bool GuideEnded() const { return guideEnd; }

private:
    void LoopFinger();
    Engine::GameObject* finger = nullptr;
    // Set from OnOpen to OnClose and null otherwise. OnUpdate does nothing beyond the base call
    // while it is null.
    UIGuideDragParam* uiGuideDragParam = nullptr;
    // True from a press inside the hole until the release; presses elsewhere leave it false, so
    // their release is ignored.
    bool touchDown = false;
    Engine::Vector2 touchDownPosition{};
    bool guideEnd = false;
    // Updates counted since guideEnd was set; OnOpen puts it back to 0.
    int delayEnd = 0;
    // World point where each loop of the finger begins, worked out once per opening, so it does
    // not follow a target that moves later.
    Engine::Vector3 fingerStart_{};
};

class UIGuideHintForm : public UIGuideTextForm {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

private:
    void OnMaskClick();
    Engine::Image* Hint = nullptr;
    UIGuideParam* uiGuideParam = nullptr;
    // Handle from AddListener, kept so OnClose removes this form's listener and leaves others on
    // the button alone.
    int maskListener_ = 0;
};

class UIGuideMaskForm : public UGuiFormEx {};

}  // namespace Quillo
