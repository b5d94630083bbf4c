/*
 * Plays sounds by looking up their table row and handing its asset path, group and parameters to
 * the sound component. Music takes the same road, but its serial id is kept in one static so that
 * the next track or StopMusic can end it. Volume and mute are applied to the sound group first and
 * then saved in the settings.
 */
#include "GameMain/Scripts/Sound/SoundExtension.h"

#include "Framework/Components/SettingComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"

namespace Quillo {
using namespace GameFramework;

std::optional<int> SoundExtension::PlaySound(SoundComponent* sound, EnumSound enumSound, void* bindingEntity,
                                             void* userData) {
    if (enumSound == EnumSound::None) return std::nullopt;
    return PlaySound(sound, static_cast<int>(enumSound), bindingEntity, userData);
}

std::optional<int> SoundExtension::PlaySound(SoundComponent* sound, int soundId, void* bindingEntity, void* userData) {
    static ReusedRecords<SoundRecord> s_Rows;
    // The row is borrowed from a static holder for the length of this call, and SoundInto fills it
    // in place.
    ReusedRecords<SoundRecord>::Lease row(s_Rows);
    if (!ResourceRecordLookup::SoundInto(soundId, *row)) {
        Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    // The parameters are copied into an object of their own, since the borrowed row is reused.
    PlaySoundParams* p = PlaySoundParams::Create();
    *p = row->PlayParams;
    return sound->PlaySound(row->AssetPath, row->SoundGroupName, 20, p, bindingEntity, userData);
}

std::optional<int> SoundExtension::PlayMusic(SoundComponent* sound, EnumSound enumSound, void* userData) {
    if (enumSound == EnumSound::None) return std::nullopt;
    return PlayMusic(sound, static_cast<int>(enumSound), userData);
}

std::optional<int> SoundExtension::PlayMusic(SoundComponent* sound, int musicId, void* userData) {
    // The old track must stop before its serial id is overwritten below. If the new id has no row,
    // the music is off and the stored id is empty.
    StopMusic(sound);
    s_MusicSerialId = PlaySound(sound, musicId, nullptr, userData);
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(SoundComponent* sound) {
    if (!s_MusicSerialId) return;
    sound->StopSound(*s_MusicSerialId, 0);
    // Cleared so that a second stop does nothing.
    s_MusicSerialId.reset();
}

SoundGroup* SoundExtension::FindGroup(SoundComponent* sound, const std::string& name) {
    if (name.empty()) {
        Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    SoundGroup* g = sound->GetSoundGroup(name);
    if (!g) Log::Warning("Sound group '{0}' is invalid.", name);
    return g;
}

void SoundExtension::SetVolume(SoundComponent* sound, const std::string& name, float volume) {
    SoundGroup* g = FindGroup(sound, name);
    if (!g) return;
    g->SetVolume(volume);
    // Without a settings component the volume still changes but is not stored. A group named
    // "Music" is saved under "Setting.MusicVolume".
    if (SettingComponent* settings = GameEntry::Setting()) {
        settings->SetFloat(Text::Format("Setting.{0}Volume", name), volume);
        settings->Save();
    }
}

float SoundExtension::GetVolume(SoundComponent* sound, const std::string& name) {
    SoundGroup* g = FindGroup(sound, name);
    // An unknown group reads as volume 0.
    return g ? g->Volume() : 0;
}

void SoundExtension::Mute(SoundComponent* sound, const std::string& name, bool mute) {
    SoundGroup* g = FindGroup(sound, name);
    if (!g) return;
    g->SetMute(mute);
    if (SettingComponent* settings = GameEntry::Setting()) {
        settings->SetBool(Text::Format("Setting.{0}Muted", name), mute);
        settings->Save();
    }
}

bool SoundExtension::IsMuted(SoundComponent* sound, const std::string& name) {
    SoundGroup* g = FindGroup(sound, name);
    // An unknown group counts as muted, in line with its volume of 0.
    return g ? g->Mute() : true;
}

}  // namespace Quillo
