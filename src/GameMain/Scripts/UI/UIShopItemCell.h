// A ticket offer of the shop. The free row (no product id) gives its skip-ad tickets once every
// three days and shows the time to the next claim; the timer lives in the saved profile, so it
// runs on while the shop is closed or the game is not running.
#pragma once
#include <cstdint>
#include <string>

#include "Engine/Object.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/Data/Shop/EnumShop.h"

namespace Quillo {

class DataPlayer;
class DataShop;
class ShopData;
class UIBehavior;

class UIShopItemCell : public Engine::CloneableComponent<UIShopItemCell> {
public:
    static constexpr int64_t FreeTicketPeriodTicks = 3LL * 24 * 3600 * 10000000LL;

    void ConfigureCell(EnumShop id);
    void RefreshFreeState();
    void OnBuyBtnClick();
    // The skip-ad ticket counter of the shop steps from the old count up to the new one.
    void PlayFlyAdTicketAnim(int32_t delta, int32_t icons);
    // "71h 59m 59s": whole total hours, then minutes and seconds of the remaining ticks.
    static std::string GetTimeString(int64_t ticks);

    bool IsFreeItem() const { return isFreeItem; }
    bool Waiting() const { return waiting_ == 1; }
    Engine::Button* BuyBtn() const { return buyBtn; }
    Engine::Text* CountDown() const { return freeCountDownTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    UIBehavior* uiBehavior = nullptr;
    Engine::Button* buyBtn = nullptr;
    Engine::Text* price = nullptr;
    Engine::Text* itemCount = nullptr;
    Engine::GameObject* freeTipObj = nullptr;
    Engine::Text* nextFreeText = nullptr;
    Engine::Text* freeCountDownTime = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataShop* dataShop = nullptr;
    EnumShop _id = EnumShop::None;
    const ShopData* _shopData = nullptr;
    bool isFreeItem = false;
    float secondCountDownTime = 0;
    int waiting_ = -1;  // -1 not drawn yet, 0 claimable, 1 waiting
};

}  // namespace Quillo
