// The three states of a battle.
#pragma once
#include <cstdint>

namespace Quillo {

enum class BattleState : int32_t { Stop = 1, Battling = 2, Settlement = 3 };

}  // namespace Quillo
