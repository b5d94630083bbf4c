/*
 * Ties type names to component classes so that the layout loader can create the improve page, its
 * popups and its cells from layout files. It has to run before a layout naming one of these types
 * is loaded.
 */
#include "GameMain/Scripts/UI/ImproveForms.h"

#include <nlohmann/json.hpp>

#include "Framework/Layout/Layout.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"
#include "GameMain/Scripts/UI/UICardCell.h"
#include "GameMain/Scripts/UI/UICardForms.h"
#include "GameMain/Scripts/UI/UIImproveForm.h"
#include "GameMain/Scripts/UI/UIRuneCell.h"
#include "GameMain/Scripts/UI/UIRuneForms.h"
#include "GameMain/Scripts/UI/UISkillCell.h"
#include "GameMain/Scripts/UI/UISkillForms.h"

namespace Quillo {

// Each string is the lookup key for its class. Renaming a class leaves the key as it is; changing
// a key means changing the layouts that use it.
void RegisterImproveForms() {
    using GameFramework::Layout;
    Layout::RegisterComponent<UIImproveForm>("UIImproveForm");
    Layout::RegisterComponent<UICardDetailPopupForm>("UICardDetailPopupForm");
    Layout::RegisterComponent<UICardGachaResultForm>("UICardGachaResultForm");
    Layout::RegisterComponent<UICardGachaInfoForm>("UICardGachaInfoForm");
    Layout::RegisterComponent<UICardTotalBoostsForm>("UICardTotalBoostsForm");
    Layout::RegisterComponent<UISkillDetailPopupForm>("UISkillDetailPopupForm");
    Layout::RegisterComponent<UISkillAscendForm>("UISkillAscendForm");
    Layout::RegisterComponent<UISkillGachaResultForm>("UISkillGachaResultForm");
    Layout::RegisterComponent<UIRuneDetailPopupForm>("UIRuneDetailPopupForm");
    Layout::RegisterComponent<UIRuneTotalBoostsForm>("UIRuneTotalBoostsForm");
    Layout::RegisterComponent<UIRuneResetForm>("UIRuneResetForm");
    // The cells are registered next to the forms because layouts name them as components in the
    // same way.
    Layout::RegisterComponent<UICardCell>("UICardCell");
    Layout::RegisterComponent<UICardGachaCell>("UICardGachaCell");
    Layout::RegisterComponent<UISkillCell>("UISkillCell");
    Layout::RegisterComponent<UISkillGachaCell>("UISkillGachaCell");
    Layout::RegisterComponent<UIRuneCell>("UIRuneCell");
}

}  // namespace Quillo
