#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicWithData.h"

#include <charconv>
#include <string>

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
    // Written by hand: a projectile is shown many times a second, and a name this short needs no heap.
    char name[32] = "[Entity ";
    char* end = std::to_chars(name + 8, name + sizeof name - 1, Id()).ptr;
    *end++ = ']';
    SetName(std::string(name, end));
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
