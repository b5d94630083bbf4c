// Show data of a base: its side, the level controller and the level record it takes its
// pictures and coin rate from.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"

namespace Quillo {

class BattleContext;
class LevelData;

class EntityDataBase : public EntityData {
public:
    static EntityDataBase* Create(bool isEnemy, Engine::Vector3 position, Quillo::BattleContext* levelControl,
                                  const LevelData* sourceLevelData, void* userData = nullptr) {
        (void)userData;
        auto* d = GameFramework::ReferencePool::Acquire<EntityDataBase>();
        d->m_IsEnemy = isEnemy;
        d->Position = position;
        d->m_LevelControl = levelControl;
        d->m_SourceLevelData = sourceLevelData;
        return d;
    }

    bool IsEnemy() const { return m_IsEnemy; }
    Quillo::BattleContext* LevelControl() const { return m_LevelControl; }
    const LevelData* SourceLevelData() const { return m_SourceLevelData; }
    // A level set up again over a shown base gives it the new level's record.
    void SetSourceLevelData(const LevelData* sourceLevelData) { m_SourceLevelData = sourceLevelData; }

private:
    bool m_IsEnemy = false;
    Quillo::BattleContext* m_LevelControl = nullptr;
    const LevelData* m_SourceLevelData = nullptr;
};

}  // namespace Quillo
