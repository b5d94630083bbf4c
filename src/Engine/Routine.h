// Step-wise routines: C++20 coroutines that a component owns and the engine resumes each frame.
//   Engine::Routine Blink() { while (true) { co_await Engine::WaitForSeconds{0.5f}; ... } }
//   StartCoroutine(Blink());
// A routine runs at once up to its first wait; it is stopped with its owner (destroy or deactivate).
// GCC 12 destroys temporaries of a co_await operand twice: a condition that captures an owning
// object (shared_ptr, string, vector) must be a named lambda, not a temporary written inside the
// co_await; captures of pointers, numbers and `this` are safe either way.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
namespace detail {
// GCC 12 may destroy the temporary of a co_await operand twice, so the wait objects own nothing:
// the condition is parked here (routines run on the main thread) and taken by the awaiting routine.
std::function<bool()>& ParkedCondition();
}  // namespace detail

struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& condition) {
        detail::ParkedCondition() = std::function<bool()>(std::forward<F>(condition));
    }
};
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& condition) {
        detail::ParkedCondition() = [c = std::function<bool()>(std::forward<F>(condition))] { return !c(); };
    }
};

class Routine {
public:
    enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        std::function<bool()> condition;
        std::shared_ptr<bool> childDone;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        std::exception_ptr error;
        // A nested routine awaited by this one; started by the scheduler.
        std::coroutine_handle<promise_type> pendingChild;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil);
        std::suspend_always await_transform(WaitWhile);
        std::suspend_always await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    void Destroy() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

}  // namespace Engine
