/*
 * Owns the named pools and passes per-frame updates and release requests on to them. Creation goes
 * through one private method that keeps names unique, which is what makes lookup by name
 * unambiguous. Pools are held in creation order and updated in that order.
 */
#include "Framework/ObjectPool/ObjectPoolManager.h"

#include "Framework/Text.h"

namespace GameFramework {

// A linear search; the pointer stays owned by the manager and ends with DestroyObjectPool or
// Shutdown.
ObjectPool* ObjectPoolManager::GetObjectPool(const std::string& name) const {
    for (auto& p : m_Pools)
        if (p->Name() == name) return p.get();
    return nullptr;
}

ObjectPool* ObjectPoolManager::Create(const std::string& name, bool multi, float interval, int capacity, float expire,
                                      int priority) {
    if (HasObjectPool(name)) throw GameFrameworkException(Text::Format("Already exist object pool '{0}'.", name));
    m_Pools.push_back(std::make_unique<ObjectPool>(name, multi, interval, capacity, expire, priority));
    return m_Pools.back().get();
}

ObjectPool* ObjectPoolManager::CreateSingleSpawnObjectPool(const std::string& name, float interval, int capacity,
                                                           float expire, int priority) {
    return Create(name, false, interval, capacity, expire, priority);
}

ObjectPool* ObjectPoolManager::CreateMultiSpawnObjectPool(const std::string& name, float interval, int capacity,
                                                          float expire, int priority) {
    return Create(name, true, interval, capacity, expire, priority);
}

// The pool is taken out of the list before it shuts down, so release code that looks up the name
// no longer finds it and the list is not changed under an iterator.
bool ObjectPoolManager::DestroyObjectPool(const std::string& name) {
    for (auto it = m_Pools.begin(); it != m_Pools.end(); ++it)
        if ((*it)->Name() == name) {
            auto pool = std::move(*it);
            m_Pools.erase(it);
            pool->Shutdown();
            return true;
        }
    return false;
}

void ObjectPoolManager::Update(float e, float r) {
    // Goes by index because an update can run release code; a pool added meanwhile may move the
    // vector's storage, which would break an iterator.
    for (size_t i = 0; i < m_Pools.size(); ++i) m_Pools[i]->Update(e, r);
}

void ObjectPoolManager::Release() {
    for (auto& p : m_Pools) p->Release();
}

void ObjectPoolManager::ReleaseAllUnused() {
    for (auto& p : m_Pools) p->ReleaseAllUnused();
}

void ObjectPoolManager::Shutdown() {
    // Pools are emptied while the whole list still stands; the destructors then find nothing left
    // to drop.
    for (auto& p : m_Pools) p->Shutdown();
    m_Pools.clear();
}

}  // namespace GameFramework
