/*
 * Keeps the loaded scenes and runs their components, routines and destruction frame by frame. A
 * registered component gets a rising order number, and Relist keeps it on just the pass lists it
 * qualifies for, which the passes then walk in that order. Routines sit in one list, are resumed
 * by Step and are freed by Sweep once no routine body is running. Queued destroys wait for
 * EndOfFrame, where the destroy calls run first, then the raw pointers are dropped from the lists,
 * and only then is the memory freed.
 */
#include "Engine/World.h"

#include <algorithm>

#include "Engine/Debug.h"
#include "Engine/Object.h"
#include "Engine/Time.h"

namespace Engine {

World::~World() {
    // Process exit: free without callbacks, other statics may already be gone.
    for (Component* c : components_) c->destroyed_ = true;
    // Coroutine frames are not freed by their handles, so each one left has to be destroyed by
    // hand.
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
}

World& World::Instance() {
    static World w;
    return w;
}

Scene* World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* s = scenes_.back().get();
    // scenes_ owns the scene while sceneList_ holds the plain pointer handed out to callers; both
    // must change together.
    sceneList_.push_back(s);
    if (!active_) active_ = s;
    return s;
}

// Names need not be unique; the earliest created scene still loaded wins.
Scene* World::GetScene(const std::string& name) const {
    for (Scene* s : sceneList_)
        if (s->name() == name) return s;
    return nullptr;
}

void World::RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}
bool World::HasSceneBuilder(const std::string& name) const {
    return builders_.count(name) > 0;
}

Scene* World::LoadScene(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    Scene* s = CreateScene(name);
    // Read after CreateScene, which makes the first scene active, so in that case prev is the new
    // scene and it stays active.
    Scene* prev = active_;
    active_ = s;  // objects the builder creates without a scene land here
    it->second(*s);
    active_ = prev ? prev : s;
    return s;
}

// Goes through EndOfFrame, so it also resumes routines waiting for the end of the frame and
// carries out destroys queued for other scenes. The scene pointer is dead once this returns.
void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    for (auto& r : scene->roots_) GameObject::Destroy(r.get());
    // Run the destroy calls now so the scene can go.
    EndOfFrame();
    scene->roots_.clear();
    scene->loaded_ = false;
    std::erase(sceneList_, scene);
    if (active_ == scene) active_ = sceneList_.empty() ? nullptr : sceneList_.front();
    std::erase_if(scenes_, [&](auto& p) { return p.get() == scene; });
}

void World::Register(Component* c) {
    // Set before Relist, which takes order 0 as not registered and places the component by this
    // number.
    c->order_ = nextOrder_++;
    components_.push_back(c);
    Relist(c);
}

void World::Unregister(Component* c) {
    // Only reached for components freed without going through a destroy (world teardown).
    std::erase(components_, c);
    for (uint8_t bit = 1; bit <= kStartList; bit <<= 1)
        if (c->listed_ & bit) Remove(ListOf(bit), c);
    c->listed_ = 0;
    // The owner is about to be freed, so its routines are stopped and forget it; a later Sweep
    // frees them.
    for (auto& r : routines_)
        if (r.owner == c) {
            r.stopped = true;
            r.owner = nullptr;
        }
}

World::PassList& World::ListOf(uint8_t bit) {
    switch (bit) {
        case kFixedList:
            return fixedList_;
        case kUpdateList:
            return updateList_;
        case kLateList:
            return lateList_;
        default:
            return startList_;
    }
}

// Works out the wanted lists as bits and touches only those that differ from listed_. A started
// component that overrides just Update has notOverridden_ 5, so want is 7 & ~5 = 2; if listed_ was
// 10, the change is 8 and only the start list is altered.
void World::Relist(Component* c) {
    uint8_t want = 0;
    if (c->order_ && c->enabled_ && !c->destroyed_ && c->gameObject_ && c->gameObject_->activeInHierarchy_) {
        want = static_cast<uint8_t>((kFixedList | kUpdateList | kLateList) & ~c->notOverridden_);
        if (!c->started_) want |= kStartList;
    }
    uint8_t change = want ^ c->listed_;
    if (!change) return;
    for (uint8_t bit = 1; bit <= kStartList; bit <<= 1) {
        if (!(change & bit)) continue;
        if (want & bit)
            Insert(ListOf(bit), c);
        else
            Remove(ListOf(bit), c);
    }
    c->listed_ = want;
}

