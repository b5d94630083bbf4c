/*
 * Creates and holds the one TaskManager, which in turn builds the daily-task controller on first
 * request. Both data managers are looked up before the instance is stored, so a failed lookup
 * leaves it unset and a later call tries again.
 */
#include "GameMain/Scripts/Data/Task/TaskManager.h"

#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"

namespace Quillo {

TaskManager& TaskManager::Instance() {
    if (!s_Instance) {
        DataTask* dataTask = FindData<DataTask>();
        if (!dataTask) throw GameFramework::GameFrameworkException("TaskManager do not have dataTask");
        DataPlayer* dataPlayer = FindData<DataPlayer>();
        if (!dataPlayer) throw GameFramework::GameFrameworkException("TaskManager do not have dataPlayer");
        s_Instance = std::make_unique<TaskManager>(dataTask, dataPlayer);
    }
    return *s_Instance;
}

// Pointers from GetDailyTask and references from Instance dangle after this; the next Instance
// call builds anew.
void TaskManager::DestroyInstance() {
    s_Instance.reset();
}

TaskManager::TaskManager(DataTask* dataTask, DataPlayer* dataPlayer) : dataTask(dataTask), dataPlayer(dataPlayer) {}

DailyTask* TaskManager::GetDailyTask() {
    if (!dailyTask) dailyTask = std::make_unique<DailyTask>(this, dataPlayer, dataTask);
    return dailyTask.get();
}

}  // namespace Quillo
