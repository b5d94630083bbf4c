/*
 * Keeps the tree of game objects, their transforms and the life-cycle calls of their components.
 * Each object is owned by one list, its parent's children or its scene's roots, and moving it
 * means moving its unique_ptr between lists; other pointers to it are borrowed. World positions,
 * rotations and scales are worked out on demand from the parents and kept until a change drops
 * them down the subtree. Activation first updates the flags of a whole branch and then sends
 * Awake, OnEnable and OnDisable, which may themselves change the tree.
 */
#include "Engine/Object.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Engine/World.h"

namespace Engine {

// One listener for the whole program; setting another replaces it.
HierarchyListener detail::g_hierarchyListener = nullptr;
void SetHierarchyListener(HierarchyListener listener) {
    detail::g_hierarchyListener = listener;
}

// ---- Transform ----

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}
int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}
Transform* Transform::GetChild(int index) const {
    // An index out of range gives null. Children waiting for destruction are still counted and
    // returned here, while Find passes over them.
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[index]->transform_;
}

// Goes down one level per part of the path. The first child with a matching name is taken without
// going back: if two children are called A and only the second holds B, "A/B" gives null. Inactive
// children match too, and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* cur = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyPending_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&cur->transform_);
}

namespace {
bool PositiveZero(float v) {
    // Compares bits because -0 == 0 is true, while adding -0 and adding +0 differ for a -0
    // coordinate.
    return std::bit_cast<uint32_t>(v) == 0;
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool NoTurn(const Quaternion& r) {
    return PositiveZero(r.x) && PositiveZero(r.y) && PositiveZero(r.z) && r.w == 1;
}
// The inverse of r turns v. Undoing no turn adds only zeros to a finite point, which turns each
// -0 into +0 and changes nothing else, the same as adding +0 (a test checks every case of signs).
Vector3 InverseTurn(const Quaternion& r, Vector3 v) {
    // An infinite or NaN point takes the full product, since infinity times 0 gives NaN there and
    // the shortcut would not.
    if (NoTurn(r) && Finite(v)) return v + Vector3{};
    return r.Inverse() * v;
}
}  // namespace

// True when this level and all those above it have position +0, no turn and scale 1. The answer is
// kept until Moved drops its bit.
bool Transform::PlainChain() const {
    if (kept_ & kPlainKept) return plainChain_;
    const Transform* p = parent();
    bool above = !p || p->PlainChain();  // the parents first, as for every kept value
    plainChain_ = above && AtPositiveZero(localPosition_) && NoTurn(localRotation_) && localScale_ == Vector3::one();
    kept_ |= kPlainKept;
    return plainChain_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // A plain level scales by 1, skips the turn and adds +0: only a -0 changes (to +0), once.
    if (PlainChain()) return p + Vector3{};
    // Most parents (groups, holders) neither turn nor scale: skip the rotation for them.
    Vector3 s = Vector3::Scale(localScale_, p);
    // Scale, then turn, then offset, then the same in the parent: with scale 2 and position (10,
    // 0, 0), the point (1, 0, 0) becomes (12, 0, 0).
    Vector3 q = (localRotation_ == Quaternion::identity() ? s : localRotation_ * s) + localPosition_;
    return parent() ? parent()->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    // A plain level subtracts +0, undoes no turn (adds +0 to a finite point) and divides by 1,
    // so a whole chain of them adds +0 once.
    if (Finite(w) && PlainChain()) return w + Vector3{};
    // Undoes TransformPoint in reverse, outermost level first: (12, 0, 0) less the position (10,
    // 0, 0) is (2, 0, 0), and divided by scale 2 it is (1, 0, 0).
    Vector3 q = parent() ? parent()->InverseTransformPoint(w) : w;
    q = InverseTurn(localRotation_, q - localPosition_);
    // A division by exactly 1 gives its dividend, so it is left out.
    auto div = [](float a, float s) { return s == 1 ? a : s == 0 ? 0.0f : a / s; };
    // An axis scaled by 0 has lost its coordinate, so it comes back as 0 instead of infinity or
    // NaN.
    return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vector3 Transform::WorkOutPosition() const {
    if (const Transform* p = parent()) {
        p->position();  // the parents first, so no kept value sits below an unkept one
        worldPosition_ = p->TransformPoint(localPosition_);
    } else {
        worldPosition_ = localPosition_;
    }
    kept_ |= kPositionKept;
    return worldPosition_;
}
void Transform::SetPosition(Vector3 p) {
    Vector3 local = parent() ? parent()->InverseTransformPoint(p) : p;
    // Worked out while localPosition_ still holds the old value.
    uint8_t dropped = PositionDrops(local);
    localPosition_ = local;
    Moved(dropped);
}
// Drops the given kept values here and below. Only bits that were set here are passed on, and the
// walk ends when there are none. That relies on a kept value never sitting below an unkept one,
// which is why the WorkOut methods ask the parent first.
void Transform::Moved(uint8_t kept) {
    uint8_t dropped = kept_ & kept;
    if (!dropped) return;
    kept_ &= ~dropped;
    for (auto& c : owner_->children_) c->transform_.Moved(dropped);
}
Quaternion Transform::WorkOutRotation() const {
    // The parent stands on the left so that the local turn acts first.
    worldRotation_ = parent() ? parent()->rotation() * localRotation_ : localRotation_;
    kept_ |= kRotationKept;
    return worldRotation_;
}
void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local: a world turn of 100 degrees about y under a parent
    // turned by 90 leaves 10.
    localRotation_ = parent() ? parent()->rotation().Inverse() * q : q;
    Moved(kAllKept);
}
Vector3 Transform::WorkOutScale() const {
    // Multiplied per axis without regard to rotation, so under a turned parent with uneven scale
    // it only approximates the true shape.
    worldScale_ = parent() ? Vector3::Scale(parent()->lossyScale(), localScale_) : localScale_;
    kept_ |= kScaleKept;
    return worldScale_;
}

// Moves the object with its subtree to the end of the new parent's children, or of a scene's roots
// when newParent is null. The present parent, or one inside this subtree, leaves everything as it
// was.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? newParent->owner_ : nullptr;
    if (np == owner_->parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == owner_) return;  // refuses a cycle
    // Read before detaching, because these values depend on the old parents.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    detail::HierarchyChanged(owner_, true);
    // self is the sole owner from here until it is pushed into the new list; losing it would
    // delete the subtree.
    std::unique_ptr<GameObject> self = owner_->Detach();
    if (np) {
        owner_->parent_ = np;
        owner_->SetSceneRecursive(np->scene_);
        np->children_.push_back(std::move(self));
    } else {
        Scene* s = owner_->scene_ ? owner_->scene_ : World::Instance().ActiveScene();
        owner_->parent_ = nullptr;
        owner_->SetSceneRecursive(s);
        s->roots_.push_back(std::move(self));
    }
    // World values kept under the old parents no longer hold, whether or not the world position
    // stays.
    Moved(kAllKept);
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 needs a local 0.5. Under a parent scale of
        // 0 no local value could restore it, so the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        Moved(kAllKept);
    }
    detail::HierarchyChanged(owner_, true);
    bool nowActive = owner_->activeInHierarchy();
    // The callbacks go out last, when tree, flags and transform are settled, because they may read
    // or change them.
    if (wasActive != nowActive && owner_->active_) owner_->PropagateActive(nowActive);
}

