// The battle HUD over its authored layout: the food clock, unit and skill gating, extra food,
// counters, floating texts, and closing with the battle.
#include "Engine/UI/Slider.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/UI/UIBattleText.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// Opens the HUD without a battle behind it. The parameter supplies units, costs, food speed and
// enemy count, and the tests play the battle's part by firing its events and states and by running
// frames of a chosen length.
class BattlingFormTest : public ScreensTest {
protected:
    // The defaults give three units costing 3, 5 and 7 and one food every 1 / 0.2 = 5 seconds. The
    // start food is the first cost less three, here 0, so each food a test sees was produced or
    // granted during that test. The food list is moved into the parameter.
    UIBattlingForm* OpenHud(LevelType type, std::vector<int32_t> food = {3, 5, 7}, float foodSpeed = 0.2f,
                            int32_t enemies = 10, float adMulti = 1.5f) {
        return Open<UIBattlingForm>(
            EnumUIForm::UIBattlingForm,
            UIBattlingParam::Create(type, {10101, 10102, 10103}, std::move(food), foodSpeed, enemies, adMulti));
    }
    // The mask is a child of the unit button and covers it while the unit can not be paid for. A
    // button without such a child counts as unmasked.
    static bool Masked(UIBattlingForm* hud, int i) {
        auto* m = hud->UnitButton(i)->transform()->Find("mask");
        return m && m->gameObject()->activeSelf();
    }
};

TEST_F(BattlingFormTest, FoodClockAddsOneFoodPerPeriodAndNeverMoreThanOnePerFrame) {
    auto* hud = OpenHud(LevelType::MainLine);
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->TimePerFood(), 5.0f);
    EXPECT_EQ(hud->CurrentFood(), 0);  // the first cost less three
    EventLog<ProduceFoodEventArgs> produced;

    // 9 x 0.5 = 4.5 s, still short of the 5 s period.
    Frames(9, 0.5f);
    EXPECT_EQ(hud->CurrentFood(), 0);
    // Three frames of 1/60 s from the open add 0.05 s, so the slider stands at 4.55 / 5 = 0.91. If
    // the open took another number of frames, this figure would have to follow.
    EXPECT_NEAR(hud->CostSlider()->value(), (4.5f + 3 / 60.0f) / 5.0f, 1e-3);  // the open's frames count too
    Frame(0.5f);                                                               // 5 s
    EXPECT_EQ(hud->CurrentFood(), 1);
    Frames(10, 0.5f);  // 10 s
    EXPECT_EQ(hud->CurrentFood(), 2);
    // One more frame, so that the event of the second food has arrived before the count.
    Frame();
    EXPECT_EQ(produced.Count(), 2u);

    // One long frame gives one food and a whole new period.
    Frame(7.0f);
    // The 7 s frame is longer than a period. The time beyond it is not carried over, as the full 5
    // s on the clock show.
    EXPECT_EQ(hud->CurrentFood(), 3);
    EXPECT_FLOAT_EQ(hud->Duration(), 5.0f);

    // Sped up: every 3.33 s of battle time.
    player->userData.lastSpeedUpTime = 300;
    // 3 s at 1.5 times the speed count as 4.5 s, so the food is not due yet; the next half second
    // brings it to 5.25 s.
    Frames(6, 0.5f);
    EXPECT_EQ(hud->CurrentFood(), 3);
    Frame(0.5f);  // 3.5 s x 1.5 >= 5
    EXPECT_EQ(hud->CurrentFood(), 4);
}

