// A polyline in the world (debug tools): points, widths and colours from start to end.
#pragma once
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class LineRenderer : public CloneableComponent<LineRenderer> {
public:
    // Points are world positions, or local to the object when false.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int count) { points_.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    // Out-of-range indices are ignored (reads give zero).
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { points_ = std::move(points); }
    // The points in world space.
    std::vector<Vector3> WorldPoints() const;

private:
    std::vector<Vector3> points_;
};

}  // namespace Engine
