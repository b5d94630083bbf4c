// The rune kinds; the ids of the Rune table.
#pragma once
#include <cstdint>

namespace Quillo {

enum class EnumRune : int32_t {
    None = 0,
    BaseHealth = 1,
    Coins = 2,
    FoodProduction = 3,
    CriticalChance = 4,
    CriticalDamage = 5,
    BlockChance = 6,
    UnitDamage = 7,
    UnitHealth = 8,
    AdBooster = 9,
    ExtraCoins = 10,
    ExtraFood = 11,
    BattleRest = 12,
    AutoCompleteZombieRush = 13,
    AutoCompleteBoss = 14,
    TimelineSkip = 15,
};

}  // namespace Quillo
