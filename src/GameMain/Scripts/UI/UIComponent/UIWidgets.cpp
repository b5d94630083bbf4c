/*
 * Reacts to pointer presses and passing time on the objects that carry these components. Awake
 * resolves the references, from stored paths where there are any, and the handlers and updates
 * test them for null before use. Pointer handlers set state or swap the look at once, while Update
 * does the timed work: the hold button counts down frame time and the particle player compares
 * clock times.
 */
#include "GameMain/Scripts/UI/UIComponent/UIWidgets.h"

#include "Engine/Input.h"
#include "Engine/Time.h"

namespace Quillo {
using Engine::FindByPath;

void UIBtnBgEffect::Awake() {
    btn = gameObject()->GetComponent<Engine::Button>();
    if (!btnBaseImgPath.empty()) btnBaseImg = FindByPath<Engine::Image>(gameObject(), btnBaseImgPath);
    if (!btnBgPath.empty()) btnBg = FindByPath<Engine::Image>(gameObject(), btnBgPath);
    if (!goInBtnPath.empty())
        if (auto* t = FindByPath<Engine::RectTransform>(gameObject(), goInBtnPath)) goInBtn = t->gameObject();
}

void UIBtnBgEffect::OnPointerDown(Engine::PointerEventData&) {
    if (!btn || !btn->interactable) return;
    if (btnBaseImg) btnBaseImg->gameObject()->SetActive(false);
    if (btnBg) btnBg->gameObject()->SetActive(true);
    if (goInBtn && btnBg) goInBtn->transform()->SetLocalPosition(btnBg->transform()->localPosition());
}

void UIBtnBgEffect::OnPointerUp(Engine::PointerEventData&) {
    Release();
}

// Also called from OnEnable and OnDisable, so a button disabled in mid-press does not come back
// looking pressed. Unlike OnPointerDown it ignores interactable, since a button may lose that
// while it is held.
void UIBtnBgEffect::Release() {
    if (btnBaseImg) btnBaseImg->gameObject()->SetActive(true);
    if (btnBg) btnBg->gameObject()->SetActive(false);
    if (goInBtn && btnBaseImg) goInBtn->transform()->SetLocalPosition(btnBaseImg->transform()->localPosition());
}

void UIBtnHold::Awake() {
    btn = gameObject()->GetComponent<Engine::Button>();
    isHolding = false;
    currentDuration = setHoldDuration;
}

void UIBtnHold::OnPointerDown(Engine::PointerEventData&) {
    if (!btn || !btn->interactable) return;
    isHolding = true;
    currentPreHoldTime = preHoldTime;
}

void UIBtnHold::OnPointerUp(Engine::PointerEventData&) {
    isHolding = false;
    currentPreHoldTime = preHoldTime;
}

// Ends the hold here as well, or a button disabled under the finger would go on repeating once
// enabled again.
void UIBtnHold::OnDisable() {
    isHolding = false;
    currentDuration = setHoldDuration;
}

// Runs the action at most once a frame. With the defaults and 0.25 s frames, the second frame
// brings the pre-hold to 0 and the interval to -0.15, so the action runs then.
void UIBtnHold::Update() {
    if (!holdAction || !btn || !btn->interactable || !isHolding) return;
    float dt = Engine::Time::deltaTime();
    currentPreHoldTime -= dt;
    if (currentPreHoldTime > 0) return;
    currentDuration -= dt;
    if (currentDuration <= 0) {
        // The action may disable this button (a price it no longer covers).
        auto action = holdAction;
        // Reset before the call, so that anything the action changes here stays changed.
        currentDuration = setHoldDuration;
        action();
    }
}

void UIPopupClose::Update() {
    if (Engine::Input::GetMouseButtonDown(0) && !isPointerInside) gameObject()->SetActive(false);
}

void MouseScroll::Awake() {
    if (!m_ScrollRect) m_ScrollRect = gameObject()->GetComponent<Engine::ScrollRect>();
    if (!m_ScrollRectTransform) m_ScrollRectTransform = gameObject()->GetComponent<Engine::RectTransform>();
}

Engine::Vector2 MouseScroll::NormalizedFor(Engine::Vector2 p) const {
    Engine::Vector2 size = m_ScrollRectTransform->size(), pivot = m_ScrollRectTransform->pivot();
    float W = size.x, H = size.y;
    // With no buffer, a width of 200 and pivot 0.5, a local x of 50 gives (50 + 100) / 200 = 0.75.
    // A buffer of 0.5 would make the divisor zero.
    float x = (p.x + (W - W * scrollXBuffer) * pivot.x) / (W - 2 * W * scrollXBuffer);
    float y = (p.y + (H - H * scrollYBuffer) * pivot.y) / (H - 2 * H * scrollYBuffer);
    if (clampScroll) {
        x = Engine::Mathf::Clamp01(x);
        y = Engine::Mathf::Clamp01(y);
    }
    return {x, y};
}

void MouseScroll::Update() {
    if (!m_OverrideScrolling || !m_ScrollRect || !m_ScrollRectTransform) return;
    Engine::Vector2 p = Engine::UIScreen::FromLayout(Engine::Input::mousePosition());
    if (!m_ScrollRectTransform->ContainsWorldPoint(p)) return;
    Engine::Vector3 local = transform()->InverseTransformPoint({p.x, p.y, 0});
    m_ScrollRect->SetNormalizedPosition(NormalizedFor({local.x, local.y}));
}

void IntervalParticleSystemPlayer::Awake() {
    if (!particlePath.empty()) particleSystemToPlay = FindByPath<Engine::UIParticlePlayer>(gameObject(), particlePath);
}

// The first play comes one interval after the start, not at once.
void IntervalParticleSystemPlayer::Start() {
    m_NextPlayTime = now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
}

void IntervalParticleSystemPlayer::Update() {
    if (!particleSystemToPlay) return;
    auto t = now();
    if (t < m_NextPlayTime) return;
    particleSystemToPlay->Play();
    // Counted from this frame, not from the missed due time: with interval 2, a play due at 10 but
    // made at 13 is followed by one at 15, without a burst to catch up.
    m_NextPlayTime = t + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
}

}  // namespace Quillo
