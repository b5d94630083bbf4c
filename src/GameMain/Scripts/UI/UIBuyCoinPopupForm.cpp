/*
 * Offers a player who is short of coins two ways out: buying coins with gems, or taking a free
 * food-speed or base-health upgrade for a video or a skip-ad ticket. The popup reads its
 * parameter, shows the shortfall and fills the list with coin cells copied from a template; for an
 * upgrade it also configures the free upgrade cell. The cells then act alone on the shared player
 * data and fire an event that makes the upgrade page redraw. The parameter is held from OnOpen to
 * OnClose, and a cell must be configured before its button means anything.
 */
#include "GameMain/Scripts/UI/UIBuyCoinPopupForm.h"

#include "Engine/Debug.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Event/EventSubscriber.h"
#include "GameMain/Scripts/Managers/AdAnalyticsSeam.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "GameMain/Scripts/Utility/UIUtility.h"

namespace Quillo {

namespace {
// Marks an amount the player cannot cover, both for a gem price and for the coin shortfall.
constexpr Engine::Color kRed{1, 0, 0, 1};

void Tap() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
}
// Takes a language key, not finished text; the word is looked up here.
void Tips(const std::string& word) {
    GameEntry::Event()->Fire(nullptr, TipsEventArgs::Create(ScreenUI::Word(word)));
}
// Reports which offer was tapped, such as NeedCoin_Gold50. Without an analytics manager nothing is
// sent.
void NeedCoinDesign(EnumShop id) {
    if (GameAnalyticsManager::Instance) GameAnalyticsManager::Instance->NeedCoinDesign("NeedCoin_" + EnumShopName(id));
}
void SetColor(Engine::Text* label, Engine::Color c) {
    if (label) label->color = c;
}
// Looks up a component by its path under the owner. Null means that either the path or the
// component on it was not found.
template <class T>
T* FindIn(Engine::Component* owner, const char* path) {
    auto* t = owner->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
Engine::GameObject* FindObject(Engine::Component* owner, const char* path) {
    auto* t = owner->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

// These names go into analytics events, so changing one splits its statistics. An id without a
// case here is given as its number in text form.
std::string EnumShopName(EnumShop id) {
    switch (id) {
        case EnumShop::Gold50:
            return "Gold50";
        case EnumShop::Gold300:
            return "Gold300";
        case EnumShop::Gold1800:
            return "Gold1800";
        case EnumShop::AdFoodUpgrade:
            return "AdFoodUpgrade";
        case EnumShop::AdHpUpgrade:
            return "AdHpUpgrade";
        default:
            return std::to_string(static_cast<int>(id));
    }
}

// ---------------------------------------------------------------- coin offer cell

UILackCoinCell::~UILackCoinCell() {
    // The handlers are removed before the subscriber returns to the pool. Released with them still
    // attached, it could be handed to another owner while its handlers point at this destroyed
    // cell.
    if (eventSubscriber) {
        eventSubscriber->UnSubscribeAll();
        GameFramework::ReferencePool::Release(eventSubscriber);
    }
}

// The click is hooked once for the life of the cell. What it buys is decided by the fields that
// ConfigureCell fills, so configuring again does not stack handlers.
void UILackCoinCell::Awake() {
    coinNumText = FindIn<Engine::Text>(this, "coinNumText");
    gemNumText = FindIn<Engine::Text>(this, "buyBtn/gemNumText");
    coinIcon = FindIn<Engine::Image>(this, "coinIcon");
    buyBtn = FindIn<Engine::Button>(this, "buyBtn");
    ScreenUI::OnClick(buyBtn, [this] { OnBuyBtnClick(); });
    if (auto* data = GameEntry::Data()) {
        dataPlayer = data->GetData<DataPlayer>();
        dataShop = data->GetData<DataShop>();
    }
}

// A hidden cell stops listening for gem changes. Showing it again does not bring the subscription
// back; ConfigureCell does.
void UILackCoinCell::OnDisable() {
    if (eventSubscriber) eventSubscriber->UnSubscribeAll();
}

// Binds the cell to one shop offer: icon, gem price, coin amount and button state, then the
// subscription that keeps the button current.
void UILackCoinCell::ConfigureCell(EnumShop id) {
    enumShop = id;
    if (coinIcon) coinIcon->sprite = DataShop::GetShopCoinIcon(id);
    shopData = dataShop ? dataShop->GetShopData(id) : nullptr;
    // Without a shop row or player data the offer cannot be sold, so the button is disabled and
    // the cell does not subscribe.
    if (!shopData || !dataPlayer) {
        Engine::Debug::LogError("UILackCoinCell: no Shop row " + std::to_string(static_cast<int>(id)));
        ScreenUI::SetInteractable(buyBtn, false);
        return;
    }
    const UserData& user = dataPlayer->userData;
    needGemNum = shopData->Diamond();
    // The amount depends on the player's age, food-speed level and timeline at this moment. It is
    // kept in coinNum, so a purchase pays what the label shows until the cell is configured again.
    coinNum =
        NumericalValueUtility::GetShopCoinNum(*shopData, user.CurrentAge, user.AgeFoodSpeedLevel, user.CurrentTimeline);
    ScreenUI::SetText(gemNumText, IntStringUtility::IntToString(needGemNum));
    ScreenUI::SetText(coinNumText, IntStringUtility::BigIntegerToString3(BigInteger(coinNum)));
    RefreshBtn();
    if (!eventSubscriber) eventSubscriber = EventSubscriber::Create(this);
    // Clears the subscription of an earlier configuration, so that one gem change does not call
    // the handler twice.
    eventSubscriber->UnSubscribeAll();
    eventSubscriber->Subscribe(PlayerDiamondChangeEventArgs::EventId,
                               GameFramework::EventHandler::Bind(this, &UILackCoinCell::OnPlayerDiamondChange));
}

void UILackCoinCell::RefreshBtn() {
    // Gems equal to the price are enough. With a price of 80, a player with 50 gems sees a red
    // price and a disabled button, and one with 80 sees a black price and can buy.
    bool enough = dataPlayer && dataPlayer->userData.gem >= needGemNum;
    SetColor(gemNumText, enough ? Engine::Color::black() : kRed);
    ScreenUI::SetInteractable(buyBtn, enough && shopData);
}

void UILackCoinCell::OnPlayerDiamondChange(void*, PlayerDiamondChangeEventArgs&) {
    RefreshBtn();
}

void UILackCoinCell::OnBuyBtnClick() {
    Tap();
    if (!shopData || !dataPlayer) return;
    // Sent before the gem check, so a tap that cannot be paid for is counted as well.
    NeedCoinDesign(enumShop);
    // The gems are compared again at the moment of the tap, since the button shows the state of
    // its last refresh.
    if (dataPlayer->userData.gem < needGemNum) {
        Tips("UITipsForm_LackGems");
        return;
    }
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::coincollect);
    // The price is taken as a negative gem change, and then the coins are added. The refresh event
    // follows both, so the upgrade page redraws with the new coins. The popup stays open for
    // further purchases.
    dataPlayer->AddGem(-needGemNum, "Shop", shopData->Name(), true, false);
    dataPlayer->AddCoin(coinNum, "Shop", true, true);
    GameEntry::Event()->Fire(this, RefreshUpgradeFormEventArgs::Create());
}

// ---------------------------------------------------------------- free upgrade cell

void UILackUpgradeCell::Awake() {
    // No click is hooked here, unlike in the coin cell: the handler depends on the upgrade type,
    // so Load attaches it on configuration.
    upgradeTipText = FindIn<Engine::Text>(this, "upgradeTipText");
    upgradeIcon = FindIn<Engine::Image>(this, "upgradeIcon");
    upgradeBtn = FindIn<Engine::Button>(this, "upgradeBtn");
    adIcon = FindObject(this, "upgradeBtn/adIcon");
    adTicketIcon = FindObject(this, "upgradeBtn/adTicketIcon");
    if (auto* data = GameEntry::Data()) dataPlayer = data->GetData<DataPlayer>();
}

void UILackUpgradeCell::ConfigureCell(UpgradeType type) {
    // A new configuration makes the answer to a video requested under an earlier one stale.
    ++configureSerial;
    upgradeType = type;
    Load();
    // Has to follow Load, because the markers depend on whether Load left the button enabled.
    RefreshMarkers();
}

void UILackUpgradeCell::Load() {
    ScreenUI::SetText(upgradeTipText, ScreenUI::Word("UILackUpgradeCell_UpgradeTipText"));
    // The old handler goes first, so a cell configured again does not keep the previous type's
    // click. With no player data, or with an unknown type, the button is left without a handler.
    ScreenUI::ClearClicks(upgradeBtn);
    if (!dataPlayer) return;
    const UserData& user = dataPlayer->userData;
    switch (upgradeType) {
        case UpgradeType::FoodSpeed:
            // The flag is the player's remaining chance for this kind of upgrade; Grant clears it
            // when the upgrade is given.
            ScreenUI::SetInteractable(upgradeBtn, user.canAdUpgradeFood);
            break;
        case UpgradeType::BaseHealth:
            ScreenUI::SetInteractable(upgradeBtn, user.canAdUpgradeBaseHealth);
            break;
        default:
            Engine::Debug::LogError("错误的枚举值");
            return;
    }
    // The handler carries its own copy of the type, so a tap asks for the upgrade the button was
    // configured for.
    UpgradeType type = upgradeType;
    ScreenUI::OnClick(upgradeBtn, [this, type] { OnUpgradeClick(type); });
}

void UILackUpgradeCell::RefreshMarkers() {
    // The ticket icon needs both an enabled button and a ticket in hand. Otherwise the video icon
    // is shown, also after the chance has been used.
    bool ticket = upgradeBtn && upgradeBtn->interactable && dataPlayer && dataPlayer->GetSkipAdTicketCount() > 0;
    ScreenUI::Show(adIcon, !ticket);
    ScreenUI::Show(adTicketIcon, ticket);
}

// Gives the free upgrade at once for a ticket, or requests a video and leaves the upgrade to its
// answer.
void UILackUpgradeCell::OnUpgradeClick(UpgradeType type) {
    Tap();
    if (!dataPlayer || !upgradeBtn || !upgradeBtn->interactable) return;
    // Whatever is not FoodSpeed is handled as base health. That holds because Load attaches this
    // handler for those two types and no others.
    const bool food = type == UpgradeType::FoodSpeed;
    const EnumShop row = food ? EnumShop::AdFoodUpgrade : EnumShop::AdHpUpgrade;
    NeedCoinDesign(row);
    // Checked before the shop row and the video service are looked up, so a ticket works without
    // either.
    if (dataPlayer->GetSkipAdTicketCount() > 0) {
        dataPlayer->ViewAd("AD", food ? "FoodUpgrade" : "HpUpgrade");
        Grant(type);
        return;
    }
    auto* dataShop = GameEntry::Data() ? GameEntry::Data()->GetData<DataShop>() : nullptr;
    const ShopData* shop = dataShop ? dataShop->GetShopData(row) : nullptr;
    auto* sdk = DravoParloomSDK::instance;
    if (!shop || !sdk) {
        Engine::Debug::LogError("UILackUpgradeCell: no video service or no Shop row for the free upgrade");
        dataPlayer->DisplayAdNotReadyMessage(false);
        return;
    }
    const std::string placement = shop->AdId();
    // The serial and the placement are copied into the callback, because the answer may come after
    // this method has returned and the cell has been configured again.
    const uint64_t serial = configureSerial;
    DataPlayer* player = dataPlayer;
    sdk->ShowVideoAd(
        [this, serial, type, placement](bool earned) {
            // A video that was not earned is reported first, whether or not the popup is still
            // showing.
            if (!earned) {
                AdAnalyticsSeam::Send({AdEventAction::FailedShow, AdEventType::RewardedVideo, "applovin", placement,
                                       AdErrorReason::Undefined});
                return;
            }
            // The popup was closed or reopened meanwhile: the chance is spent only by its own open.
            if (serial != configureSerial || !gameObject()->activeInHierarchy()) return;
            // Reached only while the configuration that asked is still the current one and the
            // cell is visible. The reward is reported to analytics after Grant has run.
            GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
            Grant(type);
            AdAnalyticsSeam::Send(
                {AdEventAction::RewardReceived, AdEventType::RewardedVideo, "applovin", placement, std::nullopt});
        },
        placement, [player](bool ready) { player->DisplayAdNotReadyMessage(ready); });
}

// Shared end of the ticket and video paths. It uses up the chance, raises the level, updates the
// button, saves and then tells the upgrade page.
void UILackUpgradeCell::Grant(UpgradeType type) {
    UserData& user = dataPlayer->userData;
    // One free upgrade per chance, however many taps or answers arrive.
    if (type == UpgradeType::FoodSpeed) {
        // The flag decides, not the button. With the flag set and level 4, the first call clears
        // it and gives level 5; a second call returns here without saving or showing a tip.
        if (!user.canAdUpgradeFood) return;
        user.canAdUpgradeFood = false;
        user.AgeFoodSpeedLevel += 1;
    } else {
        if (!user.canAdUpgradeBaseHealth) return;
        user.canAdUpgradeBaseHealth = false;
        user.AgeBaseHealthLevel += 1;
    }
    // The button is disabled before the markers are refreshed, since they read its state. Saving
    // comes before the event, so the new level is stored by the time the page is told to redraw.
    ScreenUI::SetInteractable(upgradeBtn, false);
    RefreshMarkers();
    dataPlayer->SaveData();
    GameEntry::Event()->Fire(this, RefreshUpgradeFormEventArgs::Create());
    Tips("UITipsForm_UpgradeSuccessText");
}

// ---------------------------------------------------------------- popup

void UIBuyCoinPopupForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (_uiBehavior) {
        titleText = _uiBehavior->FindTextMeshProUGUI("titleText");
        lackCoinNumText = _uiBehavior->FindTextMeshProUGUI("lackCoinNumText");
        buyCoinList = _uiBehavior->FindTransForm("buyCoinList");
        optionList = _uiBehavior->FindTransForm("optionList");
        info = _uiBehavior->FindTransForm("info");
        closeBtn = _uiBehavior->FindButton("close_btn");
        defaultCloseBtn = _uiBehavior->FindButton("default_close_btn");
        cellTemplate = _uiBehavior->FindGameObject("lack_coin_cell_template");
        if (auto* go = _uiBehavior->FindGameObject("UILackUpgradeCell"))
            lackUpgradeCell = go->GetComponent<UILackUpgradeCell>();
    }
    // The template serves just as a source for copies, so it is kept out of view itself.
    if (cellTemplate) cellTemplate->SetActive(false);
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
}

void UIBuyCoinPopupForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // The pointer is kept for the whole open because InitUI and RefreshUI read it later. A
    // parameter of another type gives null, and RefreshUI then does nothing.
    uIBuyCoinParam = dynamic_cast<UIBuyCoinParam*>(userData);
    if (!uIBuyCoinParam || !dataPlayer) {
        Engine::Debug::LogError("UIBuyCoinPopupForm: opened without its UIBuyCoinParam");
        ScreenUI::Show(lackUpgradeCell, false);
        return;
    }
    if (GameAnalyticsManager::Instance) GameAnalyticsManager::Instance->LogFormOpenDesign("UINeedCoin");
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(defaultCloseBtn, [this] { OnCloseBtnClick(); });
    Subscribe(PlayerCoinChangeEventArgs::EventId,
              GameFramework::EventHandler::Bind(this, &UIBuyCoinPopupForm::OnPlayerCoinChange));
    // Shortfall is cost minus coins: a cost of 500 with 120 coins gives 380, while 600 coins would
    // give -100, shown as 0. The saturating sum keeps extreme values from wrapping.
    int64_t lack = DataPlayer::SaturatingAdd64(uIBuyCoinParam->CostCoinNum, -dataPlayer->userData.coin);
    ScreenUI::SetText(lackCoinNumText, IntStringUtility::IntToString(std::max<int64_t>(0, lack)));
    // Runs after the number is set, because the size of a fitted block follows from its text.
    UIUtility::RefreshContentFitters(info);
    InitUI();
    RefreshUI();
}

