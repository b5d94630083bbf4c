// Plays the game events that complete the open daily-task stage, as a battle would send them.
#pragma once
#include <gtest/gtest.h>

#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Task/DailyTask.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Event/GameEvents.h"

namespace TestSupport {

// Looks up the table row behind the task's current stage, fires the events for that row's kind
// through the game entry's event component, and checks that progress lands exactly on the target.
// The events go out with FireNow, and progress is read straight afterwards. A failed assertion
// returns from this helper alone, so the calling test goes on unless it checks for fatal failures.
inline void DriveStage(Quillo::DailyTask& task, const Quillo::DataTask& dataTask, Quillo::DataPlayer& player) {
    using namespace Quillo;
    const TaskStage* stage = task.CurrentTaskStage();
    ASSERT_NE(stage, nullptr);
    const TaskData* row = dataTask.GetTaskDataById(stage->configId);
    ASSERT_NE(row, nullptr);
    auto* events = GameEntry::Event();
    const int target = stage->targetValue;
    switch (row->Type()) {
        case 1:
            // Overshoots in one event: with a target of 100 it sends 105, and the final check
            // still wants a progress of 100.
            events->FireNow(nullptr, CoinDropEventArgs::Create(target + 5, {}));
            break;
        case 2:
            for (int i = 0; i < target; ++i) events->FireNow(nullptr, KillEnemyUnitEventArgs::Create());
            break;
        case 3:
            for (int i = 0; i < target; ++i) events->FireNow(nullptr, ProduceFoodEventArgs::Create());
            break;
        case 4:
            for (int i = 0; i < target; ++i) events->FireNow(nullptr, WatchAdSucceedEventArgs::Create());
            break;
        case 5: {
            int unitId = 0;
            // A second value of -1 names no particular unit, so the id stays 0. Otherwise it is a
            // one-based position in the current age's units: 3 picks index 2.
            if (row->Value()[1] != -1) {
                auto units =
                    player.Context().GetLevelUnits(player.userData.CurrentTimeline, player.userData.CurrentAge);
                ASSERT_TRUE(units.has_value());
                unitId = (*units)[static_cast<size_t>(row->Value()[1] - 1)];
            }
            for (int i = 0; i < target; ++i) events->FireNow(nullptr, SendTroopEventArgs::Create(unitId));
            break;
        }
        default:
            FAIL() << "task kind " << row->Type();
    }
    // Fetches the stage again instead of reusing the pointer taken before the events ran.
    ASSERT_EQ(task.CurrentTaskStage()->progressValue, target);
}

}  // namespace TestSupport
