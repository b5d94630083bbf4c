/*
 * Wires the profile's parts together and brings the record from defaults to saved values to a
 * running session.
 */
#include "GameMain/Scripts/Data/Player/DataPlayer.h"

#include "GameMain/Scripts/Data/Player/GameProfileContext.h"

namespace Quillo {

DataPlayer::DataPlayer() : DataPlayer(nullptr) {}

DataPlayer::DataPlayer(ProfileContext* context)
    : ownContext_(context ? nullptr : std::make_unique<GameProfileContext>(this)),
      context_(context ? context : ownContext_.get()),
      taskCounters_(*this),
      saving_(*this),
      wallet_(*this, *context_, taskCounters_),
      effects_(*this, *context_),
      unlocks_(*this, *context_, saving_),
      progress_(*this, *context_, wallet_, effects_, unlocks_) {}

DataPlayer::~DataPlayer() = default;

void DataPlayer::RunStartupSteps() {
    AddTaskData(EnumTaskResc::enterGame, 1);
    UpdateUserActualVisitTimeStamp();
    InitRuneTree();
    InitPrivilegeData();
    InitStarterData();
}

void DataPlayer::OnInit() {
    // Assigns only the record base, so the parts' references stay valid.
    static_cast<ProfileRecord&>(*this) = ProfileRecord{};
}

void DataPlayer::OnLoad() {
    LoadData();
    // Must follow LoadData: the current selections start from the newest saved ones.
    CurrentEnemyAge = userData.NewestEnemyAge;
    CurrentZombieRushLevel = userData.NewestZombieRushLevel;
    CurrentLegendsLevel = userData.NewestLegendsLevel;
    LastBattleType = LevelTypeMainLine;
    CanSkipTimeline = false;
    ResetTaskDayData();
    ResetTaskWeekData();
}

}  // namespace Quillo
