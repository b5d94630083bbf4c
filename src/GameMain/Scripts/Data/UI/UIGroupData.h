// A form group: one UIGroup row.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class UIGroupData {
public:
    explicit UIGroupData(const DRUIGroup* dRUIGroup) : dRUIGroup(dRUIGroup) {}

    int Id() const { return dRUIGroup->Id(); }
    const std::string& Name() const { return dRUIGroup->Name(); }
    int Depth() const { return dRUIGroup->Depth(); }

private:
    // Not owned and never checked for null. The accessors read through it on each call, so the row
    // must outlive this object.
    const DRUIGroup* dRUIGroup;
};

}  // namespace Quillo
