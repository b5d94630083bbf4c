/*
 * Plays sounds through the sound component on a null audio backend and checks who gets an agent,
 * how loud it is and when it is let go. PlaySound returns a serial id at once, and the tests use
 * that id to ask about the sound later. A clip not yet loaded needs frames to pass before it
 * plays, so the tests run frames before they expect it. Fades and clip lengths advance with the
 * time given to Frame, so no test has to wait in real time.
 */
#include <gtest/gtest.h>

#include "Framework/Components/SoundComponent.h"
#include "support/FrameworkFixture.h"

using namespace GameFramework;

namespace {
class SoundTest : public TestSupport::FrameworkTest {
protected:
    void AddMore() override { sound = Child<SoundComponent>("Sound"); }
    // The cast is unchecked, so it holds only while the fixture runs with the null backend.
    Engine::NullAudioBackend& Null() {
        return *static_cast<Engine::NullAudioBackend*>(SoundComponent::Manager()->Backend());
    }
    PlaySoundParams* Params(int priority, bool loop = false) {
        auto* p = PlaySoundParams::Create();
        p->Priority = priority;
        p->Loop = loop;
        return p;
    }
    // Returns -1 when no agent has the id. No real volume is negative, so a sound that was lost
    // fails the comparison instead of passing as silent.
    float VolumeOf(int serialId) {
        for (auto& g : sound->GetAllSoundGroups())
            for (auto& a : g->Agents())
                if (a->SerialId() == serialId) return a->EffectiveVolume();
        return -1;
    }
    SoundComponent* sound = nullptr;
};
}  // namespace

TEST_F(SoundTest, BusyGroupReplacesLowerPriorityAndVolumeFollowsTheGroup) {
    WriteAsset("Sounds/a.wav", "RIFF");
    // The last argument is the number of agents. Priorities 1 and 5 fill both, another 1 only ties
    // with the lowest and is turned away, and 9 takes the agent of the first 1.
    ASSERT_TRUE(sound->AddSoundGroup("SFX", true, false, 1, 2));
    int low = sound->PlaySound("Sounds/a.wav", "SFX", 0, Params(1));
    EXPECT_TRUE(sound->IsLoadingSound(low));
    Frames(2);
    ASSERT_TRUE(sound->IsPlayingSound(low));
    int mid = sound->PlaySound("Sounds/a.wav", "SFX", 0, Params(5));  // clip known: plays at once
    EXPECT_TRUE(sound->IsPlayingSound(mid));
    int same = sound->PlaySound("Sounds/a.wav", "SFX", 0, Params(1));  // same priority is not replaced here
    EXPECT_FALSE(sound->IsPlayingSound(same));
    int high = sound->PlaySound("Sounds/a.wav", "SFX", 0, Params(9));
    EXPECT_TRUE(sound->IsPlayingSound(high));
    EXPECT_FALSE(sound->IsPlayingSound(low));
    EXPECT_TRUE(sound->IsPlayingSound(mid));

    sound->GetSoundGroup("SFX")->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(VolumeOf(high), 0.25f);
    sound->GetSoundGroup("SFX")->SetMute(true);
    EXPECT_FLOAT_EQ(VolumeOf(high), 0.0f);
    // Muting brings the volume to zero but stops nothing: mid and high keep their voices.
    EXPECT_EQ(Null().Voices().size(), 2u);
}

TEST_F(SoundTest, StopWithFadeRampsDownThenStops) {
    WriteAsset("Sounds/m.wav", "RIFF");
    ASSERT_TRUE(sound->AddSoundGroup("Music", false, false, 1, 1));
    // Looped, so that only the fade can end it.
    int s = sound->PlaySound("Sounds/m.wav", "Music", 0, Params(0, true));
    Frames(2);
    ASSERT_TRUE(sound->IsPlayingSound(s));
    EXPECT_TRUE(sound->StopSound(s, 1.0f));
    // Half of the one-second fade leaves half the volume. The next 0.6 seconds bring the total to
    // 1.1, past the end, so the sound stops.
    Frame(0.5f);
    EXPECT_NEAR(VolumeOf(s), 0.5f, 1e-4);
    Frame(0.6f);
    EXPECT_FALSE(sound->IsPlayingSound(s));
    EXPECT_TRUE(Null().Voices().empty());
    EXPECT_FALSE(sound->StopSound(s));
    // A sound stopped while it loads never starts.
    int t = sound->PlaySound("Sounds/other.wav", "Music", 0, nullptr);
    WriteAsset("Sounds/other.wav", "RIFF");
    EXPECT_TRUE(sound->StopSound(t));
    // The sounds above were playing after two frames, so three give this one time enough to start
    // if the stop had not held.
    Frames(3);
    EXPECT_TRUE(Null().Voices().empty());
}

// Headless, a sound of known length ends when it has played out, so its agent is free again: a
// busy group then plays a sound of the same priority instead of turning it away.
TEST_F(SoundTest, AFinishedClipFreesItsAgent) {
    // One tenth of a second: 10 bytes at 100 bytes a second.
    WriteAsset("Sounds/short.wav",
               std::string("RIFF\x2e\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x64\0\0\0\x64\0\0\0\x01\0\x08\0"
                           "data\x0a\0\0\0",
                           44) +
                   std::string(10, '\x80'));
    ASSERT_TRUE(sound->AddSoundGroup("SFX", true, false, 1, 1));
    int first = sound->PlaySound("Sounds/short.wav", "SFX", 0, Params(1));
    Frames(2);
    ASSERT_TRUE(sound->IsPlayingSound(first));
    // With a single agent still busy, an equal priority is refused.
    EXPECT_FALSE(sound->IsPlayingSound(sound->PlaySound("Sounds/short.wav", "SFX", 0, Params(1))));
    // The step of 0.2 seconds is longer than the clip's 0.1, so it has surely played out.
    Frame(0.2f);
    EXPECT_FALSE(sound->IsPlayingSound(first));
    EXPECT_TRUE(Null().Voices().empty());
    EXPECT_TRUE(sound->IsPlayingSound(sound->PlaySound("Sounds/short.wav", "SFX", 0, Params(1))));
}
