/*
 * Two tutorial forms share one base that looks up the mask, text and text box, writes the step's
 * text and cuts a hole in the mask over the target. Both take a parameter object in OnOpen, fill
 * the screen from it, and run its close callback in OnClose before dropping the pointer. The drag
 * form loops a finger from the target to a destination and, from OnUpdate, closes a few frames
 * after a drag that began in the hole. The hint form frames the hole with an image and closes on a
 * click of the mask. OnInit must have run first, because the lookups happen there and the later
 * steps skip whatever was not found.
 */
#include "GameMain/Scripts/UI/UIGuideForms.h"

#include <cmath>

#include "Engine/Input.h"
#include "Engine/Tween/Tween.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Data/Guide/GuideData.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

// Call from OnInit, before anything moves desGg: the position read here is the rest position
// ShowText returns to.
void UIGuideTextForm::FindCommon() {
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (!_uiBehavior) return;
    Mask = _uiBehavior->Find<GuideHollowOut>("Mask");
    Des = _uiBehavior->FindTextMeshProUGUI("Des");
    desGg = _uiBehavior->FindGameObject("desGg");
    if (desGg) desDefaultPosition = desGg->transform()->localPosition();
}

// Null data or an empty description hides the text box. The position is rebuilt from the default
// on each call, so an offset from an earlier step does not carry over.
void UIGuideTextForm::ShowText(const GuideData* data) {
    if (!desGg) return;
    std::string text = data ? LocalizedText(data->GuideDes()) : std::string();
    if (data && data->GuideDes().empty()) text.clear();
    desGg->SetActive(!text.empty());
    if (Des) Des->SetText(text);
    Engine::Vector3 p = desDefaultPosition;
    // A zero Y in the data means "keep the default". With a default of 120, a value of 0 leaves
    // 120 and a value of -300 gives -300; x and z stay as they were.
    if (data && data->GuideDesPositionY() != 0) p.y = static_cast<float>(data->GuideDesPositionY());
    desGg->transform()->SetLocalPosition(p);
}

// A null target, or one without a RectTransform, hands the mask a null rect. CalcBounds comes
// second because it works from the rect just set, and the hint form reads the resulting corners.
void UIGuideTextForm::CutHole(Engine::Transform* target) {
    if (!Mask) return;
    Mask->SetInnerRect(target ? target->gameObject()->GetComponent<Engine::RectTransform>() : nullptr);
    Mask->CalcBounds();
}

void UIGuideDragForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    FindCommon();
    finger = _uiBehavior ? _uiBehavior->FindGameObject("finger") : nullptr;
}

void UIGuideDragForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    uiGuideDragParam = dynamic_cast<UIGuideDragParam*>(userData);
    // The form object can be opened again, so the press and end state of the previous drag is
    // reset before the parameter is checked.
    touchDown = false;
    guideEnd = false;
    delayEnd = 0;
    if (!uiGuideDragParam) {
        GameFramework::Log::Error("UIGuideDragParam is nil");
        return;
    }
    ShowText(uiGuideDragParam->GuideData);
    CutHole(uiGuideDragParam->Target);
    if (finger && uiGuideDragParam->Target) {
        // A UI target is aimed at by the middle of its world rect, since its position is the
        // pivot, which may sit on an edge. A rect at x 100 with width 60 gives 130. Other targets
        // use their plain position.
        Engine::Vector3 c = uiGuideDragParam->Target->position();
        if (auto* rt = uiGuideDragParam->Target->gameObject()->GetComponent<Engine::RectTransform>()) {
            Engine::Rect w = rt->WorldRect();
            c = {w.x + w.width / 2, w.y + w.height / 2, 0};
        }
        fingerStart_ = c;
        LoopFinger();
    }
}

// Puts the finger back at the start and moves it to the destination; completion calls this again
// until the drag has ended. The tween is owned by the form's object, which is how OnClose can kill
// it.
void UIGuideDragForm::LoopFinger() {
    if (!finger || !uiGuideDragParam) return;
    finger->transform()->SetPosition(fingerStart_);
    Engine::Tweens::Move(finger->transform(), uiGuideDragParam->VecDragTarget, 1)
        ->SetEase(Engine::Ease::Linear)
        ->SetOwnerObject(gameObject())
        ->SetClock(Engine::TweenClock::OwnerPaused)
        ->OnComplete([this] {
            if (!guideEnd) LoopFinger();
        });
}

