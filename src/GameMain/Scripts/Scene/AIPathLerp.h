// A lane decoration that follows its path and turns to face the way it moves.
#pragma once
#include <functional>

#include "Engine/Math.h"
#include "Engine/Tween/PathLerp.h"

namespace Quillo {

class AIPathLerp : public Engine::CloneableComponent<AIPathLerp, Engine::PathLerp> {
public:
    // The object's rotation at the start of the current movement step.
    Engine::Quaternion simulatedRotation = Engine::Quaternion::identity();
    // Called when the end of the path is reached; set by whoever uses the follower.
    std::function<void()> onPathEnd;

    void OnTargetReached() override;

protected:
    void Update() override;
    void MovementUpdate(float deltaTime, Engine::Vector3& nextPosition, Engine::Quaternion& nextRotation) override;

private:
    Engine::Quaternion SimulateRotationTowardsExt(Engine::Vector3 direction, float deltaTime) const;
};

}  // namespace Quillo
