// The settlement over its authored layout: the reward by level type, the progression advance,
// the doubled reward by ticket and by video, one grant per open, and Stop on close.
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/UI/UISettlementForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// Opens the settlement with a parameter, presses its buttons by layout path, runs frames, and
// compares the player data, the open state and the captured battle-state events with expected
// values. The table tests write the player fields before each open, because their rows share one
// player. An event log has to exist before the press or the open that fires into it, and the
// frames run after a press let the grant and the close finish before the results are read.
class SettlementFormTest : public ScreensTest {
protected:
    UISettlementForm* OpenSettlement(bool win, LevelType type, int32_t reward) {
        return Open<UISettlementForm>(EnumUIForm::UISettlementForm, UISettlementParam::Create(win, type, reward));
    }
    // Null when the node or its Button is missing. The path is relative to the form's root node.
    Engine::Button* ButtonOf(UISettlementForm* f, const char* path) {
        auto* t = f->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<Engine::Button>() : nullptr;
    }
    // A missing node or label gives a marker that matches no expected text, so a changed layout
    // fails readably instead of through a null access.
    std::string TextOf(UISettlementForm* f, const char* path) {
        auto* t = f->transform()->Find(path);
        auto* label = t ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
        return label ? label->text() : "<missing>";
    }
};

// Coins are paid for a win and a loss alike, but ages move only on a win. The newest age rises
// only when the chosen age equals it: 3/3 becomes 4/4, while 2/4 becomes 3/4. At 6/6 the ages stay
// and CanTravel is set instead.
TEST_F(SettlementFormTest, MainLineWinAdvancesTheEnemyAgeByTheProgressionTable) {
    struct Case {
        bool win;
        int32_t chosen, newest;
        int32_t chosenAfter, newestAfter;
        bool canTravel;
    };
    const Case cases[] = {
        {true, 3, 3, 4, 4, false},   // the newest age won: both move on
        {true, 2, 4, 3, 4, false},   // an older age replayed: only the choice moves
        {true, 6, 6, 6, 6, true},    // the last age: travel opens
        {false, 3, 3, 3, 3, false},  // a loss keeps the ages
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chosen << "/" << c.newest << (c.win ? " won" : " lost"));
        player->CurrentEnemyAge = c.chosen;
        player->userData.NewestEnemyAge = c.newest;
        player->userData.CanTravel = false;
        player->userData.coin = 0;
        // Read before the open, since the count carries over from row to row; each settlement adds
        // exactly one, lost battles included.
        int32_t battles = player->userData.BattleCountNum;
        // Made anew for each row, so the single Stop compared below belongs to this settlement and
        // not to an earlier one.
        EventLog<ChangeBattleStateEventArgs, BattleState> stop(
            [](const ChangeBattleStateEventArgs& e) { return e.TargetState(); });
        auto* form = OpenSettlement(c.win, LevelType::MainLine, 120);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(form, "popup_bg/reward_num"), "120");
        ASSERT_TRUE(Press(ButtonOf(form, "popup_bg/close_btn")));
        Frames(3);
        EXPECT_EQ(player->CurrentEnemyAge, c.chosenAfter);
        EXPECT_EQ(player->userData.NewestEnemyAge, c.newestAfter);
        EXPECT_EQ(player->userData.CanTravel, c.canTravel);
        EXPECT_EQ(player->userData.coin, 120);
        EXPECT_EQ(player->userData.BattleCountNum, battles + 1);
        EXPECT_FALSE(IsOpen(EnumUIForm::UISettlementForm));
        EXPECT_EQ(stop.seen, std::vector<BattleState>{BattleState::Stop});
    }
    // The test never saves by itself, so the file shows that the profile was written along the
    // way.
    EXPECT_TRUE(std::filesystem::exists(dir / "player.es3"));
}

