// The root screen of the game procedure: the currency bar, the bottom bar with five page toggles
// (with their gates and red dots), the page title, the speed-up button with its countdown and the
// battle coin counter. The toggles only open page forms; each page closes itself when another
// page reports that it opened. While a battle is fought the bottom bar is hidden.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"

namespace Quillo {

class DataPlayer;
class DataLevel;
class DataShop;
class LevelControl;
class UIGuideMainForm;

class UIMainForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    // Covered by the pause popup, the form stays in view under its dim; only its updates (the
    // food clock, the countdown) stop until the popup closes.
    void OnPause() override {}
    void OnResume() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RefreshUI();
    void RefreshAdTicket();
    void TryOpenUIDailyTaskForm();
    void SetLanguage();
    LevelControl* GM_GetLevelControl() const { return levelControl; }

    void OnSpeedUpBtnClick();
    void DisplayAdNotReadyMessage(bool isReady);
    void OnDungeonToggle(bool isOn);
    void OnUpgradeToggle(bool isOn);
    void OnBattleToggle(bool isOn);
    void OnImproveToggle(bool isOn);
    void OnShopToggle(bool isOn);
    void OnAddGoldBtnClick();
    void OnAddGemBtnClick();

    void OnPlayerCurrencyChange(void* sender, GameFramework::GameEventArgs& e);
    void OnBattleStateChanged(void* sender, BattleStateChangedEventArgs& e);
    void OnResetMainForm(void* sender, ResetMainFormEventArgs& e);
    void OnFormTitleChange(void* sender, MainFormTitleChangeEventArgs& e);
    void OnRefreshMainForm(void* sender, RefreshMainFormEventArgs& e);
    void OnRefreshMainFormRedPoint(void* sender, RefreshMainFormRedPointEventArgs& e);
    void OnCoinUIChange(void* sender, CoinUIChangeEventArgs& e);
    void OnGemUIChange(void* sender, GemUIChangeEventArgs& e);
    void OnPlayerTicketSkipAdChange(void* sender, PlayerTicketSkipAdChangeEventArgs& e);
    void OnCoinDrop(void* sender, CoinDropEventArgs& e);
    void OnUIFormOpened(void* sender, UIFormOpenedEventArgs& e);

    int32_t CollectedCoinNum() const { return collectedCoinNum; }
    Engine::Toggle* PageToggle(MainFormToggleType type) const;
    Engine::GameObject* RedPoint(MainFormToggleType type) const;

private:
    struct Page {
        Engine::Toggle* toggle = nullptr;
        Engine::GameObject* selectImg = nullptr;
        Engine::Transform* icon = nullptr;
        Engine::GameObject* unlockMask = nullptr;
        Engine::GameObject* redPoint = nullptr;
        Engine::Text* label = nullptr;
    };
    static constexpr int kPages = 5;
    Page& PageOf(MainFormToggleType type) { return pages[static_cast<int>(type) - 1]; }
    const Page& PageOf(MainFormToggleType type) const { return pages[static_cast<int>(type) - 1]; }
    void OnToggle(MainFormToggleType type, bool isOn);
    void SetTabCaptions();
    void ApplyGate(MainFormToggleType type, EnumFunction gate);
    void SetRedPointByRule(MainFormToggleType type, RedPointTypeEnum rule);
    void TryGiftGem();
    void ShowFinger(Engine::Component* target);
    // Points at a page's tab only when that page can be opened in this build, so its step can be done.
    void ShowPageFinger(MainFormToggleType type);
    static EnumUIForm PageForm(MainFormToggleType type);
    void SetSpeedUpCountdown();
    void GrantSpeedUp();
    void OpenPage(EnumUIForm form);
    Engine::Routine RefreshLater(float seconds);
    bool BattleToggleOn() const;

    UIMainParam* uiMainParam = nullptr;
    LevelControl* levelControl = nullptr;
    UIBehavior* uiBehavior = nullptr;
    Engine::GameObject* bottomToggles = nullptr;
    std::array<Page, kPages> pages{};
    MainFormToggleType selectedPage = MainFormToggleType::Battle;
    Engine::Text* coinNum = nullptr;
    Engine::Text* gemNum = nullptr;
    Engine::Text* singleTitle = nullptr;
    Engine::Text* singleTitleShop = nullptr;
    Engine::GameObject* doubleTitleObj = nullptr;
    Engine::Text* doubleTitleMain = nullptr;
    Engine::Text* doubleTitleSub = nullptr;
    Engine::Text* collected_coin_desc = nullptr;
    Engine::Text* ad_not_ready_text = nullptr;
    Engine::GameObject* adNotReadyInfo = nullptr;
    Engine::GameObject* collectedCoin = nullptr;
    Engine::Text* collectedCoinNumText = nullptr;
    Engine::GameObject* speedUpArea = nullptr;
    Engine::Button* speedUpBtn = nullptr;
    Engine::GameObject* speedUpIdle = nullptr;
    Engine::GameObject* speedUpRunning = nullptr;
    Engine::Text* lastSpeedUpTimeText = nullptr;
    int64_t shownSpeedUpSeconds_ = -1;
    std::string shownSpeedUpText_;
    UIGuideMainForm* guide = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataLevel* dataLevel = nullptr;
    DataShop* dataShop = nullptr;
    Engine::GameObject* coinInfoObj = nullptr;
    Engine::GameObject* coinInfoAnimObj = nullptr;
    Engine::Text* coinAnimNum = nullptr;
    Engine::GameObject* gemInfoObj = nullptr;
    Engine::GameObject* gemInfoAnimObj = nullptr;
    Engine::Text* gemAnimNum = nullptr;
    Engine::GameObject* ticketSkipInfo = nullptr;
    Engine::Text* ticketSkipAdCount = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::GameObject* ticketSkipAdIcon = nullptr;
    int32_t collectedCoinNum = 0;
    AdNotReadyBanner banner;
    bool bound = false;
};

}  // namespace Quillo
