// The battle HUD: the food clock, the three unit buttons gated by the food on hand, the skill
// buttons (each once per battle), one grant of extra food per battle by video or skip-ad ticket,
// the coin and kill counters, floating food numbers and battle texts, and the pause button.
// It steers the battle only through events and closes when the battle leaves Battling.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"

namespace Engine {
class Slider;
}

namespace Quillo {

class DataPlayer;
class DataUnit;
class DataSkill;
class DataShop;
class UnitData;

class UIBattlingForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    // Covered by the pause popup, the form stays in view under its dim; only its updates (the
    // food clock, the countdown) stop until the popup closes.
    void OnPause() override {}
    void OnResume() override {}

    void RefreshUI();
    void RefreshAdTicket();
    void SetLanguage();
    void OnUnitButtonClick(int index);
    void OnSkillBtnClick(int skillIdx);
    void OnAdFoodBtnClick();
    void OnPauseButtonClick();
    void PlayReleaseSkillSound(EnumSkill enumSkill);
    void DisplayAdNotReadyMessage(bool isReady);
    void GM_AddFood(int32_t foodCount);

    void OnBattleStateChanged(void* sender, BattleStateChangedEventArgs& e);
    void OnCoinDrop(void* sender, CoinDropEventArgs& e);
    void OnFoodDrop(void* sender, FoodDropEventArgs& e);
    void OnTextAppear(void* sender, TextAppearEventArgs& e);
    void OnRefreshBattleInfo(void* sender, RefreshBattleInfoEventArgs& e);
    void OnPlayerTicketSkipAdChange(void* sender, PlayerTicketSkipAdChangeEventArgs& e);

    // State, read by tests and the debug console.
    int32_t CurrentFood() const { return currentFood; }
    int32_t AdFoodNum() const { return adFoodNum; }
    float TimePerFood() const { return timePerFood; }
    float Duration() const { return duration; }
    int32_t CoinNum() const { return coinNum; }
    int32_t DefeatedEnemyCount() const { return currentDefeatedEnemyCount; }
    bool SkillUsable(int i) const { return i >= 0 && i < 3 && usableSkills[i]; }
    Engine::Button* UnitButton(int i) const { return i >= 0 && i < 3 ? unitBtns[i] : nullptr; }
    Engine::Button* SkillButton(int i) const { return i >= 0 && i < 3 ? skillBtns[i] : nullptr; }
    Engine::Button* AdFoodButton() const { return adFoodBtn; }
    Engine::Slider* CostSlider() const { return costSlider; }
    Engine::GameObject* SliderSpine() const { return sliderSpine; }

private:
    // Extra food is granted once per battle, and only to the open that asked for it.
    void GrantExtraFood();
    // The layout point under a world point, as the game camera sees it.
    Engine::Vector2 FloatingPosition(Engine::Vector2 world) const;
    Engine::GameObject* SpawnFloating(Engine::GameObject* templ, Engine::Vector2 world);

    UIBehavior* _uiBehavior = nullptr;
    Engine::Button* pauseButton = nullptr;
    std::array<Engine::Button*, 3> skillBtns{};
    std::array<Engine::GameObject*, 3> skillMasks{};
    std::array<Engine::Image*, 3> skillIcons{};
    std::array<Engine::Button*, 3> unitBtns{};
    std::array<Engine::Image*, 3> unitImgs{};
    std::array<Engine::Text*, 3> unitCosts{};
    std::array<Engine::GameObject*, 3> unitMasks{};
    Engine::Slider* costSlider = nullptr;
    Engine::GameObject* sliderSpine = nullptr;
    Engine::Text* currentFoodNum = nullptr;
    Engine::GameObject* collectedCoin = nullptr;
    Engine::Text* coinNumText = nullptr;
    Engine::GameObject* battleTargetInfo = nullptr;
    Engine::Text* targetInfoText = nullptr;
    Engine::Button* adFoodBtn = nullptr;
    Engine::Text* adFoodNumText = nullptr;
    Engine::GameObject* adNotReadyInfo = nullptr;
    Engine::Text* adNotReadyText = nullptr;
    Engine::Text* ticketSkipAdCount = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::GameObject* ticketSkipAdIcon = nullptr;
    Engine::GameObject* ticketSkipInfo = nullptr;
    Engine::Text* collectedCoinDescText = nullptr;
    Engine::GameObject* battleTextTemplate = nullptr;
    Engine::GameObject* droppedCostTemplate = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataUnit* dataUnit = nullptr;
    DataSkill* dataSkill = nullptr;
    DataShop* dataShop = nullptr;

    int32_t currentFood = 0;
    int32_t adFoodNum = 0;
    float timePerFood = 0;
    float duration = 0;
    bool producing = false;
    std::array<const UnitData*, 3> units{};
    std::vector<int32_t> unitsFood;
    int32_t coinNum = 0;
    int32_t currentDefeatedEnemyCount = 0;
    int32_t targetDefeatedEnemyNum = 0;
    std::array<bool, 3> usableSkills{true, true, true};
    AdNotReadyBanner banner;
    bool extraFoodGranted = false;
    bool isOpen = false;
    // An open without its battle closes at the first update (a close inside the open is too early).
    bool closeAtUpdate = false;
    uint64_t openSerial = 0;
};

}  // namespace Quillo
