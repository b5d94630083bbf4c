/*
 * Computes the coins of an offer from its first item count and the player's progress, then
 * converts the float result to 64 bits without an out-of-range cast.
 */
#include "GameMain/Scripts/Data/Shop/ShopCoinNum.h"

#include <cmath>
#include <limits>

#include "Framework/GameFrameworkException.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Data/Shop/ShopData.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {

int64_t GetShopCoinNum64(const ShopData& row, int32_t currentAge, int32_t foodSpeedLevel, int32_t timeline) {
    const auto& items = row.ItemsNum();
    if (items.empty()) {
        GameFramework::Log::Error("Coin offer {0} has no item count; it gives no coins.", row.Id());
        return 0;
    }
    float amount = 0;
    try {
        amount = NumericalValueUtility::ShopCoinAmount(items[0], currentAge, foodSpeedLevel, timeline);
    } catch (const GameFramework::GameFrameworkException& e) {
        GameFramework::Log::Error("Coin offer {0}: {1}", row.Id(), e.what());
        return 0;
    }
    double up = std::ceil(static_cast<double>(amount));
    // NaN must be caught before the limits: it compares false with both and would reach the cast,
    // which is undefined for it.
    if (std::isnan(up)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    // The test uses >= because 2^63 itself is one past the largest int64_t. Ordinary amounts pass
    // through: 12.25 was rounded up to 13.
    if (up >= kLimit) return std::numeric_limits<int64_t>::max();
    if (up <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(up);
}

}  // namespace Quillo
