// The offer popups over their authored layouts and the shipped tables: what opening and closing
// record and fire, the starter package's claim of every ready day, the privilege card's daily
// claim with its day number, the reward items, and the battle page's automatic showings.
#include "Engine/Device.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/UI/UIBattlePrepareForm.h"
#include "GameMain/Scripts/UI/UIPrivilegeCell.h"
#include "GameMain/Scripts/UI/UIPrivilegeForm.h"
#include "GameMain/Scripts/UI/UIStarterPackageCell.h"
#include "GameMain/Scripts/UI/UIStarterPackageForm.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// One second in DateTime ticks of 100 nanoseconds, used to move a date by whole days.
constexpr int64_t kSecond = 10000000LL;

// The fixture pins the clock to noon on 28 December 2026 with a UTC offset of 0, so day numbers,
// period ends and printed dates come out the same on any machine. It also adds the analytics
// component whose log lines the tests count.
class OfferFormsTest : public ScreensTest {
protected:
    void SetUp() override {
        // The base set-up runs first, since the analytics component is attached to the root object
        // it provides.
        ScreensTest::SetUp();
        Engine::Device::SetFixedUtcOffset(0);
        Engine::Device::SetUtcNowOverride(Platform::DateTime(2026, 12, 28, 12, 0, 0).Ticks());
        analytics = root->AddComponent<GameAnalyticsManager>();
    }
    void TearDown() override {
        // The clock override and the offset are global to the process, so both are taken back
        // before the base tears down; otherwise later tests would run on the fixed date.
        Engine::Device::SetUtcNowOverride(0);
        Engine::Device::ClearFixedUtcOffset();
        ScreensTest::TearDown();
    }
    // Loads the file into a new UserData, so a check against it proves that the change was written
    // and not just made in memory.
    UserData Saved() {
        UserData saved;
        UserDataFile::Load(saved);
        return saved;
    }
    GameAnalyticsManager* analytics = nullptr;
};

// Every event of the four kinds, in delivery order.
struct Order {
    // Declared before the logs because members are built in order and destroyed in reverse: the
    // list exists whenever a callback appends to it. The callbacks capture this, so an Order must
    // stay where it was created.
    std::vector<std::string> seen;
    EventLog<TempHideGuideEventArgs> hide{[this](const TempHideGuideEventArgs&) { return Note("hide"); }};
    EventLog<TempRecoverGuideEventArgs> recover{[this](const TempRecoverGuideEventArgs&) { return Note("recover"); }};
    EventLog<RefreshBattlePrepareFormRedPointEventArgs> dots{
        [this](const RefreshBattlePrepareFormRedPointEventArgs&) { return Note("red dots"); }};
    EventLog<UIPopupFormClosedEventArgs> closed{[this](const UIPopupFormClosedEventArgs&) { return Note("closed"); }};
    // The text is what gets recorded; the 0 merely gives each log a value to store.
    int Note(const char* what) {
        seen.push_back(what);
        return 0;
    }
};

TEST_F(OfferFormsTest, OpeningRecordsTheFirstViewingAndSavesClosingFiresItsThreeEventsInOrder) {
    for (EnumUIForm id : {EnumUIForm::UIPrivilegeForm, EnumUIForm::UIStarterPackageForm}) {
        SCOPED_TRACE(static_cast<int>(id));
        // A new Order for each form starts with an empty list, and it is created before the
        // opening so that "hide" is caught.
        Order order;
        auto* form = Open<UGuiForm>(id);
        ASSERT_NE(form, nullptr);
        // Find returns a pointer that is dereferenced at once, so both dictionaries must already
        // have an entry for the form. Opening marks it as viewed and cancels its automatic
        // showing.
        EXPECT_TRUE(*player->userData.uiFormManualPopupDic.Find(id));
        EXPECT_FALSE(*player->userData.isNeedAutoPopupUIFormDic.Find(id));
        UserData saved = Saved();
        EXPECT_TRUE(*saved.uiFormManualPopupDic.Find(id));
        EXPECT_FALSE(*saved.isNeedAutoPopupUIFormDic.Find(id));
        EXPECT_EQ(order.seen, std::vector<std::string>{"hide"});
        ASSERT_TRUE(Press(form->gameObject()->GetComponent<UIBehavior>()->FindButton("close_btn")));
        Frames(2);
        EXPECT_FALSE(IsOpen(id));
        // The comparison covers the whole list, so a changed order, a missing event or a doubled
        // one fails. "hide" comes from the opening, the other three from the closing.
        EXPECT_EQ(order.seen, (std::vector<std::string>{"hide", "recover", "red dots", "closed"}));
    }
}

