// The settings popup: the switches with their knob, the stored volumes, the language arrows and
// the close that saves once.
#include <map>

#include "Engine/Tween/Tween.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/SettingComponent.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "GameMain/Scripts/UI/UISettingForm.h"
#include "Platform/BrowserOpener.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;
using Platform::PackageLanguage;

namespace {

class SettingFormTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The base fixture adds the sound component but no groups, and the tests read the volume
        // of these three.
        for (const char* g : {"Music", "SFX", "SFX/UI"}) GameEntry::Sound()->AddSoundGroup(g, false, false, 1, 1);
        // The shipped build information, whose addresses the popup opens.
        auto text = GameFramework::AtomicFile::ReadAll(std::string(QUILLO_CONTENT_DIR) +
                                                       "/Assets/GameMain/Configs/BuildInfo.json");
        ASSERT_TRUE(text.has_value());
        builtin = Engine::GameObject::Create("Builtin")->AddComponent<BuiltinDataComponent>();
        // The text is set before it is parsed, and the component is handed to the game entry only
        // when its build information is ready for the popup to read.
        builtin->SetBuildInfoTextAsset(*text);
        builtin->InitBuildInfo();
        GameEntry::SetBuiltinDataForTests(builtin);
        // Records the address and reports success, so no real browser starts. The function
        // captures this fixture and is process-wide, so TearDown has to take it out again.
        Platform::BrowserOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Both hooks are cleared while the fixture and the builtin component still exist, before
        // the base class takes the engine down.
        Platform::BrowserOpener::SetOpener(nullptr);
        GameEntry::SetBuiltinDataForTests(nullptr);
        ScreensTest::TearDown();
    }
    // Null when the form has no UIBehavior. The three readers below use the result unchecked, so
    // the names given to them must exist in the layout with the component asked for.
    template <class T>
    T* Child(UISettingForm* f, const std::string& name) {
        auto* b = f->gameObject()->GetComponent<UIBehavior>();
        return b ? b->Find<T>(name) : nullptr;
    }
    float KnobX(UISettingForm* f, const char* name) {
        return Child<Engine::RectTransform>(f, name)->anchoredPosition().x;
    }
    std::string Sprite(UISettingForm* f, const char* name) { return Child<Engine::Image>(f, name)->spriteName; }
    std::string Label(UISettingForm* f, const char* name) { return Child<Engine::Text>(f, name)->text(); }
    // The default of -1 tells a volume that was never stored from a stored 0, which is what a
    // muted group has.
    float StoredVolume(const std::string& group) {
        return GameEntry::Setting()->GetFloat("Setting." + group + "Volume", -1);
    }
    // Addresses in the order the buttons were pressed.
    std::vector<std::string> opened;
    BuiltinDataComponent* builtin = nullptr;
};

TEST_F(SettingFormTest, SwitchesOpenAtTheStoredStateAndSlideTheirKnobOnAPress) {
    // Set before the popup opens, because the first checks expect the stored state to be on screen
    // already. Sound effects keep the on state of a fresh profile, so both knob positions are
    // covered.
    player->userData.isOpenAmbinence = false;
    auto* f = Open<UISettingForm>(EnumUIForm::UISettingForm);
    ASSERT_NE(f, nullptr);
    // The stored state is shown at once, without a tween.
    EXPECT_FLOAT_EQ(KnobX(f, "ambinence_btn_img"), UISettingForm::KnobOffX);
    EXPECT_EQ(Sprite(f, "ambinence_btn_bg"), "Community/sz_boniu_hongdi");
    EXPECT_FLOAT_EQ(KnobX(f, "sound_effect_btn_img"), UISettingForm::KnobOnX);
    EXPECT_EQ(Sprite(f, "sound_effect_btn_bg"), "Community/sz_boniu_lvdi");

    // On, then off again while the knob still moves: the second press replaces the first tween.
    auto* music = Child<Engine::Button>(f, "ambinence_switich_btn");
    ASSERT_TRUE(Press(music));
    // Few enough frames to catch the knob on its way: the position must lie strictly between the
    // two ends for the next press to interrupt a running tween.
    Frames(6);
    const float mid = KnobX(f, "ambinence_btn_img");
    EXPECT_GT(mid, UISettingForm::KnobOffX);
    EXPECT_LT(mid, UISettingForm::KnobOnX);
    ASSERT_TRUE(Press(music));
    // Long enough for a slide to finish. If the first tween survived the second press, it could
    // still pull the knob to the on side and the off position below would fail.
    Frames(30);
    EXPECT_FALSE(player->userData.isOpenAmbinence);
    EXPECT_FLOAT_EQ(KnobX(f, "ambinence_btn_img"), UISettingForm::KnobOffX);
    EXPECT_EQ(Sprite(f, "ambinence_btn_bg"), "Community/sz_boniu_hongdi");
    EXPECT_FLOAT_EQ(StoredVolume("Music"), 0);

    // The third press starts from rest. The switch has gone off, on, off and now on again, and the
    // flag, knob, background and both volumes have to agree.
    ASSERT_TRUE(Press(music));
    Frames(30);
    EXPECT_TRUE(player->userData.isOpenAmbinence);
    EXPECT_FLOAT_EQ(KnobX(f, "ambinence_btn_img"), UISettingForm::KnobOnX);
    EXPECT_EQ(Sprite(f, "ambinence_btn_bg"), "Community/sz_boniu_lvdi");
    EXPECT_FLOAT_EQ(StoredVolume("Music"), 1);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Music"), 1);
}

