// Show data of one meteor of the meteor shower; the meteor places itself when shown.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"

namespace Quillo {

class BattleContext;

class EntityDataMeteor : public EntityData {
public:
    static EntityDataMeteor* Create(Quillo::BattleContext* levelControl, void* userData = nullptr) {
        (void)userData;
        auto* d = GameFramework::ReferencePool::Acquire<EntityDataMeteor>();
        d->m_LevelControl = levelControl;
        return d;
    }

    Engine::Vector2 StartPos() const { return m_StartPos; }
    Quillo::BattleContext* LevelControl() const { return m_LevelControl; }

private:
    Engine::Vector2 m_StartPos{};
    Quillo::BattleContext* m_LevelControl = nullptr;
};

}  // namespace Quillo
