// The profile's shared record: the saved `UserData` and the fields that live only while the game
// runs. The profile's parts all read and write this one record; the profile itself is built on it,
// so the rest of the game reaches every field by its usual name on the profile.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Player/UserData.h"

namespace Quillo {

struct ProfileRecord {
    UserData userData;
    int32_t CurrentEnemyAge = 1;
    int32_t CurrentZombieRushLevel = 1;
    int32_t CurrentLegendsLevel = 1;
    LevelType LastBattleType = LevelTypeMainLine;
    bool CanSkipTimeline = false;
    std::vector<int32_t> GuideFinishGroup;
    std::map<int32_t, int32_t> DicGuideLog;
    float saveDownTime = 0;
    int32_t TaskDayExp = 0;
    int32_t TaskWeekExp = 0;
    std::map<EnumTaskResc, int32_t> TaskDayData, TaskWeekData, TaskAchievementData;
    std::vector<int32_t> ReceivedTaskDay, ReceivedTaskWeek, ReceivedTaskAchievement, ReceivedTaskDayReward,
        ReceivedTaskWeekReward;
};

// Additions on the profile's counters saturate instead of wrapping.
int32_t SaturatingAdd32(int32_t a, int64_t b);
int64_t SaturatingAdd64(int64_t a, int64_t b);

}  // namespace Quillo
