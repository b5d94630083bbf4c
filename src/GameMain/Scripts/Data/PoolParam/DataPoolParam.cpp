#include "GameMain/Scripts/Data/PoolParam/DataPoolParam.h"

namespace Quillo {

void DataPoolParam::OnPreload() { LoadDataTable("PoolParam"); }

void DataPoolParam::OnLoad() {
    dtPoolParam = RequireDataTable<DRPoolParam>("PoolParam");
    dicPoolParam.Clear();
    for (const DRPoolParam* row : dtPoolParam->GetAllDataRows()) dicPoolParam.Add(row->Id(), std::make_unique<PoolParamData>(row));
}

void DataPoolParam::OnUnload() {
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRPoolParam>();
    dtPoolParam = nullptr;
    dicPoolParam.Clear();
}

}  // namespace Quillo
