// The saved record: defaults, its JSON form both ways, older and damaged records.
#include <gtest/gtest.h>

#include <regex>

#include "Engine/Debug.h"
#include "GameMain/Scripts/Data/Player/UserData.h"

namespace {
using Quillo::UserData;
using Json = UserData::Json;

// A record with every field away from its default, so a lost field shows in a comparison.
UserData FilledRecord() {
    using namespace Quillo;
    // The constructor argument sets the level, so level too leaves its default of 1.
    UserData u(3);
    u.userID = "0123abcd-0000-4000-8000-000000000001";
    // The amount is above the 32-bit limit of 2147483647, so a coin count narrowed on the way
    // would come back different.
    u.coin = 9'000'000'000'123LL;
    u.gem = 1234;
    u.blueBottle = 56;
    u.redBottle = 7;
    // Zero is a real change here: a new record starts with 2 green keys.
    u.greenKey = 0;
    u.adGreenKey = 1;
    u.redKey = 5;
    u.adRedKey = 0;
    u.adGem = 0;
    u.hasGiftGem = true;
    u.adCardGacha = 0;
    u.ticketSkipAd = 15;
    u.ticksForFreeTicket = 638'500'000'000'000'000LL;
    u.UserActualVisitTimeStamp = {1700000000, 1700090000};
    u.LastActiveTime = 42;
    u.DicItem[1005] = 3;
    u.DicItem[1001] = 0;
    u.BattleCountNum = 17;
    u.CurrentTimeline = 2;
    u.CurrentAge = 4;
    u.CurrentUnitsUnlock = {true, true, false};
    u.AgeFoodSpeedLevel = 3;
    u.AgeBaseHealthLevel = 2;
    u.NewestEnemyAge = 5;
    u.CanTravel = true;
    u.isOpenAmbinence = false;
    u.isOpenSoundEffect = false;
    u.NewestZombieRushLevel = 12;
    u.NewestLegendsLevel = 9;
    u.CollectedCards[7] = {3, 2};
    u.CollectedCards[2] = {1, 0};
    u.hasLookedCardDetail[7] = true;
    u.hasLookedCardDetail[2] = false;
    u.hasLockedSkillDetail[4] = true;
    u.GachaLevel = 6;
    u.GachaExp = 33;
    u.canAdUpgradeFood = false;
    u.canAdUpgradeBaseHealth = false;
    u.CollectedSkills[4] = {2, 11, 5};
    // A new record has three slots, each locked with no skill. Slots 0 and 1 get other states here
    // and slot 2 stays locked.
    u.skillSlots[0] = SkillSlot(SkillSlotState::Equipped, static_cast<EnumSkill>(4));
    u.skillSlots[1] = SkillSlot(SkillSlotState::Free, EnumSkillNone);
    // Node 3 goes in before node 1 on purpose. The round trip test expects node 3 to come first
    // afterwards, so swapping these two lines breaks it.
    u.RuneTreeNodes[3] = RuneTreeNode(RuneTreeNodeState::Filled, 5);
    u.RuneTreeNodes[1] = RuneTreeNode(RuneTreeNodeState::NotFull, 2);
    // The last seven digits are the fraction of a second in steps of 100 ns, here .3456789. None
    // of them is zero, so a date text cut to milliseconds would lose ticks and fail the
    // comparison.
    u.dailyTaskData.dailyTaskDate = 638'400'000'123'456'789LL;
    u.dailyTaskData.taskStages = {TaskStage(3, 100, 100, true), TaskStage(5, 20, 7, false)};
    u.dailyTaskData.isDailyTaskCompleted = false;
    // This value has no exact binary form, so the JSON number must carry enough digits to give
    // back the same float.
    u.lastSpeedUpTime = 123.456f;
    u.GuideInfo[GuideStep::Battle] = true;
    u.GuideInfo[GuideStep::SummonCard] = true;
    u.userShopAdInfo["2024-05-01"][static_cast<EnumShop>(5)] = 2;
    u.userShopAdInfo["2024-05-02"][static_cast<EnumShop>(26)] = 1;
    u.isRating = true;
    u.starterRewardInfo = {2, 1, 0, 0, 0, 0, 0};
    u.privilegeInfoDic[static_cast<EnumPrivilege>(2)] = PrivilegeInfo(static_cast<EnumPrivilege>(2));
    // Indexing creates the entry, then its fields are set one by one. This gives an end time
    // chosen here, where the entry above keeps what its constructor sets.
    u.privilegeInfoDic[static_cast<EnumPrivilege>(1)].enumPrivilege = static_cast<EnumPrivilege>(1);
    u.privilegeInfoDic[static_cast<EnumPrivilege>(1)].endTimeStamp = 1700600000;
    u.isNeedAutoPopupUIFormDic[UIStarterPackageFormId] = false;
    u.uiFormManualPopupDic[UIStarterPackageFormId] = true;
    u.isPrivilegeAutoPopup = true;
    return u;
}

// Reads into a new record, so a field lost from the JSON shows up as its default. A failed read is
// recorded with its error text but does not stop the test: the record is returned as it stands and
// the caller's checks still run.
UserData RoundTrip(const Json& j) {
    UserData back;
    std::string error;
    EXPECT_TRUE(UserData::FromJson(j, back, &error)) << error;
    return back;
}

TEST(UserDataTest, NewRecordHoldsTheFirstStartDefaults) {
    UserData u;
    EXPECT_TRUE(std::regex_match(u.userID, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    // Two records made one after the other must not share an id.
    EXPECT_NE(u.userID, UserData().userID);
    EXPECT_EQ(u.level, 1);
    EXPECT_EQ(u.coin, 0);
    EXPECT_EQ(u.gem, 0);
    EXPECT_EQ(u.greenKey, 2);
    EXPECT_EQ(u.redKey, 2);
    EXPECT_EQ(u.adGreenKey, 2);
    EXPECT_EQ(u.adRedKey, 2);
    EXPECT_EQ(u.adGem, 2);
    EXPECT_EQ(u.adCardGacha, 1);
    EXPECT_EQ(u.CurrentAge, 1);
    EXPECT_EQ(u.CurrentTimeline, 1);
    EXPECT_EQ(u.CurrentUnitsUnlock, (std::array<bool, 3>{true, false, false}));
    ASSERT_EQ(u.skillSlots.size(), 3u);
    for (const auto& s : u.skillSlots)
        EXPECT_EQ(s, Quillo::SkillSlot(Quillo::SkillSlotState::Lock, Quillo::EnumSkillNone));
    EXPECT_EQ(u.GachaLevel, 1);
    ASSERT_EQ(u.GuideInfo.Count(), 5u);
    for (const auto& [step, done] : u.GuideInfo) EXPECT_FALSE(done);
    EXPECT_EQ(*u.isNeedAutoPopupUIFormDic.Find(Quillo::UIStarterPackageFormId), true);
    EXPECT_EQ(*u.isNeedAutoPopupUIFormDic.Find(Quillo::UIPrivilegeFormId), true);
    EXPECT_EQ(*u.uiFormManualPopupDic.Find(Quillo::UIPrivilegeFormId), false);
    EXPECT_EQ(u.piggyBankValue, -99999);
    EXPECT_EQ(u.sevenDaysRewardInfo, (std::vector<std::pair<int32_t, int32_t>>(7, {0, 0})));
    EXPECT_EQ(u.dailyTaskData.dailyTaskDate, 0);
    EXPECT_EQ(UserData(4).level, 4);
}

TEST(UserDataTest, EveryFieldSurvivesTheJsonForm) {
    const UserData filled = FilledRecord();
    Json j = filled.ToJson();
    // The count covers top-level keys only. A new saved field must raise it and should also be set
    // in FilledRecord, or its loss would go unseen. It is checked before the lookups below because
    // indexing a non-const JSON object adds a missing key.
    EXPECT_EQ(j.size(), 52u);
    EXPECT_EQ(j["coin"], 9'000'000'000'123LL);
    EXPECT_EQ(j["dailyTaskData"]["dailyTaskDate"], UserData::TicksToIso(filled.dailyTaskData.dailyTaskDate));
    EXPECT_EQ(RoundTrip(j), filled);
    // Through text as well, and map order is kept.
    UserData back = RoundTrip(Json::parse(j.dump()));
    EXPECT_EQ(back, filled);
    // Sorted keys would put node 1 first.
    EXPECT_EQ(back.RuneTreeNodes.begin()->first, 3);
    EXPECT_EQ(RoundTrip(UserData().ToJson()).piggyBankValue, -99999);
}

TEST(UserDataTest, OlderAndNewerRecordsLoad) {
    // Missing fields keep the defaults, unknown ones are ignored, null counts as missing.
    Json j = Json::parse(R"({"coin": 50, "futureField": {"a": [1, 2]}, "GuideInfo": null,
                             "dailyTaskData": {"taskStages": [{"configId": 4}]}})");
    // Three cases in one record: greenKey is absent and stays 2, GuideInfo is null and keeps its
    // five default steps, and futureField is skipped without an error.
    UserData back = RoundTrip(j);
    EXPECT_EQ(back.coin, 50);
    EXPECT_EQ(back.greenKey, 2);
    EXPECT_EQ(back.GuideInfo.Count(), 5u);
    ASSERT_EQ(back.dailyTaskData.taskStages.size(), 1u);
    // The same leniency holds inside nested objects: a stage that gives only its configId gets
    // zeros and false for the rest.
    EXPECT_EQ(back.dailyTaskData.taskStages[0], Quillo::TaskStage(4, 0, 0, false));
    // A saved map replaces the default one whole.
    back = RoundTrip(Json::parse(R"({"isNeedAutoPopupUIFormDic": {"135": false}})"));
    // The default map already holds at least the starter package and privilege forms, so a count
    // of 1 shows that the saved entry was not merged into them.
    EXPECT_EQ(back.isNeedAutoPopupUIFormDic.Count(), 1u);
}

TEST(UserDataTest, OverlongDailyTaskChainKeepsItsFirstFiveStagesAndTheRestOfTheRecord) {
    Json j = Json::parse(R"({"coin": 70, "dailyTaskData": {"isDailyTaskCompleted": true, "taskStages":
        [{"configId": 1}, {"configId": 2}, {"configId": 3}, {"configId": 4}, {"configId": 5}, {"configId": 6}, {"configId": 7}]}})");
    // The capture must exist before the record is read, since the message is logged during the
    // read.
    Engine::LogCapture logs;
    UserData back = RoundTrip(j);
    EXPECT_EQ(back.coin, 70);
    EXPECT_TRUE(back.dailyTaskData.isDailyTaskCompleted);
    ASSERT_EQ(back.dailyTaskData.taskStages.size(), 5u);
    // Index 4 holds configId 5, so stages 6 and 7 were dropped from the end. The message checked
    // below gives the number received, 7, not the 5 kept.
    EXPECT_EQ(back.dailyTaskData.taskStages[4].configId, 5);
    EXPECT_TRUE(logs.Contains("7 stages"));
}

