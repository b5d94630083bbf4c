/*
 * Keeps a list of one owner's handlers next to the real subscriptions on the event component.
 * Subscribe and UnSubscribe change both sides, while UnSubscribeAll walks the list to find what
 * must be removed. Clear builds on UnSubscribeAll, which makes a record ready for its next owner.
 */
#include "GameMain/Scripts/Event/EventSubscriber.h"

#include "Engine/Debug.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {
using namespace GameFramework;

// The record comes from the reference pool and has to be released there. The owner is kept as a
// plain pointer and isn't owned.
EventSubscriber* EventSubscriber::Create(void* owner) {
    auto* s = ReferencePool::Acquire<EventSubscriber>();
    s->m_Owner = owner;
    return s;
}

void EventSubscriber::Subscribe(int id, EventHandler handler) {
    if (!handler) throw GameFrameworkException("Event handler is invalid.");
    EventComponent* events = GameEntry::Event();
    if (!events) throw GameFrameworkException("Event component is invalid.");
    // Must come before the move below, which empties the handler. If the component throws, the
    // line below is skipped and the list still matches the component.
    events->Subscribe(id, handler);
    dicEventHandler.emplace(id, std::move(handler));
}

void EventSubscriber::UnSubscribe(int id, const EventHandler& handler) {
    // One id may have several handlers, so the id narrows the search and the handler's equality
    // picks the entry.
    auto range = dicEventHandler.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == handler) {
            dicEventHandler.erase(it);
            // With no event component left, dropping the entry from the list is enough and the
            // call still succeeds. The loop must end here because the erase made its iterator
            // invalid.
            if (EventComponent* events = GameEntry::Event()) events->Unsubscribe(id, handler);
            return;
        }
    }
    throw GameFrameworkException(Text::Format("Event '{0}' not exists specified handler.", id));
}

void EventSubscriber::UnSubscribeAll() {
    // Straight to the module: this also runs while the scene is torn down.
    if (auto* events = GameFrameworkEntry::FindModule<EventManager>()) {
        for (auto& [id, handler] : dicEventHandler) {
            // Passes over pairs the event manager no longer has, so they don't reach Unsubscribe.
            if (!events->Check(id, handler)) continue;
            try {
                events->Unsubscribe(id, handler);
            } catch (const std::exception& e) {
                // A failure is logged and the loop goes on, so one bad handler can't keep the
                // others subscribed.
                Engine::Debug::LogException(e);
            }
        }
    }
    // Emptied after the loop because erasing inside it would break the iteration. This also runs
    // when no event manager was found.
    dicEventHandler.clear();
}

void EventSubscriber::Clear() {
    UnSubscribeAll();
    m_Owner = nullptr;
}

}  // namespace Quillo
