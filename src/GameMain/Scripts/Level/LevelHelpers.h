// Small helpers the level controller's parts share.
#pragma once
#include <vector>

#include "Engine/Math.h"
#include "GameMain/Scripts/Data/Level/LevelControlData.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Engine {
class Transform;
}

namespace GameFramework {
class GameEventArgs;
}

namespace Quillo::LevelHelpers {

// The level type's member name, as the analytics and the logs write it.
const char* LevelTypeName(LevelType t);
// 3 to the power (age - 1), in double, narrowed to float.
BIorF AgePower(int age);
// v[index], or the fallback with a logged error when the index is outside v.
int ElementOr(const std::vector<int>& v, int index, int fallback, const char* what);
// Fires through the event component, or gives the event back to its pool when there is none.
void Fire(GameFramework::GameEventArgs* e);
Engine::Vector3 WorldPos(const Engine::Transform* t);

}  // namespace Quillo::LevelHelpers
