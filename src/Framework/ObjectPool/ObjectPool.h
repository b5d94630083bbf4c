// A pool of reusable instances by name. Single-spawn pools hand an instance to one user at a
// time. Idle entries beyond the capacity, or idle longer than the expire time, are released at
// the auto-release interval, lower priority and older first; locked entries are kept.
#pragma once
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Framework/ObjectPool/ObjectBase.h"

namespace GameFramework {

class ObjectPool {
public:
    ObjectPool(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity, float expireTime,
               int priority);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Name() const { return m_Name; }
    int Count() const { return static_cast<int>(m_Objects.size()); }
    int CanReleaseCount() const;
    bool AllowMultiSpawn() const { return m_AllowMultiSpawn; }
    float AutoReleaseInterval() const { return m_AutoReleaseInterval; }
    void SetAutoReleaseInterval(float v) { m_AutoReleaseInterval = v; }
    int Capacity() const { return m_Capacity; }
    // A smaller capacity releases the surplus at once.
    void SetCapacity(int v);
    float ExpireTime() const { return m_ExpireTime; }
    void SetExpireTime(float v);
    int Priority() const { return m_Priority; }
    void SetPriority(int v) { m_Priority = v; }

    // Adds an entry; the pool owns it from here on.
    void Register(ObjectBase* obj, bool spawned);
    bool CanSpawn(const std::string& name) const;
    // A free entry of that name (marked in use), or null.
    ObjectBase* Spawn(const std::string& name);
    void Unspawn(void* target);
    void SetLocked(void* target, bool locked);
    void SetPriority(void* target, int priority);
    // Releases one idle entry by target; false when it is in use, locked or unknown.
    bool ReleaseObject(void* target);
    // Releases idle entries beyond the capacity and those past their expire time.
    void Release();
    void Release(int toReleaseCount);
    void ReleaseAllUnused();

    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

private:
    struct Entry {
        ObjectBase* obj;
        int spawnCount = 0;
    };
    Entry* Find(void* target);
    bool Releasable(const Entry& e) const {
        return e.spawnCount == 0 && !e.obj->Locked() && e.obj->CustomCanReleaseFlag();
    }
    void Drop(size_t index, bool isShutdown);

    std::string m_Name;
    bool m_AllowMultiSpawn;
    float m_AutoReleaseInterval;
    int m_Capacity;
    float m_ExpireTime;
    int m_Priority;
    std::vector<Entry> m_Objects;  // in registration order
    double m_Time = 0;
    float m_AutoReleaseTime = 0;
};

}  // namespace GameFramework
