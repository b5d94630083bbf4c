// The entities by entity id, with the groups the entities use and their pool settings.
#pragma once
#include <memory>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Entity/EntityAssetData.h"

namespace Quillo {

class DataEntity : public DataBase {
public:
    const EntityAssetData* GetEntityData(int id) const { return dicEntityData.Find(id); }
    const Quillo::EntityGroupData* GetEntityGroupData(int id) const { return dicEntityGroupData.Find(id); }
    std::vector<const EntityAssetData*> GetAllEntityData() const { return dicEntityData.Values(); }
    // Only the groups some entity uses, in the order of first use.
    std::vector<const Quillo::EntityGroupData*> GetAllEntityGroupData() const { return dicEntityGroupData.Values(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DREntity>* dtEntity = nullptr;
    GameFramework::DataTable<DREntityGroup>* dtEntityGroup = nullptr;
    RecordMap<EntityAssetData> dicEntityData;
    RecordMap<Quillo::EntityGroupData> dicEntityGroupData;
    // Pool settings of groups whose PoolParam row is missing.
    std::vector<std::unique_ptr<PoolParamData>> m_FallbackPoolParams;
};

}  // namespace Quillo
