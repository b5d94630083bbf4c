/*
 * Builds one record per piggy-bank row, keyed by row id, and tears them down on unload.
 */
#include "GameMain/Scripts/Data/PiggyBank/DataPiggyBank.h"

namespace Quillo {

void DataPiggyBank::OnPreload() {
    LoadDataTable("PiggyBank");
}

void DataPiggyBank::OnLoad() {
    drPiggyBank = RequireDataTable<DRPiggyBank>("DRPiggyBank");
    dicPiggyBankData.Clear();
    for (const DRPiggyBank* row : drPiggyBank->GetAllDataRows()) {
        dicPiggyBankData.Add(row->Id(), std::make_unique<PiggyBankData>(row));
    }
}

void DataPiggyBank::OnUnload() {
    // The records point into the table's rows, so they go before the table is destroyed.
    dicPiggyBankData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRPiggyBank>();
    drPiggyBank = nullptr;
}

}  // namespace Quillo
