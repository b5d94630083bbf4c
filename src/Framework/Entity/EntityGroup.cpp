/*
 * Finds, removes and updates the entities of one group, and passes per-instance settings on to the
 * group's pool. Lookups walk the list from the oldest entry to the newest. Hooks run by Update may
 * add or remove entities, so the walk and RemoveEntity share an iterator to the next node.
 */
#include "Framework/Entity/EntityGroup.h"

#include "Framework/Entity/Entity.h"
#include "Framework/Text.h"

namespace GameFramework {

bool EntityGroup::HasEntity(int id) const {
    return GetEntity(id) != nullptr;
}
bool EntityGroup::HasEntity(const std::string& a) const {
    return GetEntity(a) != nullptr;
}

Entity* EntityGroup::GetEntity(int id) const {
    for (auto* e : m_Entities)
        if (e->Id() == id) return e;
    return nullptr;
}

// Several entities may share an asset; the one added earliest is returned. An empty name throws,
// while an unknown one gives null.
Entity* EntityGroup::GetEntity(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("Entity asset name is invalid.");
    for (auto* e : m_Entities)
        if (e->EntityAssetName() == a) return e;
    return nullptr;
}

std::vector<Entity*> EntityGroup::GetEntities(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("Entity asset name is invalid.");
    std::vector<Entity*> out;
    for (auto* e : m_Entities)
        if (e->EntityAssetName() == a) out.push_back(e);
    return out;
}

void EntityGroup::SetEntityInstanceLocked(Engine::GameObject* instance, bool locked) {
    if (!instance) throw GameFrameworkException("Entity instance is invalid.");
    m_InstancePool->SetLocked(instance, locked);
}

void EntityGroup::SetEntityInstancePriority(Engine::GameObject* instance, int priority) {
    if (!instance) throw GameFrameworkException("Entity instance is invalid.");
    m_InstancePool->SetPriority(instance, priority);
}

void EntityGroup::RemoveEntity(Entity* e) {
    for (auto it = m_Entities.begin(); it != m_Entities.end(); ++it) {
        if (*it != e) continue;
        // The update walk holds the next node; move it on when that node leaves.
        if (m_Walking && m_CachedNode == it) ++m_CachedNode;
        // Splicing moves the node without freeing it, so iterators to it stay valid but now belong
        // to the spare list. That is why the walk had to step past it first.
        m_SpareNodes.splice(m_SpareNodes.end(), m_Entities, it);
        return;
    }
    throw GameFrameworkException(Text::Format("Entity group '{0}' not exists specified entity '[{1}]{2}'.", m_Name,
                                              e->Id(), e->EntityAssetName()));
}

void EntityGroup::Update(float e, float r) {
    m_Walking = true;
    auto it = m_Entities.begin();
    while (it != m_Entities.end()) {
        // With A, B, C in the list, if A's update removes B, this moves from B to C and the walk
        // goes on there. Removing A itself is harmless, as the next node is already known.
        m_CachedNode = std::next(it);
        (*it)->OnUpdate(e, r);
        it = m_CachedNode;
    }
    m_Walking = false;
}

}  // namespace GameFramework
