// One meteor of the meteor shower. The level controller's side of the contract: it drives the
// fall and calls the shadow and the burst.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityDataMeteor.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Quillo {

class EntityMeteor : public EntityLogicEx, public IPause {
public:
    virtual void SetShadowMove(Engine::Vector3 startPos, float duration) {
        (void)startPos;
        (void)duration;
    }
    virtual void Boom() {}
    bool IsPause = false;
    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}
};

}  // namespace Quillo
