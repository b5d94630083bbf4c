// The five pages of the main screen's bottom bar.
#pragma once
#include <cstdint>

namespace Quillo {

enum class MainFormToggleType : int32_t { Dungeon = 1, Upgrade = 2, Battle = 3, Improve = 4, Shop = 5 };

}  // namespace Quillo
