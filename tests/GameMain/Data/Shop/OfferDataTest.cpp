// Offer data: reward texts good and bad, privilege durations, the offer managers' look-ups and icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "GameMain/Data/GameDataFixture.h"
#include "GameMain/Scripts/Data/PiggyBank/DataPiggyBank.h"
#include "GameMain/Scripts/Data/Privilege/DataPrivilege.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Shop/RewardText.h"
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"

using namespace Quillo;

// A list is split at the bars, and a piece counts only with exactly three whole numbers. A bad
// piece is logged and skipped while its neighbours are kept, in order.
TEST(RewardText, ListsKeepEveryWellFormedPieceAndLogEachBadOne) {
    struct Case {
        const char* text;
        std::vector<RewardTuple> rewards;
        std::size_t errors;
    };
    // An empty piece is a bad piece: a trailing bar costs one error, the empty text one, and two
    // bars alone make three empty pieces and three errors. A fourth part spoils a piece here,
    // unlike in ParseReward below.
    const Case cases[] = {
        {"1_1001_50|2_7_1", {{1, 1001, 50}, {2, 7, 1}}, 0},
        {"1_1002_100|1_5|1_1001_10", {{1, 1002, 100}, {1, 1001, 10}}, 1},
        {"1_1001_50|", {{1, 1001, 50}}, 1},
        {"1_1001_x|2_7_1", {{2, 7, 1}}, 1},
        {"1_1001_50_9", {}, 1},
        {"", {}, 1},
        {"||", {}, 3},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the error counts from adding up.
        Engine::LogCapture log;
        std::vector<RewardTuple> rewards{{9, 9, 9}};  // the parse appends
        RewardText::InitPackageRewardList(c.text, rewards);
        // The expected list starts with the same seed, so a parse that cleared or replaced the
        // list would fail.
        std::vector<RewardTuple> expected{{9, 9, 9}};
        expected.insert(expected.end(), c.rewards.begin(), c.rewards.end());
        EXPECT_EQ(rewards, expected) << c.text;
        EXPECT_EQ(log.Count("数据格式错误"), c.errors) << c.text;
    }
}

// The single parse reads the first three parts and drops the rest. Too few parts, letters or a
// fraction give a default reward and a logged error, not an exception.
TEST(RewardText, ASingleRewardIgnoresExtraPartsAndIsEmptyWhenMalformed) {
    EXPECT_EQ(RewardText::ParseReward("1_1001_300"), (RewardTuple{1, 1001, 300}));
    EXPECT_EQ(RewardText::ParseReward("1_1001_300_7"), (RewardTuple{1, 1001, 300}));
    for (const char* bad : {"1_1001", "", "a_b_c", "1_1001_3.5"}) {
        Engine::LogCapture log;
        EXPECT_EQ(RewardText::ParseReward(bad), RewardTuple{}) << bad;
        EXPECT_TRUE(log.Contains("数据格式错误")) << bad;
    }
}

class OfferDataTest : public QuilloTest::GameDataTest {};

TEST_F(OfferDataTest, PrivilegeCardsParseTheirDailyRewardsOnceAndLastWholeDays) {
    // Tables must be added before LoadManager, which throws when its table is missing. The second
    // row carries an unreadable instant reward and a time one second short of a day.
    AddTable<DRPrivilege>(
        {"\t1\tc\tWeekCard\t1_1001_300\t1_1001_100|1_1005_1\t604800", "\t2\tc\tMonthCard\tbroken\t1_1001_150\t86399"});
    DataPrivilege data;
    LoadManager(data);
    const PrivilegeData* week = data.GetPrivilegeData(1);
    ASSERT_NE(week, nullptr);
    // 604800 / 86400 = 7 days.
    EXPECT_EQ(week->Duration(), 7);
    EXPECT_EQ(week->InstantReward(), (RewardTuple{1, 1001, 300}));
    EXPECT_EQ(week->DailyRewards(), (std::vector<RewardTuple>{{1, 1001, 100}, {1, 1005, 1}}));
    // Equal addresses show that repeated calls hand out one stored list instead of parsing the
    // text again.
    EXPECT_EQ(&week->DailyRewards(), &week->DailyRewards());
    const PrivilegeData* month = data.GetPrivilegeData(2);
    // 86399 seconds are less than one day, and the remainder is dropped, leaving 0.
    EXPECT_EQ(month->Duration(), 0);
    EXPECT_EQ(month->InstantReward(), RewardTuple{});
    EXPECT_EQ(data.GetAllDataKeys(), (std::vector<int>{1, 2}));
    EXPECT_EQ(data.GetAllDataValues().size(), 2u);
    EXPECT_EQ(data.GetPrivilegeData(3), nullptr);
}