TEST_F(BattlingFormTest, FastClockShowsTheRunningGraphicAndAFullSlider) {
    // A food speed of 1.25 makes a period of 1 / 1.25 = 0.8 s, which the HUD treats as too fast
    // for a moving slider.
    auto* hud = OpenHud(LevelType::MainLine, {3, 5, 7}, 1.25f);
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->TimePerFood(), 0.8f);
    ASSERT_NE(hud->SliderSpine(), nullptr);
    EXPECT_TRUE(hud->SliderSpine()->activeSelf());
    // 0.9 s plus the 0.05 s of the open pass the 0.8 s period once, which gives the first food.
    Frames(3, 0.3f);
    // The slider reads full although a new period has just begun; with the slower clock of the
    // test above it would be near its start.
    EXPECT_FLOAT_EQ(hud->CostSlider()->value(), 1.0f);
    // Six periods fit into 5 s, yet this frame adds a single food to the one already there.
    Frame(5.0f);
    EXPECT_EQ(hud->CurrentFood(), 2);  // one per frame at most
}

TEST_F(BattlingFormTest, StartFoodIsNeverNegativeAndNoFoodSpeedProducesNothing) {
    // A first cost of 1 less three would be -2, so the start is held at 0. The speed of 0 has no
    // period, as 1 / 0 can not be used.
    auto* hud = OpenHud(LevelType::MainLine, {1, 5, 7}, 0.0f);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->CurrentFood(), 0);
    // Logged once at the open; the 20 frames that follow are checked for food alone.
    EXPECT_EQ(log->Count("produces no food"), 1);
    // At the default speed these 20 s would be enough for four foods.
    Frames(20, 1.0f);
    EXPECT_EQ(hud->CurrentFood(), 0);
}

TEST_F(BattlingFormTest, UnitButtonsFollowTheFoodOnHandAndSendOneTroopPerPress) {
    auto* hud = OpenHud(LevelType::ZombieRush);  // every slot shows outside the main line
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Masked(hud, i)) << i;
    // Press reports whether the button took it. With 0 food against a cost of 3 it must not.
    EXPECT_FALSE(Press(hud->UnitButton(0)));  // not pressable without food

    EventLog<SendTroopEventArgs, int32_t> sent([](const SendTroopEventArgs& e) { return e.UnitId(); });
    // 5 food pays for the units at 3 and at 5, the exact amount being enough, but not for the one
    // at 7.
    hud->GM_AddFood(5);
    EXPECT_FALSE(Masked(hud, 0));
    EXPECT_FALSE(Masked(hud, 1));
    EXPECT_TRUE(Masked(hud, 2));
    EXPECT_TRUE(Press(hud->UnitButton(1)));
    Frame();
    // The second button sends the second id of OpenHud's list. Its cost of 5 takes all the food,
    // so its mask is back at once.
    EXPECT_EQ(sent.seen, std::vector<int32_t>{10102});
    EXPECT_EQ(hud->CurrentFood(), 0);
    EXPECT_TRUE(Masked(hud, 1));
}

TEST_F(BattlingFormTest, MainLineShowsOnlyTheUnlockedUnitSlots) {
    // One flag per slot, in the order of the buttons. They are set before the HUD opens, which
    // decides then what to show.
    player->userData.CurrentUnitsUnlock = {true, true, false};
    auto* hud = OpenHud(LevelType::MainLine);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->UnitButton(0)->gameObject()->activeSelf());
    EXPECT_TRUE(hud->UnitButton(1)->gameObject()->activeSelf());
    EXPECT_FALSE(hud->UnitButton(2)->gameObject()->activeSelf());
}