// The list that owns o. A root must have a scene, as its list is reached through it.
static std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* o) {
    return o->parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(o->parent()->children())
                       : const_cast<std::vector<std::unique_ptr<GameObject>>&>(o->scene()->roots());
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList(owner_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList(owner_);
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The index counts places after the object has been taken out: moving A to 2 in A, B, C, D
    // gives B, C, A, D. Clamping to the old size less one keeps the insertion within the shortened
    // list.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
    if (index != cur) detail::HierarchyChanged(owner_, false);
}
void Transform::SetAsLastSibling() {
    // Any number beyond the list would do, as SetSiblingIndex clamps it.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// ---- Component ----

Component::~Component() {
    if (!destroyed_) World::Instance().Unregister(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::Update() {
    // Reached when a class has no Update of its own or calls this one; the bit is set before
    // Relist so that World can take it into account.
    notOverridden_ |= World::kUpdateList;
    World::Instance().Relist(this);
}
void Component::FixedUpdate() {
    notOverridden_ |= World::kFixedList;
    World::Instance().Relist(this);
}
void Component::LateUpdate() {
    notOverridden_ |= World::kLateList;
    World::Instance().Relist(this);
}

// Off an active object only the flag changes, and PropagateActive sends the calls when the object
// becomes active.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) {
        World::Instance().Relist(this);
        detail::HierarchyChanged(gameObject_, false);
    }
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // enabled_ is tested again because Awake may have disabled the component. enableSent_ is
        // set before the call and pairs each OnEnable with one OnDisable, even if callbacks switch
        // the component again.
        if (!enableSent_ && enabled_) {
            enableSent_ = true;
            OnEnable();
        }
    } else if (enableSent_) {
        enableSent_ = false;
        OnDisable();
    }
}

uint64_t Component::StartCoroutine(Routine routine) {
    return World::Instance().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(uint64_t id) {
    World::Instance().StopRoutine(this, id);
}
void Component::StopAllCoroutines() {
    World::Instance().StopRoutines(this);
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    World::Instance().AddLive(this);
}
GameObject::~GameObject() {
    World::Instance().DropLive(this);
    // Children first, then components, so a component never outlives its object's subtree.
    children_.clear();
    ForgetComponentLookups();
    components_.clear();
}

GameObject* GameObject::CreateIn(Scene* scene, std::string name) {
    // With neither a given nor an active scene a new one is made, so a root has a scene, as Detach
    // and SiblingList need.
    if (!scene) scene = World::Instance().ActiveScene();
    if (!scene) scene = World::Instance().CreateScene("Default");
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(obj));
    return raw;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (!parent) return CreateIn(nullptr, std::move(name));
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    raw->scene_ = parent->scene_;
    raw->parent_ = parent;
    // Taken over at once, so components attached under an inactive parent are not awoken until the
    // branch becomes active.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
    detail::HierarchyChanged(raw, false);
    return raw;
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // The flags below depend on this one, so an unchanged flag ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = World::Instance();
    for (auto& c : components_) world.Relist(c.get());
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    detail::HierarchyChanged(this, false);
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    // Under an inactive parent the effective state stays off, so only the object's own flag
    // changes and no callbacks run.
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    // An object about to be destroyed is not woken any more, but it still gets OnDisable.
    if (destroyPending_ && nowActive) return;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have deactivated the object or disabled the component, so the state is
            // read afresh.
            if (c->enabled_ && !c->enableSent_ && activeInHierarchy()) {
                c->enableSent_ = true;
                c->OnEnable();
            }
        } else {
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
            // Routines end with deactivation, also for components that were disabled, and are not
            // restarted on activation here.
            World::Instance().StopRoutines(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        // A child switched off by its own flag was inactive before and stays so, and its subtree
        // with it.
        if (ch->active_) ch->PropagateActive(nowActive);
    }
}

// Takes ownership and registers the component before any callback. On an inactive object Awake is
// left to a later activation.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ForgetComponentLookups();
    detail::HierarchyChanged(this, true);
    World::Instance().Register(raw);
    if (activeInHierarchy() && !destroyPending_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled or destroyed the component, or already caused OnEnable to be
        // sent.
        if (raw->enabled_ && !raw->destroyed_ && !raw->enableSent_) {
            raw->enableSent_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

// Hands ownership to the caller, who must store it in another list and set parent_, which is left
// unchanged here. Null if the object is not in its list.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            auto self = std::move(list[i]);
            list.erase(list.begin() + i);
            return self;
        }
    }
    return nullptr;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::Walk(const std::function<void(GameObject*)>& fn, bool includeInactive) {
    // An inactive object hides its whole subtree, even children whose own flag is on.
    if (!includeInactive && !active_) return;
    fn(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(fn, includeInactive);
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    // Marking happens at once, so Find and cloning skip these objects while they wait. Only the
    // top one is queued, since it owns the rest.
    obj->Walk([](GameObject* o) { o->destroyPending_ = true; });
    detail::HierarchyChanged(obj, true);
    World::Instance().QueueDestroy(obj);
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (obj) detail::HierarchyChanged(obj, true);
    World::Instance().DestroyImmediate(obj);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    World::Instance().QueueDestroy(component);
}

static GameObject* CloneInto(const GameObject* src, GameObject* parent, Scene* scene, bool root) {
    std::string name = root ? src->name() + "(Clone)" : src->name();
    GameObject* dst = parent ? GameObject::Create(name, parent) : GameObject::CreateIn(scene, name);
    if (root)
        dst->SetActive(false);  // awake only once the whole copy exists
    else
        dst->SetActive(src->activeSelf());
    // Local values are copied, so under another parent the copy may stand elsewhere in the world.
    dst->transform()->SetLocalPosition(src->transform()->localPosition());
    dst->transform()->SetLocalRotation(src->transform()->localRotation());
    dst->transform()->SetLocalScale(src->transform()->localScale());
    dst->SetLayer(src->layer());
    for (auto& c : src->components()) {
        if (c->IsDestroyed()) continue;
        auto copy = c->Clone();
        // A component whose Clone gives null is left out of the copy.
        if (!copy) continue;
        bool wasEnabled = c->enabled();
        // Set before attaching, so a disabled component gets Awake but no OnEnable when the copy
        // is activated.
        copy->SetEnabled(wasEnabled);
        dst->AttachComponent(std::move(copy));
    }
    for (auto& ch : src->children())
        if (!ch->IsDestroyed()) CloneInto(ch.get(), dst, scene, false);
    return dst;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* p = parent ? parent->gameObject() : nullptr;
    GameObject* copy = CloneInto(original, p, World::Instance().ActiveScene(), true);
    // Wakes the finished copy in one go; a copy of an inactive original stays inactive and
    // unawoken.
    copy->SetActive(original->activeSelf());
    return copy;
}

// Depth first, an object before its children; an inactive or destroyed one hides everything below
// it.
static GameObject* FindIn(GameObject* o, std::string_view name) {
    if (!o->activeSelf() || o->IsDestroyed()) return nullptr;
    if (o->name() == name) return o;
    for (auto& c : o->children())
        if (auto* f = FindIn(c.get(), name)) return f;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    size_t slash = name.find('/');
    for (Scene* s : World::Instance().Scenes()) {
        for (auto& r : s->roots()) {
            if (slash != std::string_view::npos) {
                // With a slash, the first part must name an active root and the rest is a path
                // below it; a plain name matches at any depth. If the object found is inactive,
                // the search goes on with the next root.
                if (r->name() == name.substr(0, slash) && r->activeSelf()) {
                    Transform* t = r->transform()->Find(name.substr(slash + 1));
                    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
                }
            } else if (auto* f = FindIn(r.get(), name)) {
                return f;
            }
        }
    }
    return nullptr;
}

Scene::~Scene() = default;

}  // namespace Engine
