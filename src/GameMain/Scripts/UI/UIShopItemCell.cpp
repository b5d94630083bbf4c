/*
 * Draws a ticket offer and handles the claim of the free one. ConfigureCell relies on the data
 * modules found in Awake and decides whether the row is free. For a free row Update calls
 * RefreshFreeState about once a second, which compares network time with the due tick in the
 * player's data. A claim moves that tick forward, adds the tickets, saves, and redraws the cell.
 */
#include "GameMain/Scripts/UI/UIShopItemCell.h"

#include <algorithm>

#include "Engine/Time.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"

namespace Quillo {

void UIShopItemCell::Awake() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        buyBtn = uiBehavior->FindButton("buyBtn");
        price = uiBehavior->FindTextMeshProUGUI("price");
        itemCount = uiBehavior->FindTextMeshProUGUI("itemCount");
        freeTipObj = uiBehavior->FindGameObject("free");
        nextFreeText = uiBehavior->FindTextMeshProUGUI("next_free_time_text");
        freeCountDownTime = uiBehavior->FindTextMeshProUGUI("freeCountDownTime");
    }
    ScreenUI::OnClick(buyBtn, [this] { OnBuyBtnClick(); });
    if (auto* data = GameEntry::Data()) {
        dataPlayer = data->GetData<DataPlayer>();
        dataShop = data->GetData<DataShop>();
    }
}

void UIShopItemCell::ConfigureCell(EnumShop id) {
    _id = id;
    _shopData = dataShop ? dataShop->GetShopData(id) : nullptr;
    if (!_shopData) {
        GameFramework::Log::Error("id = {0},的商品获取不到配置数据", static_cast<int>(id));
        return;
    }
    isFreeItem = _shopData->ProductId().empty();
    const auto& nums = _shopData->ItemsNum();
    ScreenUI::SetText(itemCount, nums.empty() ? "0" : std::to_string(nums[0]));
    if (!isFreeItem) {
        // Offers for money only show their price: nothing here charges.
        ScreenUI::SetText(price, _shopData->PriceShow());
        ScreenUI::Show(freeTipObj, false);
        return;
    }
    ScreenUI::SetText(price, ScreenUI::Word("UIShopItemCell_buyBtn4_price"));
    ScreenUI::SetText(nextFreeText, ScreenUI::Word("UIShopForm_UIShopItemCell_free_next_free_time_text"));
    // The value -1 equals neither drawn state, so the call below sets the tip and the button even
    // when the cell was already configured in the same state.
    waiting_ = -1;
    RefreshFreeState();
}

void UIShopItemCell::Update() {
    if (!isFreeItem || !_shopData) return;
    secondCountDownTime += Engine::Time::deltaTime();
    if (secondCountDownTime > 1.0f) {
        // Taking off one second instead of zeroing keeps the remainder: 1.02 leaves 0.02. This
        // timer only paces the redraw; the time shown comes from the clock, so a slow frame adds
        // no drift.
        secondCountDownTime -= 1.0f;
        RefreshFreeState();
    }
}

void UIShopItemCell::RefreshFreeState() {
    if (!dataPlayer || !isFreeItem) return;
    int64_t now = TimeUtility::GetNetNow().Ticks();
    int64_t due = dataPlayer->userData.ticksForFreeTicket;
    // Claimable from the due moment on, as the claim itself tests.
    bool waiting = now < due;
    if (waiting) ScreenUI::SetText(freeCountDownTime, GetTimeString(due - now));
    // The countdown text above changes on every call while waiting, but the tip and button are
    // touched only when the state flips.
    if (waiting_ == (waiting ? 1 : 0)) return;
    waiting_ = waiting ? 1 : 0;
    ScreenUI::Show(freeTipObj, waiting);
    ScreenUI::SetInteractable(buyBtn, !waiting);
    if (!waiting) ScreenUI::SetText(freeCountDownTime, "");
}

// Hours are the total and not the hour of the day, so a wait of several days loses nothing. For
// 3725 seconds, or 37,250,000,000 ticks, the division gives 1, and the text is "1h 2m 5s". Zero or
// negative ticks give "0s".
std::string UIShopItemCell::GetTimeString(int64_t ticks) {
    TimeSpan span{std::max<int64_t>(0, ticks)};
    std::string out;
    // Any remaining fraction of an hour counts as "above 0 hours": the text reads 0h 0m 1s at the end.
    bool hours = span.Ticks() > 0;
    if (hours) out += std::to_string(span.Ticks() / TimeSpan::TicksPerHour) + "h";
    bool minutes = false;
    if (hours) {
        out += " " + std::to_string(span.Minutes()) + "m";
        minutes = true;
    } else if (span.Minutes() >= 1) {
        out += std::to_string(span.Minutes()) + "m";
        minutes = true;
    }
    if (span.Seconds() >= 0 || minutes) out += (minutes ? " " : "") + std::to_string(span.Seconds()) + "s";
    return out;
}

void UIShopItemCell::OnBuyBtnClick() {
    if (!_shopData || !dataPlayer || !isFreeItem) return;
    int64_t now = TimeUtility::GetNetNow().Ticks();
    // Tested again here because the button is redrawn only about once a second. A click at exactly
    // the due tick passes, as in RefreshFreeState.
    if (now < dataPlayer->userData.ticksForFreeTicket) return;
    const auto& nums = _shopData->ItemsNum();
    // This check stands before the timer is moved, so a row without an amount does not cost the
    // player the claim.
    if (nums.empty()) {
        GameFramework::Log::Error("id = {0},的商品获取不到配置数据", static_cast<int>(_id));
        return;
    }
    // The next claim counts from now and not from the old due tick, so claiming a day late puts
    // the next one three full days away. Timer and tickets both change before SaveData, so one
    // save covers both.
    dataPlayer->userData.ticksForFreeTicket = now + FreeTicketPeriodTicks;
    dataPlayer->AddTicketSkipAd(nums[0], "Shop", "FreeAdTicket", false);
    dataPlayer->SaveData();
    PlayFlyAdTicketAnim(nums[0], 1);
    // Shows the countdown and locks the button at once instead of at the next one-second step.
    RefreshFreeState();
}

void UIShopItemCell::PlayFlyAdTicketAnim(int32_t delta, int32_t icons) {
    if (!dataPlayer) return;
    dataPlayer->PlayCounterFlyAnim(ProfileEventKind::AdTicketUIChange, FlyItemType::SHOPADTICKET,
                                   dataPlayer->GetSkipAdTicketCount(), delta, icons);
}

}  // namespace Quillo
