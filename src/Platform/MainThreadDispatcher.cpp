#include "Platform/MainThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "Engine/Debug.h"

namespace Platform {
namespace {
std::mutex g_mutex;
std::deque<MainThreadDispatcher::Action> g_queue;
std::atomic<MainThreadDispatcher*> g_instance{nullptr};
std::atomic<bool> g_warned{false};
}  // namespace

void MainThreadDispatcher::Enqueue(Action action) {
    if (!action) return;
    {
        std::lock_guard l(g_mutex);
        g_queue.push_back(std::move(action));
    }
    if (!g_instance.load() && !g_warned.exchange(true))
        Engine::Debug::LogWarning("MainThreadDispatcher: no dispatcher in the scene yet; posted work waits for one");
}

void MainThreadDispatcher::RunPending() {
    {
        // Most frames post nothing; an empty deque still allocates, so none is made for them.
        std::lock_guard l(g_mutex);
        if (g_queue.empty()) return;
    }
    std::deque<Action> batch;
    {
        std::lock_guard l(g_mutex);
        batch.swap(g_queue);
    }
    for (auto& action : batch) {
        // One failing piece of work must not stop the rest of the pass.
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        } catch (...) {
            Engine::Debug::LogError("MainThreadDispatcher: posted work failed with an unknown error");
        }
    }
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard l(g_mutex);
    return g_queue.size();
}

void MainThreadDispatcher::ClearPending() {
    std::lock_guard l(g_mutex);
    g_queue.clear();
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    return g_instance.load();
}

void MainThreadDispatcher::Awake() {
    MainThreadDispatcher* expected = nullptr;
    if (!g_instance.compare_exchange_strong(expected, this)) {
        // One queue runner per run; a second one would run the work twice as often.
        Engine::GameObject::Destroy(this);
        return;
    }
    g_warned = false;
}

void MainThreadDispatcher::Update() {
    if (g_instance.load() == this) RunPending();
}

void MainThreadDispatcher::OnDestroy() {
    MainThreadDispatcher* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

}  // namespace Platform
