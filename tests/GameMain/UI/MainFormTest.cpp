// The main screen: page toggles, gates and red dots, titles, the speed-up grant, the counting
// copies of the currency labels, the battle coin counter and the return from a battle.
#include "Engine/UI/Selectable.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/UI/UIBattlePrepareForm.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// The fixture owns the level control because the opening parameter holds its address. As a member
// it lives through the whole test body, so a main screen opened from it can keep reading it. Tests
// prepare the profile before OpenMain when the opening itself must see the values.
class MainFormTest : public ScreensTest {
protected:
    // The level type is set before the parameter is created, so the screen finds a main line level
    // while it opens. Callers check the result for null before they use the form.
    UIMainForm* OpenMain() {
        level.levelInitData.currentLevelType = LevelType::MainLine;
        return Open<UIMainForm>(EnumUIForm::UIMainForm, UIMainParam::Create(&level), 4);
    }
    // Looks the label up by its node name in the form's UIBehavior. Callers dereference the result
    // directly, so a renamed node breaks the test at that call.
    Engine::Text* Label(UIMainForm* f, const char* name) {
        return f->gameObject()->GetComponent<UIBehavior>()->FindTextMeshProUGUI(name);
    }
    Engine::GameObject* Node(UIMainForm* f, const char* name) {
        return f->gameObject()->GetComponent<UIBehavior>()->FindGameObject(name);
    }
    LevelControl level;
};

TEST_F(MainFormTest, OpensWithTheBattlePageAndReportsItsOpening) {
    EventLog<OpenMainFormSuccessEventArgs> success;
    // Both logs exist before OpenMain because the events are fired during the opening; a log
    // created afterwards would miss them.
    EventLog<MainFormTogglesEventArgs, MainFormToggleType> toggles(
        [](const MainFormTogglesEventArgs& e) { return e.ToggleType(); });
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(success.Count(), 1u);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlePrepareForm));
    EXPECT_TRUE(main->PageToggle(MainFormToggleType::Battle)->isOn());
    ASSERT_FALSE(toggles.seen.empty());
    // The last toggle event counts here, not the number of them, so earlier ones during opening
    // are allowed.
    EXPECT_EQ(toggles.seen.back(), MainFormToggleType::Battle);
    EXPECT_EQ(Label(main, "single_title")->text(), "Enemy Age 1");
}

TEST_F(MainFormTest, WithoutItsParameterTheMainScreenStaysEmpty) {
    EventLog<OpenMainFormSuccessEventArgs> success;
    // The base helper is called directly so that a null parameter reaches the form. The form logs
    // the problem once and stops before it reports success or opens the battle page.
    Open<UIMainForm>(EnumUIForm::UIMainForm, nullptr);
    EXPECT_EQ(log->Count("uiMainParam is nil"), 1u);
    EXPECT_EQ(success.Count(), 0u);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlePrepareForm));
}