TEST(UserDataTest, WrongTypesMakeTheRecordUnreadable) {
    // One bad field fails the whole record. The number cases sit just past a type or its range:
    // 18446744073709551615 does not fit a signed 64-bit coin, 3000000000 does not fit a 32-bit
    // gem, and 1e300 does not fit a float. Booleans and numbers do not stand in for each other,
    // fixed-size lists need their exact length, and map keys must be integers that fit.
    const char* cases[] = {
        R"([])",
        R"({"coin": "100"})",
        R"({"coin": 1.5})",
        R"({"coin": 18446744073709551615})",
        R"({"gem": 3000000000})",
        R"({"gem": true})",
        R"({"hasGiftGem": 1})",
        R"({"lastSpeedUpTime": 1e300})",
        R"({"userID": 5})",
        R"({"CurrentUnitsUnlock": [true, false]})",
        R"({"skillSlots": [{"skillSlotState": 1}]})",
        R"({"skillSlots": [1, 2, 3]})",
        R"({"CollectedCards": {"x1": [1, 0]}})",
        R"({"CollectedCards": {"1": [1]}})",
        R"({"CollectedCards": {"99999999999": [1, 0]}})",
        R"({"CollectedSkills": {"1": [0, 1]}})",
        R"({"DicItem": [1, 2]})",
        R"({"userShopAdInfo": {"2024-05-01": {"5": "two"}}})",
        R"({"dailyTaskData": {"dailyTaskDate": 5}})",
        R"({"privilegeInfoDic": {"1": {"endTimeStamp": "soon"}}})",
    };
    for (const char* text : cases) {
        // Record and error are new for each case, so text left by an earlier failure cannot
        // satisfy the check that an error was given.
        UserData into;
        std::string error;
        EXPECT_FALSE(UserData::FromJson(Json::parse(text), into, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(UserDataTest, DatesAreIsoTextAndUnreadableOnesMeanNever) {
    int64_t ticks = 0;
    ASSERT_TRUE(UserData::IsoToTicks("2024-02-29T23:59:58.1234567", ticks));
    EXPECT_EQ(UserData::TicksToIso(ticks), "2024-02-29T23:59:58.1234567");
    // Tick 0 is midnight on 1 January of year 1, and a date without a time means midnight.
    ASSERT_TRUE(UserData::IsoToTicks("0001-01-01", ticks));
    EXPECT_EQ(ticks, 0);
    ASSERT_TRUE(UserData::IsoToTicks("1970-01-01T00:00:01", ticks));
    // The large number is the ticks from year 1 to the start of 1970; one second adds 10000000
    // ticks of 100 ns.
    EXPECT_EQ(ticks, 621355968000000000LL + 10000000);
    // Each text breaks one rule, among them a leap day in a common year, month 13, hour 24, a
    // space in place of the T, a point with no digits after it, and a zone suffix.
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-05-01T24:00:00", "2024-05-01 10:00:00",
                            "2024-05-01T10:00:00.", "2024-05-01T10:00:00Z", "yesterday"})
        EXPECT_FALSE(UserData::IsoToTicks(bad, ticks)) << bad;

    // Text that is no date still loads and gives 0, the value of a new record. A date that is not
    // text at all, such as the number 5 above, fails the record instead.
    UserData back = RoundTrip(Json::parse(R"({"dailyTaskData": {"dailyTaskDate": "5/1/2024 10:00"}})"));
    EXPECT_EQ(back.dailyTaskData.dailyTaskDate, 0);
}

}  // namespace
