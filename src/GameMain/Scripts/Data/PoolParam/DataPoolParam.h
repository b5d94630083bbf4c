// The object-pool settings by PoolParam id.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/PoolParam/PoolParamData.h"

namespace Quillo {

class DataPoolParam : public DataBase {
public:
    // Null when absent.
    const PoolParamData* GetPoolParamData(int id) const { return dicPoolParam.Find(id); }
    std::vector<const PoolParamData*> GetAllPoolParamData() const { return dicPoolParam.Values(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRPoolParam>* dtPoolParam = nullptr;
    RecordMap<PoolParamData> dicPoolParam;
};

// The pool settings a group row names, or default settings kept in fallbacks (with a warning)
// when there is no such row, so a group never lacks them when its first object is shown.
const PoolParamData* PoolSettingsOrDefault(const DataPoolParam* pools, int poolParamId, const char* groupTable,
                                           const std::string& groupName,
                                           std::vector<std::unique_ptr<PoolParamData>>& fallbacks);

}  // namespace Quillo
