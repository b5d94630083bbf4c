// The not-enough-coin popup of the upgrade page: how many coins are missing, coin packs bought
// with gems, and for the food-speed and base-health upgrades one free upgrade per main-line battle
// paid by a video or a skip-ad ticket. It tells the upgrade page to refresh after every grant.
#pragma once
#include <cstdint>
#include <string>

#include "GameMain/Scripts/Data/Shop/EnumShop.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class DataPlayer;
class DataShop;
class EventSubscriber;
class ShopData;

// "Gold300" for the analytics names ("NeedCoin_Gold300").
std::string EnumShopName(EnumShop id);

// One coin pack: its coins, its gem price and the buy button.
class UILackCoinCell : public Engine::CloneableComponent<UILackCoinCell> {
public:
    UILackCoinCell() = default;
    UILackCoinCell(const UILackCoinCell& o) : Engine::CloneableComponent<UILackCoinCell>(o) {}
    ~UILackCoinCell() override;

    void ConfigureCell(EnumShop enumShop);
    void RefreshBtn();
    void OnBuyBtnClick();
    EnumShop Shop() const { return enumShop; }
    int32_t CoinNum() const { return coinNum; }
    int32_t NeedGemNum() const { return needGemNum; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnPlayerDiamondChange(void* sender, PlayerDiamondChangeEventArgs& e);
    Engine::Text* coinNumText = nullptr;
    Engine::Text* gemNumText = nullptr;
    Engine::Image* coinIcon = nullptr;
    Engine::Button* buyBtn = nullptr;
    EventSubscriber* eventSubscriber = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataShop* dataShop = nullptr;
    const ShopData* shopData = nullptr;
    EnumShop enumShop = EnumShop::None;
    int32_t needGemNum = 500;
    int32_t coinNum = 300;
};

// The free food-speed or base-health upgrade, once per main-line battle and kind.
class UILackUpgradeCell : public Engine::CloneableComponent<UILackUpgradeCell> {
public:
    UILackUpgradeCell() = default;
    UILackUpgradeCell(const UILackUpgradeCell& o) : Engine::CloneableComponent<UILackUpgradeCell>(o) {}

    void ConfigureCell(UpgradeType type);
    void RefreshMarkers();
    UpgradeType Type() const { return upgradeType; }

protected:
    void Awake() override;

private:
    void Load();
    void OnUpgradeClick(UpgradeType type);
    void Grant(UpgradeType type);
    Engine::Text* upgradeTipText = nullptr;
    Engine::Image* upgradeIcon = nullptr;
    Engine::Button* upgradeBtn = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::GameObject* adTicketIcon = nullptr;
    DataPlayer* dataPlayer = nullptr;
    UpgradeType upgradeType = UpgradeType::None;
    // Tells a video result which configuration asked for it: a result that arrives after the
    // popup closed or was reopened grants nothing twice.
    uint64_t configureSerial = 0;
};

class UIBuyCoinPopupForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnCloseBtnClick();
    const UIBuyCoinParam* Param() const { return uIBuyCoinParam; }
    UILackUpgradeCell* LackUpgradeCell() const { return lackUpgradeCell; }
    Engine::Transform* BuyCoinList() const { return buyCoinList; }

private:
    void InitUI();
    void RefreshBuyCoinList(EnumShop first, EnumShop last);
    void OnPlayerCoinChange(void* sender, PlayerCoinChangeEventArgs& e);

    UIBehavior* _uiBehavior = nullptr;
    Engine::GameObject* cellTemplate = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* lackCoinNumText = nullptr;
    Engine::Transform* buyCoinList = nullptr;
    Engine::Transform* optionList = nullptr;
    Engine::Transform* info = nullptr;
    Engine::Button* closeBtn = nullptr;
    Engine::Button* defaultCloseBtn = nullptr;
    UILackUpgradeCell* lackUpgradeCell = nullptr;
    DataPlayer* dataPlayer = nullptr;
    UIBuyCoinParam* uIBuyCoinParam = nullptr;
};

}  // namespace Quillo
