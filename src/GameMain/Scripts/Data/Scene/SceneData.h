// A scene: its Scene row joined with the AssetsPath row of its asset.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class SceneData {
public:
    SceneData(const DRScene* dRScene, const DRAssetsPath* dRAssetsPath)
        : dRScene(dRScene), dRAssetsPath(dRAssetsPath) {}

    int Id() const { return dRScene->Id(); }
    const std::string& AssetPath() const { return dRAssetsPath->AssetPath(); }
    const std::string& Procedure() const { return dRScene->Procedure(); }

private:
    const DRScene* dRScene;
    const DRAssetsPath* dRAssetsPath;
};

}  // namespace Quillo
