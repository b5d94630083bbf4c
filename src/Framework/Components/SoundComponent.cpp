/*
 * Picks the audio back-end on waking and stops loaded sounds on destruction.
 */
#include "Framework/Components/SoundComponent.h"

namespace GameFramework {

void SoundComponent::Awake() {
    GameFrameworkComponent::Awake();
    // When no device back-end can be created, the manager keeps the one it has.
    if (Engine::AudioSettings::UseDevice())
        if (auto device = Engine::CreateSdlMixerBackend()) Manager()->SetBackend(std::move(device));
}

void SoundComponent::OnDestroy() {
    if (auto* m = GameFrameworkEntry::FindModule<SoundManager>()) m->StopAllLoadedSounds();
    GameFrameworkComponent::OnDestroy();
}

}  // namespace GameFramework
