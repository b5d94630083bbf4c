#include "GameMain/Scripts/Data/Item/DataItem.h"

#include "Framework/Log.h"
#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"
#include "GameMain/Scripts/Data/Base/GroupJoin.h"
#include "GameMain/Scripts/Data/PoolParam/DataPoolParam.h"

namespace Quillo {

void DataItem::OnPreload() {
    LoadDataTable("Item");
    LoadDataTable("ItemGroup");
}

void DataItem::OnLoad() {
    dtItem = RequireDataTable<DRItem>("Item");
    dtItemGroup = RequireDataTable<DRItemGroup>("ItemGroup");
    const DataAssetsPath& assets = RequireData<DataAssetsPath>();
    const DataPoolParam* pools = FindData<DataPoolParam>();
    dicItemData.Clear();
    dicItemGroupData.Clear();
    m_FallbackPoolParams.clear();
    const auto makeGroup = [&](const DRItemGroup* r) {
        const PoolParamData* pool = pools ? pools->GetPoolParamData(r->PoolParamId()) : nullptr;
        if (!pool) {
            // A group without pool settings would fail later, when its first item is shown.
            GameFramework::Log::Warning("Can not find PoolParam id {0} of ItemGroup '{1}'; using the default pool settings.",
                                        r->PoolParamId(), r->Name());
            m_FallbackPoolParams.push_back(
                std::make_unique<PoolParamData>(PoolParamData::Fallback(r->PoolParamId(), r->Name())));
            pool = m_FallbackPoolParams.back().get();
        }
        return std::make_unique<Quillo::ItemGroupData>(r, pool);
    };
    for (const DRItem* row : dtItem->GetAllDataRows()) {
        const auto* group = JoinGroup(dicItemGroupData, *dtItemGroup, row->ItemGroupId(), "Can not find ItemGroup id :", makeGroup);
        const DRAssetsPath& asset = assets.GetDRAssetsPathByAssetsId(row->AssetId());
        dicItemData.Add(row->Id(), std::make_unique<ItemData>(row, &asset, group));
    }
}

void DataItem::OnUnload() {
    if (auto* component = GameEntry::DataTable()) {
        component->DestroyDataTable<DRItem>();
        component->DestroyDataTable<DRItemGroup>();
    }
    dtItem = nullptr;
    dtItemGroup = nullptr;
    dicItemData.Clear();
    dicItemGroupData.Clear();
    m_FallbackPoolParams.clear();
}

}  // namespace Quillo
