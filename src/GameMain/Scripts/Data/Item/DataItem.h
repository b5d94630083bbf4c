// The items by item id, with the groups the items use and their pool settings.
#pragma once
#include <memory>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Item/ItemData.h"

namespace Quillo {

class DataItem : public DataBase {
public:
    const ItemData* GetItemData(int id) const { return dicItemData.Find(id); }
    const Quillo::ItemGroupData* GetItemGroupData(int id) const { return dicItemGroupData.Find(id); }
    std::vector<const ItemData*> GetAllItemData() const { return dicItemData.Values(); }
    // Only the groups some item uses, in the order of first use.
    std::vector<const Quillo::ItemGroupData*> GetAllItemGroupData() const { return dicItemGroupData.Values(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRItem>* dtItem = nullptr;
    GameFramework::DataTable<DRItemGroup>* dtItemGroup = nullptr;
    RecordMap<ItemData> dicItemData;
    RecordMap<Quillo::ItemGroupData> dicItemGroupData;
    // Pool settings of groups whose PoolParam row is missing.
    std::vector<std::unique_ptr<PoolParamData>> m_FallbackPoolParams;
};

}  // namespace Quillo
