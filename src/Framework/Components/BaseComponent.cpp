/*
 * Passes each frame's scaled and unscaled time to the framework modules, shuts them down when
 * destroyed, and keeps the engine's time scale equal to the game speed.
 */
#include "Framework/Components/BaseComponent.h"

#include "Engine/Time.h"
#include "Framework/GameFrameworkModule.h"

namespace GameFramework {

void BaseComponent::Awake() {
    GameFrameworkComponent::Awake();
    Engine::Time::setTimeScale(m_GameSpeed);
}

void BaseComponent::Update() {
    GameFrameworkEntry::Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
}

void BaseComponent::OnDestroy() {
    GameFrameworkEntry::Shutdown();
    GameFrameworkComponent::OnDestroy();
}

void BaseComponent::SetGameSpeed(float v) {
    m_GameSpeed = v < 0 ? 0 : v;
    Engine::Time::setTimeScale(m_GameSpeed);
}

void BaseComponent::PauseGame() {
    // Without this test a second pause would store 0 as the speed to return to.
    if (IsGamePaused()) return;
    m_GameSpeedBeforePause = m_GameSpeed;
    SetGameSpeed(0);
}

void BaseComponent::ResumeGame() {
    if (!IsGamePaused()) return;
    SetGameSpeed(m_GameSpeedBeforePause);
}

}  // namespace GameFramework
