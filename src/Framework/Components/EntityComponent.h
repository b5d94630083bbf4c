// Front of the entity module on the framework object: sets the module up, makes entity groups
// as scene objects, shows entities with a logic class and fires the module's results as events
// (queued). Show data that never reaches a logic's OnShow (failed or cancelled shows) goes
// back to the reference pool here.
#pragma once
#include <string>
#include <vector>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Entity/EntityEvents.h"
#include "Framework/Entity/EntityManager.h"

namespace GameFramework {

// Mostly a thin layer over the entity module, which holds the groups and entities; the component
// itself keeps only what setup creates. AddEntityGroup and ShowEntity make sure that setup has
// run, while the other calls go straight to the module.
class EntityComponent : public GameFrameworkComponent {
public:
    static constexpr int DefaultPriority = 0;

    int EntityCount() const { return Manager()->EntityCount(); }
    int EntityGroupCount() const { return Manager()->EntityGroupCount(); }
    bool HasEntityGroup(const std::string& name) const { return Manager()->HasEntityGroup(name); }
    EntityGroup* GetEntityGroup(const std::string& name) const { return Manager()->GetEntityGroup(name); }
    std::vector<EntityGroup*> GetAllEntityGroups() const { return Manager()->GetAllEntityGroups(); }
    // Returns false, creating nothing, when a group of that name exists.
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int instancePriority);

    bool HasEntity(int entityId) const { return Manager()->HasEntity(entityId); }
    bool HasEntity(const std::string& assetName) const { return Manager()->HasEntity(assetName); }
    Entity* GetEntity(int entityId) const { return Manager()->GetEntity(entityId); }
    Entity* GetEntity(const std::string& assetName) const { return Manager()->GetEntity(assetName); }
    // The list is returned by value, so it does not follow later shows and hides; fetch it again
    // instead of keeping it.
    std::vector<Entity*> GetEntities(const std::string& assetName) const { return Manager()->GetEntities(assetName); }
    std::vector<Entity*> GetAllLoadedEntities() const { return Manager()->GetAllLoadedEntities(); }
    std::vector<int> GetAllLoadingEntityIds() const { return Manager()->GetAllLoadingEntityIds(); }
    bool IsLoadingEntity(int entityId) const { return Manager()->IsLoadingEntity(entityId); }
    bool IsValidEntity(const Entity* e) const { return Manager()->IsValidEntity(e); }

    // If this throws, userData still belongs to the caller. Once the request is accepted, a failed
    // or dropped show returns userData to the reference pool, so the caller must not release it as
    // well.
    void ShowEntity(int entityId, EntityLogicType logicType, const std::string& assetName, const std::string& groupName,
                    int priority = DefaultPriority, IReference* userData = nullptr);
    // T appears in no parameter, so it must be named in the call: ShowEntity<T>(id, asset, group).
    template <class T>
    void ShowEntity(int entityId, const std::string& assetName, const std::string& groupName,
                    int priority = DefaultPriority, IReference* userData = nullptr) {
        ShowEntity(entityId, EntityLogicType::Of<T>(), assetName, groupName, priority, userData);
    }
    void HideEntity(int entityId, IReference* userData = nullptr) { Manager()->HideEntity(entityId, userData); }
    // Passing nullptr selects this overload, which throws; a literal 0 selects the id overload
    // instead.
    void HideEntity(Entity* entity, IReference* userData = nullptr);
    void HideAllLoadedEntities(IReference* userData = nullptr) { Manager()->HideAllLoadedEntities(userData); }
    void HideAllLoadingEntities() { Manager()->HideAllLoadingEntities(); }

    Entity* GetParentEntity(int childEntityId) const { return Manager()->GetParentEntity(childEntityId); }
    std::vector<Entity*> GetChildEntities(int parentEntityId) const {
        return Manager()->GetChildEntities(parentEntityId);
    }
    // The child comes first. Both ids are plain ints, so swapped arguments compile without
    // complaint.
    void AttachEntity(int childEntityId, int parentEntityId, IReference* userData = nullptr) {
        Manager()->AttachEntity(childEntityId, parentEntityId, userData);
    }
    void DetachEntity(int childEntityId, IReference* userData = nullptr) {
        Manager()->DetachEntity(childEntityId, userData);
    }
    void DetachChildEntities(int parentEntityId, IReference* userData = nullptr) {
        Manager()->DetachChildEntities(parentEntityId, userData);
    }
    void SetEntityInstanceLocked(Entity* entity, bool locked);
    void SetInstancePriority(Entity* entity, int priority);

    // Static, so the module can be reached without a component. OnDestroy looks the module up with
    // FindModule instead, because it may already be gone by then.
    static EntityManager* Manager() { return GameFrameworkEntry::GetModule<EntityManager>(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureSetUp();
    class Helper;
    // Null until EnsureSetUp has run. New instances and the group objects are placed under it.
    Engine::Transform* m_InstanceRoot = nullptr;
    Engine::GameObject* m_HelperObject = nullptr;
    // Owned here while the manager receives only the raw pointer. It is held by its interface type
    // since Helper is merely declared in this header, and it doubles as the flag that setup is
    // done.
    std::unique_ptr<IEntityHelper> m_Helper;
};

}  // namespace GameFramework
