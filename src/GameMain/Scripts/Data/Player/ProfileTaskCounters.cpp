/*
 * Keeps the day, week and achievement counters in the shared record. A reset puts an entry at 0
 * for each listed key, and AddTaskData then adds to entries that exist, so a day or week map has
 * to be reset before it counts. Neither reset touches the achievement map.
 */
#include "GameMain/Scripts/Data/Player/ProfileTaskCounters.h"

namespace Quillo {

namespace {
// The resets create entries from this list, so a key left out of it gets none there and additions
// to it are dropped.
constexpr EnumTaskResc AllTaskResc[] = {
    EnumTaskResc::UpgradeMaterials,
    EnumTaskResc::CompleteOrders,
    EnumTaskResc::HarvestMaterials,
    EnumTaskResc::ActivateBoostersTimes,
    EnumTaskResc::UpgradeItems,
    EnumTaskResc::LevelUpOnce,
    EnumTaskResc::OpenTheGameTimes,
    EnumTaskResc::LevelUpTimes,
    EnumTaskResc::UpgradeAToolToLevel,
    EnumTaskResc::UpgradeAHatToLevel,
    EnumTaskResc::UpgradeABackpackToLevel,
    EnumTaskResc::UpgradeAShoeToLevel,
    EnumTaskResc::UpgradeAShirtToLevel,
    EnumTaskResc::UpgradeABeltToLevel,
    EnumTaskResc::SpendDiamond,
    EnumTaskResc::CompleteEventStages,
    EnumTaskResc::LoginForATotalOfDays,
    EnumTaskResc::CollectUniqueItems,
    EnumTaskResc::EarnDiamond,
    EnumTaskResc::SpendGold,
    EnumTaskResc::CollectMaterials,
    EnumTaskResc::ReachLevel,
    EnumTaskResc::EarnGold,
    EnumTaskResc::coin,
    EnumTaskResc::gem,
    EnumTaskResc::costCoin,
    EnumTaskResc::costGem,
    EnumTaskResc::enterGame,
    EnumTaskResc::upRoom,
    EnumTaskResc::director,
    EnumTaskResc::roomMaxLevel,
};
}  // namespace

void ProfileTaskCounters::AddTaskData(EnumTaskResc key, int32_t value) {
    for (auto* map : {&record_.TaskDayData, &record_.TaskWeekData, &record_.TaskAchievementData}) {
        // Looking up with find keeps an addition from creating an entry, which indexing the map
        // would do.
        auto it = map->find(key);
        if (it != map->end()) it->second = SaturatingAdd32(it->second, value);
    }
}

void ProfileTaskCounters::ResetTaskDayData() {
    for (EnumTaskResc key : AllTaskResc) record_.TaskDayData[key] = 0;
    // Received marks and experience belong to the same period as the counters, so they are cleared
    // together.
    record_.ReceivedTaskDay.clear();
    record_.ReceivedTaskDayReward.clear();
    record_.TaskDayExp = 0;
}

void ProfileTaskCounters::ResetTaskWeekData() {
    for (EnumTaskResc key : AllTaskResc) record_.TaskWeekData[key] = 0;
    record_.ReceivedTaskWeek.clear();
    record_.ReceivedTaskWeekReward.clear();
    record_.TaskWeekExp = 0;
}

}  // namespace Quillo