void UIGuideDragForm::OnUpdate(float e, float r) {
    UGuiFormEx::OnUpdate(e, r);
    if (!uiGuideDragParam) return;
    if (guideEnd) {
        // The drag ends in one update and the count starts in the next, so Close comes on the
        // fifth update after the release.
        if (++delayEnd >= 5) Close(true);
        return;
    }
    Engine::Vector2 p = Engine::Input::mousePosition();
    // Press is handled before release, so both in one frame compare the same point and do not
    // count as a drag.
    if (Engine::Input::GetMouseButtonDown(0) && Mask) {
        // The mask answered this press's hit test: not filtered means it fell in the hole.
        Mask->IsRaycastLocationValid(Engine::UIScreen::FromLayout(p));
        if (!Mask->IsFilter()) {
            touchDown = true;
            touchDownPosition = p;
        }
    }
    if (Engine::Input::GetMouseButtonUp(0) && touchDown) {
        touchDown = false;
        // More than 1 unit on either axis is a drag. From (100, 200), a release at (102, 200) ends
        // the guide, while (100.5, 200.5) leaves it waiting for another press.
        if (std::fabs(p.x - touchDownPosition.x) > 1 || std::fabs(p.y - touchDownPosition.y) > 1) guideEnd = true;
    }
}

void UIGuideDragForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // The loop's completion handler captures this form, so it is killed before the callback runs
    // and the parameter is dropped.
    Engine::Tweens::KillAll(gameObject());
    if (uiGuideDragParam && uiGuideDragParam->CloseCallBack) uiGuideDragParam->CloseCallBack();
    uiGuideDragParam = nullptr;
}

void UIGuideHintForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    FindCommon();
    Hint = _uiBehavior ? _uiBehavior->FindImage("Hint") : nullptr;
}

void UIGuideHintForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    uiGuideParam = dynamic_cast<UIGuideParam*>(userData);
    if (!uiGuideParam) {
        GameFramework::Log::Error("UIGuideParam is nil");
        return;
    }
    ShowText(uiGuideParam->GuideData);
    CutHole(uiGuideParam->Target);
    if (Hint && Mask) {
        // Centre and half size of the hole. Corners (100, 120) and (300, 200) give centre (200,
        // 160) and half size (100, 40), so the image becomes 200 by 80. CutHole must have run
        // first to bring the corners up to date.
        Engine::Vector2 c = (Mask->inner_rt + Mask->inner_lb) / 2, e = (Mask->inner_rt - Mask->inner_lb) / 2;
        if (auto* rt = Hint->rectTransform()) {
            // Anchors are set before the size, because sizeDelta is measured relative to them and
            // equals the real size when they meet in one point.
            rt->SetAnchors({0.5f, 0.5f});
            rt->SetSizeDelta(e * 2);
        }
        // The hole's corners are in the mask's local space, so the centre is converted to world
        // space before the image is placed.
        Engine::Vector3 w = Mask->transform()->TransformPoint({c.x, c.y, 0});
        Hint->transform()->SetPosition(w);
    }
    if (Mask)
        if (auto* b = Mask->gameObject()->GetComponent<Engine::Button>())
            maskListener_ = b->onClick.AddListener([this] { OnMaskClick(); });
}

void UIGuideHintForm::OnMaskClick() {
    Close();
}

void UIGuideHintForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // The listener was added in OnOpen; leaving it would stack one more on each opening and call
    // Close several times per click.
    if (Mask)
        if (auto* b = Mask->gameObject()->GetComponent<Engine::Button>()) b->onClick.RemoveListener(maskListener_);
    if (uiGuideParam && uiGuideParam->CloseCallBack) uiGuideParam->CloseCallBack();
    uiGuideParam = nullptr;
}

}  // namespace Quillo