TEST_F(OfferFormsTest, OneTapClaimsEveryReadyStarterDayOnceWithADesignEventEach) {
    // One entry per day, with day 1 at index 0: 2 is claimed, 1 is ready and 0 is not ready yet.
    // Here day 1 is claimed, days 2 and 3 are ready and the rest are waiting.
    player->userData.starterRewardInfo = {2, 1, 1, 0, 0, 0, 0};
    // The amounts before the claim are kept so that the checks compare gains and do not depend on
    // what a new profile holds.
    const int32_t tickets = player->userData.ticketSkipAd, blue = player->userData.blueBottle;
    const int32_t gems = player->userData.gem;
    auto* form = Open<UIStarterPackageForm>(EnumUIForm::UIStarterPackageForm);
    ASSERT_NE(form, nullptr);
    auto cells = form->Cells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0]->DayText()->text(), "Day 1");
    // Takes the day number from 1 and reads the first slot of that day as a pair of red dot and
    // claim mask. Claimed gives false and true, ready gives true and false, waiting gives false
    // twice.
    auto marks = [&](int day) {
        auto* slot = cells[day - 1]->Slots()[0];
        return std::pair{slot->RedPointShown(), slot->ClaimMaskShown()};
    };
    EXPECT_EQ(marks(1), (std::pair{false, true}));
    EXPECT_EQ(marks(2), (std::pair{true, false}));
    EXPECT_EQ(marks(4), (std::pair{false, false}));
    EXPECT_EQ(cells[1]->Slots()[0]->NumText()->text(), "X3");
    EXPECT_TRUE(form->ClaimBtn()->IsInteractable());

    ASSERT_TRUE(Press(form->ClaimBtn()));
    // A single press turns both 1 entries into 2 and leaves the zeros untouched.
    EXPECT_EQ(player->userData.starterRewardInfo, (std::vector<int32_t>{2, 2, 2, 0, 0, 0, 0}));
    // Day 2: 3 tickets and 10 blue bottles; day 3: 300 gems and a card.
    EXPECT_EQ(player->userData.ticketSkipAd, tickets + 3);
    EXPECT_EQ(player->userData.blueBottle, blue + 10);
    EXPECT_EQ(player->userData.gem, gems + 300);
    EXPECT_NE(player->userData.CollectedCards.Find(9), nullptr);
    EXPECT_EQ(log->Count("ClaimStarterDesign:ClaimStarter_2"), 1u);
    EXPECT_EQ(log->Count("ClaimStarterDesign:ClaimStarter_3"), 1u);
    // Counting the bare prefix shows that the two events above are the only ones, with none for
    // day 1 or the waiting days.
    EXPECT_EQ(log->Count("ClaimStarterDesign:"), 2u);
    EXPECT_EQ(Saved().starterRewardInfo, player->userData.starterRewardInfo);
    EXPECT_EQ(marks(2), (std::pair{false, true}));
    EXPECT_FALSE(form->ClaimBtn()->IsInteractable());

    // Nothing ready: a tap that still arrives grants nothing.
    form->OnClaimBtnClick();
    EXPECT_EQ(player->userData.gem, gems + 300);
    EXPECT_EQ(log->Count("ClaimStarterDesign:"), 2u);
}

