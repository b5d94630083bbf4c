// A corpse where a unit died. The level controller only shows it.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityDataDeathUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Quillo {

class EntityDeathUnit : public EntityLogicEx, public IPause {
public:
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
