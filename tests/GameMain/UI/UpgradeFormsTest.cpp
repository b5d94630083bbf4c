// The upgrade page, the coin popup and the timeline screens over their authored layouts: the start
// state, purchases at their cost boundaries with the shop locked and unlocked, hold-repeat, the
// evolve and travel handshakes, one effect per tap after reopening, the popup's offers and free
// upgrades, the timeline slots and reveal, and the skip offer.
#include "Engine/Tween/Tween.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/UI/UIBattleUpgradeForm.h"
#include "GameMain/Scripts/UI/UIBuyCoinPopupForm.h"
#include "GameMain/Scripts/UI/UIComponent/UIWidgets.h"
#include "GameMain/Scripts/UI/UITimelineForms.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// Works on the live player data: a test writes ages, coins and flags through U() and then opens a
// form, because the start state is built from that data at opening. Widgets are reached by their
// path below the form's root, so renaming an object in an authored layout breaks the lookups here.
class UpgradeFormsTest : public ScreensTest {
protected:
    UserData& U() { return player->userData; }
    template <class T = Engine::Component>
    T* W(Engine::Component* form, const std::string& path) {
        // A null form, an unknown path and an object without the component all end in null, so
        // callers that dereference the result rely on the layout holding that widget.
        auto* t = form ? form->transform()->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    bool Active(Engine::Component* form, const std::string& path) {
        auto* t = form ? form->transform()->Find(path) : nullptr;
        // Looks at the whole parent chain, so a widget that is itself active reads false under a
        // hidden sub-page. A path that does not exist reads false too.
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string TextAt(Engine::Component* form, const std::string& path) {
        auto* label = W<Engine::Text>(form, path);
        return label ? label->text() : "<missing>";
    }
    // Shop unlocked after two settled battles, evolution after the second enemy age.
    void Unlock(bool shop, int newestEnemyAge = 2) {
        U().BattleCountNum = shop ? 2 : 1;
        U().NewestEnemyAge = newestEnemyAge;
    }
    UIBattleUpgradeForm* OpenPage() { return Open<UIBattleUpgradeForm>(EnumUIForm::UIBattleUpgradeForm); }
    void ClosePage() {
        // Both forms are closed without the fade, the popup included because a refused purchase
        // may have left it open. The two frames afterwards let the closed forms settle before the
        // next round opens them again.
        if (auto* f = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattleUpgradeForm)) f->Close(true);
        if (auto* p = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBuyCoinPopupForm)) p->Close(true);
        Frames(2);
    }
    static constexpr const char* kFood = "adapt/upgrades/food_product_speed/food_upgrade_btn";
    static constexpr const char* kHealth = "adapt/upgrades/base_health/health_upgrade_btn";
    static constexpr const char* kEvolve = "adapt/evolution/evolve/evolve_btn";
    static constexpr const char* kTravel = "adapt/evolution/travel/travel_btn";
};

