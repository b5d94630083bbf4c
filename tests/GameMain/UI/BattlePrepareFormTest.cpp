// The battle page: the enemy-age arrows, one battle start per open with the close handshake,
// the HUD's parameters, and the automatic popups one at a time.
#include "Framework/Layout/Layout.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/UI/UIBattlePrepareForm.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// An automatic popup that reports its close, as the rating and privilege popups do.
class StubPopup : public UGuiFormEx {
public:
    // The base close runs first, so the event goes out once the form's own closing is done. The
    // popup test depends on this event: it follows the close of the first popup, and the second
    // must then open.
    void OnClose(bool s, GameFramework::IReference* u) override {
        UGuiFormEx::OnClose(s, u);
        GameEntry::Event()->Fire(this, UIPopupFormClosedEventArgs::Create());
    }
};

// Looks at the page from outside: tests set the saved ages and counts, open the page, press its
// buttons by name and read back events, open forms and labels. Data has to be set before Open,
// since the checks right after it expect the page to reflect it.
class BattlePrepareFormTest : public ScreensTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because the line after it already reaches through player.
        ScreensTest::SetUp();
        // The rating request would cover the page from enemy age 3 on; its own test asks for it.
        player->userData.isRating = true;
    }
    // Finds a button by its layout name and gives null if the page has no UIBehavior. The page
    // itself is not checked, so f must not be null.
    Engine::Button* ButtonOf(UIBattlePrepareForm* f, const char* name) {
        auto* behavior = f->gameObject()->GetComponent<UIBehavior>();
        return behavior ? behavior->FindButton(name) : nullptr;
    }
    // Reads the button's own active flag and does not look at its parents. A button that is not
    // found counts as not shown.
    bool Shown(UIBattlePrepareForm* f, const char* name) {
        auto* b = ButtonOf(f, name);
        return b && b->gameObject()->activeSelf();
    }
};

TEST_F(BattlePrepareFormTest, ArrowsKeepTheChosenAgeWithinReach) {
    struct Case {
        int32_t newest, chosen;
        bool last, next;
    };
    // With one age reached neither arrow shows. At 3 of 4 both directions are open, and at 4 of 4
    // the way forward is closed while the way back stays.
    for (const Case& c : {Case{1, 1, false, false}, Case{4, 3, true, true}, Case{4, 4, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.chosen << " of " << c.newest);
        player->userData.NewestEnemyAge = c.newest;
        player->CurrentEnemyAge = c.chosen;
        auto* page = Open<UIBattlePrepareForm>(EnumUIForm::UIBattlePrepareForm);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(page, "last_battle_btn"), c.last);
        EXPECT_EQ(Shown(page, "next_battle_btn"), c.next);
        // The page is closed and a frame run so that the next case opens it anew with its own
        // ages.
        page->Close(true);
        Frame();
    }
    player->userData.NewestEnemyAge = 4;
    player->CurrentEnemyAge = 3;
    auto* page = Open<UIBattlePrepareForm>(EnumUIForm::UIBattlePrepareForm);
    // Set up before the press, so the one move from 3 to 4 is in the count.
    EventLog<ChangeLevelEventArgs> changed;
    ASSERT_TRUE(Press(ButtonOf(page, "next_battle_btn")));
    Frame();
    EXPECT_EQ(player->CurrentEnemyAge, 4);
    EXPECT_FALSE(Shown(page, "next_battle_btn"));
    // At the newest age the arrow is hidden and the press is refused, so the age stays at 4 and
    // the count below stays at one.
    EXPECT_FALSE(Press(ButtonOf(page, "next_battle_btn")));
    EXPECT_EQ(changed.Count(), 1u);
}

