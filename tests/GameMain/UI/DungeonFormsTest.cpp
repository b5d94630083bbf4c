// The dungeon page and the two prepare screens: level labels and rows, the gem reward, the key
// face, the entry paths (key, video, ticket, auto-complete), legends browsing, and missing rows.
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/UI/UIDungeonForms.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// The rune tree node of the auto-complete rune in the shipped table.
constexpr int kAutoCompleteNode = 10;

// Runs the dungeon page and both prepare screens on real table rows. A test sets levels, keys,
// video entries and tickets, opens a form, and checks what it shows and which reload event its
// battle button sends.
class DungeonFormsTest : public ScreensTest {
protected:
    // Starts each test with both modes open, two keys and two video entries of each colour and no
    // ticket. Tests then take away what they need gone, before opening a form.
    void SetUp() override {
        ScreensTest::SetUp();
        UserData& u = player->userData;
        u.NewestEnemyAge = 6;  // both modes unlocked
        u.greenKey = u.redKey = 2;
        u.adGreenKey = u.adRedKey = 2;
        u.ticketSkipAd = 0;
    }
    // Takes any component, so the same lookup serves the page, the prepare screens, the HUD and
    // the settlement. The name must exist in the form's layout.
    template <class T>
    T* Child(Engine::Component* f, const std::string& name) {
        return f->gameObject()->GetComponent<UIBehavior>()->Find<T>(name);
    }
    std::string Label(Engine::Component* f, const char* name) { return Child<Engine::Text>(f, name)->text(); }
    // Counts the parents too: an icon inside a hidden group is not shown, even if its own flag is
    // on.
    bool Shown(Engine::Component* f, const char* name) {
        auto* go = f->gameObject()->GetComponent<UIBehavior>()->FindGameObject(name);
        return go && go->activeInHierarchy();
    }
    // Writes both levels before the open: current is the level on display, newest the limit for
    // the arrow forward and for auto-complete.
    UIZombieRushPrepareForm* OpenZombie(int current, int newest) {
        player->userData.NewestZombieRushLevel = newest;
        player->CurrentZombieRushLevel = current;
        return Open<UIZombieRushPrepareForm>(EnumUIForm::UIZombieRushPrepareForm);
    }
    Engine::Button* Battle(Engine::Component* f) { return Child<Engine::Button>(f, "battle_btn"); }
};

// Ten stages make a row. The row is (level - 1) / 10 + 1 and the wave index (level - 1) % 10:
// level 10 gives row 1 and index 9, level 11 row 2 and index 0.
TEST(DungeonLevels, LabelsRowsAndStages) {
    struct {
        int level;
        const char* label;
        int row, wave;
    } cases[] = {{1, "1 - 1", 1, 0}, {10, "1 - 10", 1, 9}, {11, "2 - 1", 2, 0}, {100, "10 - 10", 10, 9}};
    for (auto& c : cases) {
        EXPECT_EQ(DungeonLevelLabel(c.level), c.label);
        EXPECT_EQ(DataLevel::DungeonRowId(c.level), c.row);
        EXPECT_EQ(DataLevel::DungeonWaveIndex(c.level), c.wave);
    }
}

// Keys win over everything, even with tickets at hand. Without keys the day's video entries
// decide, and a ticket merely changes their icon. With neither, the key face returns at 0/2. The
// count before the slash is not capped, as 3/2 shows.
TEST(DungeonKeyFaces, KeysFirstThenTheDaysVideoEntries) {
    using Icon = DungeonKeyFace::Icon;
    struct {
        int keys, video, tickets;
        Icon icon;
        const char* label;
    } cases[] = {{3, 2, 0, Icon::Key, "3/2"},   {1, 0, 5, Icon::Key, "1/2"},    {0, 0, 0, Icon::Key, "0/2"},
                 {0, 2, 0, Icon::Video, "2/2"}, {0, 1, 3, Icon::Ticket, "1/2"}, {0, 0, 4, Icon::Key, "0/2"}};
    for (auto& c : cases) {
        auto f = DungeonKeyFace::Of(c.keys, c.video, c.tickets);
        EXPECT_EQ(f.icon, c.icon) << c.keys << " " << c.video << " " << c.tickets;
        EXPECT_EQ(f.Label(), c.label);
    }
}

