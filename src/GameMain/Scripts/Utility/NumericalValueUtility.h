// The game's growth curves: enemy strength per timeline, base health, upgrade, unlock and
// evolution costs, coin drops, food speed, coin offers and dungeon rewards. Pure functions.
// Exponents below zero (an age or timeline below 1, a negative level) are rejected with
// GameFramework::GameFrameworkException rather than turned into huge powers.
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class NumericalValueUtility {
public:
    static BIorF EnemyDifficulty(int timeline);
    static BIorF ZombieRushEnemyDifficulty(int zombieRushLevel);
    static BigInteger EnemyBaseHealth(int age, int timeline);
    static BigInteger OurBaseBaseHealth(int age, int baseHealthUpgradeLevel);
    static int32_t EnemyUnitDropCoin(int unitLevel, int age);
    static int32_t UnitUnlockCost(int unitLevel, int age, int timeline);
    static BigInteger FoodSpeedUpgradeCost(int foodSpeedUpgradeLevel);
    static BigInteger BaseHealthUpgradeCost(int age, int baseHealthUpgradeLevel);
    static int32_t AgeUpgradeCost(int nextAge, int timeline);
    static float FoodProductionSpeed(int foodSpeedUpgradeLevel);
    // Coins of a coin offer: the shop record's first item count drives the amount.
    template <class TShopData>
    static int32_t GetShopCoinNum(const TShopData& shopData, int CurrentAge, int AgeFoodSpeedLevel,
                                  int CurrentTimeline) {
        const auto& items = shopData.ItemsNum();
        if (items.empty()) return ShopCoinNumWithoutItems();
        return GetShopCoinNum(static_cast<int>(items[0]), CurrentAge, AgeFoodSpeedLevel, CurrentTimeline);
    }
    static int32_t GetShopCoinNum(int itemsNum, int CurrentAge, int AgeFoodSpeedLevel, int CurrentTimeline);
    // The coin offer's amount before rounding (32-bit float arithmetic).
    static float ShopCoinAmount(int itemsNum, int CurrentAge, int AgeFoodSpeedLevel, int CurrentTimeline);
    static int32_t ZombieRushRewardGem(int zombieRushLevel);
    static BigInteger BaseHealthInCard(int cardLevel);
    static BigInteger CoinsGainedInCard(int cardLevel);
    static BigInteger FoodProductionInCard(int cardLevel);

private:
    // Logs the broken record and gives 0 coins.
    static int32_t ShopCoinNumWithoutItems();
};

}  // namespace Quillo
