/*
 * Joins each Scene row with the AssetsPath row of its asset, so that a scene record can give its
 * path without another lookup.
 */
#include "GameMain/Scripts/Data/Scene/DataScene.h"

#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"

namespace Quillo {

void DataScene::OnPreload() {
    LoadDataTable("Scene");
}

void DataScene::OnLoad() {
    dtScene = RequireDataTable<DRScene>("Scene");
    const DataAssetsPath& assets = RequireData<DataAssetsPath>();
    dicSceneData.Clear();
    for (const DRScene* row : dtScene->GetAllDataRows()) {
        // The record keeps this row's address, not a copy, so the asset table must stay loaded as
        // long as the scene records are in use.
        const DRAssetsPath& asset = assets.GetDRAssetsPathByAssetsId(row->AssetId());
        dicSceneData.Add(row->Id(), std::make_unique<SceneData>(row, &asset));
    }
}

void DataScene::OnUnload() {
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRScene>();
    dtScene = nullptr;
    dicSceneData.Clear();
}

}  // namespace Quillo
