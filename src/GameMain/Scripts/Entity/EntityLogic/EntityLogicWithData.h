// The entity logic base that takes the show data: names and places the object when shown, and
// gives the show data back to the pool when hidden (and forgets it, so it is never read again).
#pragma once
#include "Framework/Entity/Entity.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"

namespace Quillo {

class EntityLogicWithData : public GameFramework::EntityLogic {
public:
    int Id() const { return Entity() ? Entity()->Id() : 0; }

    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;

protected:
    EntityData* m_EntityData = nullptr;
};

}  // namespace Quillo