TEST_F(UpgradeFormsTest, StartStateFollowsTravelAgeAndCoins) {
    // Age, travel flag and coins are the input; the remaining flags are what the page must show
    // for them.
    struct Case {
        const char* name;
        int32_t age;
        bool canTravel;
        int64_t coin;
        bool evolutionFirst, evolveShown, travelShown, travelInteractable, condShown;
    };
    // The price of age 3 in timeline 1. One coin less opens the page on the upgrades, the exact
    // price opens it on the evolution sub-page.
    const int64_t age3 = NumericalValueUtility::AgeUpgradeCost(3, 1);
    // Money decides the first sub-page only while there is an age to buy: at age 6 a billion coins
    // still open the upgrades. An open travel brings the evolution sub-page up with no coins at
    // all, and replaces the evolve block even at age 3.
    const Case cases[] = {
        {"poor at age 2", 2, false, age3 - 1, false, true, false, false, true},
        {"next age affordable", 2, false, age3, true, true, false, false, true},
        {"age 6 without travel", 6, false, 1000000000, false, false, true, false, true},
        {"travel open at age 3", 3, true, 0, true, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Unlock(true, 6);
        U().CurrentAge = c.age;
        U().CanTravel = c.canTravel;
        U().coin = c.coin;
        auto* page = OpenPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->EvolutionShown(), c.evolutionFirst);
        EXPECT_EQ(page->UpgradesShown(), !c.evolutionFirst);
        EXPECT_EQ(Active(page, "adapt/evolution"), c.evolutionFirst);
        // The dot of the sub-page shown is off.
        EXPECT_FALSE(Active(page, c.evolutionFirst ? "adapt/tabs/evolution_toggle/Background/red_point"
                                                   : "adapt/tabs/upgrades_toggle/Background/red_point"));
        auto* evolve = page->transform()->Find("adapt/evolution/evolve");
        auto* travel = page->transform()->Find("adapt/evolution/travel");
        // The object's own flag is read here, since in the rows that open on the upgrades the
        // whole evolution sub-page is hidden and a check through the parents would be false for
        // both blocks.
        EXPECT_EQ(evolve->gameObject()->activeSelf(), c.evolveShown);
        EXPECT_EQ(travel->gameObject()->activeSelf(), c.travelShown);
        EXPECT_EQ(W<Engine::Button>(page, kTravel)->interactable, c.travelInteractable);
        EXPECT_EQ(page->transform()->Find("adapt/evolution/travel/travel_cond")->gameObject()->activeSelf(),
                  c.condShown);
        Engine::Color travelText = W<Engine::Text>(page, std::string(kTravel) + "/travel_btn_text")->color;
        // The green channel is enough to tell the two text colours apart: 1 with travel open, 0
        // without.
        EXPECT_EQ(travelText.g, c.canTravel ? 1.0f : 0.0f);
        if (c.canTravel) {
            EXPECT_EQ(TextAt(page, "adapt/evolution/travel/travel_text"), "Travel to Timeline 2");
        }
        ClosePage();
    }
}

TEST_F(UpgradeFormsTest, PurchasesSucceedFromTheExactCostAndAskForCoinsOnlyWithTheShopOpen) {
    const int64_t food = NumericalValueUtility::FoodSpeedUpgradeCost(0).convert_to<int64_t>();
    for (bool shop : {false, true}) {
        // One coin short, exact and one over. After a purchase the coins left equal delta, 0 or 1;
        // after a refusal they stay at cost - 1 and the level stays 0.
        for (int64_t delta : {-1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << "shop " << shop << ", coins cost" << std::showpos << delta);
            Unlock(shop);
            U().CurrentAge = 1;
            U().AgeFoodSpeedLevel = 0;
            U().coin = food + delta;
            auto* page = OpenPage();
            ASSERT_NE(page, nullptr);
            // The press has to go through in the short case as well: the button stays usable and
            // the refusal comes from the purchase itself, which is what can lead to the popup.
            ASSERT_TRUE(Press(W<Engine::Button>(page, kFood)));
            Frames(3);
            const bool bought = delta >= 0;
            EXPECT_EQ(U().AgeFoodSpeedLevel, bought ? 1 : 0);
            EXPECT_EQ(U().coin, bought ? delta : food + delta);
            EXPECT_EQ(IsOpen(EnumUIForm::UIBuyCoinPopupForm), !bought && shop);
            if (!bought && shop) {
                auto* popup = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBuyCoinPopupForm);
                auto* p = dynamic_cast<UIBuyCoinPopupForm*>(popup);
                ASSERT_NE(p, nullptr);
                // The popup is handed the full price, while its text shows the shortage: cost -
                // (cost - 1) = 1.
                EXPECT_EQ(p->Param()->CostCoinNum, food);
                EXPECT_TRUE(p->Param()->IsUpgradePopup);
                EXPECT_EQ(p->Param()->upgradeType, UpgradeType::FoodSpeed);
                EXPECT_EQ(TextAt(p, "popup_bg/info/lackCoinNumText"), "1");
            }
            ClosePage();
        }
    }
}

