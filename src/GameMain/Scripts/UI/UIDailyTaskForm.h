// The daily-task popup over the battle page: the open stage of the day's chain (its number of
// five, the task with its progress, the gem reward) and a claim button that lights up when the
// stage is done. It closes when another page is chosen and when the day's chain is complete.
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/Data/Player/TaskStage.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Engine {
class Animator;
}

namespace Quillo {

class DailyTask;
class DataPlayer;
class DataLevel;
class DataTask;
class DataUnit;
class TaskData;

class UIDailyTaskForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnClickReceiveReward();
    void FlyGem();
    bool CanGetRewardFromCurrentTaskStage() const;

    void OnTaskUpdata(void* sender, DailyTaskUpdateEventArgs& e);
    void OnMainFormToggleValueChanged(void* sender, MainFormTogglesEventArgs& e);
    void OnLanguageChange(void* sender, LanguageChangeEventArgs& e);

    // The task text of a stage: "{0}" becomes "progress/target"; for a troop task naming a unit
    // slot, "{1}" becomes that unit's name in the player's current age (left as it is when the
    // slot is outside the age's units).
    std::string TaskText(const std::string& desc, int32_t type, const std::vector<int32_t>& value,
                         const TaskStage& stage) const;

#if defined(QUILLO_DEBUG_BUILD)
    // Debug operations (the asset may bind them; other builds have none).
    void OnClickAddCoint(const std::string& typed);
    void OnClickKillEnemy(const std::string& typed);
    void OnClickProduceFood(const std::string& typed);
    void OnWatchAd(const std::string& typed);
    void OnClickProduceSolider(const std::string& typed);
    void GM_FinishCurrentTaskStage();
    // A typed count: a whole number from 0 to 10000, else 0 with a log line.
    static int ParseDebugCount(const std::string& typed);
#endif

    const TaskStage* Shown() const {
        return hasStage ? &currentTaskStage : nullptr;
    }

private:
    Engine::Routine CloseLater(float seconds);

    UIBehavior* uiBehavior = nullptr;
    Engine::Text* taskTitle = nullptr;
    Engine::Text* taskDesc = nullptr;
    Engine::Image* rewardIcon = nullptr;
    Engine::Text* rewardValue = nullptr;
    Engine::Button* receiveBtn = nullptr;
    Engine::Text* receiveText = nullptr;
    Engine::GameObject* normalBg = nullptr;
    Engine::GameObject* highLightBg = nullptr;
    Engine::Animator* rootAnimator = nullptr;
    Engine::Transform* flyOriginPoint = nullptr;
    DailyTask* dailyTask = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataTask* dataTask = nullptr;
    DataLevel* dataLevel = nullptr;
    DataUnit* dataUnit = nullptr;
    TaskStage currentTaskStage;
    bool hasStage = false;
    bool closing = false;
};

}  // namespace Quillo
