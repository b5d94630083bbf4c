// The debug console of developer builds: its opener and date limit, the amount rule, the level
// steps and replacing the profile from the clipboard.
#include <gtest/gtest.h>

#include <filesystem>

#include "../UI/ScreensFixture.h"
#include "Engine/Clipboard.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "GameMain/Scripts/DevTools/GM.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "Platform/DateTime.h"
#include "Platform/SaveGame.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

class DebugConsoleTest : public ScreensTest {
protected:
    // Returns null when the console object or its component is not there, so callers assert the
    // result before using it. The frames in between give the attached console time to start.
    GM* Attach() {
        AttachDebugConsole();
        Frames(2);
        auto* go = Engine::GameObject::Find("GM");
        return go ? go->GetComponent<GM>() : nullptr;
    }
    // Two frames pass after each tap, so the taps arrive one by one as a quick series and not all
    // in the same frame.
    void TapCorner(int times) {
        for (int i = 0; i < times; ++i) {
            Engine::Input::InjectTap({20, 20});
            Frames(2);
        }
    }
    // The clock override and the quit request belong to the whole process, not to this fixture.
    // They are put back before the base class cleans up, or the next test would begin with a
    // shifted date or a quit already requested.
    void TearDown() override {
        Engine::Device::SetUtcNowOverride(0);
        Engine::Loop::Instance().ResetQuit();
        ScreensTest::TearDown();
    }
};

