// The privilege cards (week and month card).
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Privilege/EnumPrivilege.h"
#include "GameMain/Scripts/Data/Privilege/PrivilegeData.h"

namespace Quillo {

// Owns one record per privilege row and hands out borrowed pointers to them. The records exist
// from OnLoad until OnUnload clears the map, so a caller must not keep a pointer past an unload.
// Each record in turn reads from a row of drPrivilege.
class DataPrivilege : public DataBase {
public:
    const PrivilegeData* GetPrivilegeData(int id) const { return dicPrivilegeData.Find(id); }
    std::vector<const PrivilegeData*> GetAllDataValues() const { return dicPrivilegeData.Values(); }
    std::vector<int> GetAllDataKeys() const { return dicPrivilegeData.Keys(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRPrivilege>* drPrivilege = nullptr;
    RecordMap<PrivilegeData> dicPrivilegeData;
};

}  // namespace Quillo
