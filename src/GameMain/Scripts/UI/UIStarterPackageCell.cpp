/*
 * Draws one day of the starter package and the reward slots inside it. The day cell writes its
 * heading, matches its child slots to the rewards of that day, hides the surplus and passes day
 * and slot index to each used slot. A slot then picks icon and count from the reward and shows a
 * red point or a claimed mask from the player's saved day state. Both cells only read that state;
 * configuring them again after it changes brings them up to date.
 */
#include "GameMain/Scripts/UI/UIStarterPackageCell.h"

#include <algorithm>

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIOfferPopup.h"

namespace Quillo {

namespace {
// Days count from 1 and the list from 0, so day 3 reads info[2]. A missing player, a day below 1
// or a day past the end gives 0, which shows neither mark. The check for day < 1 must come first,
// because a negative number cast to size_t would become huge.
int32_t DayState(const DataPlayer* player, int32_t day) {
    if (!player || day < 1) return 0;
    const auto& info = player->userData.starterRewardInfo;
    return static_cast<size_t>(day) <= info.size() ? info[day - 1] : 0;
}
}  // namespace

// ---- reward slot ------------------------------------------------------------------------------

void UIStarterPackageItemCell::Awake() {
    Find();
}

// Called from Awake and again from ConfigureCell when needed, so it has to stay repeatable. It
// looks things up and changes nothing visible.
void UIStarterPackageItemCell::Find() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        rewardBg = uiBehavior->FindImage("rewardBg");
        iconImg = uiBehavior->FindImage("iconImg");
        redPoint = uiBehavior->FindGameObject("redPoint");
        claimMask = uiBehavior->FindGameObject("claimMask");
        rewardNumText = uiBehavior->FindTextMeshProUGUI("rewardNumText");
    }
    if (auto* data = GameEntry::Data()) {
        dataPlayer = data->GetData<DataPlayer>();
        dataStarterPackage = data->GetData<DataStarterPackage>();
    }
}

void UIStarterPackageItemCell::ConfigureCell(int32_t dayIndex, int32_t itemId) {
    // A cell can be configured before its Awake has run, for example while its object is still
    // inactive.
    if (!uiBehavior) Find();
    starterPackageData = dataStarterPackage ? dataStarterPackage->GetStarterPackageData(dayIndex) : nullptr;
    // The negative test protects the cast after it. On failure the method returns before touching
    // any widget, so the slot keeps its earlier look.
    if (!starterPackageData || itemId < 0 || static_cast<size_t>(itemId) >= starterPackageData->Rewards().size()) {
        GameFramework::Log::Error("Starter package day {0} has no reward {1}.", dayIndex, itemId);
        return;
    }
    const RewardTuple& reward = starterPackageData->Rewards()[itemId];
    // The kind decides how the id is read: 2 means a card id and 1 an EnumItem value. Other kinds
    // leave icon and count untouched.
    if (reward.kind == 2) {
        const auto* cards = GameEntry::Data()->GetData<DataCard>();
        const CardData* card = cards ? cards->GetCardData(reward.id) : nullptr;
        if (card) {
            if (rewardBg)
                if (const Engine::Sprite* s = DataCard::CardQualityBgItem(card->Rarity())) rewardBg->SetSprite(s);
            ScreenUI::SetSprite(iconImg, "Card", card->Icon());
        } else {
            GameFramework::Log::Error("Starter package day {0}: no card {1}.", dayIndex, reward.id);
        }
        // The count is written even if the card row was not found, so the amount stays visible
        // without an icon.
        ScreenUI::SetText(rewardNumText, UIOfferPopup::CountText(reward.count));
    } else if (reward.kind == 1) {
        auto item = static_cast<EnumItem>(reward.id);
        if (iconImg)
            if (const Engine::Sprite* s = DataShop::GetItemIcon(item)) iconImg->SetSprite(s);
        // A coin reward is reported in the log and its count text is left as it was.
        if (item == EnumItem::Coin)
            Engine::Debug::LogError("MyError: 新手礼包里面有金币");
        else
            ScreenUI::SetText(rewardNumText, UIOfferPopup::CountText(reward.count));
    }
    // Both marks are cleared first because the same slot is configured again after a claim. Going
    // from state 1 to 2 must remove the red point as well as show the mask.
    ScreenUI::Show(redPoint, false);
    ScreenUI::Show(claimMask, false);
    int32_t state = DayState(dataPlayer, dayIndex);
    if (state == 1)
        ScreenUI::Show(redPoint, true);
    else if (state == 2)
        ScreenUI::Show(claimMask, true);
}

bool UIStarterPackageItemCell::RedPointShown() const {
    return redPoint && redPoint->activeSelf();
}
bool UIStarterPackageItemCell::ClaimMaskShown() const {
    return claimMask && claimMask->activeSelf();
}

// ---- day --------------------------------------------------------------------------------------

void UIStarterPackageCell::Awake() {
    Find();
}

void UIStarterPackageCell::Find() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        dayIndexText = uiBehavior->FindTextMeshProUGUI("dayIndexText");
        rewards = uiBehavior->FindTransForm("rewards");
    }
    if (auto* data = GameEntry::Data()) {
        dataPlayer = data->GetData<DataPlayer>();
        dataStarterPackage = data->GetData<DataStarterPackage>();
    }
}

std::vector<UIStarterPackageItemCell*> UIStarterPackageCell::Slots() const {
    std::vector<UIStarterPackageItemCell*> out;
    if (!rewards) return out;
    // The position in the result equals the child index. A child without the component contributes
    // a null pointer, so callers must check each entry.
    for (int i = 0; i < rewards->childCount(); ++i)
        out.push_back(rewards->GetChild(i)->gameObject()->GetComponent<UIStarterPackageItemCell>());
    return out;
}

void UIStarterPackageCell::ConfigureCell(int32_t dayIndex) {
    if (!uiBehavior) Find();
    ScreenUI::SetText(dayIndexText, ScreenUI::Word("UISevenDaysCell_day_bg_day") + " " + std::to_string(dayIndex));
    if (!rewards) return;
    const StarterPackageData* data = dataStarterPackage ? dataStarterPackage->GetStarterPackageData(dayIndex) : nullptr;
    // A day without a row counts as zero rewards, which hides every slot.
    size_t count = data ? data->Rewards().size() : 0;
    // A layout with more slots than the day has rewards hides the extra ones.
    for (int k = 0; k < rewards->childCount(); ++k) {
        Engine::GameObject* slot = rewards->GetChild(k)->gameObject();
        // With three slots and two rewards, k = 0 and 1 are used and k = 2 is hidden.
        bool used = static_cast<size_t>(k) < count;
        // Set in both directions, so a slot hidden for a shorter day comes back for a longer one.
        // Activation precedes ConfigureCell, which fills in an active slot.
        slot->SetActive(used);
        if (!used) continue;
        if (auto* cell = slot->GetComponent<UIStarterPackageItemCell>()) cell->ConfigureCell(dayIndex, k);
    }
}

}  // namespace Quillo
