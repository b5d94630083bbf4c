// The task counters the profile keeps while the game runs, keyed by `EnumTaskResc`: the wallet
// and start-up feed them; the day and week maps are reset at load.
#pragma once
#include "GameMain/Scripts/Data/Player/ProfileRecord.h"

namespace Quillo {

class ProfileTaskCounters {
public:
    explicit ProfileTaskCounters(ProfileRecord& record) : record_(record) {}

    // Adds to the key in each map that already holds it.
    void AddTaskData(EnumTaskResc key, int32_t value);
    void ResetTaskDayData();
    void ResetTaskWeekData();

private:
    ProfileRecord& record_;
};

}  // namespace Quillo
