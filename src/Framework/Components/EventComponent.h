// Front of the event pool on the framework object.
#pragma once
#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Event/EventManager.h"

namespace GameFramework {

class EventComponent : public GameFrameworkComponent {
public:
    int EventHandlerCount(int id) const { return Manager()->Count(id); }
    int Count(int id) const { return Manager()->Count(id); }
    bool Check(int id, const EventHandler& h) const { return Manager()->Check(id, h); }
    void Subscribe(int id, EventHandler h) { Manager()->Subscribe(id, std::move(h)); }
    void Unsubscribe(int id, const EventHandler& h) { Manager()->Unsubscribe(id, h); }
    // Queued: delivered at the next framework update (thread-safe).
    void Fire(void* sender, GameEventArgs* e) { Manager()->Fire(sender, e); }
    void FireNow(void* sender, GameEventArgs* e) { Manager()->FireNow(sender, e); }

private:
    static EventManager* Manager() { return GameFrameworkEntry::GetModule<EventManager>(); }
};

}  // namespace GameFramework
