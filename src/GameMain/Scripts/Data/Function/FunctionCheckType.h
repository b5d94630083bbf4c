// What a Function row's threshold is compared with.
#pragma once
#include <cstdint>

namespace Quillo {

// Age: the newest enemy age reached (any timeline after the first passes); Timeline: the current
// timeline; BattleNum: the number of main-line battles fought.
enum class FunctionCheckType : int32_t { Age = 1, Timeline = 2, BattleNum = 3 };

}  // namespace Quillo
