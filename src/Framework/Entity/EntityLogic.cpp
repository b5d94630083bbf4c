#include "Framework/Entity/EntityLogic.h"

#include "Framework/Entity/Entity.h"
#include "Framework/Log.h"

namespace GameFramework {

void EntityLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warning("Entity '{0}' is not available.", Name());
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void EntityLogic::OnInit(IReference*) {
    if (!m_CachedTransform) m_CachedTransform = transform();
    m_Entity = gameObject()->GetComponent<GameFramework::Entity>();
    m_OriginalTransform = transform()->parent();
}

void EntityLogic::OnShow(IReference*) {
    m_Available = true;
    // Always apply: a pooled object may come back inactive.
    m_Visible = true;
    InternalSetVisible(true);
}

void EntityLogic::OnHide(bool, IReference*) {
    m_Visible = false;
    InternalSetVisible(false);
    m_Available = false;
}

void EntityLogic::OnAttachTo(EntityLogic*, Engine::Transform* parentTransform, IReference*) {
    transform()->SetParent(parentTransform, true);
}

void EntityLogic::OnDetachFrom(EntityLogic*, IReference*) {
    transform()->SetParent(m_OriginalTransform, true);
}

}  // namespace GameFramework
