// One level of a skill (a SkillLevel row).
#pragma once
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class SkillLevelData {
public:
    explicit SkillLevelData(const DRSkillLevel* dRSkillLevel) : dRSkillLevel(dRSkillLevel) {}

    int Id() const { return dRSkillLevel->Id(); }
    int SkillId() const { return dRSkillLevel->SkillId(); }
    int Level() const { return dRSkillLevel->Level(); }
    // Copies needed for the next level.
    int Count() const { return dRSkillLevel->Count(); }
    // The skill's strength at this level when cast.
    float Value() const { return dRSkillLevel->Value(); }

private:
    const DRSkillLevel* dRSkillLevel;
};

}  // namespace Quillo
