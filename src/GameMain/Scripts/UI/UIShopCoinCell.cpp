/*
 * Sells one coin offer for gems. Awake caches the widgets and data modules, ConfigureCell loads
 * the offer and works out price and amount, and RefreshBtn sets the button from the gem balance. A
 * click adds the coinNum worked out in ConfigureCell, so later progress of the player changes the
 * offer only when ConfigureCell runs again.
 */
#include "GameMain/Scripts/UI/UIShopCoinCell.h"

#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Shop/ShopCoinNum.h"
#include "GameMain/Scripts/Event/EventSubscriber.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"

namespace Quillo {

void UIShopCoinCell::Awake() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        coinNumText = uiBehavior->FindTextMeshProUGUI("coinNumText");
        gemNumText = uiBehavior->FindTextMeshProUGUI("gemNumText");
        coinIcon = uiBehavior->FindImage("coinIcon");
        buyBtn = uiBehavior->FindButton("buyBtn");
    }
    if (auto* data = GameEntry::Data()) {
        dataPlayer = data->GetData<DataPlayer>();
        dataShop = data->GetData<DataShop>();
    }
    ScreenUI::OnClick(buyBtn, [this] { OnBuyBtnClick(); });
}

void UIShopCoinCell::OnEnable() {
    if (!GameEntry::Event()) return;
    // A subscriber is needed on the first enable and again after each disable, because OnDisable
    // gives it back to the pool and clears the pointer.
    if (!eventSubscriber) eventSubscriber = EventSubscriber::Create(this);
    eventSubscriber->Subscribe(
        PlayerDiamondChangeEventArgs::EventId,
        GameFramework::EventHandler::Make(this, 1, [this](void*, GameFramework::GameEventArgs&) { RefreshBtn(); }));
}

void UIShopCoinCell::OnDisable() {
    if (!eventSubscriber) return;
    // The handler captures this cell, so it is dropped before the subscriber goes back to the
    // pool. The cleared pointer makes a repeated call return early.
    eventSubscriber->UnSubscribeAll();
    GameFramework::ReferencePool::Release(eventSubscriber);
    eventSubscriber = nullptr;
}

void UIShopCoinCell::ConfigureCell(EnumShop id) {
    enumShop = id;
    shopData = dataShop ? dataShop->GetShopData(id) : nullptr;
    // Without the row or the player the old texts and amounts stay in place, but the button is
    // locked and OnBuyBtnClick returns before taking gems.
    if (!shopData || !dataPlayer) {
        GameFramework::Log::Error("id = {0},的商品获取不到配置数据", static_cast<int>(id));
        ScreenUI::SetInteractable(buyBtn, false);
        return;
    }
    if (coinIcon)
        if (const Engine::Sprite* s = DataShop::GetShopCoinIcon(id)) coinIcon->SetSprite(s);
    const UserData& user = dataPlayer->userData;
    needGemNum = shopData->Diamond();
    coinNum = GetShopCoinNum64(*shopData, user.CurrentAge, user.AgeFoodSpeedLevel, user.CurrentTimeline);
    ScreenUI::SetText(gemNumText, IntStringUtility::IntToString(needGemNum));
    ScreenUI::SetText(coinNumText, IntStringUtility::BigIntegerToString3(BigInteger(coinNum)));
    RefreshBtn();
}

void UIShopCoinCell::RefreshBtn() {
    if (!dataPlayer) return;
    // A balance equal to the price is enough: at a price of 500, 500 gems give black text and an
    // active button, 499 give red text and a locked one.
    bool enough = shopData && dataPlayer->userData.gem >= needGemNum;
    if (gemNumText) gemNumText->color = enough ? Engine::Color{0, 0, 0, 1} : Engine::Color{1, 0, 0, 1};
    ScreenUI::SetInteractable(buyBtn, enough);
}

void UIShopCoinCell::OnBuyBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!dataPlayer || !shopData) return;
    // The balance is tested again at the moment of the click, before anything is taken; too few
    // gems only raise a tip.
    if (dataPlayer->userData.gem < needGemNum) {
        GameEntry::Event()->Fire(this, TipsEventArgs::Create(ScreenUI::Word("UITipsForm_LackGems")));
        return;
    }
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::coincollect);
    dataPlayer->AddGem(-needGemNum, "Shop", shopData->Name(), true, false);
    // The amount is 64-bit: added in one piece, then the same flight the 32-bit adder runs.
    dataPlayer->AddCoin2(coinNum, true);
    if (coinNum != 0) dataPlayer->PlayFlyCoinAnim(coinNum);
}

}  // namespace Quillo
