#include "GameMain/Scripts/Utility/MyHandleUtility.h"

#include <algorithm>

namespace Quillo {

Engine::Vector3 MyHandleUtility::ProjectPointLine(Engine::Vector3 point, Engine::Vector3 lineStart,
                                                  Engine::Vector3 lineEnd) {
    Engine::Vector3 r = point - lineStart;
    Engine::Vector3 d = lineEnd - lineStart;
    float len = d.magnitude();
    if (len > 1e-6f) d = d / len;
    float t = std::clamp(Engine::Vector3::Dot(d, r), 0.0f, len);
    return lineStart + d * t;
}

float MyHandleUtility::DistancePointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd) {
    return (ProjectPointLine(point, lineStart, lineEnd) - point).magnitude();
}

}  // namespace Quillo
