// One legends row (ten levels). PlayerAge and EnermyAge are Level ids; the multiple arrays are
// percent factors by unit type - 1.
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

// Read-only view of one DungeonII row, which must outlive the record. Numbers and lists are passed
// on as stored, while two of the text columns go through LocalizedText on the way out.
class DungeonIIData {
public:
    explicit DungeonIIData(const DRDungeonII* dRDungeonII) : dRDungeonII(dRDungeonII) {}

    int Id() const { return dRDungeonII->Id(); }
    const std::string& Name() const { return dRDungeonII->Name(); }
    // Returns the looked-up text rather than the stored key. The lookup runs on each call and the
    // result is a new string, whereas Name hands out the stored column by reference.
    std::string NameKey() const { return LocalizedText(dRDungeonII->NameKey()); }
    std::string Desc() const { return LocalizedText(dRDungeonII->Desc()); }
    int PlayerAge() const { return dRDungeonII->PlayerAge(); }
    int EnermyAge() const { return dRDungeonII->EnermyAge(); }
    int Reward() const { return dRDungeonII->Reward(); }
    // Holds Wave ids, not schedules; DataLevel picks the entry by level and then looks the id up.
    const std::vector<int>& WaveConfig() const { return dRDungeonII->WaveConfig(); }
    int BaseHp() const { return dRDungeonII->BaseHp(); }
    int FoodSpeed() const { return dRDungeonII->FoodSpeed(); }
    const std::vector<int>& SelfHpMultiple() const { return dRDungeonII->SelfHpMultiple(); }
    const std::vector<int>& SelfAtkMultiple() const { return dRDungeonII->SelfAtkMultiple(); }
    const std::vector<int>& EnermyHpMultiple() const { return dRDungeonII->EnermyHpMultiple(); }
    const std::vector<int>& EnermyAtkMultiple() const { return dRDungeonII->EnermyAtkMultiple(); }

private:
    const DRDungeonII* dRDungeonII;
};

}  // namespace Quillo
