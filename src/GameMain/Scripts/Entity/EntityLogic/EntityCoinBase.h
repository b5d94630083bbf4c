// A dropped coin. The level controller only shows it.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityDataCoinBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Quillo {

class EntityCoinBase : public EntityLogicEx, public IPause {
public:
    void Pause() override {}
    void Resume() override {}
    void SpeedUp() override {}
};

}  // namespace Quillo
