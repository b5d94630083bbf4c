// A named group of entities with its own instance pool (an instance serves one entity at a time).
#pragma once
#include <list>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Framework/ObjectPool/ObjectPool.h"
#include "Framework/Resource/ResourceTypes.h"

namespace GameFramework {

class Entity;

// Turns loaded assets into instances and gives them back.
class IEntityHelper {
public:
    // Serves as the seam between the entity manager and the engine's objects; the manager keeps a
    // plain pointer, so the helper must outlive it.
    virtual ~IEntityHelper() = default;
    // A null result is treated as a failed show.
    virtual Engine::GameObject* InstantiateEntity(const AssetPtr& asset) = 0;
    // Called at each show, for pooled instances as well as new ones, and null counts as a failure.
    // The group is named with "class" because its definition comes later.
    virtual Entity* CreateEntity(Engine::GameObject* instance, class EntityGroup* group) = 0;
    virtual void ReleaseEntity(const AssetPtr& asset, Engine::GameObject* instance) = 0;
};

// The helper object and the pool are borrowed, and the entities are not owned either: removing one
// only takes it off the list.
class EntityGroup {
public:
    EntityGroup(std::string name, Engine::GameObject* helperObject, ObjectPool* pool)
        : m_Name(std::move(name)), m_Helper(helperObject), m_InstancePool(pool) {}

    const std::string& Name() const { return m_Name; }
    int EntityCount() const { return static_cast<int>(m_Entities.size()); }
    // These settings live in the pool; the group keeps no copy. InstancePriority is the priority
    // of the whole pool, unlike SetEntityInstancePriority, which concerns one instance.
    float InstanceAutoReleaseInterval() const { return m_InstancePool->AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float v) { m_InstancePool->SetAutoReleaseInterval(v); }
    int InstanceCapacity() const { return m_InstancePool->Capacity(); }
    void SetInstanceCapacity(int v) { m_InstancePool->SetCapacity(v); }
    float InstanceExpireTime() const { return m_InstancePool->ExpireTime(); }
    void SetInstanceExpireTime(float v) { m_InstancePool->SetExpireTime(v); }
    int InstancePriority() const { return m_InstancePool->Priority(); }
    void SetInstancePriority(int v) { m_InstancePool->SetPriority(v); }
    // The group's object; instances are put under it.
    Engine::GameObject* Helper() const { return m_Helper; }

    bool HasEntity(int entityId) const;
    bool HasEntity(const std::string& assetName) const;
    Entity* GetEntity(int entityId) const;
    Entity* GetEntity(const std::string& assetName) const;
    std::vector<Entity*> GetEntities(const std::string& assetName) const;
    // A copy, so the caller may show or hide entities while going through it.
    std::vector<Entity*> GetAllEntities() const { return {m_Entities.begin(), m_Entities.end()}; }
    void SetEntityInstanceLocked(Engine::GameObject* instance, bool locked);
    void SetEntityInstancePriority(Engine::GameObject* instance, int priority);

    ObjectPool* InstancePool() const { return m_InstancePool; }
    // A removed entity's list node is kept for the next one added.
    void AddEntity(Entity* e) {
        if (m_SpareNodes.empty()) {
            m_Entities.push_back(e);
            return;
        }
        // The old pointer is overwritten before the node rejoins at the end, so list order stays
        // the order of adding whether the node is new or reused.
        m_SpareNodes.back() = e;
        m_Entities.splice(m_Entities.end(), m_SpareNodes, std::prev(m_SpareNodes.end()));
    }
    void RemoveEntity(Entity* e);
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    std::string m_Name;
    Engine::GameObject* m_Helper;
    ObjectPool* m_InstancePool;  // owned by the object-pool module
    std::list<Entity*> m_Entities;
    // The pointers left in these nodes are stale and must not be read.
    std::list<Entity*> m_SpareNodes;
    // Meaningful only while m_Walking is true.
    std::list<Entity*>::iterator m_CachedNode{};
    bool m_Walking = false;
};

}  // namespace GameFramework
