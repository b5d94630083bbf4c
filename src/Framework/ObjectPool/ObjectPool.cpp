/*
 * Lends out registered entries by name and decides when idle ones are given up. Register, Spawn
 * and Unspawn stamp an entry with the pool's own clock, which only Update moves on, and Release
 * later compares those stamps with the expire time. Entries given up singly or in a sweep must
 * pass the Releasable check before Drop returns their record to the reference pool. Shutdown goes
 * straight to Drop, so entries in use or locked go as well.
 */
#include "Framework/ObjectPool/ObjectPool.h"

#include <algorithm>

#include "Framework/Log.h"

namespace GameFramework {

ObjectPool::ObjectPool(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity,
                       float expireTime, int priority)
    : m_Name(std::move(name)),
      m_AllowMultiSpawn(allowMultiSpawn),
      m_AutoReleaseInterval(autoReleaseInterval),
      m_Capacity(capacity),
      m_ExpireTime(expireTime),
      m_Priority(priority) {
    if (capacity < 0) throw GameFrameworkException("Capacity is invalid.");
    if (expireTime < 0) throw GameFrameworkException("ExpireTime is invalid.");
}

ObjectPool::~ObjectPool() {
    Shutdown();
}

int ObjectPool::CanReleaseCount() const {
    int n = 0;
    for (auto& e : m_Objects) n += Releasable(e) ? 1 : 0;
    return n;
}

void ObjectPool::SetCapacity(int v) {
    if (v < 0) throw GameFrameworkException("Capacity is invalid.");
    if (m_Capacity == v) return;
    m_Capacity = v;
    Release();
}

void ObjectPool::SetExpireTime(float v) {
    if (v < 0) throw GameFrameworkException("ExpireTime is invalid.");
    if (m_ExpireTime == v) return;
    m_ExpireTime = v;
    Release();
}

ObjectPool::Entry* ObjectPool::Find(void* target) {
    for (auto& e : m_Objects)
        if (e.obj->Target() == target) return &e;
    return nullptr;
}

// The stamp is set before the capacity check, so the entry counts as just used. An idle one can
// still go at once: in an empty pool of capacity 0 the count becomes 1, Release(1) runs and drops
// it, so obj must not be used afterwards in that case.
void ObjectPool::Register(ObjectBase* obj, bool spawned) {
    if (!obj) throw GameFrameworkException("Object is invalid.");
    obj->SetLastUseTime(m_Time);
    m_Objects.push_back(Entry{obj, spawned ? 1 : 0});
    if (spawned) obj->OnSpawn();
    if (Count() > m_Capacity) Release();
}

bool ObjectPool::CanSpawn(const std::string& name) const {
    for (auto& e : m_Objects)
        if (e.obj->Name() == name && (m_AllowMultiSpawn || e.spawnCount == 0)) return true;
    return false;
}

// Takes the first match in registration order, so a multi-spawn pool serves the same entry again
// and its count grows. A lock is not looked at here; it only bars release.
ObjectBase* ObjectPool::Spawn(const std::string& name) {
    for (auto& e : m_Objects) {
        if (e.obj->Name() != name || (!m_AllowMultiSpawn && e.spawnCount > 0)) continue;
        ++e.spawnCount;
        e.obj->SetLastUseTime(m_Time);
        e.obj->OnSpawn();
        return e.obj;
    }
    return nullptr;
}

void ObjectPool::Unspawn(void* target) {
    if (!target) throw GameFrameworkException("Target is invalid.");
    Entry* e = Find(target);
    if (!e) throw GameFrameworkException(Text::Format("Can not find target in object pool '{0}'.", m_Name));
    if (e->spawnCount <= 0)
        throw GameFrameworkException(Text::Format("Object '{0}' spawn count is less than 0.", e->obj->Name()));
    --e->spawnCount;
    e->obj->SetLastUseTime(m_Time);
    e->obj->OnUnspawn();
    // Must stay the last step: the sweep may drop this very entry and shifts the vector e points
    // into.
    if (Count() > m_Capacity && e->spawnCount == 0) Release();
}

void ObjectPool::SetLocked(void* target, bool locked) {
    if (!target) throw GameFrameworkException("Target is invalid.");
    Entry* e = Find(target);
    if (!e) throw GameFrameworkException(Text::Format("Can not find target in object pool '{0}'.", m_Name));
    e->obj->SetLocked(locked);
}

void ObjectPool::SetPriority(void* target, int priority) {
    if (!target) throw GameFrameworkException("Target is invalid.");
    Entry* e = Find(target);
    if (!e) throw GameFrameworkException(Text::Format("Can not find target in object pool '{0}'.", m_Name));
    e->obj->SetPriority(priority);
}

// The entry leaves the vector before its Release runs, so code called from there no longer finds
// it. A standard exception is logged and the loop in Shutdown goes on.
void ObjectPool::Drop(size_t index, bool isShutdown) {
    ObjectBase* obj = m_Objects[index].obj;
    m_Objects.erase(m_Objects.begin() + static_cast<long>(index));
    try {
        obj->Release(isShutdown);
    } catch (const std::exception& ex) {
        Log::Error("Release object '{0}' in pool '{1}' with exception '{2}'.", obj->Name(), m_Name, ex.what());
    }
    ReferencePool::Release(obj);
}

bool ObjectPool::ReleaseObject(void* target) {
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        if (m_Objects[i].obj->Target() != target) continue;
        if (!Releasable(m_Objects[i])) return false;
        Drop(i, false);
        return true;
    }
    return false;
}

