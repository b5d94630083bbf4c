// The scenes by Scene id, each with its resolved asset path.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Scene/SceneData.h"

namespace Quillo {

class DataScene : public DataBase {
public:
    const SceneData* GetSceneData(int id) const { return dicSceneData.Find(id); }
    std::vector<const SceneData*> GetAllSceneData() const { return dicSceneData.Values(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRScene>* dtScene = nullptr;
    RecordMap<SceneData> dicSceneData;
};

}  // namespace Quillo
