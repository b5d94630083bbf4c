// The live instances of one component kind, updated once a frame in creation order by a loop
// hook installed on first use. Instances may be added or removed while the pass runs.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "Engine/Loop.h"

namespace Engine {

template <class T>
class FrameRegistry {
public:
    // Never destroyed: components may outlive static destruction at exit.
    static FrameRegistry& Instance() {
        static FrameRegistry* r = new FrameRegistry;
        return *r;
    }

    // Adds the instance (once) and makes sure the hook runs in that phase.
    void Add(T* item, FramePhase phase, Loop::Hook hook) {
        if (std::find(all_.begin(), all_.end(), item) == all_.end()) all_.push_back(item);
        if (!Loop::Instance().HasHook(hookId_)) hookId_ = Loop::Instance().AddHook(phase, std::move(hook));
    }
    void Remove(T* item) {
        for (auto*& p : all_)
            if (p == item) p = nullptr;
        if (!iterating_) std::erase(all_, nullptr);
    }
    // Calls fn on every instance present when the pass starts and still alive when its turn comes.
    template <class Fn>
    void ForEach(Fn&& fn) {
        ForEach(std::forward<Fn>(fn), [](T*, int) {});
    }
    // The same, also calling ahead(item, k) on the instance k places ahead (k = 1..kAhead), so a
    // pass over instances scattered in memory can ask for what the next ones will read.
    static constexpr int kAhead = 4;
    template <class Fn, class Ahead>
    void ForEach(Fn&& fn, Ahead&& ahead) {
        ++iterating_;
        size_t n = all_.size();
        for (size_t i = 0; i < n && i < all_.size(); ++i) {
            for (int k = 1; k <= kAhead; ++k)
                if (i + k < n && i + k < all_.size())
                    if (T* next = all_[i + k]) ahead(next, k);
            if (T* item = all_[i]) fn(item);
        }
        --iterating_;
        if (!iterating_) std::erase(all_, nullptr);
    }

private:
    FrameRegistry() = default;
    std::vector<T*> all_;  // creation order; null marks a removed one
    int hookId_ = 0;
    int iterating_ = 0;
};

}  // namespace Engine
