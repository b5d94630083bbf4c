/*
 * Ties names used in layouts to component types, so a layout can create these screens and cells by
 * name. Registration has to run before the first layout that uses one of the names is built.
 */
#include "GameMain/Scripts/UI/UpgradeForms.h"

#include "Framework/Layout/Layout.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIBattleUpgradeForm.h"
#include "GameMain/Scripts/UI/UIBuyCoinPopupForm.h"
#include "GameMain/Scripts/UI/UITimelineForms.h"

namespace Quillo {

void RegisterUpgradeForms() {
    using GameFramework::Layout;
    Layout::RegisterComponent<UIBattleUpgradeForm>("UIBattleUpgradeForm");
    Layout::RegisterComponent<UIBuyCoinPopupForm>("UIBuyCoinPopupForm");
    // The cells are components of their own, so they need entries beside the popup's.
    Layout::RegisterComponent<UILackCoinCell>("UILackCoinCell");
    Layout::RegisterComponent<UILackUpgradeCell>("UILackUpgradeCell");
    Layout::RegisterComponent<UITimelineForm>("UITimelineForm");
    Layout::RegisterComponent<UITimelineTravelForm>("UITimelineTravelForm");
    Layout::RegisterComponent<UISkipTimelineForm>("UISkipTimelineForm");
}

}  // namespace Quillo
