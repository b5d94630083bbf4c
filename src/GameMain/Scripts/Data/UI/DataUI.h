// The forms by form id, with the groups the forms use.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/UI/UIData.h"

namespace Quillo {

class DataUI : public DataBase {
public:
    const UIData* GetUIData(int id) const { return dicUIData.Find(id); }
    const Quillo::UIGroupData* GetUIGroupData(int id) const { return dicUIGroupData.Find(id); }
    std::vector<const UIData*> GetAllUIData() const { return dicUIData.Values(); }
    // Only the groups some form uses, in the order of first use.
    std::vector<const Quillo::UIGroupData*> GetAllUIGroupData() const { return dicUIGroupData.Values(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRUIForm>* dtUIForm = nullptr;
    GameFramework::DataTable<DRUIGroup>* dtUIGroup = nullptr;
    RecordMap<UIData> dicUIData;
    RecordMap<Quillo::UIGroupData> dicUIGroupData;
};

}  // namespace Quillo
