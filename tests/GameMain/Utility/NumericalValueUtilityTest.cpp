/*
 * Pins the game's balance formulas to exact figures, so that a change in rounding or number type
 * shows up as a failure. Reference rows cover ordinary levels, a second test covers cells where
 * float, double and whole-number arithmetic part ways, and the last ones cover rejected arguments
 * and an empty shop record. The functions are called with plain arguments and share no set-up, so
 * the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

using Quillo::BigInteger;
using Quillo::NumericalValueUtility;
using N = NumericalValueUtility;

namespace {
// A minimal record for GetShopCoinNum. The type is private to these tests, so the function has to
// accept whatever type offers the item list.
struct ShopRecord {
    std::vector<int> items;
    const std::vector<int>& ItemsNum() const { return items; }
};
}  // namespace

TEST(NumericalValueUtilityTest, EnemyDifficultyViews) {
    // The difficulty is 1.2 to the power t - 1, and the whole-number view cuts off the fraction.
    // At t = 4, 1.728 gives 1; at t = 5, 2.0736 gives 2.
    const int whole[] = {1, 1, 1, 1, 2, 2};
    const float f[] = {1.0f, 1.2f, 1.44f, 1.7280002f, 2.0736003f, 2.4883206f};
    for (int t = 1; t <= 6; ++t) {
        Quillo::BIorF d = N::EnemyDifficulty(t);
        EXPECT_EQ(d.bi(), whole[t - 1]) << t;
        // Compared for exact equality rather than within a tolerance, so even a difference in the
        // last bit fails.
        EXPECT_EQ(d.f, f[t - 1]) << t;
    }
    // Timelines below 1 count as 1 here. ZombieRushEnemyDifficulty does not do this: it throws for
    // 0.
    for (int t : {0, -3}) {
        EXPECT_EQ(N::EnemyDifficulty(t).bi(), 1);
        EXPECT_EQ(N::EnemyDifficulty(t).f, 1.0f);
    }
    EXPECT_EQ(N::ZombieRushEnemyDifficulty(5).f, 2.0736003f);
}

TEST(NumericalValueUtilityTest, ReferenceTables) {
    struct Row {
        const char* name;
        std::vector<BigInteger> got;
        std::vector<BigInteger> want;
    };
    // Turns plain integers into BigInteger values, so that both sides of a row have the same type.
    auto I = [](std::initializer_list<long long> v) { return std::vector<BigInteger>(v.begin(), v.end()); };
    // Fractions are cut off, not rounded. Enemy base health starts at 500, grows by 1.2 per
    // timeline and triples per age: at timeline 10, 500 x 1.2^9 = 2579.89 gives 2579.
    // AgeUpgradeCost(2, 2) is 2760 x 1.01 = 2787.6, giving 2787. Arguments outside the table, such
    // as next age 1 or 7, or unit 1 or 4 for the unlock cost, give 0 and do not throw.
    std::vector<Row> rows = {
        {"EnemyBaseHealth age 1",
         {N::EnemyBaseHealth(1, 1), N::EnemyBaseHealth(1, 2), N::EnemyBaseHealth(1, 3), N::EnemyBaseHealth(1, 10)},
         I({500, 600, 720, 2579})},
        {"EnemyBaseHealth timeline 1",
         {N::EnemyBaseHealth(1, 1), N::EnemyBaseHealth(2, 1), N::EnemyBaseHealth(3, 1), N::EnemyBaseHealth(4, 1),
          N::EnemyBaseHealth(5, 1), N::EnemyBaseHealth(6, 1)},
         I({500, 1500, 4500, 13500, 40500, 121500})},
        {"EnemyBaseHealth timeline 0", {N::EnemyBaseHealth(1, 0), N::EnemyBaseHealth(6, 0)}, I({0, 0})},
        {"OurBaseBaseHealth age 1",
         {N::OurBaseBaseHealth(1, 0), N::OurBaseBaseHealth(1, 1), N::OurBaseBaseHealth(1, 2),
          N::OurBaseBaseHealth(1, 5), N::OurBaseBaseHealth(1, 10), N::OurBaseBaseHealth(1, 20),
          N::OurBaseBaseHealth(1, 30)},
         I({2, 3, 4, 7, 12, 32, 132})},
        {"OurBaseBaseHealth age 6", {N::OurBaseBaseHealth(6, 0), N::OurBaseBaseHealth(6, 10)}, I({486, 1966})},
        {"EnemyUnitDropCoin unit 1",
         {N::EnemyUnitDropCoin(1, 1), N::EnemyUnitDropCoin(1, 2), N::EnemyUnitDropCoin(1, 3),
          N::EnemyUnitDropCoin(1, 4), N::EnemyUnitDropCoin(1, 5), N::EnemyUnitDropCoin(1, 6)},
         I({18, 144, 1152, 9216, 73728, 589824})},
        {"EnemyUnitDropCoin age 1", {N::EnemyUnitDropCoin(2, 1), N::EnemyUnitDropCoin(3, 1)}, I({24, 32})},
        {"UnitUnlockCost unit 2",
         {N::UnitUnlockCost(2, 1, 1), N::UnitUnlockCost(2, 2, 1), N::UnitUnlockCost(2, 3, 1)},
         I({214, 1715, 13727})},
        {"UnitUnlockCost unit 3",
         {N::UnitUnlockCost(3, 1, 1), N::UnitUnlockCost(3, 2, 1), N::UnitUnlockCost(3, 3, 1)},
         I({551, 4411, 35289})},
        {"UnitUnlockCost other",
         {N::UnitUnlockCost(2, 1, 11), N::UnitUnlockCost(1, 3, 1), N::UnitUnlockCost(4, 3, 1)},
         I({235, 0, 0})},
        {"FoodSpeedUpgradeCost",
         {N::FoodSpeedUpgradeCost(0), N::FoodSpeedUpgradeCost(1), N::FoodSpeedUpgradeCost(2),
          N::FoodSpeedUpgradeCost(3), N::FoodSpeedUpgradeCost(4), N::FoodSpeedUpgradeCost(5),
          N::FoodSpeedUpgradeCost(6), N::FoodSpeedUpgradeCost(7), N::FoodSpeedUpgradeCost(8),
          N::FoodSpeedUpgradeCost(9), N::FoodSpeedUpgradeCost(10)},
         I({7, 8, 9, 11, 13, 16, 18, 30, 36, 42, 49})},
        {"BaseHealthUpgradeCost age 1",
         {N::BaseHealthUpgradeCost(1, 0), N::BaseHealthUpgradeCost(1, 1), N::BaseHealthUpgradeCost(1, 2),
          N::BaseHealthUpgradeCost(1, 3)},
         I({35, 42, 50, 60})},
        {"AgeUpgradeCost",
         {N::AgeUpgradeCost(2, 1), N::AgeUpgradeCost(2, 2), N::AgeUpgradeCost(2, 11), N::AgeUpgradeCost(6, 1),
          N::AgeUpgradeCost(1, 5), N::AgeUpgradeCost(7, 5)},
         I({2760, 2787, 3036, 13800000, 0, 0})},
        {"GetShopCoinNum n=100",
         {N::GetShopCoinNum(ShopRecord{{100}}, 1, 0, 1), N::GetShopCoinNum(ShopRecord{{100}}, 1, 5, 1),
          N::GetShopCoinNum(ShopRecord{{100}}, 2, 0, 1), N::GetShopCoinNum(ShopRecord{{100}}, 1, 0, 2)},
         I({76, 118, 494, 78})},
        {"ZombieRushRewardGem",
         {N::ZombieRushRewardGem(1), N::ZombieRushRewardGem(2), N::ZombieRushRewardGem(100)},
         I({50, 50, 99})},
        {"BaseHealthInCard",
         {N::BaseHealthInCard(0), N::BaseHealthInCard(1), N::BaseHealthInCard(2), N::BaseHealthInCard(3),
          N::BaseHealthInCard(4), N::BaseHealthInCard(5)},
         I({223, 301, 406, 548, 740, 999})},
        {"In-card growth", {N::CoinsGainedInCard(2), N::FoodProductionInCard(2)}, I({153, 151})},
    };
    for (const auto& r : rows) {
        // Sizes are asserted first, because the loop reads want with an index bounded only by got.
        ASSERT_EQ(r.got.size(), r.want.size()) << r.name;
        for (size_t i = 0; i < r.got.size(); ++i) EXPECT_EQ(r.got[i], r.want[i]) << r.name << " #" << i;
    }
    // Single-precision values: level 3 is one unit in the last place above the float nearest 0.24.
    EXPECT_EQ(N::FoodProductionSpeed(0), 0.18f);
    EXPECT_EQ(N::FoodProductionSpeed(10), 0.38f);
    // The speed is 0.18 plus 0.02 per level, so level 3 is about 0.24 and level 18 about 0.54. Hex
    // literals spell the exact bits, because 0.24f and 0.54f name neighbouring floats. The level
    // 18 value is one unit in the last place below the float nearest 0.54.
    EXPECT_EQ(N::FoodProductionSpeed(3), 0x1.eb852p-3f);
    EXPECT_EQ(N::FoodProductionSpeed(18), 0x1.147aep-1f);
}

// Cells where a double or a binary-exact computation would give a different figure.
TEST(NumericalValueUtilityTest, PrecisionSensitiveCells) {
    // Each cost is a base times the timeline factor. For next age 3 the base is 22080, and times
    // 1.5 this is 33120; a factor slightly below 1.5 would be cut to 33119.
    struct Cost {
        int nextAge, timeline, coins;
    };
    // In float (t - 1) x 0.01 + 1 is exactly 1.5 and 2 at these timelines; in double it falls short.
    for (const Cost& c : {Cost{3, 51, 33120}, Cost{3, 101, 44160}, Cost{4, 51, 269100}, Cost{4, 101, 358800},
                          Cost{5, 51, 2070000}, Cost{5, 101, 2760000}})
        EXPECT_EQ(N::AgeUpgradeCost(c.nextAge, c.timeline), c.coins) << c.nextAge << " " << c.timeline;
    EXPECT_EQ(N::CoinsGainedInCard(31), 254);
    EXPECT_EQ(N::FoodProductionInCard(3), 153);
    EXPECT_EQ(N::FoodProductionInCard(35), 200);

    // Timeline 66: the integer view is floor(1.2^65), the float view rounds above the next integer.
    Quillo::BIorF d66 = N::EnemyDifficulty(66);
    // Floats of this size are 1/64 apart, so 140211.015625 is the very next float after 140211.
    // Cutting the float view down would give 140211, so the whole-number view must be computed on
    // its own.
    EXPECT_EQ(d66.bi(), 140210);
    EXPECT_EQ(d66.f, 140211.015625f);
    // Timeline 488: the float view overflows, the integer view carries the value.
    Quillo::BIorF d488 = N::EnemyDifficulty(488);
    EXPECT_EQ(d488.f, std::numeric_limits<float>::infinity());
    // About 3.64e38, above the float maximum of about 3.40e38. It is given as a string because no
    // built-in integer literal can hold it.
    EXPECT_EQ(d488.bi(), BigInteger("364138689751784490606608685075190942168"));
}

// Shows where the accepted range ends. EnemyBaseHealth and OurBaseBaseHealth accept timeline or
// level 0 in the tables above but throw at -1, while an age or timeline counted from 1 already
// throws at 0.
TEST(NumericalValueUtilityTest, NegativeExponentsAreRejected) {
    using GameFramework::GameFrameworkException;
    EXPECT_THROW(N::ZombieRushEnemyDifficulty(0), GameFrameworkException);
    EXPECT_THROW(N::EnemyBaseHealth(0, 1), GameFrameworkException);
    EXPECT_THROW(N::EnemyBaseHealth(1, -1), GameFrameworkException);
    EXPECT_THROW(N::OurBaseBaseHealth(1, -1), GameFrameworkException);
    EXPECT_THROW(N::EnemyUnitDropCoin(0, 1), GameFrameworkException);
    EXPECT_THROW(N::UnitUnlockCost(2, 0, 1), GameFrameworkException);
    EXPECT_THROW(N::FoodSpeedUpgradeCost(-1), GameFrameworkException);
    EXPECT_THROW(N::BaseHealthUpgradeCost(1, -2), GameFrameworkException);
    EXPECT_THROW(N::BaseHealthInCard(-1), GameFrameworkException);
    // Checks only the message text, which names the function, the parameter, its lower limit and
    // the value passed. If nothing were thrown this block would pass silently; the EXPECT_THROW
    // for the same call covers that.
    try {
        N::FoodSpeedUpgradeCost(-1);
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(),
                     "NumericalValueUtility.FoodSpeedUpgradeCost: foodSpeedUpgradeLevel must be at least 0, was -1.");
    }
}

// An empty item list must give 0 coins and must not be indexed.
TEST(NumericalValueUtilityTest, ShopRecordWithoutItemCountGivesNoCoins) {
    EXPECT_EQ(N::GetShopCoinNum(ShopRecord{}, 1, 0, 1), 0);
}