TEST_F(UpgradeFormsTest, UnitUnlockAndBaseHealthSpendTheirCost) {
    Unlock(true);
    U().CurrentAge = 2;
    const int32_t unit2 = NumericalValueUtility::UnitUnlockCost(2, 2, 1);
    const int64_t health = NumericalValueUtility::BaseHealthUpgradeCost(2, 0).convert_to<int64_t>();
    // Exactly the two prices together, so charging either one twice or at a wrong amount would
    // show in the balances checked below.
    U().coin = unit2 + health;
    auto* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Active(page, "adapt/upgrades/unit1_card/unit1_unlock_btn"));
    EXPECT_EQ(TextAt(page, "adapt/upgrades/unit2_card/unit2_unlock_btn/coin/coin_num"),
              IntStringUtility::BigIntegerToString3(BigInteger(unit2)));
    ASSERT_TRUE(Press(W<Engine::Button>(page, "adapt/upgrades/unit2_card/unit2_unlock_btn")));
    // The flags count from 0 and the cards from 1, so index 1 is the slot of unit 2.
    EXPECT_TRUE(U().CurrentUnitsUnlock[1]);
    EXPECT_FALSE(Active(page, "adapt/upgrades/unit2_card/unit2_unlock_btn"));
    EXPECT_TRUE(Active(page, "adapt/upgrades/unit2_card/unit2_text"));
    // Called directly because the button was hidden by the purchase. The remaining coins would be
    // less than the health price if this tap were charged.
    page->OnUnitUnlockBtnClick(1);  // a second tap on a slot already open spends nothing
    EXPECT_EQ(U().coin, health);
    ASSERT_TRUE(Press(W<Engine::Button>(page, kHealth)));
    EXPECT_EQ(U().AgeBaseHealthLevel, 1);
    EXPECT_EQ(U().coin, 0);
}

TEST_F(UpgradeFormsTest, HugeCostsSaturateInsteadOfWrapping) {
    EXPECT_EQ(UIBattleUpgradeForm::CostToInt64(BigInteger(5)), 5);
    // 2 to the power of 80 does not fit in 64 bits. The largest value comes back, so the price
    // stays out of reach instead of turning small or negative.
    EXPECT_EQ(UIBattleUpgradeForm::CostToInt64(BigInteger(1) << 80), std::numeric_limits<int64_t>::max());
    // A base-health cost above the 32-bit range is deducted whole.
    Unlock(false);
    U().CurrentAge = 6;
    U().AgeBaseHealthLevel = 45;
    BigInteger cost = NumericalValueUtility::BaseHealthUpgradeCost(6, 45);
    // Guards the premise: if the cost formula changes so that level 45 becomes cheaper, the test
    // stops here and does not pass without having tried a large price.
    ASSERT_GT(cost, BigInteger(std::numeric_limits<int32_t>::max()));
    const int64_t c = cost.convert_to<int64_t>();
    // Seven coins must remain. A price cut down to 32 bits on the way would take a smaller amount
    // and leave more.
    U().coin = c + 7;
    auto* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnHealthUpgradeBtnClick();
    EXPECT_EQ(U().coin, 7);
    EXPECT_EQ(U().AgeBaseHealthLevel, 46);
}