TEST_F(MainFormTest, GatesLockPagesAndTheirDotsAndMissingPagesAreRefused) {
    // A fresh profile: no battles fought, so upgrade, shop and the dungeon page are locked.
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    auto* upgrade = main->PageToggle(MainFormToggleType::Upgrade);
    EXPECT_FALSE(upgrade->interactable);
    EXPECT_TRUE(upgrade->transform()->Find("unlock_mask")->gameObject()->activeSelf());
    EXPECT_FALSE(main->RedPoint(MainFormToggleType::Upgrade)->activeSelf());
    // Press returns false when the control does not take the tap, which is how a locked toggle
    // shows from outside.
    EXPECT_FALSE(Press(upgrade));

    // The values go straight into the profile of an already open form, so the refresh event has to
    // follow for the gates to be read again.
    player->userData.BattleCountNum = 3;
    player->userData.NewestEnemyAge = 3;
    Fire(RefreshMainFormEventArgs::Create());
    Frame();
    EXPECT_TRUE(upgrade->interactable);
    EXPECT_FALSE(upgrade->transform()->Find("unlock_mask")->gameObject()->activeSelf());
    EXPECT_EQ(player->userData.gem, 1000);  // the one-time gift with the card page
    EXPECT_TRUE(player->userData.hasGiftGem);
    // The gift is tied to hasGiftGem, so a second refresh with the page still unlocked must leave
    // the total at 1000.
    Fire(RefreshMainFormEventArgs::Create());
    Frame();
    EXPECT_EQ(player->userData.gem, 1000);

    // A page whose screen is refused leaves the battle tab selected with its page and its
    // speed-up area.
    ScreenUI::SetFormAvailability([](EnumUIForm f) { return f != EnumUIForm::UIShopForm; });
    auto* shop = main->PageToggle(MainFormToggleType::Shop);
    // The press itself succeeds because the shop is unlocked by now. The refusal comes when the
    // page is opened, and the selection then has to roll back to the battle tab.
    ASSERT_TRUE(Press(shop));
    Frames(2);
    EXPECT_FALSE(shop->isOn());
    EXPECT_FALSE(shop->transform()->Find("select_img")->gameObject()->activeSelf());
    EXPECT_TRUE(main->PageToggle(MainFormToggleType::Battle)->isOn());
    EXPECT_TRUE(
        main->PageToggle(MainFormToggleType::Battle)->transform()->Find("select_img")->gameObject()->activeSelf());
    EXPECT_TRUE(Node(main, "single_icons")->activeSelf());
    EXPECT_FALSE(IsOpen(EnumUIForm::UIShopForm));
    EXPECT_GE(log->Count("not available in this build"), 1u);
    // Removing the predicate makes the same press open the shop in the next step.
    ScreenUI::SetFormAvailability(nullptr);

    // The shop page opens; once it reports itself the battle page closes.
    ASSERT_TRUE(Press(shop));
    // The battle page closes after the new page has reported itself, so the switch needs several
    // frames. Checking right after the press would still find the old page.
    Frames(5);
    EXPECT_TRUE(shop->isOn());
    EXPECT_FALSE(main->PageToggle(MainFormToggleType::Battle)->isOn());
    EXPECT_TRUE(IsOpen(EnumUIForm::UIShopForm));
    EXPECT_FALSE(main->RedPoint(MainFormToggleType::Shop)->activeSelf());
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlePrepareForm));
    // A popup whose screen is not in this build is refused with a log line.
    EXPECT_FALSE(ScreenUI::OpenForm(EnumUIForm::UIPiggyBankPopupForm));
    EXPECT_GE(log->Count("not available in this build"), 1u);
    // The way back follows the same path with the roles exchanged: the battle page opens and the
    // shop page closes.
    ASSERT_TRUE(Press(main->PageToggle(MainFormToggleType::Battle)));
    Frames(5);
    EXPECT_TRUE(main->PageToggle(MainFormToggleType::Battle)->isOn());
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlePrepareForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UIShopForm));
}

TEST_F(MainFormTest, TitlesFollowTheirTable) {
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    auto* single = Label(main, "single_title");
    auto* shop = Label(main, "single_title_shop");
    auto* dbl = Node(main, "double_title");
    // The arguments are the page, the single title, the main title and the sub title. With the
    // single title empty and the other two given, the double title is used; the main title is a
    // localization key that gives "Shop", while "3/40" is shown as it is.
    Fire(MainFormTitleChangeEventArgs::Create(MainFormToggleType::Improve, "", "UIMainForm_ShopTitle", "3/40"));
    Frame();
    EXPECT_TRUE(dbl->activeSelf());
    EXPECT_EQ(Label(main, "main_title")->text(), "Shop");
    EXPECT_EQ(Label(main, "sub_title")->text(), "3/40");
    EXPECT_FALSE(single->gameObject()->activeSelf());
    // A sub title without a main title fits neither layout. The form logs one error and keeps what
    // it showed before, so the double title remains active.
    Fire(MainFormTitleChangeEventArgs::Create(MainFormToggleType::Improve, "", "", "3/40"));
    Frame();
    EXPECT_EQ(log->Count("标题显示错误"), 1u);
    EXPECT_TRUE(dbl->activeSelf());
    // The shop has a single title label of its own, so this event must switch that one on and the
    // double title off.
    Fire(MainFormTitleChangeEventArgs::Create(MainFormToggleType::Shop, "Shop", "", ""));
    Frame();
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(dbl->activeSelf());
    // For the battle page the passed text is ignored and the title is built from the current enemy
    // age: 2 gives "Enemy Age 2", not "anything".
    player->CurrentEnemyAge = 2;
    Fire(MainFormTitleChangeEventArgs::Create(MainFormToggleType::Battle, "anything", "", ""));
    Frame();
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(single->gameObject()->activeSelf());
    EXPECT_EQ(single->text(), "Enemy Age 2");
}

