/*
 * Plays sounds by asset name on a fixed set of agents per group. PlaySound returns a serial id at
 * once; a cached clip starts immediately, otherwise the asset is loaded and OnLoaded decodes and
 * caches it. The group then picks an agent, which owns one back-end voice and moves its fades in
 * Update. The serial id ties the pending load, the agent and StopSound together. Problems with
 * playing are logged, so a returned id does not mean that the sound is heard.
 */
#include "Framework/Sound/SoundManager.h"

#include <algorithm>

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "Framework/Resource/ResourceManager.h"

namespace GameFramework {

// ---- agent ----

bool SoundAgent::IsPlaying() const {
    // Voice 0 means idle. The back-end is asked as well, so a sound that ended by itself reads as
    // not playing even before Update resets the agent.
    return m_Voice && (*m_Group->m_Backend)->IsPlaying(m_Voice);
}

// Group volume 0.5, sound volume 0.8 and fade 0.5 give 0.2. Mute only yields 0; the voice keeps
// running.
float SoundAgent::EffectiveVolume() const {
    if (m_Group->m_Mute || m_Params.MuteInSoundGroup) return 0;
    return m_Group->m_Volume * m_Params.VolumeInSoundGroup * m_Fade;
}

void SoundAgent::Play(int serialId, const std::string& assetName, int clip, const PlaySoundParams& params) {
    // Stops the voice of a sound being replaced; its handle would otherwise be lost below while it
    // still played.
    Reset();
    m_SerialId = serialId;
    m_AssetName = assetName;
    m_Params = params;
    m_FadeInLeft = params.FadeInSeconds > 0 ? params.FadeInSeconds : 0;
    // Must be set before the voice is created, since EffectiveVolume reads it: a sound with a
    // fade-in has to start at 0.
    m_Fade = m_FadeInLeft > 0 ? 0 : 1;
    m_Voice = (*m_Group->m_Backend)->Play(clip, params.Loop, EffectiveVolume(), params.PanStereo);
}

// With a fade-out this only marks the agent, and Update lowers the volume and frees it later.
// Until then the agent still counts as playing.
void SoundAgent::Stop(float fadeOutSeconds) {
    if (!m_Voice) return;
    if (fadeOutSeconds > 0) {
        m_Stopping = true;
        m_FadeOutTotal = m_FadeOutLeft = fadeOutSeconds;
        return;
    }
    Reset();
}

void SoundAgent::Reset() {
    if (m_Voice) (*m_Group->m_Backend)->Stop(m_Voice);
    m_Voice = 0;
    m_SerialId = 0;
    m_AssetName.clear();
    m_Params = PlaySoundParams();
    m_Fade = 1;
    m_FadeInLeft = m_FadeOutLeft = m_FadeOutTotal = 0;
    m_Stopping = false;
}

void SoundAgent::Refresh() {
    if (m_Voice) (*m_Group->m_Backend)->SetVolume(m_Voice, EffectiveVolume());
}

void SoundAgent::Update(float dt) {
    if (!m_Voice) return;
    // The sound ended by itself; resetting clears the serial id, so FindAgent no longer matches
    // it.
    if (!IsPlaying()) {
        Reset();
        return;
    }
    if (m_Stopping) {
        m_FadeOutLeft -= dt;
        if (m_FadeOutLeft <= 0) {
            Reset();
            return;
        }
        // The minimum keeps a stop during a fade-in from raising the volume: at fade 0.3 with a 2
        // second fade-out, it stays at 0.3 until less than 0.6 seconds are left.
        m_Fade = std::min(m_Fade, m_FadeOutLeft / m_FadeOutTotal);
        Refresh();
    } else if (m_FadeInLeft > 0) {
        m_FadeInLeft -= dt;
        // With a 2 second fade-in and 0.5 seconds left, the fade is 1 - 0.25 = 0.75.
        m_Fade = m_FadeInLeft <= 0 ? 1 : 1 - m_FadeInLeft / m_Params.FadeInSeconds;
        Refresh();
    }
}

// ---- group ----

SoundGroup::SoundGroup(std::string name, bool avoid, bool mute, float volume, int agents,
                       Engine::IAudioBackend** backend)
    : m_Name(std::move(name)),
      m_AvoidBeingReplacedBySamePriority(avoid),
      m_Mute(mute),
      m_Volume(std::clamp(volume, 0.0f, 1.0f)),
      m_Backend(backend) {
    // Plain new is used because the agent's constructor is private to its friends, which
    // make_unique is not.
    for (int i = 0; i < agents; ++i) m_Agents.push_back(std::unique_ptr<SoundAgent>(new SoundAgent(this)));
}

void SoundGroup::SetMute(bool v) {
    m_Mute = v;
    Refresh();
}

void SoundGroup::SetVolume(float v) {
    m_Volume = std::clamp(v, 0.0f, 1.0f);
    Refresh();
}

void SoundGroup::Refresh() {
    for (auto& a : m_Agents) a->Refresh();
}

// Among agents at priorities 3, 1 and 2, a new sound of priority 2 takes the one at 1. On a tie
// the first agent found is kept, and null means that nothing may be replaced.
SoundAgent* SoundGroup::Pick(int priority) {
    SoundAgent* candidate = nullptr;
    for (auto& a : m_Agents) {
        if (!a->IsPlaying()) return a.get();
        if (a->Priority() < priority || (!m_AvoidBeingReplacedBySamePriority && a->Priority() == priority))
            if (!candidate || a->Priority() < candidate->Priority()) candidate = a.get();
    }
    return candidate;
}

// ---- manager ----

SoundManager::SoundManager()
    : m_OwnedBackend(std::make_unique<Engine::NullAudioBackend>()), m_Backend(m_OwnedBackend.get()) {}
SoundManager::~SoundManager() {
    Shutdown();
}

void SoundManager::SetBackend(std::unique_ptr<Engine::IAudioBackend> backend) {
    if (!backend) return;
    // Voices and clip handles belong to the old back-end, so they are released before it is
    // destroyed. Loads still pending are kept and decode on the new one.
    StopAllLoadedSounds();
    for (auto& [n, clip] : m_Clips) m_Backend->UnloadClip(clip);
    m_Clips.clear();
    m_OwnedBackend = std::move(backend);
    m_Backend = m_OwnedBackend.get();
}

SoundGroup* SoundManager::GetSoundGroup(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("Sound group name is invalid.");
    auto it = m_SoundGroups.find(name);
    return it == m_SoundGroups.end() ? nullptr : it->second.get();
}

std::vector<SoundGroup*> SoundManager::GetAllSoundGroups() const {
    std::vector<SoundGroup*> out;
    for (auto& [n, g] : m_SoundGroups) out.push_back(g.get());
    return out;
}

bool SoundManager::AddSoundGroup(const std::string& name, bool avoid, bool mute, float volume, int agentCount) {
    if (name.empty()) throw GameFrameworkException("Sound group name is invalid.");
    if (HasSoundGroup(name)) return false;
    // Groups get the address of m_Backend, not its value, so they follow a later SetBackend.
    m_SoundGroups[name] =
        std::unique_ptr<SoundGroup>(new SoundGroup(name, avoid, mute, volume, agentCount, &m_Backend));
    return true;
}

int SoundManager::PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                            PlaySoundParams* params, void*, void*) {
    // Copied before the release, because the pooled object may be cleared or reused afterwards.
    // The release comes before the early returns, so the caller's params are given back on those
    // paths too.
    PlaySoundParams p = params ? *params : PlaySoundParams();
    if (params) ReferencePool::Release(params);
    int serialId = ++m_Serial;
    // An empty name is caught here because GetSoundGroup would throw; it ends in the warning below
    // instead.
    SoundGroup* group = groupName.empty() ? nullptr : GetSoundGroup(groupName);
    if (!group) {
        Log::Warning("Play sound failure, asset name '{0}', sound group '{1}' is not exist.", assetName, groupName);
        return serialId;
    }
    if (group->SoundAgentCount() <= 0) {
        Log::Warning("Play sound failure, asset name '{0}', sound group '{1}' has no agent.", assetName, groupName);
        return serialId;
    }
    if (auto it = m_Clips.find(assetName); it != m_Clips.end()) {
        PlayNow(serialId, assetName, it->second, group, p);
        return serialId;
    }
    // Registered before LoadAsset, so the entry exists even if a callback runs inside that call.
    m_SoundsBeingLoaded[serialId] = Pending{assetName, group, p};
    // The callbacks capture this and may outlive the manager; m_Alive dies with it, and an expired
    // pointer makes them do nothing.
    std::weak_ptr<bool> alive = m_Alive;
    LoadAssetCallbacks cb;
    cb.success = [this, alive, serialId](const std::string& name, AssetPtr asset, float, void*) {
        if (!alive.expired()) OnLoaded(serialId, name, std::move(asset));
    };
    cb.failure = [this, alive, serialId](const std::string& name, LoadResourceStatus, const std::string& message,
                                         void*) {
        if (alive.expired()) return;
        // A load that fails after StopSound ends silently; the warning is for sounds still wanted.
        m_SoundsToReleaseOnLoad.erase(serialId);
        if (m_SoundsBeingLoaded.erase(serialId))
            Log::Warning("Play sound failure, asset name '{0}', error message '{1}'.", name, message);
    };
    // The priority argument orders the load only; the choice of agent uses the Priority in params.
    ResourceComponent::Manager()->LoadAsset(assetName, priority, std::move(cb), nullptr);
    return serialId;
}

