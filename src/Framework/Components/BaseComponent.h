// The framework's base component: drives the modules every frame and holds the game speed,
// the frame rate and the editor resource mode flag.
#pragma once
#include "Framework/Components/GameFrameworkComponent.h"

namespace GameFramework {

class BaseComponent : public GameFrameworkComponent {
public:
    bool EditorResourceMode() const { return m_EditorResourceMode; }
    void SetEditorResourceMode(bool v) { m_EditorResourceMode = v; }
    int FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int v) { m_FrameRate = v; }
    float GameSpeed() const { return m_GameSpeed; }
    void SetGameSpeed(float v);
    bool IsGamePaused() const { return m_GameSpeed <= 0; }
    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed() { SetGameSpeed(1); }
    bool RunInBackground() const { return m_RunInBackground; }
    void SetRunInBackground(bool v) { m_RunInBackground = v; }
    bool NeverSleep() const { return m_NeverSleep; }
    void SetNeverSleep(bool v) { m_NeverSleep = v; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_EditorResourceMode = false;
    int m_FrameRate = 60;
    float m_GameSpeed = 1;
    float m_GameSpeedBeforePause = 1;
    bool m_RunInBackground = true;
    bool m_NeverSleep = true;
};

}  // namespace GameFramework
