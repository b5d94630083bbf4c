// The event subscriptions of one owner, so the owner can drop all of them in one call.
// Every subscription is also made on the event component. Releasing the record to the pool
// unsubscribes whatever is still recorded, so no handler outlives its owner.
#pragma once
#include <map>

#include "Framework/Event/EventHandler.h"
#include "Framework/ReferencePool.h"

namespace Quillo {

class EventSubscriber final : public GameFramework::IReference {
public:
    static EventSubscriber* Create(void* owner);

    void* Owner() const { return m_Owner; }
    // Throws "Event handler is invalid." for an empty handler; the event component's own refusal
    // (a handler already subscribed to that id) leaves nothing recorded.
    void Subscribe(int id, GameFramework::EventHandler handler);
    // Throws "Event '{0}' not exists specified handler." when the pair was never recorded.
    void UnSubscribe(int id, const GameFramework::EventHandler& handler);
    void UnSubscribeAll();
    int Count() const { return static_cast<int>(dicEventHandler.size()); }
    void Clear() override;

private:
    std::multimap<int, GameFramework::EventHandler> dicEventHandler;
    void* m_Owner = nullptr;
};

}  // namespace Quillo