TEST_F(UpgradeFormsTest, HoldRepeatsEveryTenthOfASecondAndAsksForCoinsOnce) {
    Unlock(true);
    U().CurrentAge = 1;
    U().AgeFoodSpeedLevel = 0;
    // Enough for exactly three levels.
    int64_t three = 0;
    // The prices of levels 0, 1 and 2 added up, so the third repeat empties the purse and the
    // fourth finds nothing to pay with.
    for (int l = 0; l < 3; ++l) three += NumericalValueUtility::FoodSpeedUpgradeCost(l).convert_to<int64_t>();
    U().coin = three;
    auto* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* hold = W<UIBtnHold>(page, kFood);
    ASSERT_NE(hold, nullptr);
    Engine::PointerEventData e;
    // The press goes straight to the hold component, without a button click, so every level gained
    // below comes from the repeat.
    hold->OnPointerDown(e);
    // The frames (of 1/60 s) at which each level arrives.
    std::vector<int> at;
    // 90 frames are 1.5 s. With the first level near frame 36 the others follow near 42 and 48,
    // and the attempt without coins near 54, well inside the loop.
    for (int f = 1; f <= 90; ++f) {
        int before = U().AgeFoodSpeedLevel;
        Frame();
        if (U().AgeFoodSpeedLevel != before) at.push_back(f);
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_GE(at[0], 30);  // not before the hold delay of 0.5 s
    // A tenth of a second is 6 frames; one frame of slack covers the rounding of the timer to
    // whole frames.
    EXPECT_NEAR(at[1] - at[0], 6, 1);
    EXPECT_NEAR(at[2] - at[1], 6, 1);
    EXPECT_EQ(U().coin, 0);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBuyCoinPopupForm));
    // The hold has ended by itself although the pointer is still down. If it went on, each further
    // interval would ask for coins again.
    EXPECT_FALSE(hold->isHolding);
    hold->OnPointerUp(e);
    Frames(30);
    EXPECT_EQ(U().AgeFoodSpeedLevel, 3);
}

TEST_F(UpgradeFormsTest, EvolveSavesOpensTheRevealAndClosesOnlyAfterTheTimelineOpened) {
    Unlock(true);
    U().CurrentAge = 2;
    // The 5 coins above the price are there to show that evolving clears the purse: the balance
    // afterwards is 0, not 5.
    U().coin = NumericalValueUtility::AgeUpgradeCost(3, 1) + 5;
    auto* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->EvolutionShown());
    // Both logs are made before the first tap, so they would also count events sent by the second
    // one. One event each shows that it was ignored.
    EventLog<ResetMainFormEventArgs> reset;
    EventLog<ChangeLevelEventArgs> changed;
    ASSERT_TRUE(Press(W<Engine::Button>(page, kEvolve)));
    page->OnEvolveBtnClick();  // a second tap before the close
    EXPECT_EQ(U().CurrentAge, 3);
    EXPECT_EQ(U().coin, 0);
    // A new age starts with the second unit slot locked.
    EXPECT_FALSE(U().CurrentUnitsUnlock[1]);
    // These frames cover the handover: the timeline form opens first, and the page goes away after
    // that.
    Frames(4);
    EXPECT_TRUE(IsOpen(EnumUIForm::UITimelineForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattleUpgradeForm));
    EXPECT_EQ(reset.Count(), 1u);
    EXPECT_EQ(changed.Count(), 1u);
    // The save holds the new age.
    DataPlayer reread;
    // A second data object reads the save from storage, so the check does not lean on the values
    // still held in memory.
    reread.LoadData();
    EXPECT_EQ(reread.userData.CurrentAge, 3);
}

TEST_F(UpgradeFormsTest, TheTimelineButtonKeepsThePageOpen) {
    Unlock(true);
    auto* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The button belongs to the evolution sub-page, so its tab is selected first.
    ASSERT_TRUE(Press(W<Engine::Toggle>(page, "adapt/tabs/evolution_toggle")));
    EXPECT_TRUE(page->EvolutionShown());
    ASSERT_TRUE(Press(W<Engine::Button>(page, "adapt/evolution/timeline_btn")));
    Frames(4);
    EXPECT_TRUE(IsOpen(EnumUIForm::UITimelineForm));
    // Unlike evolving, looking at the timeline leaves the page open underneath.
    EXPECT_TRUE(IsOpen(EnumUIForm::UIBattleUpgradeForm));
}

