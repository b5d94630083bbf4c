// The kind of a battle: the main line or one of the two dungeons.
#pragma once
#include <cstdint>

namespace Quillo {

enum class LevelType : int32_t { MainLine = 1, ZombieRush = 2, Legends = 3 };

}  // namespace Quillo
