// The base of battle entity logic: an event subscriber and entity and item loaders made on first
// use, all released when the entity is hidden.
#pragma once
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicWithData.h"
#include "GameMain/Scripts/Entity/EntityLogic/LogicWithLoaders.h"

namespace Quillo {

class EntityLogicEx : public LogicWithLoaders<EntityLogicWithData> {};

}  // namespace Quillo
