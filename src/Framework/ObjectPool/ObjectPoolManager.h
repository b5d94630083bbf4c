// The object-pool module: named pools, updated every frame for their auto-release.
#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Framework/GameFrameworkModule.h"
#include "Framework/ObjectPool/ObjectPool.h"

namespace GameFramework {

// Hands out raw pointers to pools it owns. Callers keep such a pointer no longer than the pool's
// entry in the manager.
class ObjectPoolManager : public GameFrameworkModule {
public:
    // The auto-release timer does not reach this value in practice, so a pool made with the
    // defaults sweeps only on request or when its limits call for it.
    static constexpr float DefaultAutoReleaseInterval = std::numeric_limits<float>::max();
    // With this capacity the surplus, Count() minus capacity, is not positive, so no entry goes
    // for lack of room.
    static constexpr int DefaultCapacity = std::numeric_limits<int>::max();
    // ObjectPool::Release takes exactly this value as no expiry and skips the time comparison.
    static constexpr float DefaultExpireTime = std::numeric_limits<float>::max();

    int Priority() const override { return 90 - 1; }  // after web requests, before resources
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int Count() const { return static_cast<int>(m_Pools.size()); }
    bool HasObjectPool(const std::string& name) const { return GetObjectPool(name) != nullptr; }
    ObjectPool* GetObjectPool(const std::string& name) const;
    // Throws "Already exist object pool '{0}'." for a taken name.
    ObjectPool* CreateSingleSpawnObjectPool(const std::string& name,
                                            float autoReleaseInterval = DefaultAutoReleaseInterval,
                                            int capacity = DefaultCapacity, float expireTime = DefaultExpireTime,
                                            int priority = 0);
    // One entry may serve several users at once; it becomes idle after as many Unspawn calls as
    // Spawn calls.
    ObjectPool* CreateMultiSpawnObjectPool(const std::string& name,
                                           float autoReleaseInterval = DefaultAutoReleaseInterval,
                                           int capacity = DefaultCapacity, float expireTime = DefaultExpireTime,
                                           int priority = 0);
    // Drops entries still in use too; false when no pool has the name.
    bool DestroyObjectPool(const std::string& name);
    void Release();
    void ReleaseAllUnused();

private:
    ObjectPool* Create(const std::string& name, bool multi, float interval, int capacity, float expire, int priority);
    // Held by pointer so that a pool's address survives growth of the vector.
    std::vector<std::unique_ptr<ObjectPool>> m_Pools;
};

}  // namespace GameFramework
