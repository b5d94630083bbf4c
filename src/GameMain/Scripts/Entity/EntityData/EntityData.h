// The pooled show data handed to an entity when it is shown: local position, rotation and a
// free payload. Kinds of entity derive their own records from it.
#pragma once
#include "Engine/Math.h"
#include "Framework/ReferencePool.h"

namespace Quillo {

class EntityData : public GameFramework::IReference {
public:
    static EntityData* Create(void* userData = nullptr) {
        return Create(Engine::Vector3::zero(), Engine::Quaternion::identity(), userData);
    }
    static EntityData* Create(Engine::Vector3 position, void* userData = nullptr) {
        return Create(position, Engine::Quaternion::identity(), userData);
    }
    static EntityData* Create(Engine::Vector3 position, Engine::Quaternion rotation, void* userData = nullptr) {
        auto* d = GameFramework::ReferencePool::Acquire<EntityData>();
        d->Position = position;
        d->Rotation = rotation;
        d->m_UserData = userData;
        return d;
    }

    Engine::Vector3 Position{};
    Engine::Quaternion Rotation = Engine::Quaternion::identity();
    void* UserData() const { return m_UserData; }

    void Clear() override {
        Position = Engine::Vector3::zero();
        Rotation = Engine::Quaternion::identity();
        m_UserData = nullptr;
    }

protected:
    void SetUserData(void* u) { m_UserData = u; }

private:
    void* m_UserData = nullptr;
};

}  // namespace Quillo