// Needs the items in ascending order. Gives the first one whose order is not below the given
// number, or the end.
std::vector<Component*>::iterator World::FindPlace(std::vector<Component*>& items, uint64_t order) {
    return std::lower_bound(items.begin(), items.end(), order,
                            [](const Component* c, uint64_t o) { return c->order_ < o; });
}

// A component enabled again goes back to its old place: order 5 lands between 3 and 9. The version
// change tells a walk in progress that its index no longer holds.
void World::Insert(PassList& list, Component* c) {
    auto& v = list.items;
    // Most arrivals are new components, which go last.
    if (v.empty() || v.back()->order_ < c->order_)
        v.push_back(c);
    else
        v.insert(FindPlace(v, c->order_), c);
    ++list.version;
}

void World::Remove(PassList& list, Component* c) {
    auto it = FindPlace(list.items, c->order_);
    if (it != list.items.end() && *it == c) {
        list.items.erase(it);
        ++list.version;
    }
}

// Follows the walk by order number rather than by index, so callbacks may enable, disable or
// destroy components freely. An exception from one component is logged and the walk goes on.
template <class F>
void World::RunList(PassList& list, F&& fn) {
    // Components added during the walk wait for the next one, as do those enabled behind it.
    const uint64_t end = nextOrder_;
    uint64_t version = list.version;
    uint64_t next = 0;
    for (size_t i = 0;;) {
        // Say orders 2, 5, 7 are listed and the call on 5 removes 2. The index would be 2, past
        // the end, and 7 would be missed; searching for next, which is 6, finds 7 at index 1.
        if (list.version != version) {
            version = list.version;
            i = static_cast<size_t>(FindPlace(list.items, next) - list.items.begin());
        }
        if (i >= list.items.size()) break;
        Component* c = list.items[i++];
        if (c->order_ >= end) break;
        // Taken before the call, since the component may be destroyed by it.
        next = c->order_ + 1;
        try {
            fn(c);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void World::StartPending() {
    // A Start that runs a pass itself leaves what it added to the next frame.
    if (startList_.items.empty() || starting_) return;
    starting_ = true;
    RunList(startList_, [](Component* c) {
        if (c->started_) return;
        // Set before Start runs, so a Start that throws is not tried again, and a Relist from
        // inside it already sees the component as started.
        c->started_ = true;
        c->Start();
    });
    // Takes all started components off in one go. The listed_ bit must be cleared along with it,
    // or Relist would believe they are still on the start list.
    std::erase_if(startList_.items, [](Component* c) {
        if (!c->started_) return false;
        c->listed_ &= ~kStartList;
        return true;
    });
    ++startList_.version;
    starting_ = false;
}

void World::FixedUpdatePass() {
    // Pending starts are not run here, so a component not started yet is passed over until
    // UpdatePass has started it.
    RunList(fixedList_, [](Component* c) {
        if (c->started_) c->FixedUpdate();
    });
}
void World::UpdatePass() {
    StartPending();
    // Components added by a Start just now are already on this list but have not started, so the
    // test leaves them for the next frame.
    RunList(updateList_, [](Component* c) {
        if (c->started_) c->Update();
    });
}
void World::LateUpdatePass() {
    RunList(lateList_, [](Component* c) {
        if (c->started_) c->LateUpdate();
    });
}

template <class F>
static void EveryActive(const std::vector<Component*>& all, F&& call) {
    // The count is fixed at the start, so components added by a call are left out; the second test
    // guards against the list shrinking.
    for (size_t i = 0, n = all.size(); i < n && i < all.size(); ++i) {
        Component* c = all[i];
        if (!c->isActiveAndEnabled()) continue;
        try {
            call(c);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}
void World::SendApplicationFocus(bool hasFocus) {
    EveryActive(components_, [=](Component* c) { c->OnApplicationFocus(hasFocus); });
}
void World::SendApplicationPause(bool paused) {
    EveryActive(components_, [=](Component* c) { c->OnApplicationPause(paused); });
}

// ---- routines ----

uint64_t World::StartRoutine(Component* owner, Routine routine) {
    // Takes the frame over from the Routine, so every path from here must either list it or
    // destroy it. Returning 0 means nothing was started, as ids begin at 1.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (owner && (owner->destroyed_ || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Debug::LogWarning("A routine can not start on an inactive or destroyed owner.");
        h.destroy();
        return 0;
    }
    routines_.push_back(Running{owner, nextRoutineId_++, h, 0, false, Time::frameCount()});
    Running& r = routines_.back();
    // Copied now because the first step runs at once and Sweep may already free the entry if the
    // routine ends in it.
    uint64_t id = r.id;
    Step(r);
    Sweep();
    return id;
}

void World::Step(Running& r) {
    if (r.stopped || r.handle.done()) return;
    // While this is above 0, Sweep does nothing, so a body that stops itself or others does not
    // have its frame destroyed while it runs.
    ++executing_;
    r.handle.resume();
    --executing_;
    auto& p = r.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("A routine ended with an unknown exception.");
        }
        p.error = nullptr;
        r.stopped = true;
        return;
    }
    // A nested routine gets its own entry, linked by parentId, and takes its first step at once.
    // The handle is cleared in the promise so it is listed only once. The reference r survives the
    // push because routines_ is a linked list.
    if (!r.handle.done() && p.wait == Routine::WaitKind::Child && p.pendingChild) {
        Routine::Handle child = p.pendingChild;
        p.pendingChild = {};
        routines_.push_back(Running{r.owner, nextRoutineId_++, child, r.id, false, Time::frameCount()});
        Step(routines_.back());
    }
}

bool World::Ready(Running& r, bool endOfFrame) {
    auto& p = r.handle.promise();
    using K = Routine::WaitKind;
    // The two kinds of pass never overlap: the end-of-frame pass resumes only EndOfFrame waits,
    // and the normal pass resumes everything but those.
    if (endOfFrame) return p.wait == K::EndOfFrame;
    switch (p.wait) {
        case K::None:
            return true;
        case K::NextFrame:
            // Strictly later, so a resumeAt of 10 is ready from frame 11.
            return Time::frameCount() > static_cast<int>(p.resumeAt);
        case K::EndOfFrame:
            return false;
        case K::Seconds:
            return Time::timeAsDouble() >= p.resumeAt;
        case K::Realtime:
            return Time::realtimeSinceStartup() >= p.resumeAt;
        case K::Until:
            return p.condition ? p.condition() : true;
        case K::Child:
            // A missing flag counts as finished, so the parent is not left waiting forever.
            return !p.childDone || *p.childDone;
    }
    return true;
}

void World::RunRoutines() {
    // Walk by iterator; routines started meanwhile are appended and wait for the next pass.
    size_t n = routines_.size();
    auto it = routines_.begin();
    for (size_t i = 0; i < n && it != routines_.end(); ++i, ++it) {
        Running& r = *it;
        if (r.stopped || r.handle.done()) continue;
        bool ready = false;
        try {
            ready = Ready(r, false);
        } catch (const std::exception& e) {
            Debug::LogException(e);
            r.stopped = true;
        }
        if (ready) Step(r);
    }
    Sweep();
}

// Frees ended and stopped routines. Calls made from inside a running body return at once, and the
// entries wait for a sweep after that body has suspended.
void World::Sweep() {
    if (executing_ > 0) return;
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->stopped || it->handle.done()) {
            it->handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// Stops the routine and everything nested under it, using a work list of ids. With 4 waiting on 5
// and 5 on 6, stopping 4 marks 5, and handling 5 marks 6. The stopped test keeps an id from being
// queued twice.
void World::StopRoutine(Component* owner, uint64_t id) {
    std::vector<uint64_t> ids{id};
    while (!ids.empty()) {
        uint64_t cur = ids.back();
        ids.pop_back();
        for (auto& r : routines_) {
            if (r.id == cur && (!owner || r.owner == owner)) r.stopped = true;
            if (r.parentId == cur && !r.stopped) {
                r.stopped = true;
                ids.push_back(r.id);
            }
        }
    }
    Sweep();
}

void World::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.stopped = true;
    Sweep();
}

// Entries that have ended but are not swept yet are left out of the count.
size_t World::RoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r.stopped && !r.handle.done()) ++n;
    return n;
}

