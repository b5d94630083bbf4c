// The day's chain of task stages: draws each stage, counts its progress from game events and
// pays its gems when it is claimed. The chain lives in the saved record; every change saves.
#pragma once
#include <cstdint>
#include <optional>

#include "Framework/Event/EventHandler.h"
#include "GameMain/Scripts/Data/Player/DailyTaskData.h"
#include "GameMain/Scripts/Event/GameEvents.h"

namespace Quillo {

class DataPlayer;
class DataTask;
class TaskData;
class TaskManager;
class EventSubscriber;

class DailyTask {
public:
    static constexpr int MaxTaskStageCount = 5;

    // Sets up or restores today's chain (today: the corrected clock's local date).
    DailyTask(TaskManager* taskManager, DataPlayer* dataPlayer, DataTask* dataTask);
    ~DailyTask();
    DailyTask(const DailyTask&) = delete;
    DailyTask& operator=(const DailyTask&) = delete;

    bool IsDailyTaskCompleted() const;
    int32_t MaxStageCount() const { return MaxTaskStageCount; }
    // 1-based position of the first stage not yet claimed, which becomes the open stage; 0 when
    // every stage is claimed (the open stage then stays as it was).
    int32_t CurrentTaskStageIndex();
    // The open stage, or null.
    const TaskStage* CurrentTaskStage() const;
    void ReceiveTaskReward();
    void GM_FinishCurrentTaskStage();
    void SaveAndSendChange();

    void Subscribe(int id, GameFramework::EventHandler handler);
    void UnSubscribeAll();

    // The target of a new stage of that Task row, from the player's progress now.
    static int32_t GetTaskTargetValue(const TaskData& task, DataPlayer& dataPlayer);

    void OnEnterNextDay(void* sender, DateChangedEventArgs& e);
    void OnPlayerCoinChange(void* sender, CoinDropEventArgs& e);
    void OnKillEnemy(void* sender, KillEnemyUnitEventArgs& e);
    void OnProduceFood(void* sender, ProduceFoodEventArgs& e);
    void OnWatchAdSucced(void* sender, WatchAdSucceedEventArgs& e);
    void OnSendTroop(void* sender, SendTroopEventArgs& e);

private:
    DailyTaskData& Data() const;
    // Appends a new stage unlike today's; false (and the chain done for today) when none is left.
    bool RandomTaskStageWithDiffId();
    void InitTaskStageSubscribe();
    void AddProgress(int64_t amount);

    TaskManager* taskManager;
    DataPlayer* dataPlayer;
    DataTask* dataTask;
    std::optional<size_t> currentTaskStage;  // index into the chain's stages
    EventSubscriber* eventSubscriber = nullptr;
};

}  // namespace Quillo
