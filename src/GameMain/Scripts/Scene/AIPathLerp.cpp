/*
 * Moves an object along its path each frame and derives its rotation from the direction of the
 * step, passing the end of the path on to a callback.
 */
#include "GameMain/Scripts/Scene/AIPathLerp.h"

#include "Engine/Time.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"

namespace Quillo {

void AIPathLerp::OnTargetReached() {
    if (onPathEnd) onPathEnd();
}

void AIPathLerp::Update() {
    // Comes before the canMove check, so a follower that may not move still renews its path.
    if (shouldRecalculatePath()) SearchPath();
    if (!canMove) return;
    Engine::Vector3 nextPosition;
    Engine::Quaternion nextRotation;
    MovementUpdate(Engine::Time::deltaTime(), nextPosition, nextRotation);
    FinalizeMovement(nextPosition, nextRotation);
}

void AIPathLerp::MovementUpdate(float deltaTime, Engine::Vector3& nextPosition, Engine::Quaternion& nextRotation) {
    // Stored first because SimulateRotationTowardsExt reads it. When stopped, the direction passed
    // on stays zero.
    simulatedRotation = transform()->rotation();
    Engine::Vector3 direction{};
    if (isStopped)
        nextPosition = transform()->position();
    else
        nextPosition = CalculateNextPosition(deltaTime, direction);
    nextRotation = SimulateRotationTowardsExt(direction, deltaTime);
}

Engine::Quaternion AIPathLerp::SimulateRotationTowardsExt(Engine::Vector3 direction, float) const {
    return BattleMath::DecorationRotation(direction, simulatedRotation);
}

}  // namespace Quillo
