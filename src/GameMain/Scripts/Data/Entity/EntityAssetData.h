// An entity: its Entity row joined with its asset and its group.
#pragma once
#include <string>

#include "GameMain/Scripts/Data/Entity/EntityGroupData.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Answers each getter from one of three borrowed pointers: id and name from the entity row, the
// path from the asset row. Nothing is checked or owned here, so both rows must be non-null and
// outlive the object.
class EntityAssetData {
public:
    EntityAssetData(const DREntity* dREntity, const DRAssetsPath* dRAssetsPath,
                    const Quillo::EntityGroupData* entityGroupData)
        : dREntity(dREntity), dRAssetsPath(dRAssetsPath), entityGroupData(entityGroupData) {}

    int Id() const { return dREntity->Id(); }
    const std::string& Name() const { return dREntity->Name(); }
    const std::string& AssetPath() const { return dRAssetsPath->AssetPath(); }
    // The method shares its name with the type, so inside this class the type needs the Quillo::
    // prefix.
    const Quillo::EntityGroupData* EntityGroupData() const { return entityGroupData; }

private:
    const DREntity* dREntity;
    const DRAssetsPath* dRAssetsPath;
    const Quillo::EntityGroupData* entityGroupData;
};

}  // namespace Quillo
