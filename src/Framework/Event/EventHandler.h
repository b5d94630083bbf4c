// An event handler with an identity: (owner, method) for member handlers, or (owner, key) for
// others, so the same handler can be unsubscribed later and duplicates are detected.
#pragma once
#include <array>
#include <cstring>
#include <functional>

#include "Framework/Event/GameEventArgs.h"

namespace GameFramework {

class EventHandler {
public:
    using Fn = std::function<void(void* sender, GameEventArgs& e)>;

    EventHandler() = default;

    template <class C, class E>
    static EventHandler Bind(C* owner, void (C::*method)(void*, E&)) {
        static_assert(std::is_base_of_v<GameEventArgs, E>);
        static_assert(sizeof(method) <= sizeof(Key));
        EventHandler h;
        h.owner_ = owner;
        std::memcpy(h.key_.data(), &method, sizeof(method));
        h.fn_ = [owner, method](void* sender, GameEventArgs& e) { (owner->*method)(sender, static_cast<E&>(e)); };
        return h;
    }

    // A handler identified by an owner and a key of the caller's choice.
    static EventHandler Make(const void* owner, uintptr_t key, Fn fn) {
        EventHandler h;
        h.owner_ = owner;
        std::memcpy(h.key_.data(), &key, sizeof(key));
        h.fn_ = std::move(fn);
        return h;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const EventHandler& o) const { return owner_ == o.owner_ && key_ == o.key_; }
    void operator()(void* sender, GameEventArgs& e) const { fn_(sender, e); }
    const void* Owner() const { return owner_; }

private:
    using Key = std::array<unsigned char, 16>;
    const void* owner_ = nullptr;
    Key key_{};
    Fn fn_;
};

}  // namespace GameFramework
