// Show data of a corpse: where the unit died and the level controller whose loader hides it.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"

namespace Quillo {

class BattleContext;

class EntityDataDeathUnit : public EntityData {
public:
    static EntityDataDeathUnit* Create(Quillo::BattleContext* levelControl, Engine::Vector2 deathPos,
                                       void* userData = nullptr) {
        (void)userData;
        auto* d = GameFramework::ReferencePool::Acquire<EntityDataDeathUnit>();
        d->m_LevelControl = levelControl;
        d->Position = Engine::Vector3(deathPos.x, deathPos.y, 0);
        return d;
    }

    Quillo::BattleContext* LevelControl() const { return m_LevelControl; }

private:
    Quillo::BattleContext* m_LevelControl = nullptr;
};

}  // namespace Quillo
