// The popup that ends a battle with a reward: coins for the main line (doubled by a video or a
// skip-ad ticket), gems for a zombie-rush win, red bottles for a legends win. Taking the reward
// grants it, advances the progression, flies the icons to their counters and saves; closing
// returns the battle to Stop.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"

namespace Quillo {

class DataPlayer;
class DataShop;

class UISettlementForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void RefreshTicket();
    // Grants the reward of this settlement: the main line's coins times rewardMultiPercent / 100
    // (100 for the plain reward), the dungeons' reward as it is; then saves.
    void RefreshPlayerLevelData(int32_t rewardMultiPercent);
    void OnAdBtnClick();
    void OnCloseBtnClick();
    void DisplayAdNotReadyMessage(bool isReady);
    void OnPlayerTicketSkipAdChange(void* sender, PlayerTicketSkipAdChangeEventArgs& e);
    void PlayFlyCoinAnim(int64_t deltaCoinCount);
    void PlayFlyGemAnim(int64_t deltaGemCount);
    void PlayFlyRedBottleAnim(int32_t count);

    // The doubling factor of a video for an AdBooster effect: in hundredths, and as shown ("0.##").
    static std::pair<int32_t, std::string> FactorPercent(float adBooster);
    // The doubling factor the video button shows, in hundredths (200 without bonuses).
    int32_t AdFactorPercent() const { return adFactorPercent; }
    const UISettlementParam* Param() const { return settlementParam; }
    bool RewardTaken() const { return rewardTaken; }

private:
    void SetGoinText();
    // Grants once per open: false when this open has already granted.
    bool TakeReward();

    UIBehavior* _uiBehavior = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* rewardNumText = nullptr;
    Engine::Text* ticketSkipAdCount = nullptr;
    Engine::Text* goinText = nullptr;
    Engine::Text* collect_btn_text = nullptr;
    Engine::Text* ad_not_ready_text = nullptr;
    Engine::Text* closeText = nullptr;  // the close button's own label
    Engine::Image* rewardItemIcon = nullptr;
    Engine::Button* adButton = nullptr;
    Engine::Button* collectBtn = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::GameObject* ticketSkipAdIcon = nullptr;
    Engine::GameObject* ticketSkipInfo = nullptr;
    Engine::GameObject* adNotReadyInfo = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataShop* dataShop = nullptr;

    UISettlementParam* settlementParam = nullptr;
    float adBoosterIncrease = 1;
    int32_t adFactorPercent = 200;
    AdNotReadyBanner banner;
    bool rewardTaken = false;
    // Tells a video result which open asked for it; a result for an ended open grants nothing.
    uint64_t openSerial = 0;
    bool isOpen = false;
    // An open without its parameter closes at the first update (a close inside the open is too early).
    bool closeAtUpdate = false;
};

}  // namespace Quillo
