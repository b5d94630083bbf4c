// The rarity of a card, and the quality a card draw yields.
#pragma once
#include <cstdint>

namespace Quillo {

enum class Quality : int32_t { Common = 1, Rare = 2, Epic = 3, Legendary = 4 };

}  // namespace Quillo