TEST_F(UpgradeFormsTest, TravelMovesOnSavesAndHandsOverToTheTravelAnimation) {
    Unlock(true, 6);
    U().CurrentAge = 6;
    U().CanTravel = true;
    U().coin = 999;
    auto* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextAt(page, "adapt/evolution/travel/travel_reward/rewards_info/blue_bottle_reward/reward_num"), "9");
    // Remembered so that the gain can be checked as a difference. The two taps together must add
    // 9, the amount announced on the page, and not 18.
    int32_t bottles = U().blueBottle;
    ASSERT_TRUE(Press(W<Engine::Button>(page, kTravel)));
    // If this second tap counted, the timeline would stand at 3 instead of 2.
    page->OnTravelBtnClick();
    EXPECT_EQ(U().CurrentTimeline, 2);
    EXPECT_EQ(U().CurrentAge, 1);
    EXPECT_EQ(U().coin, 0);
    EXPECT_EQ(U().blueBottle, bottles + 9);
    Frames(3);
    EXPECT_TRUE(IsOpen(EnumUIForm::UITimelineTravelForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattleUpgradeForm));
    // Travelling shows its own animation first, so the timeline form must still be absent at this
    // point.
    EXPECT_FALSE(IsOpen(EnumUIForm::UITimelineForm));
    // The travel form stays until the timeline form has reported that it opened.
    auto* travel =
        dynamic_cast<UITimelineTravelForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UITimelineTravelForm));
    ASSERT_NE(travel, nullptr);
    EXPECT_TRUE(W<Engine::SkeletonGraphic>(travel, "travel")->HasSkeleton());
    // Waits at most 600 frames, 10 s of game time, and stops as soon as the animation ends. The
    // assertion after the loop tells a finished animation from a run that reached the limit.
    for (int i = 0; i < 600 && !travel->AnimationEnded(); ++i) Frame();
    ASSERT_TRUE(travel->AnimationEnded());
    Frames(4);
    EXPECT_TRUE(IsOpen(EnumUIForm::UITimelineForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UITimelineTravelForm));
    DataPlayer reread;
    reread.LoadData();
    EXPECT_EQ(reread.userData.CurrentTimeline, 2);
}

TEST_F(UpgradeFormsTest, AReopenedPageActsOncePerTap) {
    Unlock(true);
    U().CurrentAge = 1;
    U().coin = 1000;
    // Three rounds of opening and closing. Were the listeners of a closed page kept, the next tap
    // would be handled several times over.
    for (int i = 0; i < 3; ++i) {
        auto* page = OpenPage();
        ASSERT_NE(page, nullptr);
        // The page is closed by its own reaction to a switch to the battle tab, not by a direct
        // call, so this listener too has to work on every reopening.
        Fire(MainFormTogglesEventArgs::Create(MainFormToggleType::Battle));
        Frames(3);
        ASSERT_FALSE(IsOpen(EnumUIForm::UIBattleUpgradeForm));
    }
    auto* page = OpenPage();
    EventLog<PlayerCoinChangeEventArgs> spent;
    ASSERT_TRUE(Press(W<Engine::Button>(page, kFood)));
    EXPECT_EQ(U().AgeFoodSpeedLevel, 1);
    // One coin event for one tap: a listener left from an earlier round would raise both this
    // count and the level above 1.
    EXPECT_EQ(spent.Count(), 1u);
}

// ---------------------------------------------------------------- coin popup

