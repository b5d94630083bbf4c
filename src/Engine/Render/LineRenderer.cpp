/*
 * Stores a polyline's points with bounds-checked access, and converts them to world space on
 * request.
 */
#include "Engine/Render/LineRenderer.h"

#include "Engine/Debug.h"

namespace Engine {

void LineRenderer::SetPosition(int index, Vector3 p) {
    // Writing never grows the line, so SetPositionCount or SetPositions must make room first.
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer: point " + std::to_string(index) + " is outside its " +
                          std::to_string(positionCount()) + " points");
        return;
    }
    points_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points_;
    std::vector<Vector3> out;
    out.reserve(points_.size());
    // Local points are transformed on each call, so the result follows the object as it moves.
    for (auto& p : points_) out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace Engine