TEST_F(SettingFormTest, SoundEffectsOffMutesBothEffectGroupsAndStoresThem) {
    auto* f = Open<UISettingForm>(EnumUIForm::UISettingForm);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "sound_effect_switich_btn")));
    Frames(2);
    EXPECT_FALSE(player->userData.isOpenSoundEffect);
    // One switch drives two groups, so the live and the stored volume are checked for each.
    for (const char* g : {"SFX", "SFX/UI"}) {
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), g), 0) << g;
        EXPECT_FLOAT_EQ(StoredVolume(g), 0) << g;
    }
    // Shows that the effects switch leaves the music group alone.
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Music"), 1);
}

// Needs no game, since the step is computed from the list, the current language and the direction
// alone.
TEST(SettingLanguageStep, SkipsLanguageFortyWrapsAndStaysBounded) {
    const std::vector<int> all = UISettingForm::Languages();
    // From 10 or 28 both directions reach the other one, wrapping at the ends and passing over 40.
    // With no other language on offer the current one is returned, as for an empty list. A current
    // value missing from the list, 99, steps forward to 28, the entry after the first.
    struct Case {
        std::vector<int> list;
        int current, direction, expected;
    } cases[] = {
        {all, 10, +1, 28},      {all, 10, -1, 28},  {all, 28, +1, 10},
        {all, 28, -1, 10},      {{10}, 10, +1, 10},  // nothing else to offer
        {{40}, 40, +1, 40},                          // only the skipped language: no endless walk
        {{40, 40}, 10, -1, 10}, {{}, 28, +1, 28},   {{10, 28, 40}, 99, +1, 28},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UISettingForm::StepLanguage(c.list, c.current, c.direction), c.expected)
            << "from " << c.current << " by " << c.direction;
}

TEST_F(SettingFormTest, ALanguageArrowStoresTheLanguageAndRedrawsThePopup) {
    auto* f = Open<UISettingForm>(EnumUIForm::UISettingForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Label(f, "title_text"), "Settings");
    EXPECT_EQ(Sprite(f, "language_flag"), "Community/flag_10");
    // Subscribed after the popup is open, so the single change counted below belongs to the right
    // arrow.
    EventLog<LanguageChangeEventArgs> changes;
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "right_btn")));
    Frames(2);
    EXPECT_EQ(Platform::LocalizationPackage::CurrentLanguage(), PackageLanguage::Portuguese);
    // The default of 0 is neither language, so a value that was never stored cannot pass.
    EXPECT_EQ(GameEntry::Setting()->GetInt("Setting.Language", 0), 28);
    EXPECT_EQ(changes.Count(), 1u);
    EXPECT_EQ(Label(f, "title_text"), "Configurações");
    EXPECT_EQ(Label(f, "language_name"), "Português");
    EXPECT_EQ(Sprite(f, "language_flag"), "Community/flag_28");
    // The way back checks that a redraw works in both directions and that the stored number
    // follows.
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "left_btn")));
    Frames(2);
    EXPECT_EQ(Platform::LocalizationPackage::CurrentLanguage(), PackageLanguage::English);
    EXPECT_EQ(GameEntry::Setting()->GetInt("Setting.Language", 0), 10);
    EXPECT_EQ(Label(f, "music_text"), "Music");
}

