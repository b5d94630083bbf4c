/*
 * Turns gameplay moments into analytics events and passes them to AnalyticsClient. Progression
 * calls go straight to the client, while resource and design calls run through two local helpers
 * that fix the argument shape. One component holds the static Instance from its Awake until its
 * OnDestroy, and that holder alone initialises the client in Start. The reporting methods keep no
 * state and do not look at Instance, so an event reported before Start reaches the client ahead of
 * Initialize.
 */
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"

#include "Engine/Debug.h"
#include "Framework/Text.h"
#include "Platform/AnalyticsClient.h"

using GameFramework::Text::Format;
using Platform::AnalyticsClient;

namespace {
// Shared path of the four currency methods. The flow type is cast without a range check, so
// callers must pass one of the client's own numbers. The amount becomes a float, which holds whole
// numbers exactly up to 16777216; 16777217 would arrive as 16777216.
void Resource(int flowType, const char* currency, int amount, const std::string& itemType, const std::string& itemId) {
    AnalyticsClient::AddResourceEvent(static_cast<Platform::GAResourceFlowType>(flowType), currency,
                                      static_cast<float>(amount), itemType, itemId);
}
// Gives every design event the value 1, so the sum of the values equals the number of events.
void Design(const std::string& eventName) {
    AnalyticsClient::AddDesignEvent(eventName, 1.0f);
}
}  // namespace

void GameAnalyticsManager::Awake() {
    // The first component to wake keeps the slot; a later one destroys its whole game object, not
    // just itself.
    if (!Instance) {
        Instance = this;
        return;
    }
    if (Instance != this) Engine::GameObject::Destroy(gameObject());
}

void GameAnalyticsManager::Start() {
    // A duplicate waiting for its destruction does not start the client again.
    if (Instance == this) AnalyticsClient::Initialize();
}

void GameAnalyticsManager::OnDestroy() {
    // The check matters for a duplicate: its destruction must not clear the slot the surviving
    // manager still holds.
    if (Instance == this) Instance = nullptr;
}

// The level type is accepted but not sent; the three numbers alone name the step. Timeline 2, user
// age 3 and enemy age 1 give Timeline_2, UserAge_3, EnemyAge_1, from the widest part to the
// narrowest.
void GameAnalyticsManager::LogProgression(int status, const std::string&, int timeline, int userAge, int enemyAge) {
    AnalyticsClient::AddProgressionEvent(
        static_cast<Platform::GAProgressionStatus>(status),
        {Format("Timeline_{0}", timeline), Format("UserAge_{0}", userAge), Format("EnemyAge_{0}", enemyAge)});
}

// Sends two parts instead of three, and here the level type is used: it comes first, unchanged,
// followed by the level number.
void GameAnalyticsManager::LogDungeonProgression(int status, const std::string& levelType, int dungeonLv) {
    AnalyticsClient::AddProgressionEvent(static_cast<Platform::GAProgressionStatus>(status),
                                         {levelType, Format("DungenLevel_{0}", dungeonLv)});
}

void GameAnalyticsManager::LogGemResource(int flowType, int amount, const std::string& itemType,
                                          const std::string& itemId) {
    Resource(flowType, "Gem", amount, itemType, itemId);
}
void GameAnalyticsManager::LogBlueBottleResource(int flowType, int amount, const std::string& itemType,
                                                 const std::string& itemId) {
    Resource(flowType, "BlueBottle", amount, itemType, itemId);
}
void GameAnalyticsManager::LogRedBottleResource(int flowType, int amount, const std::string& itemType,
                                                const std::string& itemId) {
    Resource(flowType, "RedBottle", amount, itemType, itemId);
}
void GameAnalyticsManager::LogAdTicketResource(int flowType, int amount, const std::string& itemType,
                                               const std::string& itemId) {
    Resource(flowType, "AdTicket", amount, itemType, itemId);
}

// The name argument is ignored, so steps are told apart by number alone: step 4 is sent as
// UserGuide:Step-4.
void GameAnalyticsManager::LogGuideDesign(const std::string&, int stepNum) {
    Design(Format("UserGuide:Step-{0}", stepNum));
}

// Timeline 1, user age 2 and unit 0 give UnlockUnit:Timeline-1:UserAge-2:UnitIdx-0. The numbers
// are sent as received, with no shift between zero-based and one-based counting.
void GameAnalyticsManager::LogUnlockUnitDesign(int timeline, int userage, int uniteIdx) {
    Design(Format("UnlockUnit:Timeline-{0}:UserAge-{1}:UnitIdx-{2}", timeline, userage, uniteIdx));
}

// The caller's text is the complete event name; no prefix is added, so callers must keep their
// names distinct from other design events.
void GameAnalyticsManager::LogBtnDesign(const std::string& btnFunc) {
    Design(btnFunc);
}

void GameAnalyticsManager::LogFormOpenDesign(const std::string& openForm) {
    // The prefix appears in the debug log only; the client receives the bare name.
    Engine::Debug::Log("LogFormOpenDesign:" + openForm);
    Design(openForm);
}

void GameAnalyticsManager::ClaimStarterDesign(const std::string& eventName) {
    Engine::Debug::Log("ClaimStarterDesign:" + eventName);
    Design(eventName);
}

void GameAnalyticsManager::NeedCoinDesign(const std::string& eventName) {
    Engine::Debug::Log("NeedCoinDesign:" + eventName);
    Design(eventName);
}

void GameAnalyticsManager::ClaimPrivilegeDesign(const std::string& eventName) {
    Engine::Debug::Log("ClaimPrivilegeDesign:" + eventName);
    Design(eventName);
}