TEST_F(BattlingFormTest, SummonTutorialPointsAtEveryAffordableButtonUntilTheFirstUnitIsSent) {
    auto* hud = OpenHud(LevelType::ZombieRush);
    ASSERT_NE(hud, nullptr);
    // The targets are logged as objects, so the test can tell which buttons were pointed at and in
    // which order.
    EventLog<ShowGuidePrintFingerEventArgs, Engine::GameObject*> shown(
        [](const ShowGuidePrintFingerEventArgs& e) { return e.TargetGameObject(); });
    EventLog<HideGuidePrintFingerEventArgs> hidden;
    // 5 food covers the first two costs, so two pointers are due and none for the unit at 7.
    hud->GM_AddFood(5);
    Frame();
    ASSERT_EQ(shown.Count(), 2u);
    EXPECT_EQ(shown.seen[0], hud->UnitButton(0)->gameObject());
    EXPECT_EQ(shown.seen[1], hud->UnitButton(1)->gameObject());
    // Sending a unit completes the tutorial step: the pointers are hidden by one event and the
    // player data no longer asks for the guide.
    ASSERT_TRUE(Press(hud->UnitButton(0)));
    Frame();
    EXPECT_EQ(hidden.Count(), 1u);
    EXPECT_FALSE(player->CheckGuideShouldBeShow(GuideStep::SummonUnit));
    // 5 - 3 + 5 = 7 food now pays for every unit, yet the number of pointers stays at two because
    // the step is done.
    hud->GM_AddFood(5);
    Frame();
    EXPECT_EQ(shown.Count(), 2u);
}

TEST_F(BattlingFormTest, EachEquippedSkillIsUsableOncePerBattle) {
    // One slot in each state. Just the equipped one may bring up a button; a free slot and a
    // locked slot are both left out.
    player->userData.skillSlots = {SkillSlot(SkillSlotState::Equipped, EnumSkill::Freeze),
                                   SkillSlot(SkillSlotState::Free, EnumSkill::None),
                                   SkillSlot(SkillSlotState::Lock, EnumSkill::None)};
    auto* hud = OpenHud(LevelType::MainLine);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->SkillButton(0)->gameObject()->activeSelf());
    EXPECT_FALSE(hud->SkillButton(1)->gameObject()->activeSelf());
    EXPECT_FALSE(hud->SkillButton(2)->gameObject()->activeSelf());
    EventLog<UseSkillEventArgs, int32_t> used([](const UseSkillEventArgs& e) { return e.SkillIndex(); });
    EXPECT_TRUE(Press(hud->SkillButton(0)));
    EXPECT_FALSE(Press(hud->SkillButton(0)));
    // Goes past the button, so the handler has to refuse a spent skill by itself. The single entry
    // 0 in the log shows that it did.
    hud->OnSkillBtnClick(0);
    Frame();
    EXPECT_EQ(used.seen, std::vector<int32_t>{0});
    // The spent skill stays in view under its mask instead of disappearing.
    EXPECT_TRUE(hud->SkillButton(0)->transform()->Find("skill_mask")->gameObject()->activeSelf());
}

TEST_F(BattlingFormTest, ExtraFoodIsGrantedOncePerBattleByTicketOrVideo) {
    player->userData.BattleCountNum = 5;  // extra food unlocked
    struct Case {
        const char* name;
        LevelType type;
        int32_t tickets;
        bool ready;
        const char* outcome;
        int32_t food;  // granted
        int32_t ticketsAfter;
        size_t watched;
    };
    // Tickets go before the video and count as a watched ad too. Leaving the video early or having
    // none ready costs nothing and grants nothing. The main line grants 15 and the other mode 10,
    // with the same adMulti of 1.5.
    const Case cases[] = {
        {"ticket, main line", LevelType::MainLine, 2, true, "earned", 15, 1, 1},
        {"ticket, dungeon", LevelType::ZombieRush, 1, true, "earned", 10, 0, 1},
        {"video earned", LevelType::MainLine, 0, true, "earned", 15, 0, 1},
        {"video closed early", LevelType::MainLine, 0, true, "closed", 0, 0, 0},
        {"no video ready", LevelType::MainLine, 0, false, "earned", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->userData.ticketSkipAd = c.tickets;
        // The video's readiness and outcome are set before the HUD opens and the button is
        // pressed.
        SetVideo(c.ready, c.outcome);
        auto* hud = OpenHud(c.type);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->AdFoodNum(), c.type == LevelType::MainLine ? 15 : 10);
        EventLog<WatchAdSucceedEventArgs> watched;
        // The grant is measured as a difference, so the test does not depend on the food the
        // battle starts with.
        int32_t before = hud->CurrentFood();
        EXPECT_TRUE(Press(hud->AdFoodButton()));
        // 4 short frames are enough for the result to arrive but far too few for the food clock,
        // so the whole difference comes from the grant.
        Frames(4);
        EXPECT_EQ(hud->CurrentFood() - before, c.food);
        EXPECT_EQ(player->userData.ticketSkipAd, c.ticketsAfter);
        EXPECT_EQ(watched.Count(), c.watched);
        // The button goes away with a grant and stays after a failed try, so the player can try
        // again.
        EXPECT_EQ(hud->AdFoodButton()->gameObject()->activeSelf(), c.food == 0);
        // Without a ready video the press is still accepted; it answers with a banner instead of
        // food.
        if (!c.ready) {
            auto* banner = hud->transform()->Find("ad_not_ready_info");
            EXPECT_TRUE(banner && banner->gameObject()->activeSelf());
        }
        // A second grant never comes, whatever is pressed.
        hud->OnAdFoodBtnClick();
        // The limit is one and not the exact count, because the cases without a grant stand at
        // zero.
        Frames(4);
        EXPECT_LE(watched.Count(), 1u);
        // Ends the battle so that the HUD closes. The next case then opens a new one, with its own
        // single grant.
        FireState(BattleState::Battling, BattleState::Stop);
        Frames(3);
        EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlingForm));
    }
}

