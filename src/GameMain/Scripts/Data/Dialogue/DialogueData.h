// One dialogue line (a Dialogue row); the text comes from the framework's dictionary on every read.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

class DialogueData {
public:
    explicit DialogueData(const DRDialogue* dRDialogue) : dRDialogue(dRDialogue) {}

    int Id() const { return dRDialogue->Id(); }
    // The dialogue the line belongs to.
    int IDialogIdd() const { return dRDialogue->DialogId(); }
    std::string Dialog() const { return DictionaryText(dRDialogue->Dialog()); }
    int Left() const { return dRDialogue->Left(); }
    int Right() const { return dRDialogue->Right(); }

private:
    const DRDialogue* dRDialogue;
};

}  // namespace Quillo
