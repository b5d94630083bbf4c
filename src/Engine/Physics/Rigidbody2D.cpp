/*
 * Keeps a Box2D body in step with a scene component, creating it on enable and destroying it on
 * disable. While the body exists, Box2D holds the live velocity; velocity_ only carries it across
 * a teardown into the next body. Teardown also resets the colliders attached to this body, so that
 * they can be built again.
 */
#include "Engine/Physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"

namespace Engine {

// Reads o.velocity() rather than o.velocity_, because the field can be stale while the source has
// a body. The copy's own body_ stays null.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : CloneableComponent<Rigidbody2D>(o), bodyType(o.bodyType), velocity_(o.velocity()), mass_(o.mass_) {}

Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
    Physics2D::Unregister(this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void Rigidbody2D::SetMass(float mass) {
    // Box2D turns a non-positive mass into 1, so SetMass(0) stores 0.0001 instead.
    mass_ = mass > 0 ? mass : 1e-4f;
    ApplyMass();
}

Vector2 Rigidbody2D::position() const {
    if (body_) {
        b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    Transform* t = transform();
    return t ? Vector2(t->position()) : Vector2{};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = transform();
    if (!t) return;
    t->SetPosition({p.x, p.y, t->position().z});
    Physics2D::BodyPlaced();
    if (body_) {
        body_->SetTransform(b2Vec2(p.x, p.y), 0);
        // Recorded so that the next step does not take this placement for an outside move of the
        // transform.
        writtenPosition_ = t->position();
    }
}

void Rigidbody2D::OnEnable() {
    Physics2D::Register(this);
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    // Stays registered with Physics2D; only OnDestroy and the destructor unregister.
    DestroyBody();
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
    Physics2D::Unregister(this);
}

void Rigidbody2D::CreateBody() {
    if (body_ || !gameObject()) return;
    b2BodyDef def;
    switch (bodyType) {
        case RigidbodyType2D::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case RigidbodyType2D::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case RigidbodyType2D::Static:
            def.type = b2_staticBody;
            break;
    }
    Vector3 p = transform()->position();
    def.position.Set(p.x, p.y);
    def.fixedRotation = true;
    def.gravityScale = 0;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    // Lets code holding only the b2Body find its component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = Physics2D::World().CreateBody(&def);
    writtenPosition_ = p;
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Must be read before the body goes, or re-enabling would restart with an old velocity.
    b2Vec2 v = body_->GetLinearVelocity();
    velocity_ = {v.x, v.y};
    // The colliders on this body lose their fixtures with it and rebuild on the next step.
    gameObject()->Walk([&](GameObject* g) {
        for (auto* c : g->GetComponents<Collider2D>())
            if (c->holder_ == this) {
                // Destroying the body frees its fixtures, so these pointers are dropped first.
                // Colliders held by another body are left alone.
                c->fixtures_.clear();
                c->built_ = false;
                c->holder_ = nullptr;
            }
    });
    Physics2D::World().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData md;
    md.mass = mass_;
    md.center.SetZero();
    md.I = 0;
    body_->SetMassData(&md);
}

}  // namespace Engine
