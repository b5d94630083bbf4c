// The loaded scenes and everything that lives in them, and the per-frame passes over them.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Routine.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

class World {
public:
    static World& Instance();

    // Scenes: the first created scene is the active one unless another is made active.
    Scene* CreateScene(const std::string& name);
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    Scene* GetScene(const std::string& name) const;
    const std::vector<Scene*>& Scenes() const { return sceneList_; }
    // Scene contents registered by name; LoadScene builds a scene from its builder.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);
    bool HasSceneBuilder(const std::string& name) const;
    Scene* LoadScene(const std::string& name);
    // Destroys the scene's objects (with their destroy calls) and removes it.
    void UnloadScene(Scene* scene);

    // Frame passes, called by the main loop.
    void StartPending();
    void FixedUpdatePass();
    void UpdatePass();
    void RunRoutines();
    void LateUpdatePass();
    void EndOfFrame();
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    // Routines.
    uint64_t StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, uint64_t id);
    void StopRoutines(Component* owner);
    size_t RoutineCount() const;

    // Destroys every scene and routine; used at shutdown and between tests.
    void Clear();

    // Bookkeeping used by objects and components.
    void Register(Component* c);
    void Unregister(Component* c);
    // Puts a component on, or takes it off, the lists of the passes after anything that decides
    // whether they call it: enabled, active in the hierarchy, started, destroyed, overrides.
    void Relist(Component* c);
    enum ListBit : uint8_t { kFixedList = 1, kUpdateList = 2, kLateList = 4, kStartList = 8 };
    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);
    // Destroys an object now instead of at the end of the frame.
    void DestroyImmediate(GameObject* obj);
    // Whether the object at this address is one not freed yet (a kept pointer can be checked
    // without touching it).
    bool IsLive(const GameObject* obj) const { return live_.count(obj) > 0; }
    void AddLive(const GameObject* obj) { live_.insert(obj); }
    void DropLive(const GameObject* obj) { live_.erase(obj); }
    bool IsClearing() const { return clearing_; }

private:
    World() = default;
    ~World();
    struct Running {
        Component* owner;
        uint64_t id;
        Routine::Handle handle;
        uint64_t parentId = 0;  // nested routine: the parent waits for this one
        bool stopped = false;
        int startedFrame = 0;
    };
    // Components in the order they were added; changed in place, so a pass walking one finds its
    // place again by order after a change.
    struct PassList {
        std::vector<Component*> items;
        uint64_t version = 0;
    };
    PassList& ListOf(uint8_t bit);
    static std::vector<Component*>::iterator FindPlace(std::vector<Component*>& items, uint64_t order);
    static void Insert(PassList& list, Component* c);
    static void Remove(PassList& list, Component* c);
    // Calls fn on each listed component added before the walk began, in order; the list may
    // change under it.
    template <class F>
    void RunList(PassList& list, F&& fn);
    bool Ready(Running& r, bool endOfFrame);
    void Step(Running& r);
    void Sweep();
    // Destroy calls for the objects and components given, then frees them.
    void ProcessDestroys(std::vector<GameObject*> objs, std::vector<Component*> comps);

    // First, so it outlives the objects freed with the scenes; the pool reuses the set's nodes
    // for objects made and freed during play.
    std::pmr::unsynchronized_pool_resource livePool_;
    std::pmr::unordered_set<const GameObject*> live_{&livePool_};
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Scene*> sceneList_;
    Scene* active_ = nullptr;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<Component*> components_;
    // Each holds only components active and enabled; the start list those not started yet, the
    // others those whose class overrides the pass.
    PassList fixedList_, updateList_, lateList_, startList_;
    uint64_t nextOrder_ = 1;
    bool starting_ = false;
    std::list<Running> routines_;
    int executing_ = 0;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    uint64_t nextRoutineId_ = 1;
    bool clearing_ = false;
};

}  // namespace Engine