void SoundManager::OnLoaded(int serialId, const std::string& assetName, AssetPtr asset) {
    // The sound was stopped while loading, so its asset is dropped without being decoded.
    if (m_SoundsToReleaseOnLoad.erase(serialId)) return;
    auto it = m_SoundsBeingLoaded.find(serialId);
    if (it == m_SoundsBeingLoaded.end()) return;
    Pending pending = std::move(it->second);
    m_SoundsBeingLoaded.erase(it);
    int clip = 0;
    // Two plays of one asset can be loading together; the second reuses the clip that the first
    // has cached.
    if (auto c = m_Clips.find(assetName); c != m_Clips.end())
        clip = c->second;
    else if ((clip = m_Backend->LoadClip(asset->bytes, assetName)) != 0)
        m_Clips[assetName] = clip;
    if (!clip) {
        Log::Warning("Play sound failure, asset name '{0}' is not a sound.", assetName);
        return;
    }
    PlayNow(serialId, assetName, clip, pending.group, pending.params);
}

bool SoundManager::PlayNow(int serialId, const std::string& assetName, int clip, SoundGroup* group,
                           const PlaySoundParams& p) {
    SoundAgent* agent = group->Pick(p.Priority);
    if (!agent) {
        Log::Debug("Play sound '{0}' ignored due to low priority.", assetName);
        return false;
    }
    agent->Play(serialId, assetName, clip, p);
    return true;
}

