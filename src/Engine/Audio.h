// Audio back-ends: clips decoded from file bytes, played on voices with volume, pan and loop.
// The SDL2_mixer back-end plays on the sound device; the null back-end plays nothing and keeps
// what it was asked (headless runs and tests), ending a voice when its clip would have played out.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "Engine/MapNodePool.h"

namespace Engine {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // A clip id (> 0), or 0 when the bytes are not a sound this back-end can decode.
    virtual int LoadClip(const std::string& bytes, const std::string& name) = 0;
    virtual void UnloadClip(int clip) = 0;
    // A voice id (> 0) playing the clip, or 0 when no voice is free.
    virtual int Play(int clip, bool loop, float volume, float pan) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Advances the back-end's own clock by real seconds, once a frame.
    virtual void Update(float seconds) { (void)seconds; }
};

class NullAudioBackend : public IAudioBackend {
public:
    struct Voice {
        int clip;
        bool loop;
        float volume;
        float pan;
        bool paused = false;
        float left = -1;  // seconds until a clip played once ends; < 0: until stopped
    };
    int LoadClip(const std::string& bytes, const std::string& name) override;
    void UnloadClip(int clip) override { clips_.erase(clip); }
    int Play(int clip, bool loop, float volume, float pan) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override { voiceNodes_.Erase(voices_, voice); }
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override { return voices_.count(voice) > 0; }
    // Ends the voices whose clip (a WAV file of known length, played once) has run out.
    void Update(float seconds) override;

    // What is playing now, for tests.
    const std::map<int, Voice>& Voices() const { return voices_; }
    const Voice* GetVoice(int voice) const;
    const std::string& ClipName(int clip) const;
    // Ends a voice as if its clip had played to the end.
    void Finish(int voice) { voiceNodes_.Erase(voices_, voice); }

private:
    struct Clip {
        std::string name;
        float seconds = -1;  // < 0: not known
    };
    std::map<int, Clip> clips_;
    std::map<int, Voice> voices_;
    MapNodePool<std::map<int, Voice>> voiceNodes_;  // a sound a hit plays allocates nothing
    int nextClip_ = 1;
    int nextVoice_ = 1;
};

// Opens the sound device through SDL2_mixer; null when there is none.
std::unique_ptr<IAudioBackend> CreateSdlMixerBackend();

// Whether the framework's sound component should use the sound device (the windowed game) or
// the null back-end (headless runs and tests, the default).
struct AudioSettings {
    static bool UseDevice();
    static void SetUseDevice(bool v);
};

}  // namespace Engine
