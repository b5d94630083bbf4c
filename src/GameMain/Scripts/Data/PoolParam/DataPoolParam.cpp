/*
 * Loads the PoolParam table and keeps one settings object per row, found by id. OnPreload requests
 * the table, OnLoad builds the objects from it, and OnUnload drops both. PoolSettingsOrDefault
 * serves lookups that need a result even when the row or the whole collection is missing.
 */
#include "GameMain/Scripts/Data/PoolParam/DataPoolParam.h"

#include "Framework/Log.h"

namespace Quillo {

void DataPoolParam::OnPreload() {
    LoadDataTable("PoolParam");
}

void DataPoolParam::OnLoad() {
    dtPoolParam = RequireDataTable<DRPoolParam>("PoolParam");
    // Emptied first, so loading again does not mix with earlier entries.
    dicPoolParam.Clear();
    for (const DRPoolParam* row : dtPoolParam->GetAllDataRows())
        dicPoolParam.Add(row->Id(), std::make_unique<PoolParamData>(row));
}

void DataPoolParam::OnUnload() {
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRPoolParam>();
    dtPoolParam = nullptr;
    dicPoolParam.Clear();
}

const PoolParamData* PoolSettingsOrDefault(const DataPoolParam* pools, int poolParamId, const char* groupTable,
                                           const std::string& groupName,
                                           std::vector<std::unique_ptr<PoolParamData>>& fallbacks) {
    const PoolParamData* pool = pools ? pools->GetPoolParamData(poolParamId) : nullptr;
    if (pool) return pool;
    GameFramework::Log::Warning("Can not find PoolParam id {0} of {1} '{2}'; using the default pool settings.",
                                poolParamId, groupTable, groupName);
    // The caller's list owns the default settings, so the returned pointer lasts as long as that
    // entry; growing the vector moves only the unique_ptr, not the object.
    fallbacks.push_back(std::make_unique<PoolParamData>(PoolParamData::Fallback(poolParamId, groupName)));
    return fallbacks.back().get();
}

}  // namespace Quillo
