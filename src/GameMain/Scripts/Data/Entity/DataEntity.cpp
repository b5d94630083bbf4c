/*
 * Joins each Entity row with its asset row and its group, so that one lookup by entity id gives
 * all three. OnPreload requests the two tables and OnLoad does the join, which needs the asset
 * paths to be loaded already. A group's record is made when an entity first names it, and later
 * entities share it.
 */
#include "GameMain/Scripts/Data/Entity/DataEntity.h"

#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"
#include "GameMain/Scripts/Data/Base/GroupJoin.h"
#include "GameMain/Scripts/Data/PoolParam/DataPoolParam.h"

namespace Quillo {

void DataEntity::OnPreload() {
    LoadDataTable("Entity");
    LoadDataTable("EntityGroup");
}

void DataEntity::OnLoad() {
    dtEntity = RequireDataTable<DREntity>("Entity");
    dtEntityGroup = RequireDataTable<DREntityGroup>("EntityGroup");
    const DataAssetsPath& assets = RequireData<DataAssetsPath>();
    const DataPoolParam* pools = FindData<DataPoolParam>();
    dicEntityData.Clear();
    dicEntityGroupData.Clear();
    // Group records keep plain pointers to these settings, which is why the groups are cleared
    // first.
    m_FallbackPoolParams.clear();
    const auto makeGroup = [&](const DREntityGroup* r) {
        return std::make_unique<Quillo::EntityGroupData>(
            r, PoolSettingsOrDefault(pools, r->PoolParamId(), "EntityGroup", r->Name(), m_FallbackPoolParams));
    };
    for (const DREntity* row : dtEntity->GetAllDataRows()) {
        const auto* group = JoinGroup(dicEntityGroupData, *dtEntityGroup, row->EntityGroupId(),
                                      "Can not find EntityGroup id :", makeGroup);
        // The record stores the address of this row, so the asset table has to outlive the entity
        // records.
        const DRAssetsPath& asset = assets.GetDRAssetsPathByAssetsId(row->AssetId());
        dicEntityData.Add(row->Id(), std::make_unique<EntityAssetData>(row, &asset, group));
    }
}

void DataEntity::OnUnload() {
    if (auto* component = GameEntry::DataTable()) {
        component->DestroyDataTable<DREntity>();
        component->DestroyDataTable<DREntityGroup>();
    }
    dtEntity = nullptr;
    dtEntityGroup = nullptr;
    dicEntityData.Clear();
    dicEntityGroupData.Clear();
    m_FallbackPoolParams.clear();
}

}  // namespace Quillo
