/*
 * Loads the UIForm and UIGroup tables and joins each form row with its group and its asset row.
 * OnLoad needs both tables and the asset-path data to be available already. The form records
 * borrow what they point to, so they are usable only until OnUnload.
 */
#include "GameMain/Scripts/Data/UI/DataUI.h"

#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"
#include "GameMain/Scripts/Data/Base/GroupJoin.h"

namespace Quillo {

void DataUI::OnPreload() {
    LoadDataTable("UIForm");
    LoadDataTable("UIGroup");
}

void DataUI::OnLoad() {
    dtUIForm = RequireDataTable<DRUIForm>("UIForm");
    dtUIGroup = RequireDataTable<DRUIGroup>("UIGroup");
    const DataAssetsPath& assets = RequireData<DataAssetsPath>();
    dicUIData.Clear();
    dicUIGroupData.Clear();
    for (const DRUIForm* row : dtUIForm->GetAllDataRows()) {
        const auto* group = JoinGroup(dicUIGroupData, *dtUIGroup, row->UIGroupId(), "Can not find UIGroup id :",
                                      [](const DRUIGroup* r) { return std::make_unique<Quillo::UIGroupData>(r); });
        const DRAssetsPath& asset = assets.GetDRAssetsPathByAssetsId(row->AssetId());
        // The group pointer comes from the join with dicUIGroupData, so that map must not be
        // cleared while forms are in use.
        dicUIData.Add(row->Id(), std::make_unique<UIData>(row, &asset, group));
    }
}

void DataUI::OnUnload() {
    if (auto* component = GameEntry::DataTable()) {
        component->DestroyDataTable<DRUIForm>();
        component->DestroyDataTable<DRUIGroup>();
    }
    dtUIForm = nullptr;
    dtUIGroup = nullptr;
    dicUIData.Clear();
    dicUIGroupData.Clear();
}

}  // namespace Quillo
