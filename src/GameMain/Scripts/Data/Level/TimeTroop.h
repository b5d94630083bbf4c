// One timed entry of an enemy send schedule.
#pragma once
#include <utility>
#include <vector>

namespace Quillo {

struct TimeTroop {
    // Second of the battle clock at which the entry is sent.
    float sendTime = 0;
    // (unit position, count): the 1-based position in the enemy side's unit list and how many.
    std::vector<std::pair<int, int>> troops;
};

}  // namespace Quillo