TEST_F(OfferFormsTest, ADayWithFewerRewardsThanSlotsHidesTheExtraSlots) {
    auto* form = Open<UIStarterPackageForm>(EnumUIForm::UIStarterPackageForm);
    ASSERT_NE(form, nullptr);
    UIStarterPackageCell* day = form->Cells()[0];
    auto slots = day->Slots();
    ASSERT_EQ(slots.size(), 2u);
    // A third slot is cloned under the same parent, while day 1 has just two rewards. The slots
    // list was taken before this, so it still holds the two authored ones.
    Engine::GameObject* extra =
        Engine::GameObject::Instantiate(slots[1]->gameObject(), slots[1]->transform()->parent());
    // Configuring the cell again makes it go over its slots, the clone included: two are filled
    // and the one left over is hidden.
    day->ConfigureCell(1);
    EXPECT_TRUE(slots[0]->gameObject()->activeSelf());
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
    EXPECT_FALSE(extra->activeSelf());
    // A surplus slot is a normal case and is hidden without a log line.
    EXPECT_EQ(log->Count("has no reward"), 0u);
}

TEST_F(OfferFormsTest, APrivilegeCardClaimsOnlyWhileItsPeriodRunsAndLogsTheDayOfThePeriod) {
    auto* form = Open<UIPrivilegeForm>(EnumUIForm::UIPrivilegeForm);
    ASSERT_NE(form, nullptr);
    auto cells = form->Cells();
    ASSERT_EQ(cells.size(), 2u);
    UIPrivilegeCell* week = cells[0];
    // Never bought: no date from 1970, no claim.
    EXPECT_EQ(week->StatusText()->text(), "Not active");
    EXPECT_FALSE(week->ClaimBtn()->IsInteractable());
    // The daily rewards are listed even for a card that is not active, so the player can see what
    // it offers.
    EXPECT_EQ(week->DailyRewardList()->childCount(), 2);

    // A week card whose period ends at the last second of the sixth day after today.
    const int64_t end = TimeUtility::ConvertDateTimeToTimestamp(Platform::DateTime(2027, 1, 3, 23, 59, 59));
    // A reference into the dictionary, so the edits here and further down change the profile that
    // the cells read.
    PrivilegeInfo& info = *player->userData.privilegeInfoDic.Find(EnumPrivilege::WeekCard);
    info.endTimeStamp = end;
    info.isClaimToDay = false;
    form->InitUI();
    Frame();
    // The cell is fetched again after InitUI instead of relying on the pointer taken before it.
    week = form->Cells()[0];
    EXPECT_EQ(week->StatusText()->text(), "2027/01/03 23:59:59");
    ASSERT_TRUE(week->ClaimBtn()->IsInteractable());
    const int32_t gems = player->userData.gem, tickets = player->userData.ticketSkipAd;
    ASSERT_TRUE(Press(week->ClaimBtn()));
    EXPECT_EQ(player->userData.gem, gems + 100);
    EXPECT_EQ(player->userData.ticketSkipAd, tickets + 1);
    // The suffix is the day of the period. Today is the first of the seven days, hence 1.
    EXPECT_EQ(log->Count("ClaimPrivilegeDesign:ClaimPrivilege_WeekCard_1"), 1u);
    EXPECT_TRUE(Saved().privilegeInfoDic.Find(EnumPrivilege::WeekCard)->isClaimToDay);
    EXPECT_FALSE(week->ClaimBtn()->IsInteractable());

    // The day number over the period: the first day 1, the last day 7.
    const int64_t today = Platform::DateTime(2026, 12, 28, 12, 0, 0).Ticks();
    // The end is passed as a timestamp but the current time as ticks. From 28 December to 3
    // January 6 days remain, and 7 - 6 = 1; three days later 3 remain, giving 4; on the last day
    // none remain, giving 7.
    EXPECT_EQ(UIPrivilegeCell::DayInPeriod(7, end, today), 1);
    EXPECT_EQ(UIPrivilegeCell::DayInPeriod(7, end, today + 3 * 24 * 3600 * kSecond), 4);
    EXPECT_EQ(UIPrivilegeCell::DayInPeriod(7, end, Platform::DateTime(2027, 1, 3, 23, 0, 0).Ticks()), 7);

    // An ended period gives nothing, even with the day's claim open.
    info.endTimeStamp = TimeUtility::ConvertDateTimeToTimestamp(Platform::DateTime(2026, 12, 28, 11, 0, 0));
    // The daily claim is opened again so that the ended period is the one thing left to block it.
    info.isClaimToDay = false;
    week->RefreshUI();
    EXPECT_FALSE(week->ClaimBtn()->IsInteractable());
    // Goes past the disabled button to show that the handler checks the period too; the gems stay
    // at the single earlier gain of 100.
    week->OnClaimBtnClick();
    EXPECT_EQ(player->userData.gem, gems + 100);
}

