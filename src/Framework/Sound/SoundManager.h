// The sound module: sound groups with a fixed number of agents (voices), sounds played by asset
// name with play parameters (a busy group replaces its lowest-priority sound), stop with a
// fade-out, and group volume and mute applied to every agent.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/Resource/ResourceTypes.h"
#include "Framework/Sound/PlaySoundParams.h"

namespace GameFramework {

class SoundGroup;

class SoundAgent {
public:
    int SerialId() const { return m_SerialId; }
    bool IsPlaying() const;
    int Priority() const { return m_Params.Priority; }
    bool MuteInSoundGroup() const { return m_Params.MuteInSoundGroup; }
    float VolumeInSoundGroup() const { return m_Params.VolumeInSoundGroup; }
    bool Loop() const { return m_Params.Loop; }
    const std::string& SoundAssetName() const { return m_AssetName; }
    // The volume the back-end gets: group and agent volume, mute and fades.
    float EffectiveVolume() const;

private:
    friend class SoundGroup;
    friend class SoundManager;
    explicit SoundAgent(SoundGroup* group) : m_Group(group) {}
    void Play(int serialId, const std::string& assetName, int clip, const PlaySoundParams& params);
    void Stop(float fadeOutSeconds);
    void Reset();
    void Refresh();
    void Update(float realElapseSeconds);

    SoundGroup* m_Group;
    int m_SerialId = 0;
    std::string m_AssetName;
    int m_Voice = 0;
    PlaySoundParams m_Params;
    float m_Fade = 1;  // 0..1 multiplier of fades
    float m_FadeInLeft = 0;
    float m_FadeOutTotal = 0, m_FadeOutLeft = 0;
    bool m_Stopping = false;
};

class SoundGroup {
public:
    const std::string& Name() const { return m_Name; }
    int SoundAgentCount() const { return static_cast<int>(m_Agents.size()); }
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool v) { m_AvoidBeingReplacedBySamePriority = v; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool v);
    float Volume() const { return m_Volume; }
    void SetVolume(float v);
    const std::vector<std::unique_ptr<SoundAgent>>& Agents() const { return m_Agents; }

private:
    friend class SoundManager;
    friend class SoundAgent;
    SoundGroup(std::string name, bool avoid, bool mute, float volume, int agents, Engine::IAudioBackend** backend);
    // The agent to play on: a free one, else the lowest priority one that may be replaced.
    SoundAgent* Pick(int priority);
    void Refresh();

    std::string m_Name;
    bool m_AvoidBeingReplacedBySamePriority;
    bool m_Mute;
    float m_Volume;
    std::vector<std::unique_ptr<SoundAgent>> m_Agents;
    Engine::IAudioBackend** m_Backend;
};

class SoundManager : public GameFrameworkModule {
public:
    SoundManager();
    ~SoundManager() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    // The back-end sounds play on (the null back-end until one is set).
    void SetBackend(std::unique_ptr<Engine::IAudioBackend> backend);
    Engine::IAudioBackend* Backend() const { return m_Backend; }

    int SoundGroupCount() const { return static_cast<int>(m_SoundGroups.size()); }
    bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(const std::string& name) const;
    std::vector<SoundGroup*> GetAllSoundGroups() const;
    bool AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount);

    // Plays on a later frame (or now when the clip is loaded already); returns the serial id.
    // The module gives params back to the pool (null: defaults).
    int PlaySound(const std::string& assetName, const std::string& groupName, int priority, PlaySoundParams* params,
                  void* bindingEntity = nullptr, void* userData = nullptr);
    bool IsLoadingSound(int serialId) const { return m_SoundsBeingLoaded.count(serialId) > 0; }
    bool IsPlayingSound(int serialId) const;
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllLoadedSounds(float fadeOutSeconds = 0);
    void StopAllLoadingSounds();

private:
    struct Pending {
        std::string assetName;
        SoundGroup* group;
        PlaySoundParams params;
    };
    bool PlayNow(int serialId, const std::string& assetName, int clip, SoundGroup* group,
                 const PlaySoundParams& params);
    void OnLoaded(int serialId, const std::string& assetName, AssetPtr asset);
    SoundAgent* FindAgent(int serialId) const;

    std::unique_ptr<Engine::IAudioBackend> m_OwnedBackend;
    Engine::IAudioBackend* m_Backend = nullptr;
    std::map<std::string, std::unique_ptr<SoundGroup>> m_SoundGroups;
    std::map<int, Pending> m_SoundsBeingLoaded;
    std::set<int> m_SoundsToReleaseOnLoad;
    std::map<std::string, int> m_Clips;  // asset name -> decoded clip
    int m_Serial = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace GameFramework