TEST_F(UpgradeFormsTest, CoinPopupOffersPerCallerAndExchangesExactGems) {
    struct Case {
        bool upgrade;
        UpgradeType type;
        std::vector<EnumShop> offers;
    };
    // Opened for an upgrade, the popup drops the largest gold offer and shows the free-upgrade
    // cell; opened without one, it lists three gold offers and hides that cell.
    const Case cases[] = {
        {false, UpgradeType::None, {EnumShop::Gold50, EnumShop::Gold300, EnumShop::Gold1800}},
        {true, UpgradeType::FoodSpeed, {EnumShop::Gold50, EnumShop::Gold300}},
        {true, UpgradeType::BaseHealth, {EnumShop::Gold50, EnumShop::Gold300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* popup =
            Open<UIBuyCoinPopupForm>(EnumUIForm::UIBuyCoinPopupForm, UIBuyCoinParam::Create(c.upgrade, c.type, 500));
        ASSERT_NE(popup, nullptr);
        std::vector<EnumShop> shown;
        // Children without the gold-cell component are skipped, so the result holds the offers
        // alone, in list order, and the comparison checks their order too.
        auto* list = popup->BuyCoinList();
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* cell = list->GetChild(i)->gameObject()->GetComponent<UILackCoinCell>())
                shown.push_back(cell->Shop());
        EXPECT_EQ(shown, c.offers);
        EXPECT_EQ(Active(popup, "popup_bg/optionList/UILackUpgradeCell"), c.upgrade);
        if (c.upgrade) {
            EXPECT_EQ(popup->LackUpgradeCell()->Type(), c.type);
        }
        popup->Close(true);
        Frames(2);
    }
    // A price equal to the gems owned is affordable; the shortage turns white once covered.
    U().coin = 0;
    auto* popup =
        Open<UIBuyCoinPopupForm>(EnumUIForm::UIBuyCoinPopupForm, UIBuyCoinParam::Create(false, UpgradeType::None, 10));
    auto* cell = popup->BuyCoinList()->GetChild(0)->gameObject()->GetComponent<UILackCoinCell>();
    // The gems are written directly into the data, which tells nobody, so the change event is
    // fired by hand to make the open popup look at the new balance.
    U().gem = cell->NeedGemNum();
    Fire(PlayerDiamondChangeEventArgs::Create(0, U().gem));
    Frames(2);
    EventLog<RefreshUpgradeFormEventArgs> refreshed;
    ASSERT_TRUE(Press(W<Engine::Button>(cell, "buyBtn")));
    Frames(2);
    EXPECT_EQ(U().gem, 0);
    EXPECT_EQ(U().coin, cell->CoinNum());
    EXPECT_EQ(refreshed.Count(), 1u);
    EXPECT_EQ(W<Engine::Text>(popup, "popup_bg/info/lackCoinNumText")->color.g, 1.0f);
    // The shortage figure keeps the value from the opening, 10, after the purchase; what changes
    // is its colour.
    EXPECT_EQ(TextAt(popup, "popup_bg/info/lackCoinNumText"), "10");
    // Now short of gems: the button is off and a late tap only tells so.
    EXPECT_FALSE(W<Engine::Button>(cell, "buyBtn")->interactable);
    // The log stores the text taken from each event by this function, so the tip itself can be
    // compared and not just counted.
    EventLog<TipsEventArgs, std::string> tips([](const TipsEventArgs& e) { return e.tipsText(); });
    // Called directly, since the disabled button takes no press. The handler must check the gems
    // again itself and leave the coins as they are.
    cell->OnBuyBtnClick();
    Frames(1);
    EXPECT_EQ(U().coin, cell->CoinNum());
    EXPECT_EQ(tips.seen, std::vector<std::string>{"Not enough gems"});
}

TEST_F(UpgradeFormsTest, FreeUpgradeByTicketOrVideoOncePerBattleAndKept) {
    // The first three fields after the name set up the tickets and the video; the last two are the
    // expected grant and the number of watched-video events.
    struct Case {
        const char* name;
        int32_t tickets;
        bool ready;
        const char* outcome;
        bool granted;
        size_t watched;
    };
    // The ticket row also has a video ready, yet expects no watched event: a ticket is used up
    // before a video is considered. A video closed early or not ready grants nothing.
    const Case cases[] = {
        {"ticket", 1, true, "earned", true, 0},
        {"video earned", 0, true, "earned", true, 1},
        {"video closed", 0, true, "closed", false, 0},
        {"video not ready", 0, false, "earned", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew in every row, because a granted row leaves level 3 and a spent chance
        // behind in the shared data.
        U().AgeFoodSpeedLevel = 2;
        U().canAdUpgradeFood = true;
        U().canAdUpgradeBaseHealth = true;
        U().ticketSkipAd = c.tickets;
        SetVideo(c.ready, c.outcome);
        auto* popup = Open<UIBuyCoinPopupForm>(EnumUIForm::UIBuyCoinPopupForm,
                                               UIBuyCoinParam::Create(true, UpgradeType::FoodSpeed, 100));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Active(popup, "popup_bg/optionList/UILackUpgradeCell/upgradeBtn/adTicketIcon"), c.tickets > 0);
        EventLog<WatchAdSucceedEventArgs> watched;
        ASSERT_TRUE(Press(W<Engine::Button>(popup, "popup_bg/optionList/UILackUpgradeCell/upgradeBtn")));
        Frames(4);
        EXPECT_EQ(U().AgeFoodSpeedLevel, c.granted ? 3 : 2);
        // A failed attempt leaves the chance in place, so the player may try again in the same
        // popup.
        EXPECT_EQ(U().canAdUpgradeFood, !c.granted);
        // Food speed and base health have separate chances; using one must not spend the other.
        EXPECT_TRUE(U().canAdUpgradeBaseHealth);
        // One ticket goes down to 0, and the rows that start without a ticket stay at 0.
        EXPECT_EQ(U().ticketSkipAd, 0);
        EXPECT_EQ(watched.Count(), c.watched);
        EXPECT_EQ(W<Engine::Button>(popup, "popup_bg/optionList/UILackUpgradeCell/upgradeBtn")->interactable,
                  !c.granted);
        if (c.granted) {
            // The spent chance is in the save, and a reopened popup offers nothing until a battle is settled.
            DataPlayer reread;
            reread.LoadData();
            EXPECT_FALSE(reread.userData.canAdUpgradeFood);
            EXPECT_TRUE(reread.userData.canAdUpgradeBaseHealth);
        }
        popup->Close(true);
        Frames(2);
        if (c.granted) {
            popup = Open<UIBuyCoinPopupForm>(EnumUIForm::UIBuyCoinPopupForm,
                                             UIBuyCoinParam::Create(true, UpgradeType::FoodSpeed, 100));
            // The disabled button comes from the stored flag, not from the state of the popup that
            // was just closed.
            EXPECT_FALSE(W<Engine::Button>(popup, "popup_bg/optionList/UILackUpgradeCell/upgradeBtn")->interactable);
            popup->Close(true);
            Frames(2);
        }
    }
}

// ---------------------------------------------------------------- timeline screens

TEST_F(UpgradeFormsTest, TimelineSlotsSliderAndStrip) {
    U().CurrentAge = 3;
    auto* tl = Open<UITimelineForm>(EnumUIForm::UITimelineForm, UITimelineForm::Param(false));
    ASSERT_NE(tl, nullptr);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const bool locked = k > 3;
        // Compares two truths: the title is a question mark exactly when the slot is locked, here
        // for slots 4 to 6.
        EXPECT_EQ(tl->Age(k).title->text() == "?", locked);
        EXPECT_EQ(tl->Age(k).icon->gameObject()->activeSelf(), !locked);
        EXPECT_EQ(tl->Age(k).desc->gameObject()->activeSelf(), !locked);
        EXPECT_EQ(tl->Age(k).centerPoint->spriteName,
                  locked ? "UpgradeForm/sjjm_huiyuan" : "UpgradeForm/sjjm_yuandian");
    }
    // Age k stands at (k - 1) / 5 on the slider and at (1 - k) * 500 on the strip, so age 3 gives
    // 0.4 and -1000.
    EXPECT_FLOAT_EQ(tl->SliderValue(), 0.4f);
    EXPECT_FLOAT_EQ(tl->ContentX(), -1000);
    EXPECT_EQ(TextAt(tl, "adapt/header/timeline_title"), "Timeline 1");
    EXPECT_TRUE(Active(tl, "adapt/close_btn"));
}

