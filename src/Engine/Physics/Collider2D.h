// Collider components: capsule (one rounded polygon), box and edge (an open chain of
// two or more points). Sizes and points are in the object's local space; the object's scale and
// rotation apply. A collider belongs to the nearest enabled body on its object or a parent; with
// none it is static.
#pragma once
#include <memory>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

class b2Body;
class b2Fixture;

namespace Engine {

class Rigidbody2D;
struct ColliderShapes;

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    Vector2 offset{};
    float friction = 0.4f;
    float bounciness = 0;

    // The body this collider is part of, or null when static or not in the world.
    Rigidbody2D* attachedRigidbody() const;
    // True while the collider has its shapes in the world.
    bool IsInWorld() const { return !fixtures_.empty(); }

    // Internal: the shapes in the collider's local space (before offset, scale and rotation).
    virtual void BuildShapes(ColliderShapes& out) const = 0;
    // Internal: the shape parameters, compared each step to see whether the shapes must be rebuilt.
    virtual void AppendSignature(std::vector<float>& out) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    void DestroyFixtures();
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // static body when no rigid body holds the collider
    Rigidbody2D* holder_ = nullptr;
    // What the fixtures were built from: the placement (layer, offset, friction, bounciness, world
    // scale and rotation, place on the body, and the world place when static) and the shape.
    // The shape's parameters are kept in the collider itself when they are few (the step
    // compares them all), else on the heap.
    static constexpr int kPlacementSize = 15;
    static constexpr int kShapeKept = 8;
    float placement_[kPlacementSize] = {};
    float shape_[kShapeKept] = {};
    int shapeSize_ = 0;
    std::vector<float> longShape_;
    bool built_ = false;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public CloneableComponent<CapsuleCollider2D, Collider2D> {
public:
    // Full width and height; the rounded ends lie along the direction.
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    void BuildShapes(ColliderShapes& out) const override;
    void AppendSignature(std::vector<float>& out) const override {
        out.insert(out.end(), {size.x, size.y, static_cast<float>(direction)});
    }
};

class BoxCollider2D : public CloneableComponent<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1.0f, 1.0f};
    void BuildShapes(ColliderShapes& out) const override;
    void AppendSignature(std::vector<float>& out) const override { out.insert(out.end(), {size.x, size.y}); }
};

class EdgeCollider2D : public CloneableComponent<EdgeCollider2D, Collider2D> {
public:
    // Two or more points; fewer makes no shape.
    std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    int pointCount() const { return static_cast<int>(points.size()); }
    void BuildShapes(ColliderShapes& out) const override;
    void AppendSignature(std::vector<float>& out) const override {
        for (auto& p : points) out.insert(out.end(), {p.x, p.y});
    }
};

// Plain shape description the colliders build; the world turns it into Box2D shapes.
struct ColliderShapes {
    struct Circle {
        Vector2 center;
        float radius;
    };
    struct Polygon {
        std::vector<Vector2> points;
        float radius = 0;  // rounds the polygon by this much all round (0: Box2D's thin skin)
    };
    std::vector<Circle> circles;
    std::vector<Polygon> polygons;
    std::vector<std::vector<Vector2>> chains;
};

}  // namespace Engine
