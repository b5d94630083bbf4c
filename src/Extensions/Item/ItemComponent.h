// Front component of the item module on the game entry's object. It stands here so the game
// entry can collect it; the item module fills it in.
#pragma once
#include "Framework/Components/GameFrameworkComponent.h"

namespace GameFramework {

class ItemComponent : public GameFrameworkComponent {};

}  // namespace GameFramework
