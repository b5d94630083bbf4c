// The eight battle skills; the ids of the Skill table.
#pragma once
#include <cstdint>

namespace Quillo {

enum class EnumSkill : int32_t {
    None = 0,
    Freeze = 1,
    Morale = 2,
    Buff = 3,
    Shockwave = 4,
    Recover = 5,
    Decoy = 6,
    Push = 7,
    Meteors = 8,
};

}  // namespace Quillo
