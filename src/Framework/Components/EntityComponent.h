// The framework's entity component. It exists so the game entry can collect it; its behaviour
// grows with the features that use it.
#pragma once
#include "Framework/Components/GameFrameworkComponent.h"

namespace GameFramework {

class EntityComponent : public GameFrameworkComponent {};

}  // namespace GameFramework
