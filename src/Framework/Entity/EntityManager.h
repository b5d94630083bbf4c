// The entity module: entity groups with instance pools, asynchronous show by asset name under a
// caller's id, hide (a hide during loading cancels the load), parent and child attachment, and
// the recycle queue that gives hidden instances back to their pool at the next update.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/MapNodePool.h"
#include "Framework/DeferredRelease.h"
#include "Framework/Entity/Entity.h"
#include "Framework/Entity/EntityGroup.h"
#include "Framework/GameFrameworkModule.h"

namespace GameFramework {

class ObjectPoolManager;

enum class EntityStatus : uint8_t {
    Unknown = 0,
    WillInit = 1,
    Inited = 2,
    WillShow = 3,
    Showed = 4,
    WillHide = 5,
    Hidden = 6,
    WillRecycle = 7,
    Recycled = 8
};

class EntityManager : public GameFrameworkModule {
public:
    EntityManager();
    ~EntityManager() override;
    int Priority() const override { return ModulePriority::Entity; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    // Handlers the front component sets; userData is the show record passed to ShowEntity.
    std::function<void(Entity*, float duration, IReference* userData)> onShowSuccess;
    std::function<void(int entityId, const std::string& asset, const std::string& group, const std::string& error,
                       IReference* userData)>
        onShowFailure;
    std::function<void(int entityId, const std::string& asset, EntityGroup* group, IReference* userData)>
        onHideComplete;
    // A show record whose load was cancelled, or that the module drops at shutdown.
    std::function<void(IReference* userData)> onShowDropped;

    void SetObjectPoolManager(ObjectPoolManager* m);
    void SetEntityHelper(IEntityHelper* h);

    int EntityCount() const { return static_cast<int>(m_EntityInfos.size()); }
    int EntityGroupCount() const { return static_cast<int>(m_EntityGroups.size()); }
    bool HasEntityGroup(const std::string& name) const;
    EntityGroup* GetEntityGroup(const std::string& name) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int instancePriority, Engine::GameObject* groupHelper);

    bool HasEntity(int entityId) const { return m_EntityInfos.count(entityId) > 0; }
    bool HasEntity(const std::string& assetName) const { return GetEntity(assetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    Entity* GetEntity(const std::string& assetName) const;
    std::vector<Entity*> GetEntities(const std::string& assetName) const;
    std::vector<Entity*> GetAllLoadedEntities() const;
    std::vector<int> GetAllLoadingEntityIds() const;
    bool IsLoadingEntity(int entityId) const { return m_EntitiesBeingLoaded.count(entityId) > 0; }
    bool IsValidEntity(const Entity* e) const { return e && GetEntity(e->Id()) == e; }

    void ShowEntity(int entityId, const std::string& assetName, const std::string& groupName, int priority,
                    IReference* userData);
    void HideEntity(int entityId, IReference* userData = nullptr);
    void HideAllLoadedEntities(IReference* userData = nullptr);
    void HideAllLoadingEntities();

    Entity* GetParentEntity(int childEntityId) const;
    std::vector<Entity*> GetChildEntities(int parentEntityId) const;
    void AttachEntity(int childEntityId, int parentEntityId, IReference* userData = nullptr);
    void DetachEntity(int childEntityId, IReference* userData = nullptr);
    void DetachChildEntities(int parentEntityId, IReference* userData = nullptr);

    // Records set aside to go back to the pool after the events that name them are delivered.
    void ReleaseLater(IReference* r) { m_DeferredRelease.Add(r); }

private:
    struct EntityInfo {
        Entity* entity = nullptr;
        EntityStatus status = EntityStatus::WillInit;
        int parent = 0;
        std::vector<int> children;
    };
    struct PendingShow {
        int serialId;
        int entityId;
        EntityGroup* group;
        IReference* userData;
    };

    EntityInfo* GetInfo(int id);
    const EntityInfo* GetInfo(int id) const;
    // The show a finished load is for; none where it is gone or was hidden while loading.
    std::optional<PendingShow> TakePendingShow(uint64_t serial);
    void OnLoadSuccess(uint64_t serial, const std::string& assetName, AssetPtr asset, float duration);
    void OnLoadFailure(uint64_t serial, const std::string& assetName, LoadResourceStatus status,
                       const std::string& message);
    void InternalShowEntity(int entityId, const std::string& assetName, EntityGroup* group,
                            Engine::GameObject* instance, bool isNewInstance, float duration, IReference* userData);
    void InternalHideEntity(int entityId, IReference* userData);

    std::map<int, std::unique_ptr<EntityInfo>> m_EntityInfos;
    Engine::MapNodePool<std::map<int, std::unique_ptr<EntityInfo>>> m_InfoNodes;
    std::map<std::string, std::unique_ptr<EntityGroup>> m_EntityGroups;
    std::map<int, uint64_t> m_EntitiesBeingLoaded;
    std::set<uint64_t> m_EntitiesToReleaseOnLoad;
    std::map<uint64_t, PendingShow> m_PendingShows;
    std::vector<Entity*> m_RecycleQueue;
    ObjectPoolManager* m_ObjectPoolManager = nullptr;
    IEntityHelper* m_EntityHelper = nullptr;
    uint64_t m_Serial = 0;
    bool m_IsShutdown = false;
    DeferredRelease m_DeferredRelease;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace GameFramework
