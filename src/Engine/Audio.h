// Audio back-ends: clips decoded from file bytes, played on voices with volume, pan and loop.
// The SDL2_mixer back-end plays on the sound device; the null back-end plays nothing and keeps
// what it was asked (headless runs and tests).
#pragma once
#include <map>
#include <memory>
#include <string>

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
};

class NullAudioBackend : public IAudioBackend {
public:
    struct Voice {
        int clip;
        bool loop;
        float volume;
        float pan;
        bool paused = false;
    };
    int LoadClip(const std::string& bytes, const std::string& name) override;
    void UnloadClip(int clip) override { clips_.erase(clip); }
    int Play(int clip, bool loop, float volume, float pan) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override { voices_.erase(voice); }
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override { return voices_.count(voice) > 0; }

    // What is playing now, for tests.
    const std::map<int, Voice>& Voices() const { return voices_; }
    const Voice* GetVoice(int voice) const;
    const std::string& ClipName(int clip) const;
    // Ends a voice as if its clip had played to the end.
    void Finish(int voice) { voices_.erase(voice); }

private:
    std::map<int, std::string> clips_;
    std::map<int, Voice> voices_;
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
