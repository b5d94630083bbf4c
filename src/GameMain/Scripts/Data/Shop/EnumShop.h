// The shop entries and rewarded-video placements; the ids of the Shop table.
#pragma once
#include <cstdint>

namespace Quillo {

enum class EnumShop : int32_t {
    None = 0,
    SpeedUpForever = 1,
    Gem1000 = 2,
    Gem3050 = 3,
    Gem9500 = 4,
    AdGem100 = 5,
    Shop_Name_6 = 6,
    Shop_Name_7 = 7,
    AdDoubleCoin = 8,
    AdExtraFood = 9,
    AdSpeedUp = 10,
    SmallEventEffect = 11,
    BigEventOffer = 12,
    AdTicket1 = 13,
    AdTicket15 = 14,
    AdTicket30 = 15,
    AdTicket70 = 16,
    AdZombieEnter = 17,
    AdStoryEnter = 18,
    Gold50 = 19,
    Gold300 = 20,
    Gold1800 = 21,
    WeekCard = 22,
    MonthCard = 23,
    StarterPackage = 24,
    PiggyBank = 25,
    AdSummonCard = 26,
    AdFoodUpgrade = 27,
    AdHpUpgrade = 28,
};

}  // namespace Quillo
