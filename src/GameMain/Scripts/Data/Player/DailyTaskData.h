// The day's task chain as it is saved: its local date, its stages and whether it is done.
#pragma once
#include <cstdint>
#include <vector>

#include "GameMain/Scripts/Data/Player/TaskStage.h"

namespace Quillo {

class DailyTaskData {
public:
    static constexpr int MaxStageCount = 5;

    // The chain's day as a local date-time in 100 ns ticks since 0001-01-01 (0: never).
    int64_t dailyTaskDate = 0;
    std::vector<TaskStage> taskStages;
    bool isDailyTaskCompleted = false;

    bool operator==(const DailyTaskData&) const = default;
};

}  // namespace Quillo