TEST_F(BattlingFormTest, AVideoResultForAnEndedBattleGrantsNothingToTheNext) {
    player->userData.BattleCountNum = 5;
    SetVideo(true, "silent");  // the result never comes by itself
    auto* hud = OpenHud(LevelType::MainLine);
    ASSERT_TRUE(Press(hud->AdFoodButton()));
    Frames(2);
    // The battle ends while the video is still waiting for its result.
    FireState(BattleState::Battling, BattleState::Stop);
    Frames(3);
    hud = OpenHud(LevelType::MainLine);
    ASSERT_NE(hud, nullptr);
    int32_t before = hud->CurrentFood();
    // The first HUD is gone, but its callback is still registered. Calling it by hand with true
    // plays a result that arrives after the second battle has begun.
    ASSERT_TRUE(DravoParloomSDK::instance && DravoParloomSDK::instance->WatchAdCallBack);
    DravoParloomSDK::instance->WatchAdCallBack(true);
    Frames(2);
    // Neither food nor the use of the button may pass to the new battle: its own extra food is
    // still on offer.
    EXPECT_EQ(hud->CurrentFood(), before);
    EXPECT_TRUE(hud->AdFoodButton()->gameObject()->activeSelf());
}

TEST_F(BattlingFormTest, CountersNeverGoBackAndFloatingTextsLastOneSecond) {
    auto* hud = OpenHud(LevelType::ZombieRush);
    ASSERT_NE(hud, nullptr);
    // The counter keeps the highest number reported, so the late 4 after the 5 does not take it
    // back.
    for (int n : {3, 5, 4}) Fire(RefreshBattleInfoEventArgs::Create(n));
    // Coins add up (7 + 5 = 12), unlike the defeated count, where each event carries the total so
    // far.
    Fire(CoinDropEventArgs::Create(7, {0, 0}));
    Fire(CoinDropEventArgs::Create(5, {0, 0}));
    Fire(FoodDropEventArgs::Create(4, {1.5f, -2.0f}));
    Fire(TextAppearEventArgs::Create(EffectType::CriticalChance, {0, 1}));
    Fire(TextAppearEventArgs::Create(EffectType::ExtraCoins, {0, 1}));
    Frame();
    EXPECT_EQ(hud->DefeatedEnemyCount(), 5);
    EXPECT_EQ(hud->CoinNum(), 12);
    // The drop of 4 lands on a start food of 0; the single short frame adds none of its own.
    EXPECT_EQ(hud->CurrentFood(), 4);
    auto* target = hud->transform()->Find("battle_target_info/target_info_text");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->GetComponent<Engine::Text>()->text(), "Defeated 5/10");

    auto texts = hud->gameObject()->GetComponentsInChildren<UIBattleText>();
    // Two effects give two texts. The food drop shows as a UIDroppedCost and the coin drops appear
    // in neither list.
    ASSERT_EQ(texts.size(), 2u);
    // The engine's colour channels run from 0 to 1, so the 130 of a byte colour is divided by 255.
    const Engine::Color pink{1, 130.0f / 255.0f, 1, 1};
    EXPECT_EQ(texts[0]->Label()->color, pink);
    EXPECT_EQ(texts[0]->Label()->text(), "Critical!");
    EXPECT_EQ(texts[1]->Label()->color, (Engine::Color{1, 1, 0, 1}));
    auto costs = hud->gameObject()->GetComponentsInChildren<UIDroppedCost>();
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0]->Label()->text(), "4");
    // 70 frames of 1/60 s are about 1.17 s, just past the one second the texts may live.
    Frames(70);
    EXPECT_TRUE(hud->gameObject()->GetComponentsInChildren<UIBattleText>().empty());
    EXPECT_TRUE(hud->gameObject()->GetComponentsInChildren<UIDroppedCost>().empty());
}

