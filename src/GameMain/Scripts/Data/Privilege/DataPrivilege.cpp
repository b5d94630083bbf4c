/*
 * Wraps the rows of the privilege table in owned records on load, and on unload drops those
 * records before the table whose rows they point into.
 */
#include "GameMain/Scripts/Data/Privilege/DataPrivilege.h"

namespace Quillo {

void DataPrivilege::OnPreload() {
    LoadDataTable("Privilege");
}

void DataPrivilege::OnLoad() {
    drPrivilege = RequireDataTable<DRPrivilege>("DRPrivilege");
    dicPrivilegeData.Clear();
    for (const DRPrivilege* row : drPrivilege->GetAllDataRows()) {
        // Constructing the record parses its daily rewards, so malformed text is logged during
        // load.
        dicPrivilegeData.Add(row->Id(), std::make_unique<PrivilegeData>(row));
    }
}

void DataPrivilege::OnUnload() {
    dicPrivilegeData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRPrivilege>();
    drPrivilege = nullptr;
}

}  // namespace Quillo
