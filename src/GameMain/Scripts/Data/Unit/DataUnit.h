// The unit kinds of both sides, by Unit id.
#pragma once
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"

namespace Quillo {

class DataUnit : public DataBase {
public:
    const UnitData* GetUnitData(int id) const { return dicUnitData.Find(id); }
    const RecordMap<UnitData>& GetAllData() const { return dicUnitData; }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    // Set by OnLoad and null again after OnUnload.
    GameFramework::DataTable<DRUnit>* drUnit = nullptr;
    // Owns the wrappers, whose pointers lead into the rows of drUnit, so it has to be emptied
    // before that table is destroyed.
    RecordMap<UnitData> dicUnitData;
};

}  // namespace Quillo
