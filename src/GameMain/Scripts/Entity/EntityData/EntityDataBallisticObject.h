// Show data of a projectile. The shooter's show data is the shooter's own record, which goes
// back to the pool when the shooter is hidden: a projectile copies what it needs at launch.
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Entity/EntityData/EntityData.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"

namespace Quillo {

class EntityLogicEx;

class EntityDataBallisticObject : public EntityData {
public:
    static EntityDataBallisticObject* Create(EntityDataUnit* sourceEntityData, EntityLogicEx* targetEntity,
                                             int32_t targetEntityId, Engine::Vector2 startPos,
                                             Engine::Vector2 targetPos, float distance, void* userData = nullptr) {
        (void)userData;
        auto* d = GameFramework::ReferencePool::Acquire<EntityDataBallisticObject>();
        d->m_SourceEntityData = sourceEntityData;
        d->m_TargetEntity = targetEntity;
        d->m_TargetEntityId = targetEntityId;
        d->Position = Engine::Vector3(startPos.x, startPos.y, 0);
        d->m_TargetPos = targetPos;
        d->m_Distance = distance;
        return d;
    }

    EntityDataUnit* SourceEntityData() const { return m_SourceEntityData; }
    EntityLogicEx* TargetEntity() const { return m_TargetEntity; }
    int32_t TargetEntityId() const { return m_TargetEntityId; }
    Engine::Vector2 TargetPos() const { return m_TargetPos; }
    float Distance() const { return m_Distance; }

    void Clear() override {
        EntityData::Clear();
        m_SourceEntityData = nullptr;
        m_TargetEntity = nullptr;
    }

private:
    EntityDataUnit* m_SourceEntityData = nullptr;
    EntityLogicEx* m_TargetEntity = nullptr;
    int32_t m_TargetEntityId = 0;
    Engine::Vector2 m_TargetPos{};
    float m_Distance = 0;
};

}  // namespace Quillo
