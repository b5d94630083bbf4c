// Asset ids to asset paths, answered straight from the AssetsPath table's rows.
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class DataAssetsPath : public DataBase {
public:
    // Throws "Can not find assetId {0} from data table AssetsPath" when the id has no row.
    const DRAssetsPath& GetDRAssetsPathByAssetsId(int assetId) const;
    const std::string& GetAssetsPathByAssetsId(int assetId) const;
    // The table as the data-table component has it now; null when it has none.
    GameFramework::DataTable<DRAssetsPath>* GetAssetsPathDataTable() const;
    std::vector<const DRAssetsPath*> GetAllAssetsPathDataRaw() const;

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRAssetsPath>* dtAssetPath = nullptr;
};

}  // namespace Quillo
