/*
 * Finds the nearest point on a segment, and the distance to it, by projecting onto a unit
 * direction and clamping to the segment's length.
 */
#include "GameMain/Scripts/Utility/MyHandleUtility.h"

#include <algorithm>

namespace Quillo {

MyHandleUtility::Segment MyHandleUtility::MakeSegment(Engine::Vector3 lineStart, Engine::Vector3 lineEnd) {
    Engine::Vector3 d = lineEnd - lineStart;
    float len = d.magnitude();
    // A near-zero segment skips the division, which would otherwise produce NaN or huge values.
    if (len > 1e-6f) d = d / len;
    return {lineStart, d, len};
}

Engine::Vector3 MyHandleUtility::ProjectPoint(Engine::Vector3 point, const Segment& s) {
    Engine::Vector3 r = point - s.start;
    // For a segment from x = 0 to 10, a point at x = 14 clamps to 10 and one at x = -3 to 0.
    float t = std::clamp(Engine::Vector3::Dot(s.direction, r), 0.0f, s.length);
    return s.start + s.direction * t;
}

Engine::Vector3 MyHandleUtility::ProjectPointLine(Engine::Vector3 point, Engine::Vector3 lineStart,
                                                  Engine::Vector3 lineEnd) {
    return ProjectPoint(point, MakeSegment(lineStart, lineEnd));
}

float MyHandleUtility::DistancePointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd) {
    return (ProjectPointLine(point, lineStart, lineEnd) - point).magnitude();
}

}  // namespace Quillo