TEST_F(SettingFormTest, TheAddressButtonsOpenTheConfiguredPagesAndCloseSavesOnce) {
    auto* f = Open<UISettingForm>(EnumUIForm::UISettingForm);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "rate_us_btn")));
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "privacy_btn")));
    // Checked without running a frame: the addresses must be handed over during the press itself.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], f->RateUSurl());
    EXPECT_EQ(opened[1], f->Privacyurl());
    // Two different addresses make sure that a mix-up of the two buttons would be noticed above.
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(Platform::BrowserOpener::IsSafeWebAddress(opened[0]));
    EXPECT_TRUE(Platform::BrowserOpener::IsSafeWebAddress(opened[1]));

    const auto save = dir / "player.es3";
    // Deleted first, so a file found right after the press was written by that press and not by an
    // earlier save.
    std::filesystem::remove(save);
    auto* close = Child<Engine::Button>(f, "close_btn");
    ASSERT_TRUE(Press(close));
    EXPECT_TRUE(std::filesystem::exists(save));
    // Deleted once more so that a second save would show up as a new file. The result of the next
    // press is ignored, as the button may or may not still take it.
    std::filesystem::remove(save);
    Press(close);  // a second press before the popup is gone
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_FALSE(IsOpen(EnumUIForm::UISettingForm));
}

}  // namespace

namespace {

// Every shown label of the open forms, by form and node name.
std::map<std::string, std::string> ShownTexts() {
    // Keys look like "106/title_text", the number of the form and then the node name. Forms that
    // are not open are skipped, and so are hidden or empty labels. Nodes of one form that share a
    // name share a key, and the last one visited wins.
    std::map<std::string, std::string> out;
    for (EnumUIForm id : {EnumUIForm::UIMainForm, EnumUIForm::UIBattlePrepareForm, EnumUIForm::UIDailyTaskForm,
                          EnumUIForm::UISettingForm}) {
        auto* form = UIExtension::GetUIForm(GameEntry::UI(), id);
        if (!form) continue;
        for (auto* t : form->gameObject()->GetComponentsInChildren<Engine::Text>(false))
            if (t->gameObject()->activeInHierarchy() && !t->text().empty())
                out[std::to_string(static_cast<int>(id)) + "/" + t->gameObject()->name()] = t->text();
    }
    return out;
}

// Keeps the level as a member because the main form is given a pointer to it; a member is
// destroyed only after TearDown has closed the game.
class LanguageRedrawTest : public SettingFormTest {
protected:
    LevelControl level;
};

TEST_F(LanguageRedrawTest, PortugueseAndBackRedrawsEveryOpenScreenWithNoRawKey) {
    player->userData.BattleCountNum = 3;  // the daily tasks are open over the battle page
    level.levelInitData.currentLevelType = LevelType::MainLine;
    ASSERT_NE(Open<UIMainForm>(EnumUIForm::UIMainForm, UIMainParam::Create(&level), 4), nullptr);
    // The daily tasks have to be up before the snapshot, or their labels would be missing from the
    // comparison.
    ASSERT_TRUE(IsOpen(EnumUIForm::UIDailyTaskForm));
    auto* f = Open<UISettingForm>(EnumUIForm::UISettingForm);
    ASSERT_NE(f, nullptr);
    const auto english = ShownTexts();
    // Guards against a nearly empty snapshot, with which the comparisons below would prove little.
    ASSERT_GT(english.size(), 15u);

    // Left from English wraps round to Portuguese, so this covers the other arrow than the test
    // above.
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "left_btn")));
    Frames(3);
    const auto portuguese = ShownTexts();
    for (const auto& [where, text] : portuguese) {
        // A label whose text is itself a term of the package is showing the key instead of its
        // translation.
        EXPECT_FALSE(Platform::LocalizationPackage::HasWord(text)) << where << " shows the raw key " << text;
        // Catches keys that the package does not know: text that begins with "UI" and contains an
        // underscore.
        EXPECT_EQ(text.rfind("UI", 0) == 0 && text.find('_') != std::string::npos, false) << where << ": " << text;
    }
    // Labels from all four forms whose wording differs between the two languages. Presence is
    // asserted before the lookup, because at() throws for a missing key.
    for (const char* where : {"102/label", "102/single_title", "126/taskTitle", "126/taskDesc", "126/receive_text",
                              "106/title_text", "106/music_text", "106/language_name", "104/text"}) {
        ASSERT_TRUE(english.count(where) && portuguese.count(where)) << where;
        EXPECT_NE(english.at(where), portuguese.at(where)) << where << " was not redrawn";
    }
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "right_btn")));
    Frames(3);
    // Comparing the whole maps shows that no label was lost, added or left in Portuguese.
    EXPECT_EQ(ShownTexts(), english);
}

}  // namespace
