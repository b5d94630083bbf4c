/*
 * Two back-ends turn clip ids and voice ids into sound or into bookkeeping. Both count ids up from
 * 1, leaving 0 free to mean failure. The null one times WAV clips from their headers and counts
 * voices down in Update. The SDL_mixer one maps each voice id to the mixer channel it started on,
 * and later calls look that channel up again, so an id whose channel has been reused no longer
 * reaches anything. Open must succeed before clips are loaded or played.
 */
#include "Engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Engine/Debug.h"

namespace Engine {

namespace {
bool g_useDevice = false;
}
bool AudioSettings::UseDevice() {
    return g_useDevice;
}
void AudioSettings::SetUseDevice(bool v) {
    g_useDevice = v;
}

namespace {
uint32_t ReadLE32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// A RIFF WAVE file's length in seconds (data bytes over the format's byte rate); -1 when the bytes
// are not one or name no byte rate.
float WavSeconds(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    uint32_t byteRate = 0;
    // Chunks start after the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size. The
    // bound keeps both inside the string.
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = ReadLE32(b, at + 4);
        // The byte rate lies 8 bytes into the chunk body, so at + 20 must be in range before it is
        // read.
        if (b.compare(at, 4, "fmt ") == 0 && size >= 12 && at + 20 <= b.size()) byteRate = ReadLE32(b, at + 16);
        if (b.compare(at, 4, "data") == 0) {
            // Without an earlier "fmt " chunk there is nothing to divide by. With a rate of
            // 176400, 88200 data bytes give 0.5 seconds.
            if (byteRate == 0) return -1;
            // A data chunk cut short (or claiming more than is there) plays what is there.
            size_t have = std::min<size_t>(size, b.size() - at - 8);
            return static_cast<float>(static_cast<double>(have) / byteRate);
        }
        // RIFF pads odd-sized chunks to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return -1;
}
}  // namespace

int NullAudioBackend::LoadClip(const std::string& bytes, const std::string& name) {
    if (bytes.empty()) return 0;
    // Bytes that are not WAV are still accepted; their length is -1, so their voices last until
    // stopped.
    clips_[nextClip_] = Clip{name, WavSeconds(bytes)};
    return nextClip_++;
}

int NullAudioBackend::Play(int clip, bool loop, float volume, float pan) {
    auto c = clips_.find(clip);
    if (c == clips_.end()) return 0;
    // A negative time left marks a voice that Update must not end: a looping one, or one whose
    // clip length is unknown.
    voiceNodes_.Put(voices_, nextVoice_) = Voice{clip, loop, volume, pan, false, loop ? -1.0f : c->second.seconds};
    return nextVoice_++;
}

void NullAudioBackend::Update(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // The iterator moves on before the voice can be erased, so the loop does not hold an
        // iterator to a removed node.
        Voice& v = (it++)->second;
        if (v.paused || v.left < 0) continue;
        v.left -= seconds;
        if (v.left <= 0) voiceNodes_.Erase(voices_, std::prev(it));
    }
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}
void NullAudioBackend::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}
void NullAudioBackend::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}
const NullAudioBackend::Voice* NullAudioBackend::GetVoice(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}
const std::string& NullAudioBackend::ClipName(int clip) const {
    static const std::string none;
    auto it = clips_.find(clip);
    return it == clips_.end() ? none : it->second.name;
}

namespace {
class SdlMixerBackend : public IAudioBackend {
public:
    static constexpr int kChannels = 32;
    ~SdlMixerBackend() override {
        // Channels are halted before their chunks are freed, since the mixer reads chunk memory
        // while playing.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : clips_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        // 0 marks a channel that no voice has been recorded on; voice ids start at 1.
        voiceOfChannel_.assign(kChannels, 0);
        return true;
    }
    int LoadClip(const std::string& bytes, const std::string& name) override {
        // SDL reads the caller's bytes in place, which is enough because decoding finishes within
        // this call. The 1 passed to the loader makes it close the stream, on failure too.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Debug::LogWarning("Can not decode sound '" + name + "': " + Mix_GetError());
            return 0;
        }
        clips_[nextClip_] = chunk;
        return nextClip_++;
    }
    void UnloadClip(int clip) override {
        auto it = clips_.find(clip);
        if (it == clips_.end()) return;
        // Voices on this chunk are stopped first, which also clears their ids from the channel
        // table before the chunk goes away.
        for (int ch = 0; ch < kChannels; ++ch)
            if (voiceOfChannel_[ch] && Mix_GetChunk(ch) == it->second) Stop(voiceOfChannel_[ch]);
        Mix_FreeChunk(it->second);
        clips_.erase(it);
    }
    int Play(int clip, bool loop, float volume, float pan) override {
        auto it = clips_.find(clip);
        if (it == clips_.end()) return 0;
        // Channel -1 asks for the first free one, and the call returns -1 when all are busy. The
        // loop count is the number of repeats: -1 is endless, 0 plays once.
        int ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) return 0;
        int voice = nextVoice_++;
        // Overwrites the id of a voice that finished here earlier, so its old handle cannot
        // control the new sound.
        voiceOfChannel_[ch] = voice;
        Mix_Volume(ch, ToMix(volume));
        float p = std::clamp(pan, -1.0f, 1.0f);
        // Panning only lowers the far side: 0 leaves both at 255, while 0.5 gives left 127 and
        // right 255.
        Uint8 left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - p));
        Uint8 right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + p));
        Mix_SetPanning(ch, left, right);
        return voice;
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMix(volume));
    }
    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            voiceOfChannel_[ch] = 0;
        }
    }
    void Pause(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
    }
    void Resume(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
    }
    bool IsPlaying(int voice) const override {
        // A finished voice keeps its table entry until the channel is reused, so the mixer is
        // asked as well. It counts a paused channel as playing.
        int ch = Channel(voice);
        return ch >= 0 && Mix_Playing(ch);
    }

private:
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 becomes 90 rather than 89.
    static int ToMix(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
    int Channel(int voice) const {
        // Without this check, voice 0 would match the first unused channel.
        if (voice <= 0) return -1;
        for (int ch = 0; ch < kChannels; ++ch)
            if (voiceOfChannel_[ch] == voice) return ch;
        return -1;
    }
    std::map<int, Mix_Chunk*> clips_;
    std::vector<int> voiceOfChannel_;
    int nextClip_ = 1;
    int nextVoice_ = 1;
};
}  // namespace

std::unique_ptr<IAudioBackend> CreateSdlMixerBackend() {
    auto b = std::make_unique<SdlMixerBackend>();
    if (!b->Open()) {
        Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
        return nullptr;
    }
    return b;
}

}  // namespace Engine