TEST_F(SettlementFormTest, DoubledCoinsByTicketOrVideoAndOneGrantPerOpen) {
    struct Case {
        const char* name;
        int32_t tickets;
        bool ready;
        const char* outcome;
        int64_t coins;
        int32_t ticketsAfter;
        size_t watched;
        bool closed;
    };
    // Each row settles a loss of 120, so a doubled grant is 240. The ticket row spends its ticket
    // although a video is ready, and still counts as one watched video. The failed rows pay
    // nothing and leave the form open.
    const Case cases[] = {
        {"ticket", 1, true, "earned", 240, 0, 1, true},
        {"video earned", 0, true, "earned", 240, 0, 1, true},
        {"video closed early", 0, true, "closed", 0, 0, 0, false},
        {"no video ready", 0, false, "earned", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->userData.coin = 0;
        player->userData.ticketSkipAd = c.tickets;
        SetVideo(c.ready, c.outcome);
        auto* form = OpenSettlement(false, LevelType::MainLine, 120);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(form, "popup_bg/ad_btn/goin_text"), "Collect x2");
        EventLog<WatchAdSucceedEventArgs> watched;
        EventLog<ChangeBattleStateEventArgs> stop;
        auto* ad = ButtonOf(form, "popup_bg/ad_btn");
        ASSERT_TRUE(Press(ad));
        // Goes straight to the handler, past the button. A second grant in the first two rows
        // would make 480 coins.
        form->OnAdBtnClick();  // a second request before the close
        Frames(4);
        EXPECT_EQ(player->userData.coin, c.coins);
        EXPECT_EQ(player->userData.ticketSkipAd, c.ticketsAfter);
        EXPECT_EQ(watched.Count(), c.watched);
        EXPECT_EQ(IsOpen(EnumUIForm::UISettlementForm), !c.closed);
        if (!c.closed) {
            // The single reward can still be taken, once.
            ASSERT_TRUE(Press(ButtonOf(form, "popup_bg/close_btn")));
            // A repeated close must not pay again: the total stays 120, not 240.
            form->OnCloseBtnClick();
            Frames(3);
            EXPECT_EQ(player->userData.coin, 120);
        }
        // A doubled grant and a plain close both end in one Stop, despite the repeated calls
        // above.
        EXPECT_EQ(stop.Count(), 1u);
    }
}

// The "silent" video gives no result by itself, so its request is still open when the first form
// closes.
TEST_F(SettlementFormTest, ALateVideoResultGrantsNothingToTheNextSettlement) {
    SetVideo(true, "silent");
    auto* form = OpenSettlement(false, LevelType::MainLine, 50);
    ASSERT_TRUE(Press(ButtonOf(form, "popup_bg/ad_btn")));
    Frames(2);
    ASSERT_TRUE(Press(ButtonOf(form, "popup_bg/close_btn")));
    Frames(3);
    EXPECT_EQ(player->userData.coin, 50);
    form = OpenSettlement(false, LevelType::MainLine, 70);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(DravoParloomSDK::instance->WatchAdCallBack);
    // Delivers the first request's success by hand while the second form is open. Taken as the
    // second form's own, it would add 2 x 70 = 140 coins and close it.
    DravoParloomSDK::instance->WatchAdCallBack(true);
    Frames(2);
    EXPECT_EQ(player->userData.coin, 50);
    EXPECT_TRUE(IsOpen(EnumUIForm::UISettlementForm));
}

TEST_F(SettlementFormTest, DungeonRewardsAdvanceTheirLevelsAndSpendTheKey) {
    struct Case {
        LevelType type;
        bool win;
        int32_t current, newest;
        int32_t currentAfter, newestAfter;
        int32_t gems, bottles, greenKeys, redKeys;
    };
    // A win takes one key, green for ZombieRush and red for Legends; a loss pays nothing and keeps
    // both, unlike the main line. Replaying level 5 with 7 as the newest moves neither number, and
    // level 100 is the ceiling.
    const Case cases[] = {
        {LevelType::ZombieRush, true, 7, 7, 8, 8, 53, 0, 1, 2},
        {LevelType::ZombieRush, true, 5, 7, 5, 7, 53, 0, 1, 2},
        {LevelType::ZombieRush, true, 100, 100, 100, 100, 53, 0, 1, 2},
        {LevelType::ZombieRush, false, 7, 7, 7, 7, 0, 0, 2, 2},
        {LevelType::Legends, true, 3, 3, 4, 4, 0, 1, 2, 1},
        {LevelType::Legends, false, 3, 3, 3, 3, 0, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.current << "/" << c.newest);
        auto& u = player->userData;
        u.gem = 0;
        u.redBottle = 0;
        u.greenKey = 2;
        u.redKey = 2;
        bool zombie = c.type == LevelType::ZombieRush;
        (zombie ? player->CurrentZombieRushLevel : player->CurrentLegendsLevel) = c.current;
        (zombie ? u.NewestZombieRushLevel : u.NewestLegendsLevel) = c.newest;
        // Lost rows get the same reward in their parameter, so the zeros in the table show that
        // the form withholds it.
        auto* form = OpenSettlement(c.win, c.type, zombie ? 53 : 1);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(ButtonOf(form, "popup_bg/ad_btn")->gameObject()->activeSelf());
        ASSERT_TRUE(Press(ButtonOf(form, "popup_bg/collect_btn")));
        Frames(3);
        EXPECT_EQ(zombie ? player->CurrentZombieRushLevel : player->CurrentLegendsLevel, c.currentAfter);
        EXPECT_EQ(zombie ? u.NewestZombieRushLevel : u.NewestLegendsLevel, c.newestAfter);
        EXPECT_EQ(u.gem, c.gems);
        EXPECT_EQ(u.redBottle, c.bottles);
        EXPECT_EQ(u.greenKey, c.greenKeys);
        EXPECT_EQ(u.redKey, c.redKeys);
    }
}

