// Base of entity behaviours: the logic component an entity's object carries. The entity calls
// the hooks: init once per object, then show and hide per showing, update every frame.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class Entity;

class EntityLogic : public Engine::Component {
public:
    GameFramework::Entity* Entity() const { return m_Entity; }
    const std::string& Name() const { return gameObject()->name(); }
    void SetName(std::string name) { gameObject()->SetName(std::move(name)); }
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    void SetVisible(bool visible);
    Engine::Transform* CachedTransform() const { return m_CachedTransform; }

    virtual void OnInit(IReference* userData);
    virtual void OnRecycle() {}
    virtual void OnShow(IReference* userData);
    virtual void OnHide(bool isShutdown, IReference* userData);
    virtual void OnAttached(EntityLogic* /*childEntity*/, Engine::Transform* /*parentTransform*/, IReference* /*userData*/) {}
    virtual void OnDetached(EntityLogic* /*childEntity*/, IReference* /*userData*/) {}
    virtual void OnAttachTo(EntityLogic* parentEntity, Engine::Transform* parentTransform, IReference* userData);
    virtual void OnDetachFrom(EntityLogic* parentEntity, IReference* userData);
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

protected:
    virtual void InternalSetVisible(bool visible) { gameObject()->SetActive(visible); }

private:
    bool m_Available = false;
    bool m_Visible = false;
    GameFramework::Entity* m_Entity = nullptr;
    Engine::Transform* m_CachedTransform = nullptr;
    Engine::Transform* m_OriginalTransform = nullptr;
};

}  // namespace GameFramework
