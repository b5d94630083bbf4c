/*
 * Joins each Item row with its asset row and its group, so that a single item record leads to all
 * of them. The asset paths must be loaded before OnLoad runs. Groups are created as items name
 * them, so an unused ItemGroup row gets no record.
 */
#include "GameMain/Scripts/Data/Item/DataItem.h"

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
    // Captures locals by reference, which works because it is called only during this OnLoad.
    const auto makeGroup = [&](const DRItemGroup* r) {
        return std::make_unique<Quillo::ItemGroupData>(
            r, PoolSettingsOrDefault(pools, r->PoolParamId(), "ItemGroup", r->Name(), m_FallbackPoolParams));
    };
    for (const DRItem* row : dtItem->GetAllDataRows()) {
        // The first item of a group creates the record through makeGroup, and later items get the
        // same pointer.
        const auto* group =
            JoinGroup(dicItemGroupData, *dtItemGroup, row->ItemGroupId(), "Can not find ItemGroup id :", makeGroup);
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
    // Cleared after the groups, which may still point to these settings.
    m_FallbackPoolParams.clear();
}

}  // namespace Quillo
