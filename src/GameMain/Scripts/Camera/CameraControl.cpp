/*
 * Sizes the camera's view once in Start, then moves its viewport in small random steps while a
 * shake is on. ShockScreen only raises a static flag, which every instance's Update reads and the
 * first one to finish its shake lowers.
 */
#include "GameMain/Scripts/Camera/CameraControl.h"

#include "Engine/Random.h"
#include "Engine/Render/Camera.h"
#include "Engine/Time.h"
#include "GameMain/Scripts/Utility/RandomUtility.h"

namespace Quillo {

void CameraControl::Awake() {
    mainCamera = gameObject()->GetComponent<Engine::Camera>();
}

float CameraControl::OrthographicSize() const {
    return mainCamera ? mainCamera->orthographicSize : m_OrthographicSize;
}

Engine::Rect CameraControl::Viewport() const {
    return mainCamera ? mainCamera->rect : m_Viewport;
}

void CameraControl::Start() {
    shakeTime = 0.5f;
    frameTime = 0;
    shakeDelta = 0.02f;
    // The game draws into its 750 x 1560 layout; the window letterboxes it.
    m_OrthographicSize = FitOrthographicSize(kScreenWidth, kScreenHeight);
    // For the 750 x 1560 layout the size is 750 / 750 * 1560 * 0.5 / 100 = 7.8.
    if (mainCamera) mainCamera->orthographicSize = m_OrthographicSize;
}

void CameraControl::Update() {
    if (!isShakeCamera || shakeTime <= 0) return;
    float dt = Engine::Time::deltaTime();
    shakeTime -= dt;
    if (shakeTime <= 0) {
        // The full rectangle has to be put back here, or the last random offset would stay on
        // screen.
        SetViewport(Engine::Rect{0, 0, 1, 1});
        isShakeCamera = false;
        shakeTime = 0.5f;
        frameTime = 0;
        shakeDelta = 0.02f;
        return;
    }
    frameTime += dt;
    // With fps at 30 and frames of 0.02 s, the second frame reaches 0.04 s, passes 0.0333 s and
    // picks a new offset.
    if (static_cast<double>(frameTime) > 1.0 / static_cast<double>(fps)) {
        frameTime = 0;
        // Cosmetic: it must not shift the battle's own random draws.
        auto& r = Engine::Random::Stream(Engine::RandomStream::Cosmetic);
        float r1 = static_cast<float>(r.NextDouble());
        float r2 = static_cast<float>(r.NextDouble());
        SetViewport(Engine::Rect{shakeDelta * (2 * r1 - 1), shakeDelta * (2 * r2 - 1), 1, 1});
    }
}

void CameraControl::SetViewport(Engine::Rect r) {
    m_Viewport = r;
    if (mainCamera) mainCamera->rect = r;
}

}  // namespace Quillo
