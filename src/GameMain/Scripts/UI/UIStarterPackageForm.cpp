/*
 * Shows the starter package by day and grants every day that is ready to claim with one button.
 * Opening registers the clicks, and RefreshUI numbers the day cells by their order and sets the
 * claim button from the player data. A claim walks the saved day states, moves each 1 to 2 while
 * granting its rewards, saves once and redraws. The cells read the same state list, so it has to
 * be updated before the redraw.
 */
#include "GameMain/Scripts/UI/UIStarterPackageForm.h"

#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIOfferPopup.h"
#include "GameMain/Scripts/UI/UIStarterPackageCell.h"

namespace Quillo {

void UIStarterPackageForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        titleText = uiBehavior->FindTextMeshProUGUI("titleText");
        claimText = uiBehavior->FindTextMeshProUGUI("claimText");
        dayRewards = uiBehavior->FindTransForm("dayRewards");
        claimBtn = uiBehavior->FindButton("claimBtn");
        closeBtn = uiBehavior->FindButton("close_btn");
    }
    auto* data = GameEntry::Data();
    dataPlayer = data->GetData<DataPlayer>();
    dataShop = data->GetData<DataShop>();
    dataStarterPackage = data->GetData<DataStarterPackage>();
}

void UIStarterPackageForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    UIOfferPopup::MarkOpened(dataPlayer, EnumUIForm::UIStarterPackageForm);
    ScreenUI::SetText(titleText, ScreenUI::Word("UIStarterPackageForm_TitleText"));
    ScreenUI::SetText(claimText, ScreenUI::Word("UIStarterPackageForm_ClaimText"));
    // Fetched on each opening and used later for the product id that accompanies granted rewards.
    shopData = dataShop ? dataShop->GetShopData(EnumShop::StarterPackage) : nullptr;
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(claimBtn, [this] { OnClaimBtnClick(); });
    RefreshUI();
    // Sent last, so listeners find the popup with its texts, cells and button already set.
    UIOfferPopup::FireOpened(this);
}

void UIStarterPackageForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // Pairs with the registrations in OnOpen, which are made again the next time the form opens.
    ScreenUI::ClearClicks(closeBtn);
    ScreenUI::ClearClicks(claimBtn);
    UIOfferPopup::FireClosed(this);
}

std::vector<UIStarterPackageCell*> UIStarterPackageForm::Cells() const {
    // Passing true includes inactive cells. Leaving them out would shift the positions, and
    // RefreshUI derives the day number from the position.
    return dayRewards ? dayRewards->gameObject()->GetComponentsInChildren<UIStarterPackageCell>(true)
                      : std::vector<UIStarterPackageCell*>{};
}

void UIStarterPackageForm::RefreshUI() {
    auto cells = Cells();
    // The first cell found is day 1, so the order of the cells in the layout determines which day
    // each one shows.
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->ConfigureCell(static_cast<int32_t>(i) + 1);
    ScreenUI::Show(claimBtn, true);
    // The button stays visible when there is nothing to claim and merely stops reacting. It is
    // also disabled when there is no player data.
    ScreenUI::SetInteractable(claimBtn, dataPlayer && dataPlayer->CheckStarterRewardCanClaim());
}

void UIStarterPackageForm::OnClaimBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!dataPlayer) return;
    const std::string product = shopData ? shopData->ProductId() : "";
    // A reference, so the states written in the loop go straight into the player's data.
    auto& info = dataPlayer->userData.starterRewardInfo;
    bool first = true;
    for (size_t d = 1; d <= info.size(); ++d) {
        // State 1 is the only one that can be claimed. With states 2, 1, 0, 1 the loop grants days
        // 2 and 4 and leaves 2, 2, 0, 2.
        if (info[d - 1] != 1) continue;
        // Played for the first claimed day only, so collecting several days at once does not stack
        // the sound.
        if (first) SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::coincollect);
        first = false;
        if (auto* a = ::GameAnalyticsManager::Instance) a->ClaimStarterDesign("ClaimStarter_" + std::to_string(d));
        // Marked before the rewards are handed out, so another pass over the list skips this day.
        info[d - 1] = 2;
        const StarterPackageData* day =
            dataStarterPackage ? dataStarterPackage->GetStarterPackageData(static_cast<int>(d)) : nullptr;
        if (!day) {
            GameFramework::Log::Error("Starter package day {0} has no row; nothing to grant.", d);
            continue;
        }
        // Every reward of the day is granted, including any beyond the number of slots in the
        // layout.
        for (const RewardTuple& reward : day->Rewards()) dataPlayer->ClaimReward(reward, "Shop", product);
    }
    // One save after the loop covers the changed states and the granted rewards of all days
    // together.
    dataPlayer->SaveData();
    // Redraws the cells from the new states, replacing red points with claimed masks, and checks
    // the claim button again.
    RefreshUI();
}

void UIStarterPackageForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    Close();
}

}  // namespace Quillo
