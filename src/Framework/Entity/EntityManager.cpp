/*
 * Runs the life of entities from show request to recycling. ShowEntity takes an instance from the
 * group's pool or starts a load whose callback finds the request again by serial number; both
 * paths end in InternalShowEntity. Hiding unregisters an entity at once but only queues its
 * object, which Update recycles and returns to the pool. Parent and child links are kept as ids in
 * the info records, and hiding a parent hides its children first. Outcomes go to the callbacks set
 * by the owner; Shutdown hides what is left and drops pending requests.
 */
#include "Framework/Entity/EntityManager.h"

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "Framework/ObjectPool/AssetInstanceObject.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"
#include "Framework/Resource/ResourceManager.h"

namespace GameFramework {

namespace {
using EntityInstanceObject = AssetInstanceObject<IEntityHelper, Engine::GameObject, &IEntityHelper::ReleaseEntity>;
}  // namespace

EntityManager::EntityManager() = default;
EntityManager::~EntityManager() {
    Shutdown();
}

void EntityManager::SetObjectPoolManager(ObjectPoolManager* m) {
    if (!m) throw GameFrameworkException("Object pool manager is invalid.");
    m_ObjectPoolManager = m;
}

void EntityManager::SetEntityHelper(IEntityHelper* h) {
    if (!h) throw GameFrameworkException("Entity helper is invalid.");
    m_EntityHelper = h;
}

bool EntityManager::HasEntityGroup(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("Entity group name is invalid.");
    return m_EntityGroups.count(name) > 0;
}

EntityGroup* EntityManager::GetEntityGroup(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("Entity group name is invalid.");
    auto it = m_EntityGroups.find(name);
    return it == m_EntityGroups.end() ? nullptr : it->second.get();
}

std::vector<EntityGroup*> EntityManager::GetAllEntityGroups() const {
    std::vector<EntityGroup*> out;
    for (auto& [k, g] : m_EntityGroups) out.push_back(g.get());
    return out;
}

// Throws on bad arguments or a missing pool manager, but a name already taken just returns false
// and leaves the existing group as it is.
bool EntityManager::AddEntityGroup(const std::string& name, float interval, int capacity, float expire, int priority,
                                   Engine::GameObject* helper) {
    if (name.empty()) throw GameFrameworkException("Entity group name is invalid.");
    if (!helper) throw GameFrameworkException("Entity group helper is invalid.");
    if (!m_ObjectPoolManager) throw GameFrameworkException("You must set object pool manager first.");
    if (HasEntityGroup(name)) return false;
    // Each group gets a pool named after it, so "Monster" gives "Entity Instance Pool (Monster)".
    // Shutdown destroys the pool by that name.
    ObjectPool* pool = m_ObjectPoolManager->CreateSingleSpawnObjectPool(
        Text::Format("Entity Instance Pool ({0})", name), interval, capacity, expire, priority);
    m_EntityGroups[name] = std::make_unique<EntityGroup>(name, helper, pool);
    return true;
}

EntityManager::EntityInfo* EntityManager::GetInfo(int id) {
    auto it = m_EntityInfos.find(id);
    return it == m_EntityInfos.end() ? nullptr : it->second.get();
}
const EntityManager::EntityInfo* EntityManager::GetInfo(int id) const {
    auto it = m_EntityInfos.find(id);
    return it == m_EntityInfos.end() ? nullptr : it->second.get();
}

// An entity is found from just before its OnInit until the end of its hide, so the result may not
// be fully shown yet.
Entity* EntityManager::GetEntity(int id) const {
    auto* i = GetInfo(id);
    return i ? i->entity : nullptr;
}

Entity* EntityManager::GetEntity(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("Entity asset name is invalid.");
    for (auto& [id, i] : m_EntityInfos)
        if (i->entity->EntityAssetName() == a) return i->entity;
    return nullptr;
}

std::vector<Entity*> EntityManager::GetEntities(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("Entity asset name is invalid.");
    std::vector<Entity*> out;
    for (auto& [id, i] : m_EntityInfos)
        if (i->entity->EntityAssetName() == a) out.push_back(i->entity);
    return out;
}

std::vector<Entity*> EntityManager::GetAllLoadedEntities() const {
    std::vector<Entity*> out;
    for (auto& [id, i] : m_EntityInfos) out.push_back(i->entity);
    return out;
}

std::vector<int> EntityManager::GetAllLoadingEntityIds() const {
    std::vector<int> out;
    for (auto& [id, s] : m_EntitiesBeingLoaded) out.push_back(id);
    return out;
}

// The id must be neither shown nor loading. A pooled instance is shown before this returns, with a
// duration of 0; otherwise the result comes through the callbacks once the asset has loaded.
void EntityManager::ShowEntity(int entityId, const std::string& assetName, const std::string& groupName, int priority,
                               IReference* userData) {
    if (!m_EntityHelper) throw GameFrameworkException("You must set entity helper first.");
    if (assetName.empty()) throw GameFrameworkException("Entity asset name is invalid.");
    if (groupName.empty()) throw GameFrameworkException("Entity group name is invalid.");
    if (HasEntity(entityId)) throw GameFrameworkException(Text::Format("Entity id '{0}' is already exist.", entityId));
    if (IsLoadingEntity(entityId))
        throw GameFrameworkException(Text::Format("Entity '{0}' is already being loaded.", entityId));
    EntityGroup* group = GetEntityGroup(groupName);
    if (!group) throw GameFrameworkException(Text::Format("Entity group '{0}' is not exist.", groupName));

    if (ObjectBase* pooled = group->InstancePool()->Spawn(assetName)) {
        InternalShowEntity(entityId, assetName, group, static_cast<Engine::GameObject*>(pooled->Target()), false, 0,
                           userData);
        return;
    }
    // The serial tells apart requests that reuse an id. Show 7 as serial 1, hide it, then show 7
    // again as serial 2: when load 1 arrives it is dropped, and request 2 still stands.
    uint64_t serial = ++m_Serial;
    m_EntitiesBeingLoaded[entityId] = serial;
    // Recorded before the load is requested, so a callback finds its request however early it
    // comes.
    m_PendingShows[serial] = PendingShow{static_cast<int>(serial), entityId, group, userData};
    // The callbacks hold only a weak reference, so one that arrives after m_Alive is gone does
    // nothing instead of touching a destroyed manager.
    std::weak_ptr<bool> alive = m_Alive;
    LoadAssetCallbacks cb;
    cb.success = [this, alive, serial](const std::string& name, AssetPtr asset, float duration, void*) {
        if (!alive.expired()) OnLoadSuccess(serial, name, std::move(asset), duration);
    };
    cb.failure = [this, alive, serial](const std::string& name, LoadResourceStatus status, const std::string& message,
                                       void*) {
        if (!alive.expired()) OnLoadFailure(serial, name, status, message);
    };
    ResourceComponent::Manager()->LoadAsset(assetName, priority, std::move(cb), nullptr);
}

// Hands over a request at most once, since it is removed from the map straight away. An empty
// result tells the load callbacks to stop: the request was hidden meanwhile, or shutdown has
// already cleared it.
std::optional<EntityManager::PendingShow> EntityManager::TakePendingShow(uint64_t serial) {
    auto pit = m_PendingShows.find(serial);
    if (pit == m_PendingShows.end()) return std::nullopt;
    PendingShow show = pit->second;
    m_PendingShows.erase(pit);
    // The id is left alone on this path, because HideEntity has already freed it and a newer
    // request may be using it.
    if (m_EntitiesToReleaseOnLoad.erase(serial)) {
        // Hidden while loading: the asset is dropped, nothing is ever shown.
        if (onShowDropped) onShowDropped(show.userData);
        return std::nullopt;
    }
    // The id leaves the loading map before the show begins, so it does not count as loading and
    // shown at the same time.
    m_EntitiesBeingLoaded.erase(show.entityId);
    return show;
}

void EntityManager::OnLoadSuccess(uint64_t serial, const std::string& assetName, AssetPtr asset, float duration) {
    auto taken = TakePendingShow(serial);
    if (!taken) return;
    PendingShow show = *taken;
    Engine::GameObject* instance = nullptr;
    try {
        instance = m_EntityHelper->InstantiateEntity(asset);
        if (!instance) throw GameFrameworkException(Text::Format("Can not instantiate entity asset '{0}'.", assetName));
        // Registered before the show, because both a failed show and a later recycle give the
        // instance back to this pool.
        show.group->InstancePool()->Register(
            EntityInstanceObject::Create("Entity", assetName, asset, instance, m_EntityHelper), true);
    } catch (const std::exception& ex) {
        // With no failure handler set, the exception carries on to whoever called the load
        // callback.
        if (onShowFailure)
            onShowFailure(show.entityId, assetName, show.group->Name(), ex.what(), show.userData);
        else
            throw;
        return;
    }
    InternalShowEntity(show.entityId, assetName, show.group, instance, true, duration, show.userData);
}

void EntityManager::OnLoadFailure(uint64_t serial, const std::string& assetName, LoadResourceStatus status,
                                  const std::string& message) {
    auto taken = TakePendingShow(serial);
    if (!taken) return;
    PendingShow show = *taken;
    std::string error = Text::Format("Load entity failure, asset name '{0}', status '{1}', error message '{2}'.",
                                     assetName, LoadResourceStatusName(status), message);
    if (onShowFailure)
        onShowFailure(show.entityId, assetName, show.group->Name(), error, show.userData);
    else
        throw GameFrameworkException(error);
}

// Shared by pooled and freshly loaded instances. The two flags record how far the show got, so the
// catch block undoes just those steps. Exceptions from the logic's own hooks are logged inside
// Entity and do not end up there.
void EntityManager::InternalShowEntity(int entityId, const std::string& assetName, EntityGroup* group,
                                       Engine::GameObject* instance, bool isNewInstance, float duration,
                                       IReference* userData) {
    bool registered = false, added = false;
    Entity* entity = nullptr;
    try {
        entity = m_EntityHelper->CreateEntity(instance, group);
        if (!entity) throw GameFrameworkException("Can not create entity in entity helper.");
        std::unique_ptr<EntityInfo>& info = m_InfoNodes.Put(m_EntityInfos, entityId);
        // The slot may already carry a record, which is then reused. Only entity and status are
        // set here, so hiding has to leave the children empty and the parent at 0.
        if (!info) info = std::make_unique<EntityInfo>();
        info->entity = entity;
        EntityInfo* raw = info.get();
        registered = true;
        raw->status = EntityStatus::WillInit;
        entity->OnInit(entityId, assetName, group, isNewInstance, userData);
        raw->status = EntityStatus::Inited;
        // Joins the group after OnInit, so the group's update does not reach an entity that has
        // not been initialised.
        group->AddEntity(entity);
        added = true;
        raw->status = EntityStatus::WillShow;
        entity->OnShow(userData);
        raw->status = EntityStatus::Showed;
        if (onShowSuccess) onShowSuccess(entity, duration, userData);
    } catch (const std::exception& ex) {
        // Nothing half-shown stays registered; the instance goes back to its pool.
        if (added) group->RemoveEntity(entity);
        if (registered) m_InfoNodes.Erase(m_EntityInfos, entityId);
        // Done even when CreateEntity failed, since the instance was taken from the pool before
        // this method was called.
        group->InstancePool()->Unspawn(instance);
        if (onShowFailure)
            onShowFailure(entityId, assetName, group->Name(), ex.what(), userData);
        else
            throw;
    }
}

// An entity still loading is only marked: its id is free again at once, no hide hook or completion
// callback runs, and the load is dropped when it arrives. An unknown id throws.
void EntityManager::HideEntity(int entityId, IReference* userData) {
    if (auto it = m_EntitiesBeingLoaded.find(entityId); it != m_EntitiesBeingLoaded.end()) {
        m_EntitiesToReleaseOnLoad.insert(it->second);
        m_EntitiesBeingLoaded.erase(it);
        return;
    }
    if (!HasEntity(entityId)) throw GameFrameworkException(Text::Format("Can not find entity '{0}'.", entityId));
    InternalHideEntity(entityId, userData);
}

void EntityManager::InternalHideEntity(int entityId, IReference* userData) {
    EntityInfo* info = GetInfo(entityId);
    if (!info) return;
    // Each hidden child detaches itself from this record, so the front changes every time round.
    // With children 2 and 3 under 1, the order is 2, 3, then 1.
    while (!info->children.empty()) {
        HideEntity(info->children.front(), userData);
        // Fetched again because hooks run during the child's hide may have hidden this entity too.
        info = GetInfo(entityId);
        if (!info) return;
    }
    if (info->status == EntityStatus::Hidden) return;
    // Before OnHide, so the parent gets its OnDetached hook and keeps no id of an entity that is
    // gone.
    if (info->parent) DetachEntity(entityId, userData);
    Entity* entity = info->entity;
    info->status = EntityStatus::WillHide;
    entity->OnHide(m_IsShutdown, userData);
    info->status = EntityStatus::Hidden;
    EntityGroup* group = entity->EntityGroup();
    if (!group) throw GameFrameworkException("Entity group is invalid.");
    group->RemoveEntity(entity);
    if (!m_InfoNodes.Erase(m_EntityInfos, entityId)) throw GameFrameworkException("Entity info is unmanaged.");
    // Called after the entity has left the group and the map, so a handler that looks up the id
    // finds nothing and may show it again. The entity object is still intact here, as it is
    // recycled later.
    if (onHideComplete) onHideComplete(entityId, entity->EntityAssetName(), group, userData);
    m_RecycleQueue.push_back(entity);
}

// Starts from the first entry each time instead of iterating, because one hide can remove several
// entities.
void EntityManager::HideAllLoadedEntities(IReference* userData) {
    while (!m_EntityInfos.empty()) InternalHideEntity(m_EntityInfos.begin()->first, userData);
}

// The loads themselves are not cancelled; their serials are marked, and each result is dropped on
// arrival.
void EntityManager::HideAllLoadingEntities() {
    for (auto& [id, serial] : m_EntitiesBeingLoaded) m_EntitiesToReleaseOnLoad.insert(serial);
    m_EntitiesBeingLoaded.clear();
}

Entity* EntityManager::GetParentEntity(int child) const {
    auto* i = GetInfo(child);
    if (!i) throw GameFrameworkException(Text::Format("Can not find child entity '{0}'.", child));
    // A parent id of 0 means the entity is not attached.
    return i->parent ? GetEntity(i->parent) : nullptr;
}

std::vector<Entity*> EntityManager::GetChildEntities(int parent) const {
    auto* i = GetInfo(parent);
    if (!i) throw GameFrameworkException(Text::Format("Can not find parent entity '{0}'.", parent));
    std::vector<Entity*> out;
    for (int c : i->children) out.push_back(GetEntity(c));
    return out;
}

// Both entities must be known and not yet hiding; the comparison relies on WillHide and Hidden
// coming after the other states in the enum.
void EntityManager::AttachEntity(int childId, int parentId, IReference* userData) {
    if (childId == parentId)
        throw GameFrameworkException(
            Text::Format("Can not attach entity when child entity id equals to parent entity id '{0}'.", parentId));
    EntityInfo* child = GetInfo(childId);
    if (!child) throw GameFrameworkException(Text::Format("Can not find child entity '{0}'.", childId));
    if (child->status >= EntityStatus::WillHide)
        throw GameFrameworkException(
            Text::Format("Can not attach entity when child entity status is '{0}'.", static_cast<int>(child->status)));
    EntityInfo* parent = GetInfo(parentId);
    if (!parent) throw GameFrameworkException(Text::Format("Can not find parent entity '{0}'.", parentId));
    if (parent->status >= EntityStatus::WillHide)
        throw GameFrameworkException(Text::Format("Can not attach entity when parent entity status is '{0}'.",
                                                  static_cast<int>(parent->status)));
    // An entity has one parent at most. Attaching again to the same parent also detaches first, so
    // the detach hooks run as well.
    DetachEntity(childId, userData);
    child->parent = parentId;
    parent->children.push_back(childId);
    // Both links are set before the hooks run, so a hook that asks for parent or children sees the
    // new state. The parent's hook comes first.
    parent->entity->OnAttached(child->entity, userData);
    child->entity->OnAttachTo(parent->entity, userData);
}

// Does nothing for an entity without a parent. The links are cut on both sides before the hooks,
// which get the former partners as arguments.
void EntityManager::DetachEntity(int childId, IReference* userData) {
    EntityInfo* child = GetInfo(childId);
    if (!child) throw GameFrameworkException(Text::Format("Can not find child entity '{0}'.", childId));
    if (!child->parent) return;
    EntityInfo* parent = GetInfo(child->parent);
    child->parent = 0;
    if (!parent) return;
    std::erase(parent->children, childId);
    parent->entity->OnDetached(child->entity, userData);
    child->entity->OnDetachFrom(parent->entity, userData);
}

void EntityManager::DetachChildEntities(int parentId, IReference* userData) {
    EntityInfo* parent = GetInfo(parentId);
    if (!parent) throw GameFrameworkException(Text::Format("Can not find parent entity '{0}'.", parentId));
    // A copy, because DetachEntity erases from the list being walked.
    auto children = parent->children;
    for (int c : children) DetachEntity(c, userData);
}

// Releases deferred records, then recycles hidden entities, then updates the groups, so an
// instance recycled here has left its group before that update.
void EntityManager::Update(float e, float r) {
    // A record added after update 5 is set aside in update 6 and released in update 7.
    m_DeferredRelease.Step();
    // A list that keeps its storage (a queue would allocate blocks as it moves); by index, as a
    // recycle may hide more.
    for (size_t i = 0; i < m_RecycleQueue.size(); ++i) {
        Entity* entity = m_RecycleQueue[i];
        EntityGroup* group = entity->EntityGroup();
        if (!group) {
            // Removes the entries already handled together with this one, so the next update does
            // not recycle them twice. At i = 2 the first three go.
            m_RecycleQueue.erase(m_RecycleQueue.begin(), m_RecycleQueue.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            throw GameFrameworkException("Entity group is invalid.");
        }
        // The hook runs while the instance is still in use; after Unspawn the pool may hand it to
        // another show.
        entity->OnRecycle();
        group->InstancePool()->Unspawn(entity->Handle());
    }
    m_RecycleQueue.clear();
    for (auto& [name, g] : m_EntityGroups) g->Update(e, r);
}

// The flag makes a second call, such as the destructor's, do nothing. It is set before the hides
// so that OnHide is told this is a shutdown.
void EntityManager::Shutdown() {
    if (m_IsShutdown) return;
    m_IsShutdown = true;
    HideAllLoadedEntities(nullptr);
    // Emptied without OnRecycle, as the pools holding these instances are destroyed below.
    m_RecycleQueue.clear();
    // Each request still waiting reports its user data as dropped. A load that arrives later finds
    // no request and stops.
    for (auto& [serial, show] : m_PendingShows)
        if (onShowDropped) onShowDropped(show.userData);
    m_PendingShows.clear();
    m_EntitiesBeingLoaded.clear();
    m_EntitiesToReleaseOnLoad.clear();
    // The instances go now, while their objects still exist.
    if (m_ObjectPoolManager)
        for (auto& [name, g] : m_EntityGroups) m_ObjectPoolManager->DestroyObjectPool(g->InstancePool()->Name());
    // After the pools, because the loop above reads each pool's name through its group.
    m_EntityGroups.clear();
    // Last, so that records set aside during the steps above are given back too.
    m_DeferredRelease.ReleaseAll();
}

}  // namespace GameFramework
