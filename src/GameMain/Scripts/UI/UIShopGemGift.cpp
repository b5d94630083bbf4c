/*
 * Gives gems for a ticket or a watched video. OnEnable prepares the panel and has RefreshUI derive
 * labels, icons and button from the day's view count. A click with a ticket in hand grants within
 * the same call; otherwise the video service gets a callback, and Grant runs once it reports a
 * reward. On both paths the view is counted before RefreshUI, so the redraw shows the new
 * remainder.
 */
#include "GameMain/Scripts/UI/UIShopGemGift.h"

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIShopForm.h"

namespace Quillo {

void UIShopGemGift::OnEnable() {
    // Init runs on the first enable only, so enabling the panel again does not register the click
    // handler a second time.
    if (!isInited) Init();
    RefreshUI();
}

void UIShopGemGift::OnDestroy() {
    *alive_ = false;
}

void UIShopGemGift::Init() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        icon4 = uiBehavior->FindImage("icon4");
        gem4CountTxt = uiBehavior->FindTextMeshProUGUI("gem4Count");
        buyBtn4 = uiBehavior->FindButton("buyBtn4");
        gem4PriceTxt = uiBehavior->FindTextMeshProUGUI("gem4Price");
        adIcon = uiBehavior->FindGameObject("ad_icon");
        ticketSkipAdIcon = uiBehavior->FindGameObject("adTicket_icon");
    }
    adGemItem = {icon4, gem4CountTxt, buyBtn4, gem4PriceTxt};
    ScreenUI::OnClick(buyBtn4, [this] { OnClickViewADBtn(); });
    if (auto* data = GameEntry::Data()) {
        dataPlayer = data->GetData<DataPlayer>();
        dataShop = data->GetData<DataShop>();
    }
    if (icon4) {
        ScreenUI::SetSprite(icon4, "Shop", "sd_zuanshidui4");
        icon4->SetNativeSize();
    }
    // Both labels stay blank until RefreshUI finds the shop row.
    ScreenUI::SetText(gem4CountTxt, "");
    ScreenUI::SetText(gem4PriceTxt, "");
    isInited = true;
}

int32_t UIShopGemGift::RemainingToday() const {
    // One view today gives 2 - 1 = 1. The result is not clamped, so callers test for above zero
    // and not for a nonzero value.
    return dataPlayer ? DailyLimit - dataPlayer->GetTodayShopAdViewCount(EnumShop::AdGem100) : 0;
}

bool UIShopGemGift::UsesTicket() const {
    // Holding a ticket is not enough: with no grants left this is false, and RefreshUI shows the
    // video icon beside a locked button.
    return dataPlayer && dataPlayer->GetSkipAdTicketCount() > 0 && RemainingToday() > 0;
}

void UIShopGemGift::RefreshUI() {
    if (!dataPlayer) return;
    int32_t remaining = RemainingToday();
    // A missing row leaves the two labels as they were; the icons and the button are still updated
    // below.
    if (const ShopData* row = dataShop ? dataShop->GetShopData(EnumShop::AdGem100) : nullptr) {
        const auto& nums = row->ItemsNum();
        ScreenUI::SetText(gem4CountTxt, nums.empty() ? "0" : std::to_string(nums[0]));
        ScreenUI::SetText(gem4PriceTxt, GameFramework::Text::Format("{0}/{1}", remaining, DailyLimit));
    }
    bool ticket = UsesTicket();
    ScreenUI::Show(ticketSkipAdIcon, ticket);
    ScreenUI::Show(adIcon, !ticket);
    ScreenUI::SetInteractable(buyBtn4, remaining > 0);
}

void UIShopGemGift::OnClickViewADBtn() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // Counts of 0 and 1 pass and 2 stops the click, which matches DailyLimit; a change to the
    // limit has to be made here too.
    if (!dataPlayer || dataPlayer->GetTodayShopAdViewCount(EnumShop::AdGem100) > 1) return;
    const ShopData* row = dataShop ? dataShop->GetShopData(EnumShop::AdGem100) : nullptr;
    if (!row) {
        GameFramework::Log::Error("id = {0},的商品获取不到配置数据", static_cast<int>(EnumShop::AdGem100));
        return;
    }
    if (dataPlayer->GetSkipAdTicketCount() > 0) {
        dataPlayer->ViewAd("AD", "Gem100");
        dataPlayer->AddGem(GemAmount, "Shop", row->AdId(), true, false);
        dataPlayer->AddTodayShopAdViewCount(EnumShop::AdGem100, 1);
        RefreshUI();
        GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
        dataPlayer->Context().OpenFlyForm(FlyItemType::GEM, 6, 0, {});
        return;
    }
    auto* sdk = DravoParloomSDK::instance;
    // Looks the form up when the answer comes and captures nothing. If the shop is no longer there
    // the cast gives null and the message is dropped.
    auto answer = [](bool isReady) {
        if (auto* shop = dynamic_cast<UIShopForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIShopForm)))
            shop->DisplayAdNotReadyMessage(isReady);
    };
    // With no video service the player gets the same "not ready" message as for a video that is
    // not loaded.
    if (!sdk) {
        Engine::Debug::LogError("UIShopGemGift: no video service");
        answer(false);
        return;
    }
    // The callback holds the flag weakly, so a pending video does not keep it in memory after the
    // panel is gone.
    std::weak_ptr<bool> alive = alive_;
    std::string adId = row->AdId();
    sdk->ShowVideoAd(
        [this, alive](bool earned) {
            // The lock fails once the panel's memory is freed, and the flag is false once
            // OnDestroy has run. Both are tested before Grant, which uses this panel.
            auto a = alive.lock();
            if (!earned || !a || !*a) return;
            Grant();
        },
        adId, answer);
}

void UIShopGemGift::Grant() {
    // The callback can run long after the click, so the row is looked up afresh instead of being
    // carried along.
    const ShopData* row = dataShop ? dataShop->GetShopData(EnumShop::AdGem100) : nullptr;
    if (!dataPlayer || !row) return;
    dataPlayer->AddGem(GemAmount, "Shop", row->AdId(), true, false);
    dataPlayer->AddTodayShopAdViewCount(EnumShop::AdGem100, 1);
    RefreshUI();
    GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
    // By the step rule in the header, 100 gems over 15 icons count up by ceil(100 / 15) = 7 per
    // icon.
    PlayFlyGemAnim(GemAmount, 15);
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::coincollect);
}

void UIShopGemGift::PlayFlyGemAnim(int64_t delta, int32_t icons) {
    if (!dataPlayer) return;
    // Grant adds the gems before it calls this, so the balance passed on is read after the grant.
    dataPlayer->PlayCounterFlyAnim(ProfileEventKind::GemUIChange, FlyItemType::GEM, dataPlayer->userData.gem, delta,
                                   icons);
}

}  // namespace Quillo
