// One login day of the starter package (a StarterPackage row); its rewards are parsed once.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Shop/RewardText.h"
#include "GameMain/Scripts/Data/Shop/RewardTuple.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class StarterPackageData {
public:
    explicit StarterPackageData(const DRStarterPackage* drStarterPackage) : drStarterPackage(drStarterPackage) {
        RewardText::InitPackageRewardList(drStarterPackage->Reward(), rewards);
    }

    // The login day.
    int Id() const { return drStarterPackage->Id(); }
    const std::vector<RewardTuple>& Rewards() const { return rewards; }

private:
    const DRStarterPackage* drStarterPackage;
    std::vector<RewardTuple> rewards;
};

}  // namespace Quillo
