// The one place the game reports gameplay analytics: level progression, premium resource flow
// and design events, with their fixed event names. Statuses and flow types are the analytics
// client's numbers (Start 1, Complete 2, Fail 3; Source 1, Sink 2).
#pragma once
#include <string>

#include "Engine/Object.h"

class GameAnalyticsManager : public Engine::Component {
public:
    static inline GameAnalyticsManager* Instance = nullptr;

    void LogProgression(int status, const std::string& levelType, int timeline, int userAge, int enemyAge);
    void LogDungeonProgression(int status, const std::string& levelType, int dungeonLv);
    void LogGemResource(int flowType, int amount, const std::string& itemType, const std::string& itemId);
    void LogBlueBottleResource(int flowType, int amount, const std::string& itemType, const std::string& itemId);
    void LogRedBottleResource(int flowType, int amount, const std::string& itemType, const std::string& itemId);
    void LogAdTicketResource(int flowType, int amount, const std::string& itemType, const std::string& itemId);
    void LogGuideDesign(const std::string& name, int stepNum);
    void LogUnlockUnitDesign(int timeline, int userage, int uniteIdx);
    void LogBtnDesign(const std::string& btnFunc);
    void LogFormOpenDesign(const std::string& openForm);
    void ClaimStarterDesign(const std::string& eventName);
    void NeedCoinDesign(const std::string& eventName);
    void ClaimPrivilegeDesign(const std::string& eventName);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
