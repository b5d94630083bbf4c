// A projectile of a ranged unit. The level controller's side of the contract.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityDataBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Quillo {

class EntityBallisticObject : public EntityLogicEx, public IPause {
public:
    virtual void BeBuffed() { isBuffed = true; }
    bool isBuffed = false;
    bool IsPause = false;
    float speedUpRate = 1;
    void Pause() override {
        IsPause = true;
        speedUpRate = 0;
    }
    void Resume() override {
        IsPause = false;
        speedUpRate = 1;
    }
    void SpeedUp() override { speedUpRate = 1.5f; }
};

}  // namespace Quillo
