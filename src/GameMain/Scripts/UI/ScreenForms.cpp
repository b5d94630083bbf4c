/*
 * Binds each screen class to the type name a layout file gives it, so the layout loader can create
 * the component by that string. ScreenUI::FormAvailable asks the same table.
 */
#include "GameMain/Scripts/UI/ScreenForms.h"

#include "Framework/Layout/Layout.h"
#include "GameMain/Scripts/UI/UIBattlePauseForm.h"
#include "GameMain/Scripts/UI/UIBattlePrepareForm.h"
#include "GameMain/Scripts/UI/UIBattleText.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "GameMain/Scripts/UI/UISettlementForm.h"

namespace Quillo {

void RegisterScreenForms() {
    using GameFramework::Layout;
    // The string must equal the form asset's file name without extension, or FormAvailable reports
    // the screen as absent.
    Layout::RegisterComponent<UIMainForm>("UIMainForm");
    Layout::RegisterComponent<UIBattlePrepareForm>("UIBattlePrepareForm");
    Layout::RegisterComponent<UIBattlingForm>("UIBattlingForm");
    Layout::RegisterComponent<UIBattlePauseForm>("UIBattlePauseForm");
    Layout::RegisterComponent<UISettlementForm>("UISettlementForm");
    Layout::RegisterComponent<UIBattleText>("UIBattleText");
    Layout::RegisterComponent<UIDroppedCost>("UIDroppedCost");
}

}  // namespace Quillo
