// Step-wise routines: C++20 coroutines that a component owns and the engine resumes each frame.
//   Engine::Routine Blink() { while (true) { co_await Engine::WaitForSeconds{0.5f}; ... } }
//   StartCoroutine(Blink());
// A routine runs at once up to its first wait; it is stopped with its owner (destroy or deactivate).
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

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
        std::suspend_always final_suspend() noexcept { *done = true; return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); h_ = o.h_; o.h_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { Handle h = h_; h_ = {}; return h; }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    void Destroy() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

}  // namespace Engine
