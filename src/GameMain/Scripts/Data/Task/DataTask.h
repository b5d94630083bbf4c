// The Task table: the pool the day's task stages are drawn from.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Player/OrderedMap.h"

namespace Quillo {

class DRTask;

class TaskData {
public:
    TaskData() = default;
    explicit TaskData(const DRTask* row) : dRTask(row) {}
    int32_t Id() const;
    const std::string& Name() const;
    // The localized text of the row's Desc key.
    std::string Desc() const;
    int32_t Type() const;
    // Element 0: the target factor; kind 5 also names the unit slot (from 1, -1 for any unit).
    const std::vector<int32_t>& Value() const;
    int32_t Reward() const;

private:
    const DRTask* dRTask = nullptr;
};

class DataTask : public DataBase {
public:
    const TaskData* GetTaskDataById(int32_t id) const { return dicTaskData.Find(id); }
    const OrderedMap<int32_t, TaskData>& GetAllTaskData() const { return dicTaskData; }
    // Draws a Task row for a new stage among the rows the player can do (unit slots open as
    // in unitsUnlock), leaving out excludeIds; false and configId 0 when none is left.
    bool TryGetNewActiveTaskId(const std::vector<int32_t>& excludeIds, int32_t& configId,
                               const std::array<bool, 3>& unitsUnlock) const;

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    OrderedMap<int32_t, TaskData> dicTaskData;
};

}  // namespace Quillo
