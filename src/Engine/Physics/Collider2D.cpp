#include "Engine/Physics/Collider2D.h"

#include <box2d/box2d.h>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace Engine {

Collider2D::Collider2D(const Collider2D& o)
    : Component(o), offset(o.offset), friction(o.friction), bounciness(o.bounciness) {}

Collider2D::~Collider2D() {
    DestroyFixtures();
    Physics2D::Unregister(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return fixtures_.empty() ? nullptr : holder_;
}

void Collider2D::OnEnable() {
    Physics2D::Register(this);
}

void Collider2D::OnDisable() {
    DestroyFixtures();
}

void Collider2D::OnDestroy() {
    DestroyFixtures();
    Physics2D::Unregister(this);
}

void Collider2D::DestroyFixtures() {
    if (ownBody_) {
        Physics2D::World().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else if (holder_ && holder_->Body()) {
        for (b2Fixture* f : fixtures_) holder_->Body()->DestroyFixture(f);
        holder_->ApplyMass();
    }
    fixtures_.clear();
    built_ = false;
    holder_ = nullptr;
}

void CapsuleCollider2D::BuildShapes(ColliderShapes& out) const {
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float along = vertical ? size.y : size.x;
    float across = vertical ? size.x : size.y;
    float r = across * 0.5f;
    if (r <= 0) return;
    float half = along * 0.5f - r;  // distance from the centre to each end's centre of roundness
    // One rounded polygon instead of a box and two circles: a thin core rounded by the radius.
    // Three fixtures a unit made nine contacts a pair of touching units; this makes one. The core
    // keeps a sliver of width because a polygon needs an area.
    constexpr float kCore = b2_linearSlop;
    if (half <= kCore || r <= kCore) {
        out.circles.push_back({{0, 0}, along > across ? along * 0.5f : r});
        return;
    }
    float hx = vertical ? kCore : half + kCore, hy = vertical ? half + kCore : kCore;
    out.polygons.push_back({{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, r - kCore});
}

void BoxCollider2D::BuildShapes(ColliderShapes& out) const {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    if (hx <= 0 || hy <= 0) return;
    out.polygons.push_back({{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}});
}

void EdgeCollider2D::BuildShapes(ColliderShapes& out) const {
    if (points.size() >= 2) out.chains.push_back(points);
}

}  // namespace Engine
