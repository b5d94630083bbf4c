// The coins a coin offer gives for the player's progress, in 64 bits: the shop formula in 32-bit
// floats, rounded up, then saturated, so a late timeline never wraps or throws.
#pragma once
#include <cstdint>

namespace Quillo {

class ShopData;

// 0 (logged) for a row without item counts or a timeline below 1; the largest 64-bit amount for
// a value past it (an infinite float among them), 0 for NaN.
int64_t GetShopCoinNum64(const ShopData& row, int32_t currentAge, int32_t foodSpeedLevel, int32_t timeline);

}  // namespace Quillo
