#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Engine/Audio.h"

using namespace Engine;

namespace {
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// A RIFF WAVE file: a format chunk of the byte rate, an optional chunk before the data (odd sizes
// are padded), and a data chunk that may claim more bytes than it holds.
std::string Wav(uint32_t byteRate, uint32_t dataBytes, uint32_t claimed, uint32_t extraChunk = 0) {
    std::string b = "RIFF";
    Put32(b, 0);
    b += "WAVEfmt ";
    Put32(b, 16);
    b += std::string("\x01\x00\x01\x00", 4);
    Put32(b, byteRate);  // sample rate (8-bit mono: the same)
    Put32(b, byteRate);
    b += std::string("\x01\x00\x08\x00", 4);
    if (extraChunk) {
        b += "LIST";
        Put32(b, extraChunk);
        b += std::string(extraChunk + (extraChunk & 1), 'x');
    }
    b += "data";
    Put32(b, claimed);
    b += std::string(dataBytes, '\x80');
    return b;
}
}  // namespace

// A played-once clip of known length ends on its own (the sound component then frees its agent);
// unknown bytes, loops and paused voices wait to be stopped.
TEST(NullAudioTest, AVoiceEndsWhenItsClipHasPlayedOut) {
    struct Case {
        const char* what;
        std::string bytes;
        bool loop;
        float endsAfter;  // < 0: still playing after a minute
    } cases[] = {
        {"a quarter second", Wav(8000, 2000, 2000), false, 0.25f},
        {"a chunk of odd size before the data", Wav(8000, 4000, 4000, 7), false, 0.5f},
        {"data cut short plays what is there", Wav(8000, 800, 80000), false, 0.1f},
        {"looped", Wav(8000, 2000, 2000), true, -1},
        {"not a wave file", "RIFF", false, -1},
        {"no format chunk before the data", std::string("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24), false, -1},
    };
    for (const Case& c : cases) {
        NullAudioBackend audio;
        int clip = audio.LoadClip(c.bytes, "clip");
        ASSERT_GT(clip, 0) << c.what;
        int voice = audio.Play(clip, c.loop, 1, 0);
        if (c.endsAfter < 0) {
            for (int i = 0; i < 60; ++i) audio.Update(1.0f);
            EXPECT_TRUE(audio.IsPlaying(voice)) << c.what;
            continue;
        }
        audio.Update(c.endsAfter * 0.9f);
        EXPECT_TRUE(audio.IsPlaying(voice)) << c.what;
        audio.Pause(voice);
        audio.Update(10.0f);
        EXPECT_TRUE(audio.IsPlaying(voice)) << c.what << ": paused, it does not run down";
        audio.Resume(voice);
        audio.Update(c.endsAfter * 0.11f);
        EXPECT_FALSE(audio.IsPlaying(voice)) << c.what;
        EXPECT_TRUE(audio.Voices().empty()) << c.what;
    }
}
