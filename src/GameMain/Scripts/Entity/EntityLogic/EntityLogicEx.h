// The base of battle entity logic: an event subscriber and entity and item loaders made on first
// use, all released when the entity is hidden.
#pragma once
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicWithData.h"
#include "GameMain/Scripts/Entity/EntityLogic/LogicWithLoaders.h"

namespace Quillo {

class EntityUnitLogicBase;
class EntityBase;

class EntityLogicEx : public LogicWithLoaders<EntityLogicWithData> {
public:
    // The battle's two kinds of target, told apart without a cast on every look-up.
    virtual EntityUnitLogicBase* AsUnit() { return nullptr; }
    virtual EntityBase* AsBase() { return nullptr; }
};

}  // namespace Quillo
