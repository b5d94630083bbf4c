/*
 * Adds counter values so that a sum past the type's range stops at its limit. The 32-bit form
 * takes a 64-bit addend and clamps it first, so the intermediate sum cannot overflow either.
 */
#include "GameMain/Scripts/Data/Player/ProfileRecord.h"

#include <algorithm>
#include <limits>

namespace Quillo {

int32_t SaturatingAdd32(int32_t a, int64_t b) {
    int64_t sum = static_cast<int64_t>(a) + std::clamp<int64_t>(b, INT32_MIN * 2LL, INT32_MAX * 2LL);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int64_t SaturatingAdd64(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

}  // namespace Quillo
