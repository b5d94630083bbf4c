/*
 * Keeps the table pointer found in OnLoad and answers the id look-ups from it, so they have rows
 * to read only between OnLoad and OnUnload.
 */
#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"

#include "Framework/Text.h"

namespace Quillo {

const DRAssetsPath& DataAssetsPath::GetDRAssetsPathByAssetsId(int assetId) const {
    // A table that is not loaded is treated like a missing id: both end in the exception below.
    const DRAssetsPath* row = dtAssetPath ? dtAssetPath->GetDataRow(assetId) : nullptr;
    if (!row) {
        throw GameFramework::GameFrameworkException(
            GameFramework::Text::Format("Can not find assetId {0} from data table AssetsPath", assetId));
    }
    return *row;
}

const std::string& DataAssetsPath::GetAssetsPathByAssetsId(int assetId) const {
    return GetDRAssetsPathByAssetsId(assetId).AssetPath();
}

GameFramework::DataTable<DRAssetsPath>* DataAssetsPath::GetAssetsPathDataTable() const {
    return GetDataTable<DRAssetsPath>();
}

std::vector<const DRAssetsPath*> DataAssetsPath::GetAllAssetsPathDataRaw() const {
    return dtAssetPath ? dtAssetPath->GetAllDataRows() : std::vector<const DRAssetsPath*>{};
}

void DataAssetsPath::OnPreload() {
    LoadDataTable("AssetsPath");
}

void DataAssetsPath::OnLoad() {
    dtAssetPath = RequireDataTable<DRAssetsPath>("AssetsPath");
}

void DataAssetsPath::OnUnload() {
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRAssetsPath>();
    // Cleared even when the component is already gone, so later look-ups see null instead of a
    // destroyed table.
    dtAssetPath = nullptr;
}

}  // namespace Quillo
