/*
 * Runs the day's chain of task stages held in the player's saved record. The constructor keeps
 * today's chain or starts a new one, then subscribes to the event the open stage counts. Those
 * events end in AddProgress, which clamps and saves; ReceiveTaskReward pays a full stage and draws
 * the next, and a day change replaces the chain with one fresh stage. currentTaskStage is an index
 * into the saved list, so it must be set before InitTaskStageSubscribe picks the event.
 */
#include "GameMain/Scripts/Data/Task/DailyTask.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Debug.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/GameFrameworkException.h"
#include "Framework/ReferencePool.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Event/EventSubscriber.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"

namespace Quillo {
using GameFramework::EventHandler;
namespace Text = GameFramework::Text;

namespace {

// Whole local dates: a return on the same day of a later month is a new day.
bool SameLocalDate(int64_t ticks, const Platform::DateTime& now) {
    Platform::DateTime day(ticks);
    return day.Year() == now.Year() && day.Month() == now.Month() && day.Day() == now.Day();
}

// Pins a 64-bit result to the int32 limits instead of letting it wrap: 3,000,000,000 becomes
// 2,147,483,647.
int32_t Saturate32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Single precision, halves to even (the default rounding mode).
int32_t RoundToInt(float v) {
    // Positive infinity gives the maximum; NaN and negative infinity give 0, since neither
    // compares greater than 0.
    if (!std::isfinite(v)) return v > 0 ? std::numeric_limits<int32_t>::max() : 0;
    return Saturate32(static_cast<int64_t>(std::nearbyint(v)));
}

}  // namespace

DailyTask::DailyTask(TaskManager* taskManager, DataPlayer* dataPlayer, DataTask* dataTask)
    : taskManager(taskManager), dataPlayer(dataPlayer), dataTask(dataTask) {
    DailyTaskData& d = Data();
    const Platform::DateTime now = TimeUtility::GetNetNow();
    if (!SameLocalDate(d.dailyTaskDate, now) || d.taskStages.empty()) {
        d.isDailyTaskCompleted = false;
        d.dailyTaskDate = now.Ticks();
        // Cleared before the draw, so an earlier day's tasks may come up again here;
        // OnEnterNextDay draws first and so excludes them.
        d.taskStages.clear();
        RandomTaskStageWithDiffId();
    }
    // The first unclaimed stage becomes the open one. When all are claimed the index stays empty,
    // and only the day change is followed.
    for (size_t i = 0; i < d.taskStages.size(); ++i) {
        if (!d.taskStages[i].isRewardSended) {
            currentTaskStage = i;
            break;
        }
    }
    InitTaskStageSubscribe();
}

DailyTask::~DailyTask() {
    if (eventSubscriber) GameFramework::ReferencePool::Release(eventSubscriber);  // drops what is left
}

// A live reference into the saved record, not a copy: writes through it are what SaveData later
// stores.
DailyTaskData& DailyTask::Data() const {
    return dataPlayer->userData.dailyTaskData;
}

bool DailyTask::IsDailyTaskCompleted() const {
    return Data().isDailyTaskCompleted;
}

int32_t DailyTask::CurrentTaskStageIndex() {
    const auto& stages = Data().taskStages;
    for (size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i].isRewardSended) {
            currentTaskStage = i;
            return static_cast<int32_t>(i + 1);
        }
    }
    return 0;
}

const TaskStage* DailyTask::CurrentTaskStage() const {
    if (!currentTaskStage || *currentTaskStage >= Data().taskStages.size()) return nullptr;
    // Points into the stage vector, so appending a stage or replacing the list can invalidate it.
    return &Data().taskStages[*currentTaskStage];
}

