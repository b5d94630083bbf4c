// The eight battle skills with their level and passive-bonus rows.
#pragma once
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Skill/EnumSkill.h"
#include "GameMain/Scripts/Data/Skill/SkillData.h"
#include "GameMain/Scripts/Data/Skill/SkillLevelData.h"
#include "GameMain/Scripts/Data/Skill/SkillPassiveData.h"

namespace Quillo {

class DataSkill : public DataBase {
public:
    const SkillData* GetSkillData(int id) const { return dicSkillData.Find(id); }
    // The first row, in table order, of that skill and level; null when none.
    const SkillLevelData* GetSkillLevelData(int skillId, int level) const;
    // The first row, in table order, of that passive type and level; null when none.
    const SkillPassiveData* GetSkillPassiveData(int passiveType, int level) const;
    const RecordMap<SkillData>& GetAllSkillData() const { return dicSkillData; }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRSkill>* drSkill = nullptr;
    RecordMap<SkillData> dicSkillData;
    GameFramework::DataTable<DRSkillLevel>* drSkillLevel = nullptr;
    RecordMap<SkillLevelData> dicSkillLevelData;
    GameFramework::DataTable<DRSkillPassive>* drSkillPassive = nullptr;
    RecordMap<SkillPassiveData> dicSkillPassiveData;
};

}  // namespace Quillo
