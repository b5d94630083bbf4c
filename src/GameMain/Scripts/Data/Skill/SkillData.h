// One battle skill (a Skill row); the name and description are looked up on every read.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

class SkillData {
public:
    explicit SkillData(const DRSkill* dRSkill) : dRSkill(dRSkill) {}

    // The EnumSkill value.
    int Id() const { return dRSkill->Id(); }
    std::string Name() const { return LocalizedText(dRSkill->Name()); }
    const std::string& Icon() const { return dRSkill->Icon(); }
    // The EffectType of the skill's passive bonus.
    int PassiveType() const { return dRSkill->PassiveType(); }
    std::string EffectDesc() const { return LocalizedText(dRSkill->EffectDesc()); }

private:
    const DRSkill* dRSkill;
};

}  // namespace Quillo