TEST_F(BattlingFormTest, ClosesOnStopAndSettlementButNotOnBattling) {
    // Both ways a battle can end are tried, each on a HUD of its own.
    for (BattleState after : {BattleState::Stop, BattleState::Settlement}) {
        ASSERT_NE(OpenHud(LevelType::MainLine), nullptr);
        // Entering the battle is a state change too, and the HUD must stay open through it.
        FireState(BattleState::Stop, BattleState::Battling);
        Frames(2);
        EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlingForm));
        FireState(BattleState::Battling, after);
        Frames(2);
        EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlingForm));
    }
}

TEST_F(BattlingFormTest, WithoutItsParameterTheHudLogsAndCloses) {
    EventLog<UIFormOpenedEventArgs> opened;
    // Calls Open itself because OpenHud always builds a parameter.
    Open<UIBattlingForm>(EnumUIForm::UIBattlingForm, nullptr);
    EXPECT_EQ(log->Count("UIBattlingParam is nil"), 1);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlingForm));
    // The opened event must not go out: the battle page waits for it before closing and would
    // otherwise give way to a HUD that is not there.
    EXPECT_EQ(opened.Count(), 0u);
}

TEST_F(BattlingFormTest, PauseButtonOpensThePausePopupOnceUnlocked) {
    // One battle played is enough to unlock the pause button.
    player->userData.BattleCountNum = 1;
    auto* hud = OpenHud(LevelType::MainLine);
    auto* pause = hud->transform()->Find("pause_btn");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(Press(pause->gameObject()->GetComponent<Engine::Button>()));
    Frames(3);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlePauseForm));
    // The popup pauses the HUD it covers: the food clock stands still, the HUD stays in view.
    const float slider = hud->CostSlider()->value();
    const int32_t food = hud->CurrentFood();
    // Over these 10 s a running clock would give two foods.
    Frames(20, 0.5f);
    EXPECT_EQ(hud->CurrentFood(), food);
    EXPECT_FLOAT_EQ(hud->CostSlider()->value(), slider);
    // Looks at the parents as well, so a HUD hidden through its group would fail here.
    EXPECT_TRUE(hud->gameObject()->activeInHierarchy());
    auto* popup = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlePauseForm);
    ASSERT_TRUE(Press(popup->gameObject()->GetComponent<UIBehavior>()->FindButton("back_btn")));
    Frames(3);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlePauseForm));
    // 6 s are more than one full period, so at least one food must come once the clock runs again.
    Frames(12, 0.5f);
    EXPECT_GT(hud->CurrentFood(), food);
}

}  // namespace