// ---- destruction ----

void World::QueueDestroy(GameObject* obj) {
    destroyQueue_.push_back(obj);
}
void World::QueueDestroy(Component* c) {
    componentDestroyQueue_.push_back(c);
}

void World::EndOfFrame() {
    // Routines waiting for the end of the frame.
    {
        size_t n = routines_.size();
        auto it = routines_.begin();
        for (size_t i = 0; i < n && it != routines_.end(); ++i, ++it)
            if (!it->stopped && !it->handle.done() && Ready(*it, true)) {
                // Cleared before resuming, so the old wait can not match a second time.
                it->handle.promise().wait = Routine::WaitKind::None;
                Step(*it);
            }
        Sweep();
    }
    // Destroy calls may destroy more; loop until nothing is queued.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        // Swapped out first, so destroys queued by the callbacks gather in the emptied queues for
        // the next round. What remains after 64 rounds stays queued for the next call.
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        ProcessDestroys(std::move(objs), std::move(comps));
    }
}

void World::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    if (!obj->IsDestroyed()) obj->Walk([](GameObject* o) { o->destroyPending_ = true; });
    // Its queue entry must go, or EndOfFrame would later reach a freed object.
    std::erase(destroyQueue_, obj);
    ProcessDestroys({obj}, {});
}