TEST_F(MainFormTest, SpeedUpWithATicketGrantsThreeHundredSecondsOnce) {
    player->userData.BattleCountNum = 3;  // the shop, and with it the speed-up, is unlocked
    player->userData.ticketSkipAd = 2;
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    // Created after the opening, so the count covers just what the press causes.
    EventLog<LevelSpeedUpEventArgs> speedUp;
    auto* btn = main->gameObject()->GetComponent<UIBehavior>()->FindButton("speed_up_btn");
    ASSERT_TRUE(Press(btn));
    Frame();
    // One of the two tickets pays for the grant, and the full 300 seconds are there before the
    // countdown has had time to matter.
    EXPECT_EQ(player->userData.ticketSkipAd, 1);
    EXPECT_FLOAT_EQ(player->userData.lastSpeedUpTime, 300);
    EXPECT_EQ(speedUp.Count(), 1u);
    Frames(15);  // 0.25 s
    EXPECT_FALSE(btn->interactable);
    EXPECT_TRUE(btn->transform()->Find("go_in_speed_up")->gameObject()->activeSelf());
    // 300 seconds are 5 minutes and 0 seconds, and a quarter of a second later the text still
    // reads 05:00.
    EXPECT_EQ(Label(main, "last_speed_up_time")->text(), "05:00");
    // While a speed-up runs the button takes no tap, so a second ticket cannot be spent on top of
    // it.
    EXPECT_FALSE(Press(btn));
}

TEST_F(MainFormTest, SpeedUpWithoutAVideoShowsTheBannerAndGrantsNothing) {
    player->userData.BattleCountNum = 3;
    // Set before the press, because the tap is where the missing video matters. The button still
    // accepts the tap; the answer is the banner instead of the grant.
    SetVideo(false);
    auto* main = OpenMain();
    auto* btn = main->gameObject()->GetComponent<UIBehavior>()->FindButton("speed_up_btn");
    ASSERT_TRUE(Press(btn));
    Frame();
    EXPECT_TRUE(Node(main, "ad_not_ready_info")->activeSelf());
    EXPECT_FLOAT_EQ(player->userData.lastSpeedUpTime, 0);
    // At 60 frames a second, 50 frames are about 0.83 s, just past the 0.7 s of the banner.
    Frames(50);  // the banner rises for 0.7 s, then hides
    EXPECT_FALSE(Node(main, "ad_not_ready_info")->activeSelf());
}

TEST_F(MainFormTest, CountingCopiesAndTheBattleCoinCounter) {
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    // The first event, with true and false, starts the counting: the real panel is hidden and its
    // copy stands in at 100. The second, with false and true, ends it: the copy takes the final
    // 145 and the real panel returns.
    Fire(CoinUIChangeEventArgs::Create(100, 0, true, false));
    Frame();
    EXPECT_FALSE(Node(main, "coin_info")->activeSelf());
    EXPECT_TRUE(Node(main, "coin_info_anim")->activeSelf());
    EXPECT_EQ(Label(main, "coin_num_anim")->text(), "100");
    Fire(CoinUIChangeEventArgs::Create(100, 145, false, true));
    Frame();
    // The copy's text can be read although the same event hides the copy, since hiding a node
    // leaves its label's content alone.
    EXPECT_EQ(Label(main, "coin_num_anim")->text(), "145");
    EXPECT_TRUE(Node(main, "coin_info")->activeSelf());
    EXPECT_FALSE(Node(main, "coin_info_anim")->activeSelf());

    FireState(BattleState::Stop, BattleState::Battling);
    Frame();
    EXPECT_FALSE(Node(main, "bottom_toggles")->activeSelf());
    EXPECT_FALSE(Node(main, "collected_coin")->activeSelf()) << "the HUD's coin panel is the one in battle";
    // The drops add up while the panel is hidden: 1200 + 34 = 1234. The label shortens this to
    // 1.23k, and CollectedCoinNum keeps the exact amount.
    Fire(CoinDropEventArgs::Create(1200, {0, 0}));
    Fire(CoinDropEventArgs::Create(34, {0, 0}));
    Frame();
    EXPECT_EQ(Label(main, "collected_coin_num")->text(), "1.23k");
    EXPECT_EQ(main->CollectedCoinNum(), 1234);
    FireState(BattleState::Battling, BattleState::Settlement);
    Frame();
    EXPECT_TRUE(Node(main, "collected_coin")->activeSelf()) << "the HUD closed: the main screen's panel takes over";
    // The expected text is read through its key, so the check holds for whatever wording the table
    // has.
    EXPECT_EQ(Label(main, "collected_coin_desc")->text(),
              Platform::LocalizationPackage::GetText("UIBattlingForm_collected_coin_collected_coin_desc"));
}

