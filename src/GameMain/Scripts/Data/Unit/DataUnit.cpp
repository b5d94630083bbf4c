/*
 * Requests the Unit table at preload, wraps each of its rows in a UnitData at load, and at unload
 * drops the wrappers before destroying the table they point into.
 */
#include "GameMain/Scripts/Data/Unit/DataUnit.h"

namespace Quillo {

void DataUnit::OnPreload() {
    LoadDataTable("Unit");
}

void DataUnit::OnLoad() {
    drUnit = RequireDataTable<DRUnit>("Unit");
    dicUnitData.Clear();
    for (const DRUnit* row : drUnit->GetAllDataRows()) dicUnitData.Add(row->Id(), std::make_unique<UnitData>(row));
}

void DataUnit::OnUnload() {
    dicUnitData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRUnit>();
    drUnit = nullptr;
}

}  // namespace Quillo
