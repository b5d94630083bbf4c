/*
 * Holds the skill, level and passive tables as three separate record maps, filled together in
 * OnLoad and emptied together in OnUnload. The maps are keyed by row id, so looking up a level or
 * a passive bonus means scanning for a matching pair of columns.
 */
#include "GameMain/Scripts/Data/Skill/DataSkill.h"

namespace Quillo {

// The row id says nothing about the pair, hence the linear scan; callers that need a level often
// should keep the pointer, though not past OnUnload.
const SkillLevelData* DataSkill::GetSkillLevelData(int skillId, int level) const {
    for (const auto& [id, record] : dicSkillLevelData) {
        if (record->SkillId() == skillId && record->Level() == level) return record.get();
    }
    return nullptr;
}

// Matched by bonus type, not skill id: for a skill, pass its PassiveType(). Two skills with the
// same type therefore get the same row at equal levels.
const SkillPassiveData* DataSkill::GetSkillPassiveData(int passiveType, int level) const {
    for (const auto& [id, record] : dicSkillPassiveData) {
        if (record->StatType() == passiveType && record->Level() == level) return record.get();
    }
    return nullptr;
}

void DataSkill::OnPreload() {
    LoadDataTable("Skill");
    LoadDataTable("SkillLevel");
    LoadDataTable("SkillPassive");
}

void DataSkill::OnLoad() {
    drSkill = RequireDataTable<DRSkill>("Skill");
    dicSkillData.Clear();
    for (const DRSkill* row : drSkill->GetAllDataRows()) dicSkillData.Add(row->Id(), std::make_unique<SkillData>(row));
    drSkillLevel = RequireDataTable<DRSkillLevel>("SkillLevel");
    dicSkillLevelData.Clear();
    for (const DRSkillLevel* row : drSkillLevel->GetAllDataRows()) {
        dicSkillLevelData.Add(row->Id(), std::make_unique<SkillLevelData>(row));
    }
    drSkillPassive = RequireDataTable<DRSkillPassive>("SkillPassive");
    dicSkillPassiveData.Clear();
    for (const DRSkillPassive* row : drSkillPassive->GetAllDataRows()) {
        dicSkillPassiveData.Add(row->Id(), std::make_unique<SkillPassiveData>(row));
    }
}

// Records are released before the tables because they read through raw row pointers.
void DataSkill::OnUnload() {
    dicSkillData.Clear();
    dicSkillLevelData.Clear();
    dicSkillPassiveData.Clear();
    if (auto* component = GameEntry::DataTable()) {
        component->DestroyDataTable<DRSkill>();
        component->DestroyDataTable<DRSkillLevel>();
        component->DestroyDataTable<DRSkillPassive>();
    }
    drSkill = nullptr;
    drSkillLevel = nullptr;
    drSkillPassive = nullptr;
}

}  // namespace Quillo
