/*
 * Computes health, costs, drops and rewards from levels, ages and timelines. Values that grow
 * without bound use exact big integers and multiply before dividing, so the fraction is cut once
 * at the end. Values returned as int32 are worked out in floating point and clamped. The functions
 * keep no state, and a level or age that is checked and found too low throws.
 */
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

#include <cmath>
#include <limits>

#include "Framework/GameFrameworkException.h"
#include "Framework/Log.h"
#include "Framework/Text.h"

namespace Quillo {
namespace {

void RequireAtLeast(const char* function, const char* argument, int value, int minimum) {
    if (value < minimum)
        throw GameFramework::GameFrameworkException(GameFramework::Text::Format(
            "NumericalValueUtility.{0}: {1} must be at least {2}, was {3}.", function, argument, minimum, value));
}

BigInteger Pow(int base, int exponent) {
    // The exponent becomes unsigned, so -1 would turn into a power of over four billion. Callers
    // rule out negative exponents first.
    return boost::multiprecision::pow(BigInteger(base), static_cast<unsigned>(exponent));
}

// base^n / div^n on exact integers: the floor of (base/div)^n for positive values.
BigInteger Growth(int base, int div, int n) {
    return Pow(base, n) / Pow(div, n);
}

// The double power converted to float, as the curves were tuned with.
float FloatPow(float base, int exponent) {
    // Computing in double and narrowing once is part of the balance: a float power could round
    // differently and shift a truncated price by one.
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

int32_t ToInt32Truncated(double v) {
    // NaN is handled first because it fails both comparisons below, and converting it or an
    // out-of-range value to int is undefined. Other values are cut toward zero.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

BIorF Difficulty(int n) {
    // The floored integer alone would lose the early steps, so the float goes with it: n = 3 gives
    // 1 and about 1.728.
    BigInteger whole = Growth(12, 10, n);
    return BIorF(std::move(whole), FloatPow(1.2f, n));
}

}  // namespace

BIorF NumericalValueUtility::EnemyDifficulty(int timeline) {
    if (timeline <= 0) return BIorF(1);
    return Difficulty(timeline - 1);
}

BIorF NumericalValueUtility::ZombieRushEnemyDifficulty(int zombieRushLevel) {
    RequireAtLeast("ZombieRushEnemyDifficulty", "zombieRushLevel", zombieRushLevel, 1);
    return Difficulty(zombieRushLevel - 1);
}

BigInteger NumericalValueUtility::EnemyBaseHealth(int age, int timeline) {
    // Timeline 0 means no health and returns before age is checked.
    if (timeline == 0) return 0;
    RequireAtLeast("EnemyBaseHealth", "age", age, 1);
    RequireAtLeast("EnemyBaseHealth", "timeline", timeline, 1);
    // Age 3 on timeline 3 gives 9 * 500 = 4500, then 4500 * 144 / 100 = 6480.
    float h = FloatPow(3.0f, age - 1) * 500.0f;
    return BIorF::Truncate(h) * Pow(12, timeline - 1) / Pow(10, timeline - 1);
}

BigInteger NumericalValueUtility::OurBaseBaseHealth(int age, int L) {
    RequireAtLeast("OurBaseBaseHealth", "age", age, 1);
    RequireAtLeast("OurBaseBaseHealth", "baseHealthUpgradeLevel", L, 0);
    BigInteger b = 2 * Pow(3, age - 1);
    BigInteger grown = b * Pow(115, L) / Pow(100, L);
    // One point per level is the minimum gain. With b = 2 and L = 1 the growth floors to 2, so the
    // stepped value 3 is used; for larger bases the growth takes over.
    BigInteger stepped = b + L;
    return grown > stepped ? grown : stepped;
}

int32_t NumericalValueUtility::EnemyUnitDropCoin(int unitLevel, int age) {
    RequireAtLeast("EnemyUnitDropCoin", "unitLevel", unitLevel, 1);
    RequireAtLeast("EnemyUnitDropCoin", "age", age, 1);
    // Unit level 2 at age 2 gives 8 * 18 * 4/3 = 192 coins.
    float coins = (FloatPow(8.0f, age - 1) * 18.0f) * FloatPow(4.0f / 3.0f, unitLevel - 1);
    return ToInt32Truncated(coins);
}

int32_t NumericalValueUtility::UnitUnlockCost(int unitLevel, int age, int timeline) {
    if (unitLevel != 2 && unitLevel != 3) return 0;
    RequireAtLeast("UnitUnlockCost", "age", age, 1);
    // Just below 214.5 on purpose: the second unit costs 1715 at age 2.
    const float k = unitLevel == 2 ? 214.49998474121094f : 551.4f;
    float c = FloatPow(8.0f, age - 1) * k;
    // Each timeline after the first adds one percent: the third unit at age 1 costs 551, and 606
    // on timeline 11.
    return ToInt32Truncated(((timeline - 1) * 0.01 + 1.0) * static_cast<double>(c));
}

BigInteger NumericalValueUtility::FoodSpeedUpgradeCost(int L) {
    RequireAtLeast("FoodSpeedUpgradeCost", "foodSpeedUpgradeLevel", L, 0);
    if (L < 7) return 7 * Pow(118, L) / Pow(100, L);
    // The exponent restarts at 1 here: level 6 costs 18 by the first curve, level 7 costs 26 *
    // 1.1775, cut to 30.
    return 26 * Pow(11775, L - 6) / Pow(10000, L - 6);
}

BigInteger NumericalValueUtility::BaseHealthUpgradeCost(int age, int L) {
    RequireAtLeast("BaseHealthUpgradeCost", "age", age, 1);
    RequireAtLeast("BaseHealthUpgradeCost", "baseHealthUpgradeLevel", L, 0);
    // Age 2 at level 1 costs 35 * 8 * 12 / 10 = 336.
    return 35 * Pow(8, age - 1) * Pow(12, L) / Pow(10, L);
}

int32_t NumericalValueUtility::AgeUpgradeCost(int nextAge, int timeline) {
    int base = 0;
    switch (nextAge) {
        case 2:
            base = 2760;
            break;
        case 3:
            base = 22080;
            break;
        case 4:
            base = 179400;
            break;
        case 5:
            base = 1380000;
            break;
        case 6:
            base = 13800000;
            break;
        default:
            return 0;
    }
    // Ages outside 2 to 6 have already returned 0, so the one percent per timeline applies to a
    // listed price only.
    float factor = static_cast<float>(timeline - 1) * 0.01f + 1.0f;
    return ToInt32Truncated(factor * static_cast<float>(base));
}

float NumericalValueUtility::FoodProductionSpeed(int L) {
    return static_cast<float>(L) * 0.02f + 0.18f;
}

int32_t NumericalValueUtility::GetShopCoinNum(int itemsNum, int age, int foodSpeedLevel, int timeline) {
    // Rounds up before the clamp, so a fraction of a coin counts as a whole one.
    return ToInt32Truncated(std::ceil(static_cast<double>(ShopCoinAmount(itemsNum, age, foodSpeedLevel, timeline))));
}

float NumericalValueUtility::ShopCoinAmount(int itemsNum, int age, int foodSpeedLevel, int timeline) {
    RequireAtLeast("GetShopCoinNum", "CurrentTimeline", timeline, 1);
    float b = (static_cast<float>(foodSpeedLevel) * 8.4f + 76.0f) * (static_cast<float>(itemsNum) / 100.0f);
    // At food level 0 on timeline 1, 100 items give 76 at age 1 and 2 * 76 * 6.5 = 988 at age 3.
    float base = age <= 1 ? b : static_cast<float>(age - 1) * (b * 6.5f);
    return base * FloatPow(1.025f, timeline - 1);
}

int32_t NumericalValueUtility::ShopCoinNumWithoutItems() {
    GameFramework::Log::Error("Coin offer has no item count; it gives no coins.");
    return 0;
}

int32_t NumericalValueUtility::ZombieRushRewardGem(int level) {
    // Half a gem per level, cut down: levels 1 and 2 give 50, level 3 gives 51.
    return ToInt32Truncated(static_cast<float>(level - 1) * 0.5f) + 50;
}

BigInteger NumericalValueUtility::BaseHealthInCard(int cardLevel) {
    RequireAtLeast("BaseHealthInCard", "cardLevel", cardLevel, 0);
    // Level 0 gives 223 and level 1 gives 301, cut from 301.05.
    return 223 * Pow(135, cardLevel) / Pow(100, cardLevel);
}

BigInteger NumericalValueUtility::CoinsGainedInCard(int cardLevel) {
    RequireAtLeast("CoinsGainedInCard", "cardLevel", cardLevel, 0);
    // A percentage with its fraction cut: level 1 gives 150 and level 2 gives 153, from 153.5.
    return BigInteger(static_cast<int64_t>(((cardLevel - 1) * 0.035 + 1.5) * 100));
}

BigInteger NumericalValueUtility::FoodProductionInCard(int cardLevel) {
    RequireAtLeast("FoodProductionInCard", "cardLevel", cardLevel, 0);
    // The same form with a smaller step: level 2 gives 151, from 151.5.
    return BigInteger(static_cast<int64_t>(((cardLevel - 1) * 0.015 + 1.5) * 100));
}

}  // namespace Quillo