TEST_F(UpgradeFormsTest, TheRevealOpensTheAgeJustReachedAfterOneAndAHalfSeconds) {
    struct Case {
        int age;
        float sliderStart, contentStart;
    };
    // The reveal starts one age back: for age 3 from the place of age 2, 0.2 and -500. For age 1
    // the strip starts at +500, while the slider cannot go below 0.
    for (const Case& c : {Case{3, 0.2f, -500}, Case{1, 0.0f, 500}}) {
        SCOPED_TRACE(c.age);
        U().CurrentAge = c.age;
        auto* tl = Open<UITimelineForm>(EnumUIForm::UITimelineForm, UITimelineForm::Param(true), 1);
        ASSERT_NE(tl, nullptr);
        // The age is already stored as reached, but its slot must look locked until the reveal
        // opens it.
        EXPECT_EQ(tl->Age(c.age).title->text(), "?");
        EXPECT_NEAR(tl->SliderValue(), c.sliderStart, 0.02f);
        EXPECT_NEAR(tl->ContentX(), c.contentStart, 10);
        EXPECT_FALSE(Active(tl, "adapt/close_btn"));
        // 80 frames are about 1.33 s and the next 20 bring it to 1.67 s, so the two checks lie on
        // either side of the 1.5 s mark.
        Frames(80);
        EXPECT_TRUE(tl->Revealing());
        Frames(20);
        EXPECT_FALSE(tl->Revealing());
        EXPECT_NE(tl->Age(c.age).title->text(), "?");
        EXPECT_TRUE(tl->Age(c.age).icon->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(tl->SliderValue(), (c.age - 1) / 5.0f);
        EXPECT_FLOAT_EQ(tl->ContentX(), (1 - c.age) * 500.0f);
        EXPECT_TRUE(Active(tl, "adapt/close_btn"));
        // The close button is hidden during the reveal, so this press also proves that it works
        // again. It clears the form away before the next case opens it.
        ASSERT_TRUE(Press(W<Engine::Button>(tl, "adapt/close_btn")));
        Frames(2);
        EXPECT_FALSE(IsOpen(EnumUIForm::UITimelineForm));
    }
}

TEST_F(UpgradeFormsTest, SkipAtAgeTwoShowsFortyFiveAndSkipsOnce) {
    U().CurrentAge = 2;
    U().NewestEnemyAge = 6;  // skills and runes unlocked
    U().coin = 300;
    // This flag lives on the player object, outside the user data, and is cleared by the skip.
    player->CanSkipTimeline = true;
    auto* skip = Open<UISkipTimelineForm>(EnumUIForm::UISkipTimelineForm);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(TextAt(skip, "popup_bg/skip_reward/blue_bottle_reward/reward_num"), "45");
    int32_t blue = U().blueBottle, red = U().redBottle;
    ASSERT_TRUE(Press(W<Engine::Button>(skip, "popup_bg/skip_btn")));
    // A second tap after the first has done its work. If it counted, the timeline would be 3 and
    // the blue bottles would have grown by 90.
    skip->OnSkipBtnClick();
    Frames(3);
    EXPECT_EQ(U().CurrentTimeline, 2);
    EXPECT_EQ(U().CurrentAge, 1);
    EXPECT_EQ(U().coin, 0);
    EXPECT_EQ(U().blueBottle, blue + 45);
    EXPECT_EQ(U().redBottle, red + 1);
    EXPECT_FALSE(player->CanSkipTimeline);
    EXPECT_FALSE(IsOpen(EnumUIForm::UISkipTimelineForm));
    EXPECT_TRUE(IsOpen(EnumUIForm::UITimelineTravelForm));
    // With the flag cleared, the automatic popup must refuse to offer the skip again.
    EXPECT_FALSE(player->IsCanAutoPopupUIForm(EnumUIForm::UISkipTimelineForm).canOpen);
}

}  // namespace
