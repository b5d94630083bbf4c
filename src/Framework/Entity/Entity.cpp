/*
 * Forwards the hooks of an entity's life to the logic component on the same game object, through a
 * guard that skips them when there is no logic and logs what they throw. OnInit picks or replaces
 * the logic and must come before the other hooks. The logic and the group outlive a recycle, so a
 * pooled object shown again can keep both.
 */
#include "Framework/Entity/Entity.h"

#include "Framework/Entity/EntityEvents.h"
#include "Framework/Log.h"

namespace GameFramework {

// Only exceptions derived from std::exception are stopped here. The caller carries on as if the
// hook had returned, so a throwing OnShow does not undo the show.
template <class F>
void Entity::Guard(const char* hook, F&& f) {
    if (!m_EntityLogic) return;
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error("Entity '[{0}]{1}' {2} with exception '{3}'.", m_Id, m_EntityAssetName, hook, ex.what());
    }
}

void Entity::OnInit(int entityId, const std::string& assetName, GameFramework::EntityGroup* group, bool isNewInstance,
                    IReference* userData) {
    m_Id = entityId;
    m_EntityAssetName = assetName;
    // A pooled instance must come back to the group it was first made for; otherwise only the id
    // and asset name change.
    if (isNewInstance) {
        m_EntityGroup = group;
    } else if (m_EntityGroup != group) {
        Log::Error("Entity group is inconsistent for non-new-instance entity.");
        return;
    }
    auto* info = dynamic_cast<ShowEntityInfo*>(userData);
    EntityLogicType type = info ? info->EntityLogicType() : EntityLogicType{};
    IReference* inner = info ? info->UserData() : nullptr;
    if (m_EntityLogic) {
        // An exact type match, so a derived logic class does not count. The kept logic is enabled
        // again, undoing OnRecycle, and its own OnInit is not run a second time.
        if (type && std::type_index(typeid(*m_EntityLogic)) == type.type) {
            m_EntityLogic->SetEnabled(true);
            return;
        }
        Engine::GameObject::Destroy(m_EntityLogic);
        m_EntityLogic = nullptr;
    }
    if (!type) return;
    m_EntityLogic = type.FindOn(gameObject());
    if (!m_EntityLogic) m_EntityLogic = type.add(gameObject());
    if (!m_EntityLogic) {
        Log::Error("Entity '{0}' can not add entity logic.", assetName);
        return;
    }
    Guard("OnInit", [&] { m_EntityLogic->OnInit(inner); });
}

void Entity::OnRecycle() {
    Guard("OnRecycle", [&] { m_EntityLogic->OnRecycle(); });
    if (m_EntityLogic) m_EntityLogic->SetEnabled(false);
    // Cleared after the hook, so the logic can still read its id while being recycled.
    m_Id = 0;
}

void Entity::OnShow(IReference* userData) {
    auto* info = dynamic_cast<ShowEntityInfo*>(userData);
    IReference* inner = info ? info->UserData() : nullptr;
    Guard("OnShow", [&] { m_EntityLogic->OnShow(inner); });
}

void Entity::OnHide(bool isShutdown, IReference* userData) {
    Guard("OnHide", [&] { m_EntityLogic->OnHide(isShutdown, userData); });
}

void Entity::OnAttached(Entity* child, IReference* userData) {
    Guard("OnAttached", [&] { m_EntityLogic->OnAttached(child->Logic(), transform(), userData); });
}
void Entity::OnDetached(Entity* child, IReference* userData) {
    Guard("OnDetached", [&] { m_EntityLogic->OnDetached(child->Logic(), userData); });
}
void Entity::OnAttachTo(Entity* parent, IReference* userData) {
    Guard("OnAttachTo", [&] { m_EntityLogic->OnAttachTo(parent->Logic(), parent->transform(), userData); });
}
void Entity::OnDetachFrom(Entity* parent, IReference* userData) {
    Guard("OnDetachFrom", [&] { m_EntityLogic->OnDetachFrom(parent->Logic(), userData); });
}

void Entity::OnUpdate(float e, float r) {
    Guard("OnUpdate", [&] { m_EntityLogic->OnUpdate(e, r); });
}

}  // namespace GameFramework
