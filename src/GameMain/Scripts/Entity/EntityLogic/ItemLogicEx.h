// The item module's counterpart of EntityLogicEx: subscriber and loaders made on first use and
// released when the item is hidden.
#pragma once
#include "Extensions/Item/ItemLogic.h"
#include "GameMain/Scripts/Entity/EntityLogic/LogicWithLoaders.h"

namespace Quillo {

class ItemLogicEx : public LogicWithLoaders<GameFramework::ItemLogic> {};

}  // namespace Quillo
