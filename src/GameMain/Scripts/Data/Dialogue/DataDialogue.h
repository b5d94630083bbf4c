// The dialogue lines, grouped by dialogue id in ascending line id.
#pragma once
#include <unordered_map>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Dialogue/DialogueData.h"

namespace Quillo {

class DataDialogue : public DataBase {
public:
    const DialogueData* GetDialogueData(int id) const { return dicDialogueData.Find(id); }
    std::vector<int> GetAllData() const { return dicDialogueData.Keys(); }
    // The line ids of a dialogue, ascending; null when absent.
    const std::vector<int>* GetDialogByDialogId(int dialogId) const;

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRDialogue>* drDialogue = nullptr;
    RecordMap<DialogueData> dicDialogueData;
    std::unordered_map<int, std::vector<int>> dicDialogue;
};

}  // namespace Quillo