TEST_F(BattlePrepareFormTest, OneBattleStartPerOpenWithTheOwnAgesUnitsAndTheEnemyAgesCount) {
    // The own age (4) and the enemy age (2) differ on purpose: if the start mixed up the two rows,
    // the checks on level number, food or kill target could tell.
    player->userData.CurrentAge = 4;
    player->userData.NewestEnemyAge = 4;
    player->CurrentEnemyAge = 2;
    auto* page = Open<UIBattlePrepareForm>(EnumUIForm::UIBattlePrepareForm);
    ASSERT_NE(page, nullptr);
    // Both logs must exist before the press. Each lambda picks the one value of the event that the
    // test compares later.
    EventLog<ReloadLevelEventArgs, int32_t> reload([](const ReloadLevelEventArgs& e) { return e.LevelNum(); });
    EventLog<UIFormOpenedEventArgs, EnumUIForm> opened([](const UIFormOpenedEventArgs& e) { return e.OpenedUIForm(); });
    ASSERT_TRUE(Press(ButtonOf(page, "battle_btn")));
    // Calls the handler directly, so a hidden or disabled button can not be what stops the second
    // start; the page itself has to refuse it.
    page->OnBattleBtnClick();  // a second press before the close
    EXPECT_FALSE(Shown(page, "settings_btn"));
    // The page is still open right after the press. It goes away once the HUD has opened, which is
    // the handshake the next frames run through.
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlePrepareForm));
    Frames(2);  // the HUD opens and reports
    ASSERT_TRUE(IsOpen(EnumUIForm::UIBattlingForm));
    Frames(2);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlePrepareForm));
    // A list with the single entry 2 proves two things at once: one reload despite two starts, and
    // the enemy age as its level number.
    EXPECT_EQ(reload.seen, std::vector<int32_t>{2});
    EXPECT_EQ(player->LastBattleType, LevelType::MainLine);
    // Other forms may open in the same frames, so the HUD's entries are counted instead of
    // comparing the whole list.
    EXPECT_TRUE(std::count(opened.seen.begin(), opened.seen.end(), EnumUIForm::UIBattlingForm) == 1);

    auto* hud = dynamic_cast<UIBattlingForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
    ASSERT_NE(hud, nullptr);
    auto* levels = GameEntry::Data()->GetData<DataLevel>();
    // Same first argument, different ages: the row of age 4 supplies the unit costs, the row of
    // age 2 the wave with the enemies to defeat.
    const auto* own = levels->GetLevelData(1, 4);
    const auto* enemy = levels->GetLevelData(1, 2);
    ASSERT_TRUE(own && enemy);
    // The HUD starts with the first unit's cost less three, held at zero: a cost of 5 would give
    // 2, a cost of 2 would give 0.
    EXPECT_EQ(hud->CurrentFood(), std::max(0, own->UnitFood()[0] - 3));
    auto* cost = hud->UnitButton(0)->transform()->Find("cost_num")->gameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(cost->text(), std::to_string(own->UnitFood()[0]));
    // The kill target is the enemy age's: shown as the counter's second figure.
    auto* target =
        hud->transform()->Find("battle_target_info/target_info_text")->gameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(target->text(), "Defeated 0/" + std::to_string(levels->GetWaveData(enemy->WaveConfig())->EnemyCount()));
}

TEST_F(BattlePrepareFormTest, AutomaticPopupsOpenOneAtATime) {
    // The layouts written next name StubPopup as a component type, so the type is registered
    // before a form is built from them.
    GameFramework::Layout::RegisterComponent<StubPopup>("StubPopup");
    for (const char* name : {"UIRatingForm", "UIPrivilegeForm"})
        WriteLayout(name, std::string(R"({"name":")") + name +
                              R"(","components":[{"type":"Canvas"},{"type":"StubPopup"}],"children":[]})");
    // Both popups are declared available and every other form is not, so a popup that stays closed
    // here was held back by the page.
    ScreenUI::SetFormAvailability(
        [](EnumUIForm f) { return f == EnumUIForm::UIRatingForm || f == EnumUIForm::UIPrivilegeForm; });
    // Both due: the rating request (age 3 reached) and the privilege card (8 battles).
    player->userData.NewestEnemyAge = 3;
    player->userData.BattleCountNum = 8;
    player->userData.isRating = false;
    auto* page = Open<UIBattlePrepareForm>(EnumUIForm::UIBattlePrepareForm);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIRatingForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UIPrivilegeForm));
    auto* rating = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIRatingForm);
    // The request is marked as answered before the popup closes. Otherwise it would still be due
    // when the page picks the next popup, and the privilege card could lose its turn.
    player->userData.isRating = true;
    rating->Close(true);
    // Leaves time for the close event of StubPopup to arrive and for the second popup to open.
    Frames(3);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIPrivilegeForm));
}

TEST_F(BattlePrepareFormTest, AnotherPageClosesThePageAndMissingPopupsAreRefusedWithALog) {
    auto* page = Open<UIBattlePrepareForm>(EnumUIForm::UIBattlePrepareForm);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Press(ButtonOf(page, "settings_btn")));
    Frame();
    EXPECT_TRUE(IsOpen(EnumUIForm::UISettingForm));
    UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UISettingForm)->Close(true);
    Frame();
    // The handler is called directly, so the refusal is tested whether or not the button shows. It
    // must end in a log line and no open form.
    page->OnPiggyBankBtnClick();  // a popup this build does not have
    Frame();
    EXPECT_FALSE(IsOpen(EnumUIForm::UIPiggyBankPopupForm));
    EXPECT_GE(log->Count("not available in this build"), 1u);
    // The toggle to the page's own tab comes first and must change nothing. This shows that the
    // tab named in the event decides the close, not the event as such.
    Fire(MainFormTogglesEventArgs::Create(MainFormToggleType::Battle));
    Frames(2);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlePrepareForm));
    Fire(MainFormTogglesEventArgs::Create(MainFormToggleType::Upgrade));
    Frames(2);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlePrepareForm));
}

}  // namespace