int32_t DailyTask::GetTaskTargetValue(const TaskData& task, DataPlayer& dataPlayer) {
    const UserData& u = dataPlayer.userData;
    const int64_t v0 = task.Value().empty() ? 0 : task.Value()[0];
    const float foodSpeed = NumericalValueUtility::FoodProductionSpeed(u.AgeFoodSpeedLevel);
    int64_t target = 0;
    switch (task.Type()) {
        case 1:
            // The 6LL makes the product 64-bit, and the division comes last to keep precision.
            // Timeline 2, age 3 and factor 50 give 9 * 50 * 272 / 100 = 1224.
            target = (6LL * u.CurrentTimeline + u.CurrentAge - 6) * v0 * 272 / 100;
            break;
        case 2: {
            auto enemies = dataPlayer.Context().GetMainLineEnemyCount(u.CurrentTimeline, u.NewestEnemyAge);
            if (!enemies) {
                Engine::Debug::LogError(
                    Text::Format("No main-line level for timeline {0}, enemy age {1}; task {2} needs none.",
                                 u.CurrentTimeline, u.NewestEnemyAge, task.Id()));
            }
            const int64_t n = enemies.value_or(0);
            // The inner division drops the remainder: 23 enemies give 4 * 4 - 4 = 12, and a factor
            // of 50 makes the target 6. Five to nine enemies give 0.
            target = v0 * (4 * (n / 5) - 4) / 100;
            break;
        }
        case 3:
            target = RoundToInt(foodSpeed * static_cast<float>(v0));
            break;
        case 4:
            target = v0;
            break;
        case 5: {
            const int32_t slot = task.Value().size() > 1 ? task.Value()[1] : -1;
            // Slots count from 1, so slot 3 reads index 2; -1, meaning any unit, is priced by the
            // first unit.
            const size_t index = slot == -1 ? 0 : static_cast<size_t>(std::max(0, slot - 1));
            auto foods = dataPlayer.Context().GetLevelUnitFood(u.CurrentTimeline, u.CurrentAge);
            int64_t food = foods && index < foods->size() ? (*foods)[index] : 0;
            if (food <= 0) {
                // A free (or unknown) unit would divide by zero: count it as costing 1 food.
                Engine::Debug::LogError(
                    Text::Format("Task {0}: no food cost for unit slot {1}; counted as 1.", task.Id(), slot));
                food = 1;
            }
            // Rounded once before the factor is applied, then truncated: speed 2 and food 10 give
            // 31, and a factor of 50 gives 1550 / 100 = 15.
            const int64_t f = RoundToInt(foodSpeed * 155.0f / static_cast<float>(food));
            target = f * v0 / 100;
            break;
        }
        default:
            // TryGetNewActiveTaskId offers only kinds 1 to 5, so a drawn row does not end here.
            throw GameFramework::GameFrameworkException("unknow taskType" + std::to_string(task.Type()));
    }
    // A level that sends fewer than five enemies would give a negative target.
    return Saturate32(std::max<int64_t>(0, target));
}

bool DailyTask::RandomTaskStageWithDiffId() {
    DailyTaskData& d = Data();
    std::vector<int32_t> excludeIds;
    // Whatever is still listed is excluded, so the caller decides what may repeat by clearing the
    // list before or after the draw.
    for (const auto& stage : d.taskStages) excludeIds.push_back(stage.configId);
    int32_t configId = 0;
    const TaskData* task = nullptr;
    if (dataTask->TryGetNewActiveTaskId(excludeIds, configId, dataPlayer->userData.CurrentUnitsUnlock))
        task = dataTask->GetTaskDataById(configId);
    if (!task) {
        // Nothing left to draw: the chain is done for today rather than naming a missing row.
        Engine::Debug::LogError("xx");
        d.isDailyTaskCompleted = true;
        return false;
    }
    // The target is worked out once and stored with the stage; later player progress does not
    // recompute it.
    d.taskStages.emplace_back(configId, GetTaskTargetValue(*task, *dataPlayer), 0, false);
    return true;
}

void DailyTask::InitTaskStageSubscribe() {
    // The previous stage's handler must go first, or its events would still count toward the new
    // stage.
    UnSubscribeAll();
    // The day change is followed also when today's chain is complete, so tomorrow starts anew.
    Subscribe(DateChangedEventArgs::EventId, EventHandler::Bind(this, &DailyTask::OnEnterNextDay));
    const TaskStage* stage = CurrentTaskStage();
    if (!stage) return;
    const TaskData* task = dataTask->GetTaskDataById(stage->configId);
    if (!task)
        Engine::Debug::LogError(
            Text::Format("Task row {0} of the open stage is missing; it can not progress.", stage->configId));
    // A missing row becomes kind 0 and falls to the default, leaving just the day change
    // subscribed.
    switch (task ? task->Type() : 0) {
        case 1:
            Subscribe(CoinDropEventArgs::EventId, EventHandler::Bind(this, &DailyTask::OnPlayerCoinChange));
            break;
        case 2:
            Subscribe(KillEnemyUnitEventArgs::EventId, EventHandler::Bind(this, &DailyTask::OnKillEnemy));
            break;
        case 3:
            Subscribe(ProduceFoodEventArgs::EventId, EventHandler::Bind(this, &DailyTask::OnProduceFood));
            break;
        case 4:
            Subscribe(WatchAdSucceedEventArgs::EventId, EventHandler::Bind(this, &DailyTask::OnWatchAdSucced));
            break;
        case 5:
            Subscribe(SendTroopEventArgs::EventId, EventHandler::Bind(this, &DailyTask::OnSendTroop));
            break;
        default:
            break;
    }
}

void DailyTask::Subscribe(int id, EventHandler handler) {
    // Created on first use and kept through UnSubscribeAll, so one subscriber serves stage after
    // stage until the destructor releases it.
    if (!eventSubscriber) eventSubscriber = EventSubscriber::Create(this);
    eventSubscriber->Subscribe(id, std::move(handler));
}

void DailyTask::UnSubscribeAll() {
    if (eventSubscriber) eventSubscriber->UnSubscribeAll();
}