TEST_F(DungeonFormsTest, ThePageShowsEachModeByItsGateAndItsKeys) {
    // Overrides the age 6 from SetUp. Age 4 lies between the two gates, so one mode shows its
    // entry and the other its lock.
    player->userData.NewestEnemyAge = 4;  // zombie rush open, legends still locked
    player->userData.greenKey = 0;
    EventLog<MainFormTitleChangeEventArgs, std::string> titles(
        [](const MainFormTitleChangeEventArgs& e) { return e.SingleTitle(); });
    auto* page = Open<UIDungeonsForm>(EnumUIForm::UIDungeonsForm);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page, "zombie_rush"));
    EXPECT_FALSE(Shown(page, "zombie_rush_lock"));
    EXPECT_FALSE(Shown(page, "legends"));
    EXPECT_TRUE(Shown(page, "legends_lock"));
    EXPECT_EQ(Label(page, "green_key_num"), "2/2");  // no key: the day's video entries
    EXPECT_TRUE(Shown(page, "adIconZombic"));
    EXPECT_FALSE(Shown(page, "keyIconZombic"));
    // Opening the page sends the title once, as a text key and not as the finished words.
    ASSERT_EQ(titles.seen.size(), 1u);
    EXPECT_EQ(titles.seen[0], "UIMainForm_DungeonsTitle");
    EXPECT_EQ(Label(page, "zombie_rush_name"), "Zombie Rush");

    ASSERT_TRUE(Press(Child<Engine::Button>(page, "zombie_rush_enter_btn")));
    Frames(3);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIZombieRushPrepareForm));
    // The page has no part in starting the battle; it closes when the state changes to Battling.
    FireState(BattleState::Stop, BattleState::Battling);
    Frames(2);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIDungeonsForm));
}

TEST_F(DungeonFormsTest, ZombieRushShowsTheLevelAndItsGemReward) {
    // The gems follow 50 + (level - 1) / 2 with the half dropped: level 3 gives 51, level 11 gives
    // 55, and level 100 gives 50 + 49 = 99.
    struct {
        int level;
        const char* label;
        int gems;
    } cases[] = {{1, "1 - 1", 50}, {2, "1 - 2", 50}, {3, "1 - 3", 51}, {11, "2 - 1", 55}, {100, "10 - 10", 99}};
    for (auto& c : cases) {
        auto* f = OpenZombie(c.level, 100);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Label(f, "current_level"), c.label);
        EXPECT_EQ(Label(f, "gem_num"), std::to_string(c.gems));
        // With 100 levels open the arrows are missing just at the two ends, 1 and 100.
        EXPECT_EQ(Shown(f, "last_battle_btn"), c.level > 1);
        EXPECT_EQ(Shown(f, "next_battle_btn"), c.level < 100);
        EXPECT_EQ(Label(f, "battle_btn_text"), "Enter");
        // Each case closes its form so that the next one opens with its own level.
        ASSERT_TRUE(Press(Child<Engine::Button>(f, "close_btn")));
        Frames(2);
    }
}

TEST_F(DungeonFormsTest, AKeyEntersTheShownLevelOnceAndSpendsNothingYet) {
    auto* f = OpenZombie(11, 12);
    ASSERT_NE(f, nullptr);
    // Packs mode, timeline and level into one list, so a single comparison covers all three.
    EventLog<ReloadLevelEventArgs, std::vector<int>> reloads([](const ReloadLevelEventArgs& e) {
        return std::vector<int>{static_cast<int>(e.LevelType()), e.Timeline(), e.LevelNum()};
    });
    ASSERT_TRUE(Press(Battle(f)));
    // Pressed again before a frame has run; the one reload below shows that the second press
    // starts nothing.
    Press(Battle(f));
    Frames(3);
    ASSERT_EQ(reloads.seen.size(), 1u);
    EXPECT_EQ(reloads.seen[0], (std::vector<int>{2, 0, 11}));
    // Entering leaves both keys in place, so the count is the same as before the press.
    EXPECT_EQ(player->userData.greenKey, 2);
    EXPECT_EQ(player->LastBattleType, LevelType::ZombieRush);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIZombieRushPrepareForm));
    auto* hud = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm);
    ASSERT_NE(hud, nullptr);
    // The HUD's kill target is the stage's wave: row 2, first entry.
    auto* dataLevel = GameEntry::Data()->GetData<DataLevel>();
    // Level 11 is row 2 with wave index 0, which is why the first entry of that row's waves is
    // read.
    const WaveData* wave = dataLevel->GetWaveData(dataLevel->GetDungeonIData(2)->WaveConfig()[0]);
    EXPECT_NE(Label(hud, "target_info_text").find("/" + std::to_string(wave->EnemyCount())), std::string::npos)
        << Label(hud, "target_info_text");
}

