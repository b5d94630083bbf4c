// One zombie-rush row (ten levels). The multiple arrays are percent factors by unit type - 1.
#pragma once
#include <vector>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Read-only view of one DungeonI row. The getters forward to the row without copying or
// converting, so the row must outlive the record and any list reference taken from it.
class DungeonIData {
public:
    explicit DungeonIData(const DRDungeonI* dRDungeonI) : dRDungeonI(dRDungeonI) {}

    int Id() const { return dRDungeonI->Id(); }
    // A Level id, not an age.
    int PlayerAge() const { return dRDungeonI->PlayerAge(); }
    int FoodProduction() const { return dRDungeonI->FoodProduction(); }
    const std::vector<int>& EnemyUnits() const { return dRDungeonI->EnemyUnits(); }
    // Wave ids by (level - 1) mod 10: level 14 belongs to row 2 and reads entry 3.
    const std::vector<int>& WaveConfig() const { return dRDungeonI->WaveConfig(); }
    const std::vector<int>& Reward() const { return dRDungeonI->Reward(); }
    int BaseHp() const { return dRDungeonI->BaseHp(); }
    int FoodSpeed() const { return dRDungeonI->FoodSpeed(); }
    // Still in percent: 150 in entry 0 means 1.5 times for unit type 1, and no division happens
    // here.
    const std::vector<int>& SelfHpMultiple() const { return dRDungeonI->SelfHpMultiple(); }
    const std::vector<int>& SelfAtkMultiple() const { return dRDungeonI->SelfAtkMultiple(); }
    const std::vector<int>& EnermyHpMultiple() const { return dRDungeonI->EnermyHpMultiple(); }
    const std::vector<int>& EnermyAtkMultiple() const { return dRDungeonI->EnermyAtkMultiple(); }

private:
    const DRDungeonI* dRDungeonI;
};

}  // namespace Quillo
