/*
 * Checks the sound helpers that turn a sound id into a playing sound and keep group volumes in the
 * settings. An id is looked up in the rows installed by the fixture, which name the asset, the
 * group and the play parameters. Music is tracked by a static serial id, so starting a track
 * replaces the one before it. Volumes are read back from the agent that plays the sound, which
 * shows the group's and the sound's own volume combined.
 */
#include <gtest/gtest.h>

#include "Framework/Components/SettingComponent.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "ShellFixture.h"

using namespace Quillo;
using namespace GameFramework;

namespace {
class SoundExtensionTest : public TestSupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Four bytes are enough, as the tests look at the playing state and volumes and not at
        // decoded audio.
        WriteAsset("Sounds/bgm1.wav", "RIFF");
        WriteAsset("Sounds/tap.wav", "RIFF");
        GameEntry::Sound()->AddSoundGroup("Music", false, false, 1, 1);
        GameEntry::Sound()->AddSoundGroup("SFX", false, false, 1, 4);
        ResourceRecordLookup::SetSound([](int id) -> std::optional<SoundRecord> {
            SoundRecord r;
            // Both tracks share one file and the same parameters, so a replaced track can be told
            // from its successor by serial id alone. The volume of 0.8 makes the product with the
            // group volume visible.
            if (id == static_cast<int>(EnumSound::bgm1) || id == static_cast<int>(EnumSound::bgm2)) {
                r.AssetPath = "Sounds/bgm1.wav";
                r.SoundGroupName = "Music";
                r.PlayParams.Loop = true;
                r.PlayParams.VolumeInSoundGroup = 0.8f;
                return r;
            }
            if (id == static_cast<int>(EnumSound::Tap)) {
                r.AssetPath = "Sounds/tap.wav";
                r.SoundGroupName = "SFX";
                return r;
            }
            return std::nullopt;
        });
    }
    // Searches the agents of all groups for the one playing this serial id. The -1 for "not found"
    // cannot be mistaken for a muted sound, which gives 0.
    float VolumeOf(int serialId) {
        for (auto* g : GameEntry::Sound()->GetAllSoundGroups())
            for (auto& a : g->Agents())
                if (a->SerialId() == serialId) return a->EffectiveVolume();
        return -1;
    }
};
}  // namespace

TEST_F(SoundExtensionTest, AStoredMusicVolumeOfZeroMutesTheMusicGroup) {
    SettingComponent* settings = GameEntry::Setting();
    // Only the music volume is stored. The effects group has no entry, so the loop below falls
    // back to 1 for it.
    settings->SetFloat("Setting.MusicVolume", 0);
    // As preload restores each group's stored volume.
    for (const char* group : {"Music", "SFX"})
        SoundExtension::SetVolume(GameEntry::Sound(), group,
                                  settings->GetFloat(std::string("Setting.") + group + "Volume", 1));
    auto music = SoundExtension::PlayMusic(GameEntry::Sound(), EnumSound::bgm1);
    auto tap = SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // Both results are optionals and are dereferenced from here on, so the test has to stop if
    // either is empty.
    ASSERT_TRUE(music && tap);
    Frames(2);
    // Muting is a matter of volume: the track goes on playing at 0 * 0.8 = 0, which is why it can
    // be heard again later without a restart.
    EXPECT_TRUE(GameEntry::Sound()->IsPlayingSound(*music));
    EXPECT_FLOAT_EQ(VolumeOf(*music), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(*tap), 1.0f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Music"), 0.0f);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.json"));  // written back and saved

    // Switched on again from the settings popup.
    SoundExtension::SetVolume(GameEntry::Sound(), "Music", 1);
    // The change reaches the sound that is already playing, 1 * 0.8 = 0.8, with no frame in
    // between.
    EXPECT_FLOAT_EQ(VolumeOf(*music), 0.8f);
    // The fallback of -1 makes a missing entry distinguishable from a stored volume.
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.MusicVolume", -1), 1.0f);
}

TEST_F(SoundExtensionTest, MusicReplacesMusicAndStopsOnce) {
    auto first = SoundExtension::PlayMusic(GameEntry::Sound(), EnumSound::bgm1);
    Frames(2);
    auto second = SoundExtension::PlayMusic(GameEntry::Sound(), EnumSound::bgm2);
    ASSERT_TRUE(first && second);
    // The first track had two frames to start playing, so what ends it is the second PlayMusic
    // call, and it does so at once.
    EXPECT_FALSE(GameEntry::Sound()->IsPlayingSound(*first));
    EXPECT_TRUE(GameEntry::Sound()->IsPlayingSound(*second));
    EXPECT_EQ(SoundExtension::MusicSerialId(), second);
    SoundExtension::StopMusic(GameEntry::Sound());
    EXPECT_FALSE(GameEntry::Sound()->IsPlayingSound(*second));
    EXPECT_FALSE(SoundExtension::MusicSerialId().has_value());
    // With no music tracked the call must do nothing. The None id below likewise yields no serial
    // id.
    SoundExtension::StopMusic(GameEntry::Sound());  // nothing to stop
    EXPECT_FALSE(SoundExtension::PlayMusic(GameEntry::Sound(), EnumSound::None).has_value());
}

TEST_F(SoundExtensionTest, UnknownIdsAndGroupsWarnAndChangeNothing) {
    Engine::LogCapture log;
    // No row exists for 150, so the call logs a warning and returns an empty optional, and callers
    // have to check the result before using it.
    EXPECT_FALSE(SoundExtension::PlaySound(GameEntry::Sound(), 150).has_value());
    EXPECT_TRUE(log.Contains("Can not load sound '150' from data table."));
    SoundExtension::SetVolume(GameEntry::Sound(), "Voices", 0.5f);
    EXPECT_TRUE(log.Contains("Sound group 'Voices' is invalid."));
    // The group is checked before the volume is stored, so a wrong name leaves no stray entry in
    // the settings.
    EXPECT_FALSE(GameEntry::Setting()->HasSetting("Setting.VoicesVolume"));
    EXPECT_TRUE(SoundExtension::IsMuted(GameEntry::Sound(), ""));
    EXPECT_TRUE(log.Contains("Sound group is invalid."));
    // An unknown group reads as volume 0, the same value as a muted one, so the number alone does
    // not tell the two apart.
    EXPECT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Voices"), 0.0f);
}