void DailyTask::ReceiveTaskReward() {
    if (!currentTaskStage || !CurrentTaskStage()) {
        Engine::Debug::LogError("currentTaskStage is null");
        return;
    }
    DailyTaskData& d = Data();
    TaskStage& stage = d.taskStages[*currentTaskStage];
    // A paid stage stays open after the fifth claim; it must not pay twice.
    if (stage.isRewardSended || stage.progressValue < stage.targetValue) return;
    const TaskData* task = dataTask->GetTaskDataById(stage.configId);
    if (!task)
        Engine::Debug::LogError(Text::Format("Task row {0} is missing; its stage pays nothing.", stage.configId));
    // A missing row adds 0 gems, but the stage is still marked as claimed below and the chain
    // moves on.
    dataPlayer->AddGem(task ? task->Reward() : 0, "Task", "DailyTask", true, false);
    // Must be set before the draw: RandomTaskStageWithDiffId appends to the same vector, which may
    // reallocate and leave this reference dangling.
    stage.isRewardSended = true;
    if (d.taskStages.size() >= static_cast<size_t>(MaxTaskStageCount)) {
        d.isDailyTaskCompleted = true;
    } else if (RandomTaskStageWithDiffId()) {
        // The new stage was appended last. If the draw fails instead, it has already marked the
        // chain completed, and the index stays on the claimed stage.
        currentTaskStage = d.taskStages.size() - 1;
        InitTaskStageSubscribe();
    }
    SaveAndSendChange();
}

void DailyTask::GM_FinishCurrentTaskStage() {
    if (!CurrentTaskStage()) return;
    TaskStage& stage = Data().taskStages[*currentTaskStage];
    // Fills the progress without paying; the reward still has to be claimed through
    // ReceiveTaskReward.
    stage.progressValue = stage.targetValue;
    SaveAndSendChange();
}

void DailyTask::SaveAndSendChange() {
    dataPlayer->SaveData();
    // Fired after the save; with no event component the change is still saved.
    if (auto* events = GameEntry::Event()) events->Fire(this, DailyTaskUpdateEventArgs::Create());
}

void DailyTask::AddProgress(int64_t amount) {
    if (!CurrentTaskStage()) return;
    TaskStage& stage = Data().taskStages[*currentTaskStage];
    const int64_t target = std::max(0, stage.targetValue);
    // Summed in 64 bits so a large amount can not overflow. Progress 95 of 100 plus 10 stops at
    // 100, and the surplus is not carried to the next stage.
    stage.progressValue = static_cast<int32_t>(std::clamp<int64_t>(int64_t{stage.progressValue} + amount, 0, target));
    SaveAndSendChange();
}

void DailyTask::OnEnterNextDay(void*, DateChangedEventArgs&) {
    DailyTaskData& d = Data();
    // Reset before the draw, because a failed draw sets it back to true.
    d.isDailyTaskCompleted = false;
    d.dailyTaskDate = TimeUtility::GetNetNow().Ticks();
    // Drawn while yesterday's stages are still listed, so none of them comes back today.
    const size_t yesterday = d.taskStages.size();
    const bool drawn = RandomTaskStageWithDiffId();
    if (drawn) {
        // Copied out first, since the assignment below replaces the list that back() refers to.
        TaskStage today = d.taskStages.back();
        d.taskStages = {today};
        currentTaskStage = 0;
    } else {
        // A failed draw appended nothing, so this empties the list. The constructor treats an
        // empty list as a reason to draw again, even on the same day.
        d.taskStages.erase(d.taskStages.begin(), d.taskStages.begin() + static_cast<long>(yesterday));
        currentTaskStage.reset();
    }
    InitTaskStageSubscribe();
    SaveAndSendChange();
}

void DailyTask::OnPlayerCoinChange(void*, CoinDropEventArgs& e) {
    // Counts the coins carried by the event, whereas the other handlers add 1 per event.
    AddProgress(e.CoinNum());
}
void DailyTask::OnKillEnemy(void*, KillEnemyUnitEventArgs&) {
    AddProgress(1);
}
void DailyTask::OnProduceFood(void*, ProduceFoodEventArgs&) {
    AddProgress(1);
}
void DailyTask::OnWatchAdSucced(void*, WatchAdSucceedEventArgs&) {
    AddProgress(1);
}

void DailyTask::OnSendTroop(void*, SendTroopEventArgs& e) {
    const TaskStage* stage = CurrentTaskStage();
    const TaskData* task = stage ? dataTask->GetTaskDataById(stage->configId) : nullptr;
    if (!task) return;
    const int32_t slot = task->Value().size() > 1 ? task->Value()[1] : -1;
    if (slot != -1) {
        const UserData& u = dataPlayer->userData;
        // Looked up when the troop is sent, so the slot follows the player's present timeline and
        // age, not those at the draw.
        auto units = dataPlayer->Context().GetLevelUnits(u.CurrentTimeline, u.CurrentAge);
        if (!units || slot < 1 || static_cast<size_t>(slot) > units->size()) return;
        // Slot 2 accepts only the unit at index 1; other units leave the progress alone.
        if (e.UnitId() != (*units)[static_cast<size_t>(slot - 1)]) return;
    }
    AddProgress(1);
}

}  // namespace Quillo
