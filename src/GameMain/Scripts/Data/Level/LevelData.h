// One age of a timeline (a Level row); also the player's and the enemy's side in the dungeons.
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

class LevelData {
public:
    explicit LevelData(const DRLevel* dRLevel) : dRLevel(dRLevel) {}

    int Id() const { return dRLevel->Id(); }
    std::string Name() const { return LocalizedText(dRLevel->Name()); }
    std::string Description() const { return LocalizedText(dRLevel->Description()); }
    int Timeline() const { return dRLevel->Timeline(); }
    int Age() const { return dRLevel->Age(); }
    const std::string& AgeIcon() const { return dRLevel->AgeIcon(); }
    const std::vector<int>& Units() const { return dRLevel->Units(); }
    const std::string& Map() const { return dRLevel->Map(); }
    const std::string& FrontIcon() const { return dRLevel->FrontIcon(); }
    const std::string& BackendIcon() const { return dRLevel->BackendIcon(); }
    int WaveConfig() const { return dRLevel->WaveConfig(); }
    int InitFood() const { return dRLevel->InitFood(); }
    const std::vector<int>& UnitFood() const { return dRLevel->UnitFood(); }
    int EnemyBaseCoin() const { return dRLevel->EnemyBaseCoin(); }
    // The percentage column as a factor: 150 gives 1.5.
    float AdFoodMultiple() const { return static_cast<float>(dRLevel->AdFoodMultiple()) / 100.0f; }

private:
    const DRLevel* dRLevel;
};

}  // namespace Quillo