void UIBuyCoinPopupForm::InitUI() {
    // An upgrade popup shows the free upgrade cell with the coin offers up to Gold300; any other
    // shows no upgrade cell, and the offers reach to Gold1800.
    ScreenUI::Show(lackUpgradeCell, false);
    if (uIBuyCoinParam->IsUpgradePopup) {
        // Shown before it is configured, since configuring uses the widgets the cell looks up in
        // Awake.
        ScreenUI::Show(lackUpgradeCell, true);
        if (lackUpgradeCell) lackUpgradeCell->ConfigureCell(uIBuyCoinParam->upgradeType);
        RefreshBuyCoinList(EnumShop::Gold50, EnumShop::Gold300);
    } else {
        RefreshBuyCoinList(EnumShop::Gold50, EnumShop::Gold1800);
    }
    // The offers have just been replaced, so the layout is rebuilt now instead of being drawn once
    // with the old sizes.
    if (auto* rt = optionList ? optionList->gameObject()->GetComponent<Engine::RectTransform>() : nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

// Replaces the offers with one cell for each id from first to last, both included. The loop steps
// through the numeric values, so an id placed between the two ends in the enum would appear as an
// offer too.
void UIBuyCoinPopupForm::RefreshBuyCoinList(EnumShop first, EnumShop last) {
    if (!buyCoinList) return;
    // Clears the cells of the previous open first; otherwise the offers would pile up with each
    // open.
    UIUtility::DestroyImmediateContent(buyCoinList);
    if (!cellTemplate) {
        Engine::Debug::LogError("UIBuyCoinPopupForm: no coin offer cell template");
        return;
    }
    for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id) {
        Engine::GameObject* copy = Engine::GameObject::Instantiate(cellTemplate, buyCoinList);
        // The copy of a hidden template starts hidden. It is switched on before ConfigureCell,
        // which needs the pointers filled in by Awake.
        copy->SetActive(true);
        if (auto* cell = copy->GetComponent<UILackCoinCell>())
            cell->ConfigureCell(static_cast<EnumShop>(id));
        else
            Engine::Debug::LogError("缺失组件");
    }
}

void UIBuyCoinPopupForm::RefreshUI() {
    if (!uIBuyCoinParam || !dataPlayer) return;
    // Red while the coins are below the cost, white once they reach it. A cost of 500 turns white
    // at exactly 500 coins.
    SetColor(lackCoinNumText, dataPlayer->userData.coin < uIBuyCoinParam->CostCoinNum ? kRed : Engine::Color::white());
    ScreenUI::SetText(titleText, ScreenUI::Word("UIBuyCoinPopupForm_NeedCoinText"));
}

void UIBuyCoinPopupForm::OnPlayerCoinChange(void*, PlayerCoinChangeEventArgs&) {
    // Coins bought in a cell can cover the cost while the popup is open, so the colour is judged
    // again on a coin change.
    RefreshUI();
}

void UIBuyCoinPopupForm::OnCloseBtnClick() {
    Tap();
    Close();
}

void UIBuyCoinPopupForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // OnOpen hooks both close buttons on each valid open, so they are cleared here.
    ScreenUI::ClearClicks(closeBtn);
    ScreenUI::ClearClicks(defaultCloseBtn);
    // The parameter belongs to this open. Dropping the pointer keeps a late RefreshUI from reading
    // it, as that method returns on null.
    uIBuyCoinParam = nullptr;
}

}  // namespace Quillo