TEST_F(SettlementFormTest, ARewardOf45StepsTheCoinCounterByThreePerIcon) {
    player->userData.coin = 1000;
    EventLog<CoinUIChangeEventArgs, std::pair<int64_t, int64_t>> steps(
        [](const CoinUIChangeEventArgs& e) { return std::make_pair(e.FromCoinCount(), e.ToCoinCount()); });
    auto* form = OpenSettlement(true, LevelType::MainLine, 45);
    ASSERT_TRUE(Press(ButtonOf(form, "popup_bg/close_btn")));
    Frames(240);  // the twenty icons arrive within about 2.7 s
    EXPECT_EQ(player->userData.coin, 1045);
    // One opening event plus one for each of the twenty icons. 45 / 20 = 2.25 is raised to a step
    // of 3, so fifteen icons cover the reward: the first goes from 1000 to 1003, the fifteenth
    // from 1042 to 1045.
    ASSERT_EQ(steps.seen.size(), 21u);
    EXPECT_EQ(steps.seen.front(), std::make_pair(int64_t{1000}, int64_t{0}));
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(steps.seen[i], std::make_pair(int64_t{1000 + 3 * (i - 1)}, int64_t{1000 + 3 * i})) << i;
    // The last five icons have nothing left to add but still send their event, held at the total.
    for (int i = 16; i <= 20; ++i) EXPECT_EQ(steps.seen[i], std::make_pair(int64_t{1045}, int64_t{1045})) << i;
}

TEST_F(SettlementFormTest, TheVideoButtonGrantsTheFactorItShows) {
    struct Case {
        float booster;
        int32_t percent;
        const char* shown;
    };
    // Twice the booster in hundredths: 1.234 gives 2.468, hence 247 and "2.47". The text drops
    // trailing zeros, so 230 reads "2.3". Both values come back as one pair, which keeps the
    // amount and the label in agreement.
    for (const Case& c : {Case{1.0f, 200, "2"}, Case{1.15f, 230, "2.3"}, Case{1.234f, 247, "2.47"}}) {
        EXPECT_EQ(UISettlementForm::FactorPercent(c.booster).first, c.percent) << c.booster;
        EXPECT_EQ(UISettlementForm::FactorPercent(c.booster).second, c.shown) << c.booster;
    }
}

TEST_F(SettlementFormTest, WithoutItsParameterTheSettlementLogsAndReturnsToStop) {
    EventLog<ChangeBattleStateEventArgs, BattleState> stop(
        [](const ChangeBattleStateEventArgs& e) { return e.TargetState(); });
    // No frames are run after this call, so the log line, the close and the Stop must all be done
    // by the time Open returns.
    Open<UISettlementForm>(EnumUIForm::UISettlementForm, nullptr);
    EXPECT_EQ(log->Count("UISettlementParam is nil"), 1u);
    EXPECT_FALSE(IsOpen(EnumUIForm::UISettlementForm));
    EXPECT_EQ(stop.seen, std::vector<BattleState>{BattleState::Stop});
}

}  // namespace
