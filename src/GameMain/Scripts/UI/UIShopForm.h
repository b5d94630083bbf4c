// The Shop page of the main screen: the video gems, three coin offers for gems, the free skip-ad
// ticket every three days, the ticket counter (counting up while ticket icons fly into it) and the
// banner that tells that a video is not ready.
#pragma once
#include <vector>

#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"

namespace Quillo {

class DataPlayer;
class UIShopCoinCell;
class UIShopGemGift;
class UIShopItemCell;

class UIShopForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void DisplayAdNotReadyMessage(bool isReady);
    bool BannerAnimating() const { return banner.isAnimating(); }

    void OnMainFormToggleValueChanged(void* sender, MainFormTogglesEventArgs& e);
    void OnEnterNextDay(void* sender, DateChangedEventArgs& e);
    void OnPlayerTicketSkipAdChange(void* sender, PlayerTicketSkipAdChangeEventArgs& e);
    void PlayTicketFlyAnim(void* sender, AdTicketUIChangeEventArgs& e);

    UIShopCoinCell* CoinCell(int i) const { return coinCells[i]; }
    UIShopItemCell* FreeTicketCell() const { return uIShopItemCells.empty() ? nullptr : uIShopItemCells.front(); }
    UIShopGemGift* GemGift() const { return shopGemGift; }

private:
    UIBehavior* uiBehavior = nullptr;
    Engine::Transform* adaptTrans = nullptr;
    Engine::GameObject* adTicketObj = nullptr;
    Engine::GameObject* adTicketAnimObj = nullptr;
    Engine::Text* adTicketTxt = nullptr;
    Engine::Text* adTicketAnimText = nullptr;
    Engine::Text* ad_not_ready_text = nullptr;
    Engine::GameObject* adNotReadyInfo = nullptr;
    // The ticket cells of the page in layout order; the layout holds the free ticket only.
    std::vector<UIShopItemCell*> uIShopItemCells;
    DataPlayer* dataPlayer = nullptr;
    UIShopCoinCell* coinCells[3] = {nullptr, nullptr, nullptr};
    UIShopGemGift* shopGemGift = nullptr;
    AdNotReadyBanner banner;
};

}  // namespace Quillo
