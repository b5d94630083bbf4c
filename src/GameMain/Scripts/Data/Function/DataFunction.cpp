/*
 * Makes one record per Function row, keyed by row id. The records only point to their rows, so
 * OnUnload drops them before it destroys the table.
 */
#include "GameMain/Scripts/Data/Function/DataFunction.h"

namespace Quillo {

void DataFunction::OnPreload() {
    LoadDataTable("Function");
}

void DataFunction::OnLoad() {
    drFunction = RequireDataTable<DRFunction>("Function");
    dicFunctionData.Clear();
    for (const DRFunction* row : drFunction->GetAllDataRows()) {
        dicFunctionData.Add(row->Id(), std::make_unique<FunctionData>(row));
    }
}

void DataFunction::OnUnload() {
    dicFunctionData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRFunction>();
    drFunction = nullptr;
}

}  // namespace Quillo
