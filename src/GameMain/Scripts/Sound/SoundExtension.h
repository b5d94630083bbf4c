// Sound and music by Sound-table id, and the stored volume of each sound group
// ("Setting.{0}Volume").
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Framework/Components/SoundComponent.h"
#include "GameMain/Scripts/Sound/EnumSound.h"

namespace Quillo {

// Holds only static members, so the music id is shared by all callers, whichever sound component
// they pass.
class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1;

    // None gives an empty result without a table lookup or a warning.
    static std::optional<int> PlaySound(GameFramework::SoundComponent* sound, EnumSound enumSound,
                                        void* bindingEntity = nullptr, void* userData = nullptr);
    // A Sound id without a row logs a warning and plays nothing.
    static std::optional<int> PlaySound(GameFramework::SoundComponent* sound, int soundId,
                                        void* bindingEntity = nullptr, void* userData = nullptr);
    // None returns before the current track is stopped, so that track plays on.
    static std::optional<int> PlayMusic(GameFramework::SoundComponent* sound, EnumSound enumSound,
                                        void* userData = nullptr);
    // Stops the current track first, even when the new id turns out to have no row.
    static std::optional<int> PlayMusic(GameFramework::SoundComponent* sound, int musicId, void* userData = nullptr);
    static void StopMusic(GameFramework::SoundComponent* sound);
    // Applies the volume at once and saves the settings on each call.
    static void SetVolume(GameFramework::SoundComponent* sound, const std::string& soundGroupName, float volume);
    static float GetVolume(GameFramework::SoundComponent* sound, const std::string& soundGroupName);
    static void Mute(GameFramework::SoundComponent* sound, const std::string& soundGroupName, bool mute);
    static bool IsMuted(GameFramework::SoundComponent* sound, const std::string& soundGroupName);

    // Empty before the first track, after StopMusic and after a failed start. A track that ends by
    // itself does not clear it.
    static std::optional<int32_t> MusicSerialId() { return s_MusicSerialId; }

private:
    // Logs a warning and returns null for an empty or unknown name.
    static GameFramework::SoundGroup* FindGroup(GameFramework::SoundComponent* sound, const std::string& name);
    static inline std::optional<int32_t> s_MusicSerialId;
};

}  // namespace Quillo
