/*
 * Supplies the default hooks of an entity's logic: showing and hiding switch its availability, and
 * attaching moves its transform under the parent's. OnInit must run first, as detaching returns to
 * the parent recorded there.
 */
#include "Framework/Entity/EntityLogic.h"

#include "Framework/Entity/Entity.h"
#include "Framework/Log.h"

namespace GameFramework {

void EntityLogic::OnInit(IReference*) {
    CacheTransform();
    m_Entity = gameObject()->GetComponent<GameFramework::Entity>();
    m_OriginalTransform = transform()->parent();
}

void EntityLogic::OnShow(IReference*) {
    BecomeAvailable();
}

void EntityLogic::OnHide(bool, IReference*) {
    BecomeUnavailable();
}

void EntityLogic::OnAttachTo(EntityLogic*, Engine::Transform* parentTransform, IReference*) {
    transform()->SetParent(parentTransform, true);
}

void EntityLogic::OnDetachFrom(EntityLogic*, IReference*) {
    transform()->SetParent(m_OriginalTransform, true);
}

}  // namespace GameFramework
