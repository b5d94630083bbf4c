// Fits the battle camera's view to the screen and shakes it on request.
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {
class Camera;
}

namespace Quillo {

class CameraControl : public Engine::CloneableComponent<CameraControl> {
public:
    static constexpr float kScreenWidth = 750;
    static constexpr float kScreenHeight = 1560;

    float shakeTime = 0;
    float fps = 30;
    float frameTime = 0;
    float shakeDelta = 0.02f;
    static inline bool isShakeCamera = false;

    static void ShockScreen() { isShakeCamera = true; }

    // The camera component of the same object; null when the object has none.
    Engine::Camera* mainCamera = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The camera's half-height in world units and its viewport rectangle (x, y, w, h as
    // fractions of the screen).
    float OrthographicSize() const;
    Engine::Rect Viewport() const;

    // The view for a screen of that size: 7.5 world units wide.
    static float FitOrthographicSize(float screenWidth, float screenHeight) {
        return 750.0f / screenWidth * screenHeight * 0.5f / 100.0f;
    }

private:
    void SetViewport(Engine::Rect r);
    float m_OrthographicSize = 7.8f;
    Engine::Rect m_Viewport{0, 0, 1, 1};
};

}  // namespace Quillo
