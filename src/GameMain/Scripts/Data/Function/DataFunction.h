// The feature gates, by EnumFunction id.
#pragma once
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Function/EnumFunction.h"
#include "GameMain/Scripts/Data/Function/FunctionCheckType.h"
#include "GameMain/Scripts/Data/Function/FunctionData.h"

namespace Quillo {

// Finds a feature gate's record by number or by enum value, or hands out the whole map. It only
// supplies the stored condition and does not evaluate it. Lookups give results between OnLoad and
// OnUnload, which fill and empty the map.
class DataFunction : public DataBase {
public:
    const FunctionData* GetFunctionData(int id) const { return dicFunctionData.Find(id); }
    // Casts and forwards, so both overloads share one lookup.
    const FunctionData* GetFunctionData(EnumFunction id) const { return GetFunctionData(static_cast<int>(id)); }
    const RecordMap<FunctionData>& GetAllData() const { return dicFunctionData; }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRFunction>* drFunction = nullptr;
    RecordMap<FunctionData> dicFunctionData;
};

}  // namespace Quillo
