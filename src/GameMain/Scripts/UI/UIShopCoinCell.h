// A coin offer of the shop: gems for coins, the amount growing with the player's age, food-speed
// level and timeline. Its button follows every gem change while the cell is enabled.
#pragma once
#include <cstdint>

#include "Engine/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/Data/Shop/EnumShop.h"

namespace Quillo {

class DataPlayer;
class DataShop;
class EventSubscriber;
class ShopData;
class UIBehavior;

class UIShopCoinCell : public Engine::CloneableComponent<UIShopCoinCell> {
public:
    void ConfigureCell(EnumShop enumShop);
    void RefreshBtn();
    void OnBuyBtnClick();

    int32_t NeedGemNum() const { return needGemNum; }
    int64_t CoinNum() const { return coinNum; }
    Engine::Button* BuyBtn() const { return buyBtn; }
    Engine::Text* GemNumText() const { return gemNumText; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UIBehavior* uiBehavior = nullptr;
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
    int64_t coinNum = 300;
};

}  // namespace Quillo
