// Small components that form layouts carry: the pressed look of a button, the press-and-hold
// repeat button, the tap-outside-to-close popup, the pointer-driven scroll position, and two
// menu decorations (a rotator and an interval particle player).
#pragma once
#include <chrono>
#include <functional>

#include "Engine/Object.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIParticlePlayer.h"

namespace Quillo {

// Swaps the released image for the pressed one while the (interactable) button is held.
class UIBtnBgEffect : public Engine::CloneableComponent<UIBtnBgEffect>,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler {
public:
    Engine::Button* btn = nullptr;
    Engine::Image* btnBaseImg = nullptr;
    Engine::Image* btnBg = nullptr;
    Engine::GameObject* goInBtn = nullptr;
    // Paths from this object, for layouts and copies.
    std::string btnBaseImgPath, btnBgPath, goInBtnPath;

    UIBtnBgEffect() = default;
    UIBtnBgEffect(const UIBtnBgEffect& o)
        : Engine::CloneableComponent<UIBtnBgEffect>(o),
          btnBaseImgPath(o.btnBaseImgPath),
          btnBgPath(o.btnBgPath),
          goInBtnPath(o.goInBtnPath) {}

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override { Release(); }
    void OnDisable() override { Release(); }

private:
    void Release();
};

// Repeats an action while the button is held: first after preHoldTime, then every setHoldDuration.
class UIBtnHold : public Engine::CloneableComponent<UIBtnHold>,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler {
public:
    Engine::Button* btn = nullptr;
    float setHoldDuration = 0.1f;
    float preHoldTime = 0.5f;
    float currentPreHoldTime = 0.5f;
    std::function<void()> holdAction;
    bool isHolding = false;
    float currentDuration = 0;

    UIBtnHold() = default;
    UIBtnHold(const UIBtnHold& o)
        : Engine::CloneableComponent<UIBtnHold>(o),
          setHoldDuration(o.setHoldDuration),
          preHoldTime(o.preHoldTime),
          currentPreHoldTime(o.preHoldTime) {}

    // Sets the action and its repeat interval; neither countdown is reset.
    void SetHoldBtn(std::function<void()> action, float duration) {
        holdAction = std::move(action);
        setHoldDuration = duration;
    }
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
};

// Deactivates its object when a press lands anywhere outside it.
class UIPopupClose : public Engine::CloneableComponent<UIPopupClose>,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler {
public:
    bool isPointerInside = false;
    void OnPointerEnter(Engine::PointerEventData&) override { isPointerInside = true; }
    void OnPointerExit(Engine::PointerEventData&) override { isPointerInside = false; }

protected:
    void Update() override;
};

// Drives a scroll view's normalised position from the pointer inside it (when switched on).
class MouseScroll : public Engine::CloneableComponent<MouseScroll> {
public:
    bool clampScroll = true;
    float scrollXBuffer = 0;
    float scrollYBuffer = 0;
    Engine::ScrollRect* m_ScrollRect = nullptr;
    Engine::RectTransform* m_ScrollRectTransform = nullptr;
    bool m_OverrideScrolling = false;
    bool m_HasRightBuffer = false;

    void Init() { m_OverrideScrolling = false; }
    void SetHasRightBuffer(bool rightBuffer) { m_HasRightBuffer = rightBuffer; }
    // The normalised position for a point in the rectangle's local coordinates.
    Engine::Vector2 NormalizedFor(Engine::Vector2 local) const;

protected:
    void Awake() override;
    void Update() override;
};

// Adds its speed to the local rotation angles every frame (per frame, not per second).
class Rotator : public Engine::CloneableComponent<Rotator> {
public:
    Engine::Vector3 rotationSpeed{};

protected:
    void Update() override { transform()->SetLocalEulerAngles(transform()->localEulerAngles() + rotationSpeed); }
};

// Replays an effect every `interval` seconds of wall-clock time.
class IntervalParticleSystemPlayer : public Engine::CloneableComponent<IntervalParticleSystemPlayer> {
public:
    using Clock = std::chrono::steady_clock;
    Engine::UIParticlePlayer* particleSystemToPlay = nullptr;
    std::string particlePath;  // path from this object, for layouts
    float interval = 2;
    Clock::time_point m_NextPlayTime{};

    IntervalParticleSystemPlayer() = default;
    IntervalParticleSystemPlayer(const IntervalParticleSystemPlayer& o)
        : Engine::CloneableComponent<IntervalParticleSystemPlayer>(o),
          particlePath(o.particlePath),
          interval(o.interval) {}
    // Tests and tools drive the clock.
    static inline std::function<Clock::time_point()> now = [] { return Clock::now(); };

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Quillo
