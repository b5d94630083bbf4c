// Point-to-segment geometry used by the battle.
#pragma once
#include "Engine/Math.h"

namespace Quillo {

class MyHandleUtility {
public:
    // The point of the segment nearest to point; a segment shorter than 1e-6 gives lineStart.
    static Engine::Vector3 ProjectPointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);
    static float DistancePointLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);

    // A segment's start, unit direction and length, worked out once for a segment that many
    // points are measured against; the results equal the two calls above bit for bit.
    struct Segment {
        Engine::Vector3 start;
        Engine::Vector3 direction;
        float length = 0;
    };
    static Segment MakeSegment(Engine::Vector3 lineStart, Engine::Vector3 lineEnd);
    static Engine::Vector3 ProjectPoint(Engine::Vector3 point, const Segment& s);
    static float DistancePoint(Engine::Vector3 point, const Segment& s) {
        return (ProjectPoint(point, s) - point).magnitude();
    }
};

}  // namespace Quillo
