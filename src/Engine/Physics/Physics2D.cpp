#include "Engine/Physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/EngineSettings.h"
#include "Engine/Loop.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace Engine {

namespace {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

struct LayerFilter : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

struct State {
    std::unique_ptr<b2World> world;
    LayerFilter filter;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::array<std::string, Physics2D::kMaxLayers> names{};
    std::array<uint32_t, Physics2D::kMaxLayers> masks{};
    int hookId = 0;
    uint64_t moveSerial = 0;     // kept across Reset, so it never repeats
    bool settingsTried = false;  // the content file was looked for
    State() { ResetLayers(); }
    void ResetLayers() {
        names.fill("");
        names[0] = "Default";
        masks.fill(kAllLayers);
    }
};

// Never destroyed: components may outlive static destruction at exit.
State& S() {
    static State* s = new State;
    return *s;
}

int LayerOf(const Collider2D* c) {
    const GameObject* o = c->gameObject();
    return o ? o->layer() : 0;
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    int la = LayerOf(ColliderOf(a)), lb = LayerOf(ColliderOf(b));
    return (S().masks[la] >> lb) & 1u;
}

// The nearest enabled body on the collider's object or a parent.
Rigidbody2D* FindHolder(const Collider2D* c) {
    for (GameObject* o = c->gameObject(); o; o = o->parent()) {
        // The kept type look-up answers almost every step; an object whose first body is off
        // is searched for another.
        Rigidbody2D* first = o->GetComponent<Rigidbody2D>();
        if (!first) continue;
        if (first->isActiveAndEnabled()) return first;
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

// The layer settings the application names come from the content tree, read once on first use.
void EnsureSettings() {
    State& s = S();
    if (s.settingsTried) return;
    s.settingsTried = true;
    const std::string& root = Device::ContentRoot();
    const std::string& file = EngineSettings::Current().physicsLayerSettings;
    if (root.empty() || file.empty()) return;
    Physics2D::LoadLayerSettingsFile(root + "/" + file);
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    EnsureSettings();
    auto& n = S().names;
    for (int i = 0; i < Physics2D::kMaxLayers; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Physics2D::kMaxLayers) return {};
    EnsureSettings();
    return S().names[layer];
}

bool Physics2D::LoadLayerSettings(const std::string& jsonText, std::string* error) {
    using nlohmann::json;
    std::array<std::string, kMaxLayers> names{};
    std::array<uint32_t, kMaxLayers> masks{};
    try {
        json j = json::parse(jsonText);
        const json& layers = j.at("layers");
        if (!layers.is_array() || layers.size() > kMaxLayers)
            throw std::runtime_error("\"layers\" must be a list of at most 32 names");
        for (size_t i = 0; i < layers.size(); ++i) names[i] = layers[i].is_string() ? layers[i].get<std::string>() : "";
        auto index = [&](const json& v) {
            std::string n = v.get<std::string>();
            for (int i = 0; i < kMaxLayers; ++i)
                if (!n.empty() && names[i] == n) return i;
            throw std::runtime_error("unknown layer \"" + n + "\" in \"collide\"");
        };
        for (const json& pair : j.at("collide")) {
            if (!pair.is_array() || pair.size() != 2)
                throw std::runtime_error("every \"collide\" entry is a pair of layer names");
            int a = index(pair[0]), b = index(pair[1]);
            masks[a] |= 1u << b;
            masks[b] |= 1u << a;
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    S().settingsTried = true;
    S().names = names;
    S().masks = masks;
    // Contacts made under the old matrix are filtered again on the next step.
    if (S().world)
        for (b2Body* b = S().world->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    return true;
}

bool Physics2D::LoadLayerSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("physics layer settings not found: " + path + "; every layer collides with every layer");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (!LoadLayerSettings(ss.str(), &error)) {
        Debug::LogError("physics layer settings " + path + " unreadable (" + error + "); kept the settings in force");
        return false;
    }
    return true;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    auto& m = S().masks;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
    return !((S().masks[a] >> b) & 1u);
}

b2World& Physics2D::World() {
    State& s = S();
    if (!s.world) {
        EnsureSettings();
        s.world = std::make_unique<b2World>(b2Vec2(0, 0));
        s.world->SetContactFilter(&s.filter);
        s.world->SetAllowSleeping(false);
        // Bodies here are walking units, never fast enough to tunnel through a step's contact;
        // the time-of-impact pass would only cost time.
        s.world->SetContinuousPhysics(false);
    }
    return *s.world;
}

void Physics2D::EnsureInstalled() {
    State& s = S();
    Loop& loop = Loop::Instance();
    if (loop.HasHook(s.hookId)) return;
    s.hookId = loop.AddHook(FramePhase::Physics, [](float dt) { Physics2D::Step(dt); });
}

void Physics2D::Register(Rigidbody2D* body) {
    auto& v = S().bodies;
    if (std::find(v.begin(), v.end(), body) == v.end()) v.push_back(body);
    EnsureInstalled();
}

void Physics2D::Unregister(Rigidbody2D* body) {
    std::erase(S().bodies, body);
}

void Physics2D::Register(Collider2D* c) {
    auto& v = S().colliders;
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    EnsureInstalled();
}

void Physics2D::Unregister(Collider2D* c) {
    std::erase(S().colliders, c);
}

uint64_t Physics2D::MoveSerial() {
    return S().moveSerial;
}

void Physics2D::BodyPlaced() {
    ++S().moveSerial;
}

int Physics2D::BodyCount() {
    return S().world ? S().world->GetBodyCount() : 0;
}

void Physics2D::Reset() {
    State& s = S();
    for (auto* c : s.colliders) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->holder_ = nullptr;
        c->built_ = false;
    }
    for (auto* b : s.bodies) b->body_ = nullptr;
    s.world.reset();
    s.ResetLayers();
    s.settingsTried = false;
}

void Physics2D::Step(float dt) {
    State& s = S();
    b2World& world = World();
    // Bodies of objects that became active, and transforms moved since the last step.
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        Rigidbody2D* rb = s.bodies[i];
        if (!rb->isActiveAndEnabled()) continue;
        if (!rb->body_) rb->CreateBody();
        Vector3 p = rb->transform()->position();
        if (!(p == rb->writtenPosition_)) {
            rb->body_->SetTransform(b2Vec2(p.x, p.y), 0);
            rb->writtenPosition_ = p;
        }
    }
    static std::vector<float> sig;  // kept: one step must not allocate
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i];
        if (!c->isActiveAndEnabled()) continue;
        Rigidbody2D* holder = FindHolder(c);
        if (holder && !holder->body_) holder->CreateBody();
        SyncCollider(c, holder, sig);
    }
    world.Step(dt, 8, 3);
    for (Rigidbody2D* rb : s.bodies) {
        if (!rb->body_) continue;
        b2Vec2 p = rb->body_->GetPosition();
        Transform* t = rb->transform();
        Vector3 cur = t->position();
        // A body at rest under a transform nobody moved would write back what the transform holds.
        if (p.x == cur.x && p.y == cur.y && cur == rb->writtenPosition_) continue;
        t->SetPosition({p.x, p.y, cur.z});
        rb->writtenPosition_ = t->position();
    }
    ++s.moveSerial;
}

// Rebuilds a collider's fixtures when its body, shape, placement or layer changed.
void Physics2D::SyncCollider(Collider2D* c, Rigidbody2D* holder, std::vector<float>& shape) {
    Transform* t = c->transform();
    Vector3 origin = holder ? holder->transform()->position() : t->position();
    Vector3 scale = t->lossyScale();
    Quaternion rot = t->rotation();
    Vector3 rel = t->position() - origin;
    const float layer = static_cast<float>(LayerOf(c));
    const float placement[Collider2D::kPlacementSize] = {layer,   c->offset.x, c->offset.y, c->friction, c->bounciness,
                                                         scale.x, scale.y,     rot.x,       rot.y,       rot.z,
                                                         rot.w,   rel.x,       rel.y,       origin.x,    origin.y};
    // A collider on a body does not read its world place (the body carries it).
    const int used = holder ? Collider2D::kPlacementSize - 2 : Collider2D::kPlacementSize;
    shape.clear();
    c->AppendSignature(shape);
    // Compared as floats (0 equals -0, NaN never matches), so a changed sign of zero rebuilds nothing.
    if (c->built_ && holder == c->holder_ && std::equal(placement, placement + used, c->placement_) &&
        static_cast<int>(shape.size()) == c->shapeSize_ &&
        std::equal(shape.begin(), shape.end(),
                   c->shapeSize_ <= Collider2D::kShapeKept ? c->shape_ : c->longShape_.data()))
        return;

    // Rebuild.
    ColliderShapes shapes;
    c->BuildShapes(shapes);
    Rigidbody2D* oldHolder = c->holder_;
    c->DestroyFixtures();
    if (oldHolder && oldHolder->body_) oldHolder->ApplyMass();
    std::copy(placement, placement + Collider2D::kPlacementSize, c->placement_);
    c->shapeSize_ = static_cast<int>(shape.size());
    if (shape.size() <= Collider2D::kShapeKept)
        std::copy(shape.begin(), shape.end(), c->shape_);
    else
        c->longShape_ = shape;
    c->built_ = true;
    c->holder_ = holder;
    b2Body* body;
    if (holder) {
        body = holder->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(origin.x, origin.y);
        c->ownBody_ = Physics2D::World().CreateBody(&def);
        body = c->ownBody_;
    }
    // Local collider space -> world -> the body's frame (bodies never rotate).
    auto toBody = [&](Vector2 p) {
        Vector3 w = t->TransformPoint(Vector3(p.x + c->offset.x, p.y + c->offset.y, 0));
        return b2Vec2(w.x - origin.x, w.y - origin.y);
    };
    float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    b2FixtureDef fd;
    fd.density = 0;  // the body's mass is set on the body
    fd.friction = c->friction;
    fd.restitution = c->bounciness;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    for (auto& ci : shapes.circles) {
        b2CircleShape shape;
        shape.m_p = toBody(ci.center);
        shape.m_radius = ci.radius * radiusScale;
        if (shape.m_radius <= b2_linearSlop) continue;
        fd.shape = &shape;
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    for (auto& p : shapes.polygons) {
        if (p.points.size() < 3 || p.points.size() > b2_maxPolygonVertices) continue;
        std::vector<b2Vec2> pts;
        for (auto& v : p.points) pts.push_back(toBody(v));
        // Box2D replaces a degenerate hull with a unit box, so thin or empty shapes are left out.
        float area = 0;
        for (size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
        if (std::fabs(area) * 0.5f < 4 * b2_linearSlop * b2_linearSlop) continue;
        b2PolygonShape shape;
        shape.Set(pts.data(), static_cast<int32>(pts.size()));
        if (p.radius > 0) shape.m_radius = p.radius * radiusScale;
        fd.shape = &shape;
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    for (auto& ch : shapes.chains) {
        for (size_t i = 1; i < ch.size(); ++i) {
            b2Vec2 a = toBody(ch[i - 1]), b = toBody(ch[i]);
            if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
            b2EdgeShape shape;
            shape.SetTwoSided(a, b);
            fd.shape = &shape;
            c->fixtures_.push_back(body->CreateFixture(&fd));
        }
    }
    if (holder) holder->ApplyMass();
}

}  // namespace Engine

// Box2D times every step, contact pass and island for a profile the game never reads: about two
// hundred clock reads a step in a crowded battle, 4–5 % of a headless battle. These definitions
// take the place of the library's own (it calls them through its symbol table), so a step reads no
// clock; b2World::GetProfile reads 0.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
