// An item group: its ItemGroup row and the pool settings it names.
#pragma once
#include <string>

#include "GameMain/Scripts/Data/PoolParam/PoolParamData.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class ItemGroupData {
public:
    ItemGroupData(const DRItemGroup* dRItemGroup, const Quillo::PoolParamData* poolParamData)
        : dRItemGroup(dRItemGroup), poolParamData(poolParamData) {}

    int Id() const { return dRItemGroup->Id(); }
    const std::string& Name() const { return dRItemGroup->Name(); }
    // The group's pool settings; the fallback settings when its PoolParam row is missing.
    const Quillo::PoolParamData* PoolParamData() const { return poolParamData; }

private:
    const DRItemGroup* dRItemGroup;
    const Quillo::PoolParamData* poolParamData;
};

}  // namespace Quillo
