// The starter package: one row of rewards per login day.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/StarterPackage/StarterPackageData.h"

namespace Quillo {

class DataStarterPackage : public DataBase {
public:
    const StarterPackageData* GetStarterPackageData(int id) const { return dicStarterPackageData.Find(id); }
    // The login days, in table order.
    std::vector<int> GetAllData() const { return dicStarterPackageData.Keys(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRStarterPackage>* drStarterPackage = nullptr;
    RecordMap<StarterPackageData> dicStarterPackageData;
};

}  // namespace Quillo
