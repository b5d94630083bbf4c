// The level controller's skill executor: casts the skill equipped in a slot of the profile.
#pragma once
#include "GameMain/Scripts/Data/Skill/EnumSkill.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class LevelControl;
class LevelBattlefield;

class LevelSkillExecutor {
public:
    LevelSkillExecutor(LevelControl& control, LevelBattlefield& battlefield)
        : control_(control), battlefield_(battlefield) {}

    void UseSkill(int skillIdx);
    // The skills whose strength comes from the first unit of the player's own age.
    static bool NeedsReferenceUnit(EnumSkill skill);

private:
    void CreateMeteor(const BIorF& meteorDamage);

    LevelControl& control_;
    LevelBattlefield& battlefield_;
};

}  // namespace Quillo
