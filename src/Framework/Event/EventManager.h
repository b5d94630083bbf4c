// The event pool: handlers by event id; Fire queues an event to the next update, FireNow delivers
// at once. Delivery releases the event to the reference pool. Firing is thread-safe; subscribing
// and delivering happen on the main thread.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Framework/Event/EventHandler.h"
#include "Framework/GameFrameworkModule.h"

namespace GameFramework {

class EventManager : public GameFrameworkModule {
public:
    int Priority() const override { return ModulePriority::Event; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int Count(int id) const;
    bool Check(int id, const EventHandler& handler) const;
    // Throws when the handler is invalid or already subscribed to that id.
    void Subscribe(int id, EventHandler handler);
    // Throws when the handler is invalid or not subscribed to that id.
    void Unsubscribe(int id, const EventHandler& handler);
    // Queued to the next update; the manager owns e from here on.
    void Fire(void* sender, GameEventArgs* e);
    void FireNow(void* sender, GameEventArgs* e);
    size_t QueuedCount() const;

private:
    struct Slot {
        EventHandler handler;
        bool alive = true;
    };
    struct Queued {
        void* sender;
        GameEventArgs* e;
    };
    void Deliver(void* sender, GameEventArgs* e);

    std::map<int, std::vector<std::shared_ptr<Slot>>> handlers_;
    mutable std::mutex queueMutex_;
    std::vector<Queued> queue_;
    // Storage kept between frames so delivering events allocates nothing: the batch being
    // delivered, and one handler snapshot per nesting level of Deliver.
    std::vector<Queued> batchScratch_;
    std::vector<std::unique_ptr<std::vector<std::shared_ptr<Slot>>>> snapshots_;
    size_t deliverDepth_ = 0;
};

}  // namespace GameFramework
