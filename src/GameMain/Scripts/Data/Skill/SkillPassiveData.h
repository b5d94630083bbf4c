// The passive bonus of a skill at a level (a SkillPassive row), by ascension star.
#pragma once
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class SkillPassiveData {
public:
    explicit SkillPassiveData(const DRSkillPassive* dRSkillPassive) : dRSkillPassive(dRSkillPassive) {}

    int Id() const { return dRSkillPassive->Id(); }
    // The EffectType of the bonus.
    int StatType() const { return dRSkillPassive->StatType(); }
    int Level() const { return dRSkillPassive->Level(); }
    // The bonus factor at an ascension star 1..3; 1 for any other star.
    float GetAscensionLevel(int star) const {
        if (star <= 0 || star > 3) return 1.0f;
        return dRSkillPassive->GetAscensionLevel(star);
    }

private:
    const DRSkillPassive* dRSkillPassive;
};

}  // namespace Quillo