void ObjectPool::Release() {
    Release(Count() - m_Capacity);
}

// With capacity 2 and 6 idle entries the count is 4; if 1 has expired, the 3 first in the sort
// order follow and 2 stay. A count of 0 or less still removes the expired ones.
void ObjectPool::Release(int toReleaseCount) {
    if (toReleaseCount < 0) toReleaseCount = 0;
    double expireBefore = m_Time - static_cast<double>(m_ExpireTime);
    // Expired idle entries always go; then the lowest priority, oldest first, up to the count.
    std::vector<void*> targets;
    std::vector<Entry> candidates;
    for (auto& e : m_Objects) {
        if (!Releasable(e)) continue;
        if (m_ExpireTime < std::numeric_limits<float>::max() && e.obj->LastUseTime() <= expireBefore)
            targets.push_back(e.obj->Target());
        else
            candidates.push_back(e);
    }
    toReleaseCount -= static_cast<int>(targets.size());
    std::stable_sort(candidates.begin(), candidates.end(), [](const Entry& a, const Entry& b) {
        if (a.obj->Priority() != b.obj->Priority()) return a.obj->Priority() < b.obj->Priority();
        return a.obj->LastUseTime() < b.obj->LastUseTime();
    });
    for (size_t i = 0; i < candidates.size() && toReleaseCount > 0; ++i, --toReleaseCount)
        targets.push_back(candidates[i].obj->Target());
    // Dropping shifts the indices, so the sweep works from collected targets, and ReleaseObject
    // checks each again in case an earlier release changed it.
    for (void* t : targets) ReleaseObject(t);
}

void ObjectPool::ReleaseAllUnused() {
    std::vector<void*> targets;
    for (auto& e : m_Objects)
        if (Releasable(e)) targets.push_back(e.obj->Target());
    for (void* t : targets) ReleaseObject(t);
}

// Runs on real time. The timer restarts from 0, so with an interval of 10 a sweep at 10.4 puts the
// next one 10 seconds later, not 9.6.
void ObjectPool::Update(float, float realElapseSeconds) {
    m_Time += realElapseSeconds;
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime < m_AutoReleaseInterval) return;
    m_AutoReleaseTime = 0;
    Release();
}

void ObjectPool::Shutdown() {
    while (!m_Objects.empty()) Drop(m_Objects.size() - 1, true);
}

}  // namespace GameFramework