TEST_F(MainFormTest, AFingerPointsOnlyAtAPageThisBuildCanOpen) {
    // Stands for a build whose upgrade page is refused.
    ScreenUI::SetFormAvailability([](EnumUIForm f) { return f != EnumUIForm::UIBattleUpgradeForm; });
    // These counts unlock the upgrade page, which leaves the predicate as the one reason for
    // refusing it.
    player->userData.BattleCountNum = 3;
    player->userData.NewestEnemyAge = 3;
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    EventLog<ShowGuidePrintFingerEventArgs, Engine::GameObject*> fingers(
        [](const ShowGuidePrintFingerEventArgs& e) { return e.TargetGameObject(); });
    // The last battle's type is set before the state change, because the return to Stop is handled
    // according to it.
    player->LastBattleType = LevelType::MainLine;
    // Makes sure the guide step that leads to the upgrade page is really due. Without this the
    // loop below could pass merely because no guide was wanted.
    ASSERT_TRUE(player->CheckGuideShouldBeShow(GuideStep::UpgradeFoodSpeed));
    FireState(BattleState::Battling, BattleState::Stop);
    Frames(3);
    // The loop forbids one target only; other fingers, or none, are acceptable.
    for (auto* target : fingers.seen)
        EXPECT_NE(target, main->PageToggle(MainFormToggleType::Upgrade)->gameObject())
            << "the upgrade page is refused in this build";
}

TEST_F(MainFormTest, TheDailyTasksLeaveForTheBattleAndComeBackWithTheBattlePage) {
    // With these two values the main screen opens the task panel on its own, as the assertion
    // after OpenMain confirms.
    player->userData.BattleCountNum = 3;
    player->userData.NewestEnemyAge = 6;
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(IsOpen(EnumUIForm::UIDailyTaskForm));
    FireState(BattleState::Stop, BattleState::Battling);
    Frames(3);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIDailyTaskForm)) << "the task panel would lie over the lane";
    // Set before Stop is fired, so that the return counts as one from a main line battle.
    player->LastBattleType = LevelType::MainLine;
    FireState(BattleState::Battling, BattleState::Stop);
    Frames(3);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIDailyTaskForm));
}

TEST_F(MainFormTest, ReturningFromAMainLineBattleShowsTheBarAndTheBattlePage) {
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    FireState(BattleState::Stop, BattleState::Battling);
    Frame();
    auto* page =
        dynamic_cast<UIBattlePrepareForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlePrepareForm));
    ASSERT_NE(page, nullptr);
    // The page is closed by hand so that the last check proves a reopening. If it stayed open,
    // IsOpen would be true without the return having done anything.
    page->Close(true);
    Frame();
    FireState(BattleState::Battling, BattleState::Settlement);
    Frame();
    // Settlement still belongs to the battle, so the bar stays hidden until the state reaches
    // Stop.
    EXPECT_FALSE(Node(main, "bottom_toggles")->activeSelf());
    player->LastBattleType = LevelType::MainLine;
    FireState(BattleState::Settlement, BattleState::Stop);
    Frames(3);
    EXPECT_TRUE(Node(main, "bottom_toggles")->activeSelf());
    EXPECT_FALSE(Node(main, "collected_coin")->activeSelf());
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlePrepareForm));
}

TEST_F(MainFormTest, RedDotRequestsServeOnlyUpgradeAndImprove) {
    player->userData.BattleCountNum = 3;
    player->userData.NewestEnemyAge = 3;
    auto* main = OpenMain();
    ASSERT_NE(main, nullptr);
    Fire(RefreshMainFormRedPointEventArgs::Create(RedPointTypeEnum::MainFormUpgrade, RefreshRedPointRule::Open));
    // The shop's dot is computed from the profile, so a Close request for it has no effect. The
    // request for the upgrade page, fired just before, is obeyed.
    Fire(RefreshMainFormRedPointEventArgs::Create(RedPointTypeEnum::MainFormShop, RefreshRedPointRule::Close));
    Frame();
    EXPECT_TRUE(main->RedPoint(MainFormToggleType::Upgrade)->activeSelf());
    EXPECT_TRUE(main->RedPoint(MainFormToggleType::Shop)->activeSelf());  // adGem 2 in a new profile
    // The same page obeys Close as well, which shows that the request and not the profile set its
    // dot.
    Fire(RefreshMainFormRedPointEventArgs::Create(RedPointTypeEnum::MainFormUpgrade, RefreshRedPointRule::Close));
    Frame();
    EXPECT_FALSE(main->RedPoint(MainFormToggleType::Upgrade)->activeSelf());
}

}  // namespace
