// Base of entity behaviours: the logic component an entity's object carries. The entity calls
// the hooks: init once per object, then show and hide per showing, update every frame.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/LogicBase.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class Entity;

class EntityLogic : public LogicBase {
public:
    EntityLogic() : LogicBase("Entity") {}
    GameFramework::Entity* Entity() const { return m_Entity; }

    virtual void OnInit(IReference* userData);
    virtual void OnShow(IReference* userData);
    virtual void OnHide(bool isShutdown, IReference* userData);
    virtual void OnAttached(EntityLogic* /*childEntity*/, Engine::Transform* /*parentTransform*/,
                            IReference* /*userData*/) {}
    virtual void OnDetached(EntityLogic* /*childEntity*/, IReference* /*userData*/) {}
    virtual void OnAttachTo(EntityLogic* parentEntity, Engine::Transform* parentTransform, IReference* userData);
    virtual void OnDetachFrom(EntityLogic* parentEntity, IReference* userData);

private:
    GameFramework::Entity* m_Entity = nullptr;
    Engine::Transform* m_OriginalTransform = nullptr;
};

}  // namespace GameFramework
