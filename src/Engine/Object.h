// Scene objects, their transforms and components, with the life cycle the game relies on:
// awake, enable, start (once, before the first update), update, fixed (physics) update,
// late update, disable, destroy, application focus and pause.
#pragma once
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Routine.h"

namespace Engine {

class GameObject;
class Scene;
class World;

// Told of every change to the shape of the object tree (parents, sibling order, activity,
// components and their enabled state), for passes that keep their results between frames.
// `structural` is set when parents or components changed.
using HierarchyListener = void (*)(GameObject* changed, bool structural);
void SetHierarchyListener(HierarchyListener listener);
namespace detail {
extern HierarchyListener g_hierarchyListener;
inline void HierarchyChanged(GameObject* o, bool structural) {
    if (g_hierarchyListener) g_hierarchyListener(o, structural);
}
}  // namespace detail

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        uint8_t dropped = PositionDrops(p);
        localPosition_ = p;
        Moved(dropped);
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Moved(kAllKept);
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved(kAllKept);
    }

    // World-space values through the parent chain.
    Vector3 position() const { return (kept_ & kPositionKept) ? worldPosition_ : WorkOutPosition(); }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return (kept_ & kRotationKept) ? worldRotation_ : WorkOutRotation(); }
    void SetRotation(Quaternion q);
    Vector3 lossyScale() const { return (kept_ & kScaleKept) ? worldScale_ : WorkOutScale(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Direct child by name, or a '/'-separated path of names.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    // kPlainKept: whether this transform and all above it are plain (kept in plainChain_).
    enum Kept : uint8_t { kPositionKept = 1, kRotationKept = 2, kScaleKept = 4, kPlainKept = 8, kAllKept = 15 };
    // Drops these kept world values of this transform and of everything below it.
    void Moved(uint8_t kept);
    // What a move to p drops: whether the chains below are plain changes only when the old or
    // the new place is +0 (a unit walking leaves them alone).
    uint8_t PositionDrops(Vector3 p) const {
        return AtPositiveZero(localPosition_) || AtPositiveZero(p) ? kPositionKept | kPlainKept : kPositionKept;
    }
    // Every coordinate +0 (not -0): the place a plain transform sits.
    static bool AtPositiveZero(Vector3 v) {
        return (std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y) | std::bit_cast<uint32_t>(v.z)) == 0;
    }
    Vector3 WorkOutPosition() const;
    Quaternion WorkOutRotation() const;
    Vector3 WorkOutScale() const;
    // True when this transform and every parent sit at +0 with no turn and a scale of exactly 1
    // (the groups and holders most objects live under): through such a chain a point only has
    // its zeros' signs settled, which the point operations do once instead of once a level.
    bool PlainChain() const;

    GameObject* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    // World values are asked thousands of times a frame (target searches, physics) of objects
    // that moved once. Each is only ever kept below parents that keep it too, so a change stops
    // its walk down at the first transform that keeps none of what it drops.
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable uint8_t kept_ = 0;
    mutable bool plainChain_ = false;
};

class Component {
public:
    virtual ~Component();
    Component() = default;
    // A copy starts a fresh life: not awake, not started, on no object yet.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    inline bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Routines owned by this component.
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

    // A copy for Instantiate; components that cannot be copied return null and are left out.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class World;
    // The passes call only components that override them. These bodies are reached only when the
    // object's own class does not (they are private, so no override can call them), and take the
    // component off that pass's list for good.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

    GameObject* gameObject_ = nullptr;
    // Place in the passes' call order (the order components were added); 0 until registered.
    uint64_t order_ = 0;
    uint8_t listed_ = 0;         // the world's lists this component is on
    uint8_t notOverridden_ = 0;  // passes found to reach the bodies above
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;  // OnEnable sent without a matching OnDisable
    bool destroyed_ = false;
};

// Copyable components derive from this to take part in Instantiate.
template <class Derived, class Base = Component>
class CloneableComponent : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class GameObject {
public:
    // Creates an object in the active scene, or under a parent.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* CreateIn(Scene* scene, std::string name);
    // Deferred to the end of the frame; children go with it.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* component);
    // Destroys the object and its children now; never call it on the object whose code is running.
    static void DestroyImmediate(GameObject* obj);
    // A copy of a template object (its components that can be cloned, and its children).
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    // First active object of that name in any loaded scene (a '/' path from a root also works).
    static GameObject* Find(std::string_view name);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyPending_; }
    // Physics layer index (0 to 31); see LayerMask for the names.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        // Look-ups repeat every frame for the same few types; each type's answer is kept until
        // the object's components change.
        const std::type_info* type = &typeid(T);
        CachedComponent& slot = componentCache_[(reinterpret_cast<uintptr_t>(type) >> 4) % kComponentCacheSlots];
        if (slot.type == type) return static_cast<T*>(slot.component);
        T* found = nullptr;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        slot = {type, found};
        return found;
    }
    // Called whenever a component is added, marked destroyed or removed.
    void ForgetComponentLookups() const {
        for (auto& s : componentCache_) s = {};
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (!ch->destroyPending_)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Visits this object and every descendant, depth first, parents before children.
    void Walk(const std::function<void(GameObject*)>& fn, bool includeInactive = true);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    explicit GameObject(std::string name);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_)
            if (!ch->destroyPending_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void PropagateActive(bool nowActive);
    void RefreshActiveInHierarchy();
    std::unique_ptr<GameObject> Detach();
    void SetSceneRecursive(Scene* s);

    std::string name_;
    bool active_ = true;
    // active_ of this object and every ancestor, kept current on SetActive and re-parenting: the
    // frame's passes ask it of every component.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    int layer_ = 0;
    Transform transform_{this};
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct CachedComponent {
        const std::type_info* type = nullptr;
        void* component = nullptr;
    };
    static constexpr size_t kComponentCacheSlots = 8;
    mutable CachedComponent componentCache_[kComponentCacheSlots];
};

// Inline: every pass and the physics step ask it of every component they hold.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine

#include "Engine/World.h"

namespace Engine {
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Scene* s : World::Instance().Scenes())
        for (auto& r : s->roots())
            if (!r->IsDestroyed())
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
}  // namespace Engine
