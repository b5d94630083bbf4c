/*
 * Registers the shop, privilege and starter package forms, along with the cells they contain,
 * under the type names that layouts refer to. One call covers the whole group and has to come
 * before the first of these layouts is loaded.
 */
#include "GameMain/Scripts/UI/OfferForms.h"

#include "Framework/Layout/Layout.h"
#include "GameMain/Scripts/UI/UIPrivilegeCell.h"
#include "GameMain/Scripts/UI/UIPrivilegeForm.h"
#include "GameMain/Scripts/UI/UIShopCoinCell.h"
#include "GameMain/Scripts/UI/UIShopForm.h"
#include "GameMain/Scripts/UI/UIShopGemGift.h"
#include "GameMain/Scripts/UI/UIShopItemCell.h"
#include "GameMain/Scripts/UI/UIStarterPackageCell.h"
#include "GameMain/Scripts/UI/UIStarterPackageForm.h"
#include "GameMain/Scripts/UI/WordLabel.h"

namespace Quillo {

void RegisterOfferForms() {
    using GameFramework::Layout;
    Layout::RegisterComponent<UIShopForm>("UIShopForm");
    Layout::RegisterComponent<UIShopGemGift>("UIShopGemGift");
    Layout::RegisterComponent<UIShopCoinCell>("UIShopCoinCell");
    Layout::RegisterComponent<UIShopItemCell>("UIShopItemCell");
    Layout::RegisterComponent<UIPrivilegeForm>("UIPrivilegeForm");
    Layout::RegisterComponent<UIPrivilegeCell>("UIPrivilegeCell");
    Layout::RegisterComponent<UIPrivilegeItemCell>("UIPrivilegeItemCell");
    Layout::RegisterComponent<UIStarterPackageForm>("UIStarterPackageForm");
    Layout::RegisterComponent<UIStarterPackageCell>("UIStarterPackageCell");
    Layout::RegisterComponent<UIStarterPackageItemCell>("UIStarterPackageItemCell");
    // The word label has its own registration function, called here so that it is available along
    // with these forms.
    RegisterWordLabel();
}

}  // namespace Quillo