TEST_F(DungeonFormsTest, AVideoEntryGivesAKeyThenEntersAndATicketStandsInForTheVideo) {
    // The same entry is made twice, first with a video and then with a ticket. The key gained, the
    // entry used up and the single reload must be the same both times.
    for (bool ticket : {false, true}) {
        UserData& u = player->userData;
        u.greenKey = 0;
        u.adGreenKey = 2;
        u.ticketSkipAd = ticket ? 1 : 0;
        SetVideo(true, "earned");
        auto* f = OpenZombie(1, 1);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Label(f, "green_key_num"), "2/2");
        EXPECT_EQ(Shown(f, "ad_icon"), !ticket);
        EXPECT_EQ(Shown(f, "adTicket_icon"), ticket);
        EXPECT_TRUE(Battle(f)->IsInteractable());
        EventLog<WatchAdSucceedEventArgs> watched;
        EventLog<ReloadLevelEventArgs> reloads;
        // The old save is deleted, so the file found at the end must have been written during this
        // entry.
        std::filesystem::remove(dir / "player.es3");
        ASSERT_TRUE(Press(Battle(f)));
        // About two seconds of frames, enough for the video's result, the new key and the start of
        // the battle.
        Frames(120);
        // The entry turns one of the day's two video entries into a key. The key is still there
        // afterwards because entering does not spend it.
        EXPECT_EQ(u.greenKey, 1) << "ticket " << ticket;
        EXPECT_EQ(u.adGreenKey, 1);
        EXPECT_EQ(u.ticketSkipAd, 0);
        EXPECT_EQ(watched.Count(), 1u);
        EXPECT_EQ(reloads.Count(), 1u);
        EXPECT_TRUE(std::filesystem::exists(dir / "player.es3"));
        EXPECT_FALSE(IsOpen(EnumUIForm::UIZombieRushPrepareForm));
        // The HUD is closed so that the second pass starts from the same state as the first.
        UIExtension::CloseUIForm(GameEntry::UI(), UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
        Frames(3);
    }
}

TEST_F(DungeonFormsTest, NoKeyAndNoVideoEntryLeavesTheButtonUnpressable) {
    // With no keys and no video entries left there is nothing to enter with: the face goes back to
    // the key at 0/2 and the button is dead.
    player->userData.greenKey = 0;
    player->userData.adGreenKey = 0;
    auto* f = OpenZombie(1, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Label(f, "green_key_num"), "0/2");
    EXPECT_TRUE(Shown(f, "green_key_icon"));
    EXPECT_FALSE(Battle(f)->IsInteractable());
}

TEST_F(DungeonFormsTest, TheAutoCompleteRuneSettlesLevelsBelowTheNewestAtOnce) {
    // The rune has to be filled before the form opens, as the button's label already depends on
    // it.
    player->userData.RuneTreeNodes[kAutoCompleteNode] = RuneTreeNode(RuneTreeNodeState::Filled, 1);
    EventLog<ReloadLevelEventArgs> reloads;
    // Level 4 lies below the newest, 7, so with the rune it can be settled without a fight.
    auto* f = OpenZombie(4, 7);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->CanAutoComplete());
    EXPECT_EQ(Label(f, "battle_btn_text"), "Auto\nComplete");
    ASSERT_TRUE(Press(Battle(f)));
    Frames(3);
    // No reload means no battle was loaded; the settlement opens directly in its place.
    EXPECT_EQ(reloads.Count(), 0u);
    EXPECT_TRUE(IsOpen(EnumUIForm::UISettlementForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UIZombieRushPrepareForm));
    // Level 4 pays 50 + 3 / 2 = 51 gems. The number is searched for, since the label may hold more
    // than the figure.
    EXPECT_NE(Label(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UISettlementForm), "reward_num").find("51"),
              std::string::npos);
    // The settlement is closed here, or the last check of the test would find this one still open.
    UIExtension::CloseUIForm(GameEntry::UI(), UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UISettlementForm));
    Frames(3);

    // The newest level is fought.
    f = OpenZombie(7, 7);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Label(f, "battle_btn_text"), "Enter");
    ASSERT_TRUE(Press(Battle(f)));
    Frames(3);
    EXPECT_EQ(reloads.Count(), 1u);
    EXPECT_FALSE(IsOpen(EnumUIForm::UISettlementForm));
}

