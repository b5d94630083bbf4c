// The shop's video gems: 100 gems for a rewarded video, or for a skip-ad ticket spent in its
// place, at most twice per local date. Shows the amount, the grants left today ("{0}/{1}") and
// whether the next grant takes a ticket or a video.
#pragma once
#include <cstdint>
#include <memory>

#include "Engine/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

namespace Quillo {

class DataPlayer;
class DataShop;
class UIBehavior;

class UIShopGemGift : public Engine::CloneableComponent<UIShopGemGift> {
public:
    static constexpr int32_t DailyLimit = 2;
    static constexpr int32_t GemAmount = 100;

    struct ShopItem {
        Engine::Image* icon = nullptr;
        Engine::Text* gemCountTxt = nullptr;
        Engine::Button* buyBtn = nullptr;
        Engine::Text* gemPriceTxt = nullptr;
    };

    void RefreshUI();
    void OnClickViewADBtn();
    // The gem counter of the main screen counts up by ceil(delta / icons) per arriving icon.
    void PlayFlyGemAnim(int64_t delta, int32_t icons);

    bool UsesTicket() const;
    int32_t RemainingToday() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Init();
    void Grant();

    UIBehavior* uiBehavior = nullptr;
    Engine::Image* icon4 = nullptr;
    Engine::Text* gem4CountTxt = nullptr;
    Engine::Button* buyBtn4 = nullptr;
    Engine::Text* gem4PriceTxt = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::GameObject* ticketSkipAdIcon = nullptr;
    ShopItem adGemItem;
    DataPlayer* dataPlayer = nullptr;
    DataShop* dataShop = nullptr;
    bool isInited = false;
    // A video answer that arrives after the panel was destroyed finds this cleared.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quillo
