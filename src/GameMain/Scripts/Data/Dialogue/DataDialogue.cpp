/*
 * Builds two indexes from the dialogue table: a record per line id, and per dialogue id the list
 * of its line ids. OnUnload empties both before it destroys the table, because the records point
 * to its rows.
 */
#include "GameMain/Scripts/Data/Dialogue/DataDialogue.h"

#include <algorithm>

namespace Quillo {

const std::vector<int>* DataDialogue::GetDialogByDialogId(int dialogId) const {
    auto it = dicDialogue.find(dialogId);
    return it == dicDialogue.end() ? nullptr : &it->second;
}

void DataDialogue::OnPreload() {
    LoadDataTable("Dialogue");
}

void DataDialogue::OnLoad() {
    drDialogue = RequireDataTable<DRDialogue>("DRDialogue");
    dicDialogueData.Clear();
    dicDialogue.clear();
    for (const DRDialogue* row : drDialogue->GetAllDataRows()) {
        dicDialogueData.Add(row->Id(), std::make_unique<DialogueData>(row));
        dicDialogue[row->DialogId()].push_back(row->Id());
    }
    // Rows may arrive in any order, so sorting waits until the lists are complete: 7, 3, 5 becomes
    // 3, 5, 7.
    for (auto& [dialog, ids] : dicDialogue) std::sort(ids.begin(), ids.end());
}

void DataDialogue::OnUnload() {
    dicDialogueData.Clear();
    dicDialogue.clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRDialogue>();
    drDialogue = nullptr;
}

}  // namespace Quillo
