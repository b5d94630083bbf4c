// A waypoint follower that moves its object along a path at a constant speed, lerping between the
// waypoints, and reports when it reaches the end. Derived classes shape the per-frame movement.
#pragma once
#include <functional>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class PathLerp : public CloneableComponent<PathLerp> {
public:
    float speed = 3;
    bool canMove = true;
    bool isStopped = false;
    // The path: a copy of the waypoints, walked from the first to the last.
    void SetPath(std::vector<Vector3> waypoints);
    const std::vector<Vector3>& path() const { return path_; }
    bool hasPath() const { return path_.size() >= 2; }
    bool reachedEndOfPath() const { return reachedEnd_; }
    // Distance left along the path.
    float remainingDistance() const;
    // A new search is asked for (no path yet); the path comes from SetPath.
    bool shouldRecalculatePath() const { return !hasPath(); }
    void SearchPath() {}

    // The next position after moving deltaTime along the path, and the direction of that move;
    // advances the follower's place on the path. Stopped or without a path: stays put.
    Vector3 CalculateNextPosition(float deltaTime, Vector3& direction);
    // Puts the object at the position and rotation a movement step computed.
    void FinalizeMovement(Vector3 nextPosition, Quaternion nextRotation);

protected:
    void Update() override;
    // The step of one frame: the next position and rotation (the base keeps the rotation).
    virtual void MovementUpdate(float deltaTime, Vector3& nextPosition, Quaternion& nextRotation);
    // Called once when the end of the path is reached.
    virtual void OnTargetReached() {}

private:
    std::vector<Vector3> path_;
    int segment_ = 0;        // index of the waypoint the follower left last
    float segmentDone_ = 0;  // distance covered on the current segment
    bool reachedEnd_ = false;
};

}  // namespace Engine
