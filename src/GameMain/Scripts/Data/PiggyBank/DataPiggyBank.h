// The piggy-bank rows.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/PiggyBank/PiggyBankData.h"

namespace Quillo {

// Finds piggy-bank records by id. OnLoad and OnUnload both clear the map, so a record pointer must
// not be kept across either.
class DataPiggyBank : public DataBase {
public:
    const PiggyBankData* GetPiggyBankData(int id) const { return dicPiggyBankData.Find(id); }
    // Gives the ids, not the records; pass each to GetPiggyBankData.
    std::vector<int> GetAllData() const { return dicPiggyBankData.Keys(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRPiggyBank>* drPiggyBank = nullptr;
    RecordMap<PiggyBankData> dicPiggyBankData;
};

}  // namespace Quillo
