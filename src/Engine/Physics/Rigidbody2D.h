// A rigid body on a scene object: dynamic by default, no gravity, no rotation. It is in the physics
// world only while it is enabled on an active object; its colliders are the enabled collider
// components of its object and of children without a body of their own.
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"

class b2Body;

namespace Engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public CloneableComponent<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // A copy keeps the settings and the velocity, not the body.
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;

    // Linear velocity in world units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Mass in kilograms; the colliders' shapes do not change it.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // World position of the body (its object's position before the first step).
    Vector2 position() const;
    // Teleports the body and its object.
    void SetPosition(Vector2 p);
    // True while the body is in the physics world.
    bool IsSimulated() const { return body_ != nullptr; }

    // Internal.
    b2Body* Body() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    b2Body* body_ = nullptr;
    Vector2 velocity_{};
    float mass_ = 1;
    Vector3 writtenPosition_{};  // transform position after the last write-back
};

}  // namespace Engine
