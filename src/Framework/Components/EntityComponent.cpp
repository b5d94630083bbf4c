/*
 * Connects the entity manager to scene objects and to the event queue. Setup runs once, from Awake
 * or from the first group or show request, and gives the manager its object pools, a helper that
 * builds and destroys instances, and the result handlers. A show request travels through the
 * manager wrapped in a ShowEntityInfo; the handlers unwrap it, fire the matching event and return
 * the wrapper to the reference pool. On destruction the manager is shut down before the handlers
 * that point back at this component are cleared.
 */
#include "Framework/Components/EntityComponent.h"

#include "Framework/Event/EventManager.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"

namespace GameFramework {

// Instances are built from layout assets and destroyed when their pool drops them.
class EntityComponent::Helper : public IEntityHelper {
public:
    // The root is borrowed. New instances start under it and move below their group's object in
    // CreateEntity.
    explicit Helper(Engine::Transform* root) : m_Root(root) {}
    Engine::GameObject* InstantiateEntity(const AssetPtr& asset) override { return Layout::Instantiate(asset, m_Root); }
    Entity* CreateEntity(Engine::GameObject* instance, EntityGroup* group) override {
        if (!instance) {
            Log::Error("Entity instance is invalid.");
            return nullptr;
        }
        instance->transform()->SetParent(group->Helper()->transform(), true);
        // An instance that already carries an Entity keeps it, so handing the same instance in
        // again does not give it a second one.
        auto* e = instance->GetComponent<Entity>();
        return e ? e : instance->AddComponent<Entity>();
    }
    // Only the instance is destroyed; the asset it was built from is left alone here.
    void ReleaseEntity(const AssetPtr&, Engine::GameObject* instance) override {
        Engine::GameObject::Destroy(instance);
    }

private:
    Engine::Transform* m_Root;
};

static void FireEvent(void* sender, GameEventArgs* e) {
    GameFrameworkEntry::GetModule<EventManager>()->Fire(sender, e);
}

void EntityComponent::Awake() {
    GameFrameworkComponent::Awake();
    EnsureSetUp();
}

// Safe to call repeatedly: a non-null m_Helper marks the work as done. AddEntityGroup and
// ShowEntity call it too, so they also work when another object uses this component before its
// Awake.
void EntityComponent::EnsureSetUp() {
    if (m_Helper) return;
    EntityManager* m = Manager();
    m->SetObjectPoolManager(GameFrameworkEntry::GetModule<ObjectPoolManager>());
    Engine::GameObject* root = Engine::GameObject::Create("Entity Instances", gameObject());
    m_InstanceRoot = root->transform();
    m_HelperObject = Engine::GameObject::Create("Entity Helper", gameObject());
    m_Helper = std::make_unique<Helper>(m_InstanceRoot);
    m->SetEntityHelper(m_Helper.get());
    // The event takes the logic type and user data out of the wrapper. Only the wrapper is given
    // back here; the user data is not, since the shown entity's logic receives it.
    m->onShowSuccess = [this](Entity* entity, float duration, IReference* ud) {
        auto* info = dynamic_cast<ShowEntityInfo*>(ud);
        FireEvent(this, ShowEntitySuccessEventArgs::Create(entity, duration,
                                                           info ? info->EntityLogicType() : EntityLogicType{},
                                                           info ? info->UserData() : nullptr));
        Manager()->ReleaseLater(info);
    };
    // A failed show has no logic to receive the user data, so both it and the wrapper are given
    // back here. ReleaseLater is used instead of a direct release because the event is only queued
    // at this point and still carries the user data pointer to its subscribers.
    m->onShowFailure = [this](int id, const std::string& asset, const std::string& group, const std::string& error,
                              IReference* ud) {
        Log::Warning(
            "Show entity failure, entity id '{0}', asset name '{1}', entity group name '{2}', error message '{3}'.", id,
            asset, group, error);
        auto* info = dynamic_cast<ShowEntityInfo*>(ud);
        FireEvent(this, ShowEntityFailureEventArgs::Create(id, info ? info->EntityLogicType() : EntityLogicType{},
                                                           asset, group, error, info ? info->UserData() : nullptr));
        if (info) Manager()->ReleaseLater(info->UserData());
        Manager()->ReleaseLater(info);
    };
    m->onHideComplete = [this](int id, const std::string& asset, EntityGroup* group, IReference* ud) {
        FireEvent(this, HideEntityCompleteEventArgs::Create(id, asset, group, ud));
    };
    // No event is fired for a dropped show, so nothing refers to the data any more and it can be
    // released at once. The user data goes first because its pointer is read from the wrapper. A
    // payload of another type is released as it is.
    m->onShowDropped = [](IReference* ud) {
        if (auto* info = dynamic_cast<ShowEntityInfo*>(ud)) {
            if (info->UserData()) ReferencePool::Release(info->UserData());
            ReferencePool::Release(info);
        } else if (ud) {
            ReferencePool::Release(ud);
        }
    };
}

void EntityComponent::OnDestroy() {
    // The module lets go of its instances while their objects still exist.
    if (auto* m = GameFrameworkEntry::FindModule<EntityManager>()) {
        // Shutdown comes before the handlers are cleared, so they are still in place while it
        // runs. The three cleared below capture this and must not outlive the component;
        // onShowDropped captures nothing and can stay.
        m->Shutdown();
        m->onShowSuccess = nullptr;
        m->onShowFailure = nullptr;
        m->onHideComplete = nullptr;
    }
    GameFrameworkComponent::OnDestroy();
}

bool EntityComponent::AddEntityGroup(const std::string& name, float interval, int capacity, float expire,
                                     int priority) {
    EnsureSetUp();
    // Checked before the scene object is made, otherwise a repeated name would leave a stray group
    // object under the instance root.
    if (Manager()->HasEntityGroup(name)) return false;
    Engine::GameObject* g =
        Engine::GameObject::Create(Text::Format("Entity Group - {0}", name), m_InstanceRoot->gameObject());
    return Manager()->AddEntityGroup(name, interval, capacity, expire, priority, g);
}

void EntityComponent::ShowEntity(int entityId, EntityLogicType logicType, const std::string& assetName,
                                 const std::string& groupName, int priority, IReference* userData) {
    EnsureSetUp();
    // Logic type and user data travel as one payload, which the handlers set in EnsureSetUp get
    // back and take apart.
    ShowEntityInfo* info = ShowEntityInfo::Create(logicType, userData);
    try {
        Manager()->ShowEntity(entityId, assetName, groupName, priority, info);
    } catch (...) {
        // Refused before anything was queued: the caller keeps its show data.
        ReferencePool::Release(info);
        throw;
    }
}

// Throws on null, whereas the two setters below log a warning and return. The entity is passed on
// by its id.
void EntityComponent::HideEntity(Entity* entity, IReference* userData) {
    if (!entity) throw GameFrameworkException("Entity is invalid.");
    Manager()->HideEntity(entity->Id(), userData);
}

void EntityComponent::SetEntityInstanceLocked(Entity* entity, bool locked) {
    if (!entity) {
        Log::Warning("Entity is invalid.");
        return;
    }
    if (!entity->EntityGroup()) {
        Log::Warning("Entity group is invalid.");
        return;
    }
    // The group finds the instance by the entity's handle, not by its id.
    entity->EntityGroup()->SetEntityInstanceLocked(entity->Handle(), locked);
}

// Has the same guards as SetEntityInstanceLocked: a null entity or one without a group is logged
// and left unchanged.
void EntityComponent::SetInstancePriority(Entity* entity, int priority) {
    if (!entity) {
        Log::Warning("Entity is invalid.");
        return;
    }
    if (!entity->EntityGroup()) {
        Log::Warning("Entity group is invalid.");
        return;
    }
    entity->EntityGroup()->SetEntityInstancePriority(entity->Handle(), priority);
}

}  // namespace GameFramework
