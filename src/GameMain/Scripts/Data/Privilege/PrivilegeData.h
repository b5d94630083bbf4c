// One privilege card (a Privilege row): its instant reward, its daily rewards (parsed once) and
// its running time in whole days.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Shop/RewardText.h"
#include "GameMain/Scripts/Data/Shop/RewardTuple.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class PrivilegeData {
public:
    explicit PrivilegeData(const DRPrivilege* drPrivilege) : drPrivilege(drPrivilege) {
        RewardText::InitPackageRewardList(drPrivilege->DailyReward(), rewards);
    }

    // The EnumPrivilege value.
    int Id() const { return drPrivilege->Id(); }
    // Parsed on every read; an empty reward when the text is malformed.
    RewardTuple InstantReward() const { return RewardText::ParseReward(drPrivilege->InstantReward()); }
    const std::vector<RewardTuple>& DailyRewards() const { return rewards; }
    // The Duration column (seconds) in whole days.
    int Duration() const { return drPrivilege->Duration() / 86400; }

private:
    const DRPrivilege* drPrivilege;
    std::vector<RewardTuple> rewards;
};

}  // namespace Quillo
