/*
 * Loads the Task table into an id-keyed map of thin wrappers and draws random tasks from it for
 * the daily chain. A TaskData reads its fields through a borrowed row pointer, so it works only
 * while the table exists, and a default-constructed one has no row to read.
 */
#include "GameMain/Scripts/Data/Task/DataTask.h"

#include <algorithm>

#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Framework/Components/LocalizationComponent.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

int32_t TaskData::Id() const {
    return dRTask->Id();
}
const std::string& TaskData::Name() const {
    return dRTask->Name();
}
// Table words live in the localization package, not the framework dictionary.
std::string TaskData::Desc() const {
    return LocalizedText(dRTask->Desc());
}
int32_t TaskData::Type() const {
    return dRTask->Type();
}
const std::vector<int32_t>& TaskData::Value() const {
    return dRTask->Value();
}
int32_t TaskData::Reward() const {
    return dRTask->Reward();
}

void DataTask::OnPreload() {
    LoadDataTable("Task");
}

void DataTask::OnLoad() {
    auto* table = GetDataTable<DRTask>();
    if (!table) throw GameFramework::GameFrameworkException("Can not get data table Task");
    dicTaskData.Clear();
    for (const DRTask* row : table->GetAllDataRows()) dicTaskData.Set(row->Id(), TaskData(row));
}

void DataTask::OnUnload() {
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRTask>();
    dicTaskData.Clear();
}

// Gathers the rows that fit the player, removes the excluded ids, then picks one at random.
// Malformed rows are logged and skipped, so one bad row does not stop the draw.
bool DataTask::TryGetNewActiveTaskId(const std::vector<int32_t>& excludeIds, int32_t& configId,
                                     const std::array<bool, 3>& unitsUnlock) const {
    std::vector<int32_t> candidates;
    for (const auto& [id, task] : dicTaskData) {
        const int32_t kind = task.Type();
        if (kind >= 1 && kind <= 4) {
            // Element 0 is the factor of the target; without it GetTaskTargetValue would use 0.
            if (!task.Value().empty())
                candidates.push_back(id);
            else
                Engine::Debug::LogError("Task row " + std::to_string(id) + " has no target factor; it is left out.");
        } else if (kind == 5) {
            if (task.Value().size() < 2) {
                Engine::Debug::LogError("Task row " + std::to_string(id) + " names no unit slot; it is left out.");
                continue;
            }
            const int32_t slot = task.Value()[1];
            // Slot 2 needs unitsUnlock[1], while -1 needs no unlock. Slot 4 is passed over without
            // an error.
            if (slot == -1 || (slot >= 1 && slot <= 3 && unitsUnlock[static_cast<size_t>(slot - 1)]))
                candidates.push_back(id);
            else if (slot < 1 || slot > 4)
                Engine::Debug::LogError("出现新的类型，需要处理");
        } else {
            Engine::Debug::LogError("补充这个类型！！" + std::to_string(kind));
        }
    }
    std::erase_if(candidates,
                  [&](int32_t id) { return std::find(excludeIds.begin(), excludeIds.end(), id) != excludeIds.end(); });
    // Leaves before the random pick, which needs at least one candidate to index.
    if (candidates.empty()) {
        configId = 0;
        return false;
    }
    configId = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    return true;
}

}  // namespace Quillo