TEST(DebugConsoleRules, LevelStepsStayInsideTheSevenTimelines) {
    // Each case holds a timeline, an age, a direction and the expected target. An age runs from 1
    // to 6, so a step back from 3,1 lands on 2,6 and a step forward from 2,6 lands on 3,1. At 1,1
    // and 7,6 there is nowhere further to go and the result is empty.
    struct Case {
        int t, a;
        bool forward;
        std::optional<std::pair<int, int>> to;
    } cases[] = {
        {3, 1, false, std::pair{2, 6}}, {1, 2, false, std::pair{1, 1}}, {1, 1, false, std::nullopt},
        {7, 5, true, std::pair{7, 6}},  {7, 6, true, std::nullopt},     {2, 6, true, std::pair{3, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GM::StepLevel(c.t, c.a, c.forward), c.to) << c.t << "," << c.a << (c.forward ? " forward" : " back");
}

TEST(DebugConsoleRules, AmountsAreWholeThirtyTwoBitNumbers) {
    EXPECT_EQ(GM::ParseAmount("1000"), 1000);
    // Spaces around the number are dropped, but other characters are not, which is why 12x fails
    // below.
    EXPECT_EQ(GM::ParseAmount(" -5 "), -5);
    EXPECT_EQ(GM::ParseAmount("2147483647"), 2147483647);
    for (const char* bad : {"1.5", "abc", "99999999999", "", "12x", "--1"})
        EXPECT_EQ(GM::ParseAmount(bad), std::nullopt) << bad;
}

TEST_F(DebugConsoleTest, AQuickSeriesOfCornerTapsOpensItUntilTheDateLimit) {
    GM* gm = Attach();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->root, nullptr);
    EXPECT_FALSE(gm->IsOpen());
    // The limit is read from the component, so the test follows whatever date is set there. It is
    // counted in ticks, and ten days on either side keep the checks well clear of the boundary.
    const int64_t limit = gm->gmLimit;
    Engine::Device::SetUtcNowOverride(limit - 10 * Platform::TimeSpan::TicksPerDay);
    // Opening takes more taps than kOpenTaps. Exactly that number must leave the console closed,
    // and one more opens it.
    TapCorner(GM::kOpenTaps);  // not more than the count
    Frames(120);
    EXPECT_FALSE(gm->IsOpen());
    TapCorner(GM::kOpenTaps + 1);
    Frames(120);
    EXPECT_TRUE(gm->IsOpen());
    // Closing first matters, because a console left open would make the last check meaningless.
    gm->Close();
    Engine::Device::SetUtcNowOverride(limit + 10 * Platform::TimeSpan::TicksPerDay);
    TapCorner(20);
    Frames(120);
    EXPECT_FALSE(gm->IsOpen());
}

TEST_F(DebugConsoleTest, AddButtonsTakeOnlyWholeNumbers) {
    GM* gm = Attach();
    ASSERT_NE(gm, nullptr);
    const int64_t coins = player->userData.coin;
    gm->addCoinInput->SetText("1.5");
    gm->GM_AddCoin();
    EXPECT_EQ(player->userData.coin, coins);
    gm->addCoinInput->SetText("250");
    gm->GM_AddCoin();
    EXPECT_EQ(player->userData.coin, coins + 250);
    const int32_t gems = player->userData.gem;
    // This number does not fit into 32 bits, so the balance must stay as it was and not take a
    // cut-off value.
    gm->addGemInput->SetText("99999999999");
    gm->GM_AddGem();
    EXPECT_EQ(player->userData.gem, gems);
    gm->addFootInput->SetText("10");
    gm->GM_AddFood();
    EXPECT_TRUE(log->Contains("food can only be added in a battle"));
}

TEST_F(DebugConsoleTest, LevelStepsNeedTheMainScreen) {
    GM* gm = Attach();
    ASSERT_NE(gm, nullptr);
    player->userData.CurrentTimeline = 3;
    player->CurrentEnemyAge = 1;
    gm->ToLastLevel();  // no main screen: nothing
    EXPECT_EQ(player->CurrentEnemyAge, 1);
    LevelControl level;
    ASSERT_NE(Open<UIMainForm>(EnumUIForm::UIMainForm, UIMainParam::Create(&level), 4), nullptr);
    gm->ToLastLevel();
    // Going back from age 1 crosses into the previous timeline, so 3,1 becomes 2,6. The step
    // forward then returns to timeline 3.
    EXPECT_EQ(player->userData.CurrentTimeline, 2);
    EXPECT_EQ(player->CurrentEnemyAge, 6);
    gm->ToNextLevel();
    EXPECT_EQ(player->userData.CurrentTimeline, 3);
    // Reading the file into a new object proves that the step was saved and not just changed in
    // memory.
    UserData saved;
    ASSERT_EQ(UserDataFile::Load(saved), Platform::SaveGame::LoadOutcome::Loaded);
    EXPECT_EQ(saved.CurrentTimeline, 3);
}

TEST_F(DebugConsoleTest, PastingReplacesOnlyAValidProfileAndKeepsTheOldOne) {
    GM* gm = Attach();
    ASSERT_NE(gm, nullptr);
    player->userData.coin = 77;
    const UserData before = player->userData;
    // The three texts fail in different ways: no JSON at all, a field of the wrong type, and an
    // array where an object is needed. None of them may change the profile or request a quit.
    for (const char* bad : {"not json at all", R"({"coin": "lots"})", "[1, 2]"}) {
        Engine::Clipboard::SetText(bad);
        gm->GM_PasteUserData();
        EXPECT_EQ(player->userData, before) << bad;
        EXPECT_FALSE(Engine::Loop::Instance().QuitRequested()) << bad;
    }
    UserData wanted = before;
    wanted.coin = 123456;
    wanted.gem = 42;
    // A valid paste does three things that are checked below: it replaces the profile in memory,
    // writes it to the save file and asks the game to quit.
    Engine::Clipboard::SetText(wanted.ToJson().dump());
    gm->GM_PasteUserData();
    EXPECT_TRUE(Engine::Loop::Instance().QuitRequested());
    EXPECT_EQ(player->userData.coin, 123456);
    UserData saved;
    ASSERT_EQ(UserDataFile::Load(saved), Platform::SaveGame::LoadOutcome::Loaded);
    EXPECT_EQ(saved.gem, 42);
    const auto kept = dir / "player.es3.before-paste";
    ASSERT_TRUE(std::filesystem::exists(kept));
    UserData old;
    Platform::SaveGame::Load(UserDataFile::EntryName, "player.es3.before-paste",
                             [&](const UserData::Json& j) { return UserData::FromJson(j, old); });
    // This test never saves the 77 itself, so finding it here shows that the kept copy holds the
    // live profile from just before the paste.
    EXPECT_EQ(old.coin, 77);

    // Copy writes the profile the clipboard can bring back.
    gm->GM_CopyUserData();
    EXPECT_EQ(Engine::Clipboard::GetText(), player->userData.ToJson().dump());
}

}  // namespace
