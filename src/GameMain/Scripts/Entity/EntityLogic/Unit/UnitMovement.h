// The unit's walk and its choice of target: the body it steers in the physics step, the opponent
// it has picked, and the lane path it was given at its showing.
#pragma once
#include <cstdint>

#include "Engine/Math.h"

namespace Engine {
class Rigidbody2D;
class CapsuleCollider2D;
}  // namespace Engine

namespace Quillo {

class EntityUnitLogicBase;
class EntityLogicEx;

class UnitMovement {
public:
    explicit UnitMovement(EntityUnitLogicBase& unit) : unit_(unit) {}

    void Init();
    // Per showing: no target, the walking speed for the given rate, and a fresh lane path.
    void Show(float speedUpRate);
    void Hide();

    void PhysicsStep();
    void UpdateTarget();
    bool TargetInRange() const;
    // The target while it is still the entity chosen (same id) and still shown.
    EntityLogicEx* LiveTarget() const;
    void SetSpeed(float speedUpRate);
    void SetBodyMass(float mass);
    void SetPhysicsLayer(const char* layer);
    void StopBody();
    // Moves the unit and its body together (the push skill).
    void PlaceAtX(float x);

    Engine::Vector2 Position2() const;
    float CapsuleWidth() const;
    float CurrentSpeed() const { return currentSpeed_; }
    EntityLogicEx* TargetEntity() const { return targetEntity_; }
    int32_t TargetEntityId() const { return targetEntityId_; }
    int32_t RandomPathIndex() const { return randomPathIndex_; }
    Engine::Rigidbody2D* Rig() const { return rig_; }

private:
    EntityUnitLogicBase& unit_;
    EntityLogicEx* targetEntity_ = nullptr;
    int32_t targetEntityId_ = -1;
    Engine::Rigidbody2D* rig_ = nullptr;
    Engine::CapsuleCollider2D* capsule_ = nullptr;
    float currentSpeed_ = 0;
    float randomPathDeltaY_ = 0;
    int32_t randomPathIndex_ = 0;
};

}  // namespace Quillo