// Works in strict steps: pick the topmost objects, gather their components, send the destroy
// calls, drop the pointers held in lists and routines, then free. The components must stay in
// memory until the pointers are gone.
void World::ProcessDestroys(std::vector<GameObject*> objs, std::vector<Component*> comps) {
    {
        // An object whose ancestor is also queued goes with that ancestor.
        std::vector<GameObject*> tops;
        // With a parent and its child both queued, only the parent is kept, since freeing it frees
        // the child. An object queued twice is kept once.
        for (GameObject* o : objs) {
            bool covered = false;
            for (GameObject* a = o->parent(); a; a = a->parent())
                if (std::find(objs.begin(), objs.end(), a) != objs.end()) {
                    covered = true;
                    break;
                }
            if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        std::vector<Component*> dying;
        for (GameObject* o : tops)
            o->Walk([&](GameObject* g) {
                for (auto& c : g->components_) dying.push_back(c.get());
            });
        for (Component* c : comps)
            if (std::find(dying.begin(), dying.end(), c) == dying.end()) dying.push_back(c);
        for (Component* c : dying) {
            // A callback earlier in this loop may already have destroyed this one through
            // DestroyImmediate.
            if (c->destroyed_) continue;
            StopRoutines(c);
            try {
                if (c->enableSent_) {
                    // Cleared before the call, so a nested destroy can not send OnDisable twice.
                    c->enableSent_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
            c->destroyed_ = true;
            // With destroyed_ set, Relist wants no list at all and takes the component off every
            // pass.
            Relist(c);
            if (c->gameObject_) {
                c->gameObject_->ForgetComponentLookups();
                detail::HierarchyChanged(c->gameObject_, true);
            }
        }
        std::erase_if(components_, [](Component* c) { return c->destroyed_; });
        for (auto& r : routines_)
            if (r.owner && r.owner->destroyed_) {
                r.stopped = true;
                r.owner = nullptr;
            }
        Sweep();
        // Components destroyed on their own are freed by erasing them from their object. Those
        // whose object is going anyway are left to be freed with it.
        for (Component* c : comps) {
            GameObject* g = c->gameObject_;
            if (std::find(tops.begin(), tops.end(), g) != tops.end()) continue;
            bool inTop = false;
            for (GameObject* a = g; a && !inTop; a = a->parent())
                inTop = std::find(tops.begin(), tops.end(), a) != tops.end();
            if (inTop) continue;
            std::erase_if(g->components_, [&](auto& p) { return p.get() == c; });
            g->ForgetComponentLookups();
        }
        for (GameObject* o : tops) {
            auto self = o->Detach();  // freed here
        }
    }
}

void World::Clear() {
    clearing_ = true;
    for (Scene* s : sceneList_)
        for (auto& r : s->roots_) GameObject::Destroy(r.get());
    EndOfFrame();
    // Routines without an owner are not ended by the destroys above, so they are all marked here.
    for (auto& r : routines_) r.stopped = true;
    Sweep();
    scenes_.clear();
    sceneList_.clear();
    active_ = nullptr;
    components_.clear();
    // The version change lets a pass that is still walking a list notice it is empty and end.
    // Scene builders and the id counters are kept.
    for (PassList* l : {&fixedList_, &updateList_, &lateList_, &startList_}) {
        l->items.clear();
        ++l->version;
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    clearing_ = false;
}

}  // namespace Engine
