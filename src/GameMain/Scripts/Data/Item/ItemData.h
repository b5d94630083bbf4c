// An item: its Item row joined with its asset and its group.
#pragma once
#include <string>

#include "GameMain/Scripts/Data/Item/ItemGroupData.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Joins an item's row with its asset row and its group; the getters read through the stored
// pointers. The record owns none of the three and checks none for null, so all must be valid and
// must outlive it.
class ItemData {
public:
    ItemData(const DRItem* dRItem, const DRAssetsPath* dRAssetsPath, const Quillo::ItemGroupData* itemGroupData)
        : dRItem(dRItem), dRAssetsPath(dRAssetsPath), itemGroupData(itemGroupData) {}

    int Id() const { return dRItem->Id(); }
    const std::string& Name() const { return dRItem->Name(); }
    const std::string& AssetPath() const { return dRAssetsPath->AssetPath(); }
    const Quillo::ItemGroupData* ItemGroupData() const { return itemGroupData; }

private:
    const DRItem* dRItem;
    const DRAssetsPath* dRAssetsPath;
    const Quillo::ItemGroupData* itemGroupData;
};

}  // namespace Quillo
