/*
 * Walks an object along a list of waypoints by distance. Each Update turns speed and frame time
 * into a step, CalculateNextPosition spends it across segments, and FinalizeMovement writes the
 * result to the transform. The place on the path is a segment index plus the distance covered on
 * it, and SetPath resets both.
 */
#include "Engine/Tween/PathLerp.h"

#include <cmath>

#include "Engine/Time.h"

namespace Engine {

void PathLerp::SetPath(std::vector<Vector3> waypoints) {
    path_ = std::move(waypoints);
    segment_ = 0;
    segmentDone_ = 0;
    reachedEnd_ = false;
}

float PathLerp::remainingDistance() const {
    if (!hasPath()) return 0;
    // At the last waypoint the segment has no successor, so the point is measured against itself
    // and gives 0.
    float d = Vector3::Distance(path_[segment_],
                                path_[segment_ + 1 < static_cast<int>(path_.size()) ? segment_ + 1 : segment_]) -
              segmentDone_;
    for (size_t i = segment_ + 1; i + 1 < path_.size(); ++i) d += Vector3::Distance(path_[i], path_[i + 1]);
    return d > 0 ? d : 0;
}

Vector3 PathLerp::CalculateNextPosition(float deltaTime, Vector3& direction) {
    direction = Vector3::zero();
    Transform* t = transform();
    Vector3 here = t ? t->position() : Vector3{};
    if (!hasPath() || isStopped || !canMove) return here;
    float step = speed * deltaTime;
    int last = static_cast<int>(path_.size()) - 1;
    // Remembered so that OnTargetReached fires once per path, though later calls still return the
    // last waypoint.
    bool wasAtEnd = reachedEnd_;
    // Walk segment by segment; zero-length segments are passed at once.
    while (segment_ < last) {
        Vector3 a = path_[segment_], b = path_[segment_ + 1];
        float len = Vector3::Distance(a, b);
        if (len > 0) direction = (b - a) / len;
        float left = len - segmentDone_;
        if (step < left) {
            segmentDone_ += step;
            step = 0;
            break;
        }
        // The rest of the step carries into the next segment. With waypoints at 0, 1 and 3 on a
        // line, a step of 1.5 uses 1 on the first and leaves 0.5 on the second, giving position
        // 1.5.
        step -= left;
        ++segment_;
        segmentDone_ = 0;
    }
    Vector3 next;
    if (segment_ >= last) {
        next = path_[last];
        reachedEnd_ = true;
    } else {
        Vector3 a = path_[segment_], b = path_[segment_ + 1];
        float len = Vector3::Distance(a, b);
        next = len > 0 ? Vector3::Lerp(a, b, segmentDone_ / len) : a;
    }
    // Runs before FinalizeMovement, so during an Update the object is not yet at the end point.
    if (reachedEnd_ && !wasAtEnd) OnTargetReached();
    return next;
}

void PathLerp::FinalizeMovement(Vector3 nextPosition, Quaternion nextRotation) {
    Transform* t = transform();
    if (!t) return;
    t->SetPosition(nextPosition);
    t->SetRotation(nextRotation);
}

void PathLerp::MovementUpdate(float deltaTime, Vector3& nextPosition, Quaternion& nextRotation) {
    Vector3 dir;
    nextPosition = CalculateNextPosition(deltaTime, dir);
    nextRotation = transform()->rotation();
}

void PathLerp::Update() {
    if (shouldRecalculatePath()) SearchPath();
    if (!canMove) return;
    Vector3 p;
    Quaternion q;
    MovementUpdate(Time::deltaTime(), p, q);
    FinalizeMovement(p, q);
}

}  // namespace Engine
