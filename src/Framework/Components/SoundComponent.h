// Front of the sound module on the framework object. It plays on the sound device when the
// game runs in a window and on the null back-end otherwise (headless runs and tests).
#pragma once
#include <string>
#include <vector>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Sound/SoundManager.h"

namespace GameFramework {

// Keeps no sound state of its own: each call fetches the SoundManager through Manager() and passes
// the arguments on unchanged. The exceptions are Awake, which may install a device back-end, and
// OnDestroy, which stops the loaded sounds.
class SoundComponent : public GameFrameworkComponent {
public:
    static constexpr int DefaultPriority = 0;

    int SoundGroupCount() const { return Manager()->SoundGroupCount(); }
    bool HasSoundGroup(const std::string& name) const { return Manager()->HasSoundGroup(name); }
    SoundGroup* GetSoundGroup(const std::string& name) const { return Manager()->GetSoundGroup(name); }
    std::vector<SoundGroup*> GetAllSoundGroups() const { return Manager()->GetAllSoundGroups(); }
    bool AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount) {
        return Manager()->AddSoundGroup(name, avoidBeingReplacedBySamePriority, mute, volume, agentCount);
    }
    // Only the asset and group names are required; the pointers may be left null and are passed on
    // as they are.
    int PlaySound(const std::string& assetName, const std::string& groupName, int priority = DefaultPriority,
                  PlaySoundParams* params = nullptr, void* bindingEntity = nullptr, void* userData = nullptr) {
        return Manager()->PlaySound(assetName, groupName, priority, params, bindingEntity, userData);
    }
    bool IsLoadingSound(int serialId) const { return Manager()->IsLoadingSound(serialId); }
    bool IsPlayingSound(int serialId) const { return Manager()->IsPlayingSound(serialId); }
    // The fade is given in seconds and defaults to 0.
    bool StopSound(int serialId, float fadeOutSeconds = 0) { return Manager()->StopSound(serialId, fadeOutSeconds); }
    void StopAllLoadedSounds(float fadeOutSeconds = 0) { Manager()->StopAllLoadedSounds(fadeOutSeconds); }
    void StopAllLoadingSounds() { Manager()->StopAllLoadingSounds(); }

    // Being static, it lets the const queries above reach a non-const manager. The forwarders use
    // the result without a null test, while OnDestroy uses FindModule and tests what it gets.
    static SoundManager* Manager() { return GameFrameworkEntry::GetModule<SoundManager>(); }

protected:
    // Awake runs the base version first, while OnDestroy runs it last, after the sounds have been
    // stopped.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace GameFramework
