// The object-pool settings by PoolParam id.
#pragma once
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
    void OnInit() override {}
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;
    void OnShutdown() override {}

private:
    GameFramework::DataTable<DRPoolParam>* dtPoolParam = nullptr;
    RecordMap<PoolParamData> dicPoolParam;
};

}  // namespace Quillo
