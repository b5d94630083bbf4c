// Point-to-segment geometry used by the battle.
#pragma once
#include "Engine/Math.h"

namespace Quillo {

class MyHandleUtility {
public:
    // The point of the segment nearest to point; a segment shorter than 1e-6 gives lineStart.
    static Engine::Vector3 ProjectPointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);
    static float DistancePointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);
};

}  // namespace Quillo
