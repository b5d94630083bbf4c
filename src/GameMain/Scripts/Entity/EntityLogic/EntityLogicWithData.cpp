#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicWithData.h"

#include "Framework/Log.h"

namespace Quillo {
using namespace GameFramework;

void EntityLogicWithData::OnShow(IReference* userData) {
    EntityLogic::OnShow(userData);
    auto* data = dynamic_cast<EntityData*>(userData);
    if (!data) {
        m_EntityData = nullptr;
        Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = data;
    SetName(Text::Format("[Entity {0}]", Id()));
    CachedTransform()->SetLocalPosition(data->Position);
    CachedTransform()->SetLocalRotation(data->Rotation);
    CachedTransform()->SetLocalScale(Engine::Vector3::one());
}

void EntityLogicWithData::OnHide(bool isShutdown, IReference* userData) {
    EntityLogic::OnHide(isShutdown, userData);
    if (m_EntityData) {
        ReferencePool::Release(m_EntityData);
        m_EntityData = nullptr;
    }
}

}  // namespace Quillo