TEST_F(DungeonFormsTest, AReadinessAnswerKeepsTheLocalizedBattleLabel) {
    Platform::LocalizationPackage::SetCurrentLanguage(Platform::PackageLanguage::Portuguese);
    player->userData.greenKey = 0;
    // No key and no ready video: the press is accepted, but the answer is a banner.
    SetVideo(false);
    auto* f = OpenZombie(1, 1);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Press(Battle(f)));
    Frames(2);
    // The label must still be in the chosen language after the answer, and the failed try uses up
    // none of the day's entries.
    EXPECT_EQ(Label(f, "battle_btn_text"), "Entrar");
    EXPECT_TRUE(Shown(f, "ad_not_ready_info"));
    EXPECT_EQ(player->userData.adGreenKey, 2);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIZombieRushPrepareForm));
}

TEST_F(DungeonFormsTest, LegendsAreFoughtOnlyAtTheNewestLevel) {
    // The form opens on the newest level, so it offers the battle and no arrow forward.
    player->userData.NewestLegendsLevel = 3;
    player->CurrentLegendsLevel = 3;
    auto* f = Open<UILegendsPrepareForm>(EnumUIForm::UILegendsPrepareForm);
    ASSERT_NE(f, nullptr);
    auto* dataLevel = GameEntry::Data()->GetData<DataLevel>();
    EXPECT_EQ(Label(f, "title"), dataLevel->GetDungeonIIData(1)->NameKey());
    EXPECT_EQ(Label(f, "red_bottle_num"), "1");
    EXPECT_TRUE(Shown(f, "battle_btn"));
    EXPECT_FALSE(Shown(f, "complete_text"));
    EXPECT_FALSE(Shown(f, "next_battle_btn"));
    // One step back to level 2, which is already won: the battle button gives way to the completed
    // text, and the arrow forward appears.
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "last_battle_btn")));
    Frames(1);
    EXPECT_EQ(player->CurrentLegendsLevel, 2);
    EXPECT_EQ(Label(f, "current_level"), "1 - 2");
    EXPECT_FALSE(Shown(f, "battle_btn"));
    EXPECT_TRUE(Shown(f, "complete_text"));
    EXPECT_TRUE(Shown(f, "next_battle_btn"));
    // Back at level 3 the battle is on offer again. The reload that follows must carry 3 and not
    // the level browsed in between.
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "next_battle_btn")));
    Frames(1);
    EventLog<ReloadLevelEventArgs, int> reloads([](const ReloadLevelEventArgs& e) { return e.LevelNum(); });
    ASSERT_TRUE(Press(Battle(f)));
    Frames(3);
    ASSERT_EQ(reloads.seen.size(), 1u);
    EXPECT_EQ(reloads.seen[0], 3);
    EXPECT_EQ(player->LastBattleType, LevelType::Legends);
}

TEST_F(DungeonFormsTest, ALevelWithoutADungeonRowIsLoggedAndCannotBeEntered) {
    EventLog<ReloadLevelEventArgs> reloads;
    // Level 101 would need row (101 - 1) / 10 + 1 = 11. Keys are available, so the missing row is
    // the one thing that blocks the entry.
    auto* f = OpenZombie(101, 101);  // beyond the table's ten rows
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(log->Contains("no dungeon row for level 101"));
    EXPECT_FALSE(Battle(f)->IsInteractable());
    // The result of the press is left open. What counts is that no reload follows and the form
    // stays.
    Press(Battle(f));
    Frames(2);
    EXPECT_EQ(reloads.Count(), 0u);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIZombieRushPrepareForm));
}

}  // namespace
