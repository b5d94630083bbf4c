// One skill slot of the battle: closed, open and empty, or holding a skill.
#pragma once
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"

namespace Quillo {

struct SkillSlot {
    SkillSlotState skillSlotState = SkillSlotState::Lock;
    EnumSkill equippedSkill = EnumSkillNone;

    SkillSlot() = default;
    SkillSlot(SkillSlotState state, EnumSkill skill) : skillSlotState(state), equippedSkill(skill) {}
    bool operator==(const SkillSlot&) const = default;
};

}  // namespace Quillo
