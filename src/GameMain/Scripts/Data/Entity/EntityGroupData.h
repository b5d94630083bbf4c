// An entity group: its EntityGroup row and the pool settings it names.
#pragma once
#include <string>

#include "GameMain/Scripts/Data/PoolParam/PoolParamData.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class EntityGroupData {
public:
    EntityGroupData(const DREntityGroup* dREntityGroup, const Quillo::PoolParamData* poolParamData)
        : dREntityGroup(dREntityGroup), poolParamData(poolParamData) {}

    int Id() const { return dREntityGroup->Id(); }
    const std::string& Name() const { return dREntityGroup->Name(); }
    // The group's pool settings; the fallback settings when its PoolParam row is missing.
    const Quillo::PoolParamData* PoolParamData() const { return poolParamData; }

private:
    const DREntityGroup* dREntityGroup;
    const Quillo::PoolParamData* poolParamData;
};

}  // namespace Quillo