SoundAgent* SoundManager::FindAgent(int serialId) const {
    if (serialId <= 0) return nullptr;
    for (auto& [n, g] : m_SoundGroups)
        for (auto& a : g->m_Agents)
            if (a->m_SerialId == serialId && a->m_Voice) return a.get();
    return nullptr;
}

bool SoundManager::IsPlayingSound(int serialId) const {
    SoundAgent* a = FindAgent(serialId);
    return a && a->IsPlaying();
}

bool SoundManager::StopSound(int serialId, float fadeOutSeconds) {
    if (IsLoadingSound(serialId)) {
        // The load is not cancelled; the id is remembered so that its result is discarded on
        // arrival.
        m_SoundsToReleaseOnLoad.insert(serialId);
        m_SoundsBeingLoaded.erase(serialId);
        return true;
    }
    SoundAgent* a = FindAgent(serialId);
    if (!a) return false;
    a->Stop(fadeOutSeconds);
    return true;
}

void SoundManager::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& [n, g] : m_SoundGroups)
        for (auto& a : g->m_Agents) a->Stop(fadeOutSeconds);
}

void SoundManager::StopAllLoadingSounds() {
    for (auto& [s, p] : m_SoundsBeingLoaded) m_SoundsToReleaseOnLoad.insert(s);
    m_SoundsBeingLoaded.clear();
}

void SoundManager::Update(float, float realElapseSeconds) {
    if (m_Backend) m_Backend->Update(realElapseSeconds);
    // Fades run on real time, so the scaled game time passed first does not affect them.
    for (auto& [n, g] : m_SoundGroups)
        for (auto& a : g->m_Agents) a->Update(realElapseSeconds);
}

void SoundManager::Shutdown() {
    // Voices stop before their clips are unloaded. A load that completes later finds no entry in
    // OnLoaded and is ignored, so the destructor can run this again on empty containers.
    StopAllLoadedSounds();
    m_SoundsBeingLoaded.clear();
    m_SoundsToReleaseOnLoad.clear();
    if (m_Backend)
        for (auto& [n, clip] : m_Clips) m_Backend->UnloadClip(clip);
    m_Clips.clear();
    m_SoundGroups.clear();
}

}  // namespace GameFramework
