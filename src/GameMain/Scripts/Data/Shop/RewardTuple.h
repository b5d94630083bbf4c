// One reward: kind 1 an item (id an EnumItem), kind 2 a card (id a Card row); count the amount.
#pragma once
#include <cstdint>

namespace Quillo {

struct RewardTuple {
    int32_t kind = 0;
    int32_t id = 0;
    int32_t count = 0;

    friend bool operator==(const RewardTuple&, const RewardTuple&) = default;
};

}  // namespace Quillo
