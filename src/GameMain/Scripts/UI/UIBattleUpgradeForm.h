// The upgrade page: two sub-pages chosen by toggles. Upgrades holds the three unit slots of the
// current age with their unlock buttons and the food-speed and base-health upgrades (held buttons
// repeat); Evolution holds the current and next age, the evolve and travel sections with their
// rewards, and the timeline button. A purchase the coins do not cover opens the coin popup once
// the shop is unlocked. Evolving or travelling saves, opens the timeline screens and closes the
// page once they report that they opened.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Engine/Routine.h"
#include "GameMain/Scripts/Data/Player/UserData.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class DataPlayer;
class DataLevel;
class DataUnit;
class LevelData;
class UnitData;
class UIBtnHold;

class UIBattleUpgradeForm : public UGuiFormEx {
public:
    static constexpr const char* UpgradesTitle = "UIMainForm_UpgradesTitle";
    static constexpr const char* EvolutionTitle = "UIMainForm_EvolutionTitle";

    struct UnitUIInfo {
        Engine::Image* unitBg = nullptr;
        Engine::Image* unitRect = nullptr;
        Engine::Image* unitImg = nullptr;
        Engine::Image* unitMaskImg = nullptr;
        Engine::Text* unitText = nullptr;
        Engine::Button* unitUnlockBtn = nullptr;
    };

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void SetLanguage();
    void OnTimelineBtnClick();
    void OnUpgradesToggle(bool isOn);
    void OnEvolutionToggle(bool isOn);
    void OnUnitUnlockBtnClick(int index);
    void OnFoodUpgradeBtnClick();
    void OnHealthUpgradeBtnClick();
    void OnEvolveBtnClick();
    void OnTravelBtnClick();
    void FlyEvolveReward();
    void FlyTravelReward();

    // A cost as the 64-bit number the coin adders and the popup take: saturated, never wrapped.
    static int64_t CostToInt64(const BigInteger& cost);
    // The sub-page the page opens on: Evolution when travel is open or the next age is affordable.
    static bool StartsOnEvolution(const UserData& user);

    bool UpgradesShown() const { return ScreenUI::Shown(upgradesSelectImg); }
    bool EvolutionShown() const { return ScreenUI::Shown(evolutionSelectImg); }

private:
    // The popup when the shop is open; false when nothing was opened.
    bool ShortOfCoins(bool isUpgradePopup, UpgradeType type, int64_t cost);
    void FireTitle(const char* title);
    void SetCost(Engine::Button* button, const char* labelPath, const BigInteger& cost, const char* layoutPath);
    void SetAge(Engine::Image* img, Engine::Text* text, const LevelData* level);
    void ClearRedDotsIfBothOff();
    Engine::Routine RefreshLayout(Engine::RectTransform* rect);
    void StopHold(UIBtnHold* hold);
    void OnMainFormToggleValueChanged(void* sender, MainFormTogglesEventArgs& e);
    void OnUIFormOpened(void* sender, UIFormOpenedEventArgs& e);
    void OnRefreshUI(void* sender, RefreshUpgradeFormEventArgs& e);

    UIBehavior* _uiBehavior = nullptr;
    Engine::GameObject* upgrades = nullptr;
    std::array<UnitUIInfo, 3> units{};
    Engine::Text* foodSpeed = nullptr;
    Engine::Button* foodUpgradeBtn = nullptr;
    Engine::Text* healthNum = nullptr;
    Engine::Button* healthUpgradeBtn = nullptr;
    Engine::GameObject* evolution = nullptr;
    Engine::GameObject* evolve = nullptr;
    Engine::Text* timelineTitle = nullptr;
    Engine::Text* timelineDifficulty = nullptr;
    Engine::Image* currentAgeImg = nullptr;
    Engine::Text* currentAgeText = nullptr;
    Engine::Image* nextAgeImg = nullptr;
    Engine::Text* nextAgeText = nullptr;
    Engine::GameObject* evolveReward = nullptr;
    Engine::Text* rewardNum = nullptr;
    Engine::Button* evolveBtn = nullptr;
    Engine::GameObject* travel = nullptr;
    Engine::Text* travelText = nullptr;
    Engine::GameObject* travelReward = nullptr;
    Engine::Button* travelBtn = nullptr;
    Engine::Text* travelCondition = nullptr;
    Engine::Button* timelineBtn = nullptr;
    Engine::Toggle* upgradesToggle = nullptr;
    Engine::Image* upgradesSelectImg = nullptr;
    Engine::Toggle* evolutionToggle = nullptr;
    Engine::Image* evolutionSelectImg = nullptr;
    Engine::Transform* adaptTrans = nullptr;
    Engine::Text* foodText = nullptr;
    Engine::Text* healthText = nullptr;
    Engine::Text* rewardText = nullptr;
    Engine::Text* travelBtnText = nullptr;
    Engine::Text* travelConditionText = nullptr;
    Engine::Text* evolveBtnText = nullptr;
    Engine::Text* evolveDescText = nullptr;
    Engine::Text* upgradeBgText = nullptr;
    Engine::Text* evolutionBgText = nullptr;
    Engine::Text* upgradeSelectText = nullptr;
    Engine::Text* evolutionSelectText = nullptr;
    Engine::GameObject* upgradesRedPoint = nullptr;
    Engine::GameObject* evolutionRedPoint = nullptr;
    Engine::GameObject* evolutionUnlockMask = nullptr;
    UIBtnHold* foodHold = nullptr;
    UIBtnHold* healthHold = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataLevel* dataLevel = nullptr;
    DataUnit* dataUnit = nullptr;

    const LevelData* currentLevel = nullptr;
    std::array<const UnitData*, 3> currentLevelUnits{};
    bool openedEventCanClose = false;
    bool logicCanClose = false;
    // Evolve and travel act once per open, whatever arrives before the page has closed.
    bool progressed = false;
};

}  // namespace Quillo