TEST_F(OfferFormsTest, RewardItemsShowTheirCountOrLogWhatTheyCannotShow) {
    auto* form = Open<UIPrivilegeForm>(EnumUIForm::UIPrivilegeForm);
    ASSERT_NE(form, nullptr);
    Engine::GameObject* tpl = form->gameObject()->GetComponent<UIBehavior>()->FindGameObject("UIPrivilegeItemCell");
    ASSERT_NE(tpl, nullptr);
    struct Case {
        RewardTuple reward;
        const char* count;
        // Null means that the row makes no statement about the log.
        const char* error;
    };
    // The last number of a reward is its count, shown with an X in front: 100 becomes "X100".
    // Where the item cannot be shown the text must be empty, so nothing left over from the
    // template may remain.
    const Case cases[] = {
        {{1, 1001, 100}, "X100", nullptr},
        {{1, 1005, 2}, "X2", nullptr},
        {{1, 1003, 5}, "X5", nullptr},
        {{1, 1002, 50}, "", "MyError: 未知的枚举值"},
        {{2, 9, 1}, "", "MyError: 周月卡能获取卡牌"},
        {{3, 1, 1}, "", nullptr},
    };
    for (const Case& c : cases) {
        Engine::GameObject* go = Engine::GameObject::Instantiate(tpl, tpl->transform()->parent());
        // A clone takes over the template's active state, so it is switched on explicitly before
        // it is configured.
        go->SetActive(true);
        auto* cell = go->GetComponent<UIPrivilegeItemCell>();
        ASSERT_NE(cell, nullptr);
        // Cleared for each row, so that the expected single error line can come from this row
        // alone.
        log->Clear();
        cell->ConfigureCell(c.reward, EnumPrivilege::WeekCard);
        EXPECT_EQ(cell->NumText()->text(), c.count) << c.reward.id;
        if (c.error) {
            EXPECT_EQ(log->Count(c.error), 1u) << c.reward.id;
        }
    }
}

TEST_F(OfferFormsTest, TheBattlePageShowsThePendingOffersOneAfterAnother) {
    // The battle count and the finished guide step are in place before the page opens, because the
    // first offer is shown during that opening.
    player->userData.BattleCountNum = 8;
    player->FinishGuideStep(GuideStep::SummonCard);
    Open<UIBattlePrepareForm>(EnumUIForm::UIBattlePrepareForm);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIStarterPackageForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UIPrivilegeForm));
    EXPECT_EQ(log->Count("LogFormOpenDesign:Open_StarterPackage_Auto"), 1u);
    // Closing the first offer is what brings up the next. Until then the privilege form has to
    // wait, so the two do not lie over each other.
    UIExtension::CloseUIForm(GameEntry::UI(),
                             UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIStarterPackageForm));
    Frames(3);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIPrivilegeForm));
    EXPECT_EQ(log->Count("LogFormOpenDesign:Open_Privilege_Auto"), 1u);
    UIExtension::CloseUIForm(GameEntry::UI(), UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIPrivilegeForm));
    // The frames give the page the same chance to show an offer as after the first closing, so the
    // checks below mean that none is pending.
    Frames(3);
    // Both were shown once: neither comes back.
    EXPECT_FALSE(IsOpen(EnumUIForm::UIStarterPackageForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UIPrivilegeForm));
}

}  // namespace
