// Holder of the daily-task controller, created when the main screen or the task popup first asks.
#pragma once
#include <memory>

#include "GameMain/Scripts/Data/Task/DailyTask.h"

namespace Quillo {

class DataTask;
class DataPlayer;

class TaskManager {
public:
    // Created on first use from the registered data managers; throws
    // "TaskManager do not have dataTask" when the Task manager is not registered.
    static TaskManager& Instance();
    // Drops the holder and its controller (their subscriptions go with them).
    static void DestroyInstance();

    TaskManager(DataTask* dataTask, DataPlayer* dataPlayer);
    DailyTask* GetDailyTask();

private:
    DataTask* dataTask;
    DataPlayer* dataPlayer;
    std::unique_ptr<DailyTask> dailyTask;
    static inline std::unique_ptr<TaskManager> s_Instance;
};

}  // namespace Quillo
