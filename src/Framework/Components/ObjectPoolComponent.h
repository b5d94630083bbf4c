// Front of the object-pool module on the framework object.
#pragma once
#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"

namespace GameFramework {

// Has no state of its own: pools live in the ObjectPoolManager module and are addressed by name,
// so code that calls the module directly works on the same pools.
class ObjectPoolComponent : public GameFrameworkComponent {
public:
    int Count() const { return Manager()->Count(); }
    bool HasObjectPool(const std::string& name) const { return Manager()->HasObjectPool(name); }
    ObjectPool* GetObjectPool(const std::string& name) const { return Manager()->GetObjectPool(name); }
    // Capacity sits between two float settings. Numbers convert silently between int and float, so
    // arguments in the wrong order still compile, and a fraction passed as capacity is cut off:
    // 2.5 becomes 2.
    ObjectPool* CreateSingleSpawnObjectPool(const std::string& name, float autoReleaseInterval, int capacity,
                                            float expireTime, int priority) {
        return Manager()->CreateSingleSpawnObjectPool(name, autoReleaseInterval, capacity, expireTime, priority);
    }
    ObjectPool* CreateMultiSpawnObjectPool(const std::string& name, float autoReleaseInterval, int capacity,
                                           float expireTime, int priority) {
        return Manager()->CreateMultiSpawnObjectPool(name, autoReleaseInterval, capacity, expireTime, priority);
    }
    bool DestroyObjectPool(const std::string& name) { return Manager()->DestroyObjectPool(name); }
    // Acts on the module's pools, not on this component, which stays usable afterwards.
    void Release() { Manager()->Release(); }
    void ReleaseAllUnused() { Manager()->ReleaseAllUnused(); }

    static ObjectPoolManager* Manager() { return GameFrameworkEntry::GetModule<ObjectPoolManager>(); }
};

}  // namespace GameFramework
