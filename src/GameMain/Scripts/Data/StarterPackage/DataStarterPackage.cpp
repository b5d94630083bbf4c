/*
 * Loads the StarterPackage table and builds one record per row, keyed by row id. The records point
 * into the table's rows, so OnUnload drops them before it destroys the table.
 */
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"

namespace Quillo {

void DataStarterPackage::OnPreload() {
    LoadDataTable("StarterPackage");
}

void DataStarterPackage::OnLoad() {
    drStarterPackage = RequireDataTable<DRStarterPackage>("DRStarterPackage");
    dicStarterPackageData.Clear();
    for (const DRStarterPackage* row : drStarterPackage->GetAllDataRows()) {
        dicStarterPackageData.Add(row->Id(), std::make_unique<StarterPackageData>(row));
    }
}

void DataStarterPackage::OnUnload() {
    dicStarterPackageData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRStarterPackage>();
    drStarterPackage = nullptr;
}

}  // namespace Quillo