TEST_F(OfferDataTest, StarterDaysAndPiggyBankRows) {
    AddTable<DRStarterPackage>({"\t2\t1_1005_3|1_1003_10", "\t1\t1_1001_200|2_1_1"});
    AddTable<DRPiggyBank>({"\t1\tc\t5"});
    DataStarterPackage starter;
    DataPiggyBank piggy;
    LoadManager(starter);
    LoadManager(piggy);
    // The keys keep the order of the rows, 2 before 1, and are not sorted.
    EXPECT_EQ(starter.GetAllData(), (std::vector<int>{2, 1}));
    EXPECT_EQ(starter.GetStarterPackageData(1)->Rewards(), (std::vector<RewardTuple>{{1, 1001, 200}, {2, 1, 1}}));
    EXPECT_EQ(starter.GetStarterPackageData(8), nullptr);
    EXPECT_EQ(piggy.GetPiggyBankData(1)->Function(), 5);
    EXPECT_EQ(piggy.GetAllData(), (std::vector<int>{1}));
    EXPECT_EQ(piggy.GetPiggyBankData(2), nullptr);
}

TEST_F(OfferDataTest, ShopEntriesAndTheirIcons) {
    AddTable<DRShop>({"\t5\tc\tgem\tTitle\tShop_Title_5\tdesc\ticon\t1001\t100\tproduct\tad_gem_100\t0\tfree"});
    DataShop data;
    LoadManager(data);
    // The enum value serves as the row id: AdGem100 finds the row with id 5.
    const ShopData* gem = data.GetShopData(EnumShop::AdGem100);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->AdId(), "ad_gem_100");
    // The amount column is read as a list, so a single number gives a list of one.
    EXPECT_EQ(gem->ItemsNum(), (std::vector<int>{100}));
    EXPECT_EQ(data.GetShopData(EnumShop::Gold50), nullptr);
    {
        // The inner scope ends this capture before the next one begins. The silent case has to
        // come first, since entries stay in the capture once logged.
        Engine::LogCapture log;
        (void)DataShop::GetShopCoinIcon(EnumShop::Gold300);
        EXPECT_TRUE(log.Entries().empty());
        (void)DataShop::GetShopCoinIcon(EnumShop::AdGem100);
        EXPECT_TRUE(log.Contains("MyError :错误的品质类型"));
    }
    // An item value without an icon is logged too, and the call still returns.
    Engine::LogCapture log;
    (void)DataShop::GetItemIcon(static_cast<EnumItem>(1008));
    EXPECT_TRUE(log.Contains("MyError: 错误的枚举值"));
}

// No table is added here, so each load throws, and MessageOf hands back the text. The shop's
// message uses a plain name where the others give the row type.
TEST_F(OfferDataTest, MissingTablesUseTheirOwnMessages) {
    DataShop shop;
    DataPrivilege privilege;
    DataStarterPackage starter;
    DataPiggyBank piggy;
    EXPECT_EQ(MessageOf([&] { LoadManager(shop); }), "Can not get data table shop");
    EXPECT_EQ(MessageOf([&] { LoadManager(privilege); }), "Can not get data table DRPrivilege");
    EXPECT_EQ(MessageOf([&] { LoadManager(starter); }), "Can not get data table DRStarterPackage");
    EXPECT_EQ(MessageOf([&] { LoadManager(piggy); }), "Can not get data table DRPiggyBank");
}
