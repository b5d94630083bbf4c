// The main-thread dispatch queue: any thread posts work, the main thread runs it once per frame,
// in posting order. Work posted while a pass runs waits for the next pass.
#pragma once
#include <cstddef>
#include <functional>

#include "Engine/Object.h"

namespace Platform {

class MainThreadDispatcher : public Engine::Component {
public:
    using Action = std::function<void()>;

    // Thread-safe. The queue itself outlives any scene, so posting never fails; a warning is
    // written once if nothing in the scene is there to run it.
    static void Enqueue(Action action);
    // Runs the work that was queued before this call, in order. Main thread only.
    static void RunPending();
    static size_t PendingCount();
    // Drops queued work (tests, shutdown).
    static void ClearPending();
    // The live dispatcher component, or null.
    static MainThreadDispatcher* Instance();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Platform
