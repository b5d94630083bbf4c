/*
 * Keeps handlers by event id and passes each event to the handlers of its id, at once through
 * FireNow or at the next Update through Fire. Both paths end in Deliver, which gives the event
 * back to the reference pool, so a caller must not touch an event after handing it over. The mutex
 * covers the queue but not the handler map.
 */
#include "Framework/Event/EventManager.h"

#include "Engine/Debug.h"
#include "Framework/Text.h"

namespace GameFramework {

void EventManager::Update(float, float) {
    std::vector<Queued> batch = std::move(batchScratch_);
    batch.clear();
    {
        std::lock_guard l(queueMutex_);
        // The swap leaves queue_ with an empty vector, and the lock ends before delivery. A
        // handler can therefore call Fire without deadlock, and its event waits for the next
        // Update.
        batch.swap(queue_);
    }
    for (auto& q : batch) Deliver(q.sender, q.e);
    batch.clear();
    batchScratch_ = std::move(batch);
}

void EventManager::Shutdown() {
    std::vector<Queued> batch;
    {
        std::lock_guard l(queueMutex_);
        batch.swap(queue_);
    }
    // Events still queued are released undelivered; no handler runs here.
    for (auto& q : batch) ReferencePool::Release(q.e);
    handlers_.clear();
}

int EventManager::Count(int id) const {
    auto it = handlers_.find(id);
    return it == handlers_.end() ? 0 : static_cast<int>(it->second.size());
}

bool EventManager::Check(int id, const EventHandler& handler) const {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return false;
    for (auto& s : it->second)
        if (s->handler == handler) return true;
    return false;
}

void EventManager::Subscribe(int id, EventHandler handler) {
    if (!handler) throw GameFrameworkException("Event handler is invalid.");
    if (Check(id, handler)) throw GameFrameworkException(Text::Format("Event '{0}' not allow duplicate handler.", id));
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    handlers_[id].push_back(std::move(slot));
}

void EventManager::Unsubscribe(int id, const EventHandler& handler) {
    if (!handler) throw GameFrameworkException("Event handler is invalid.");
    auto it = handlers_.find(id);
    if (it != handlers_.end()) {
        auto& list = it->second;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->handler == handler) {
                list[i]->alive = false;  // a delivery in progress skips it
                list.erase(list.begin() + static_cast<long>(i));
                if (list.empty()) handlers_.erase(it);
                return;
            }
        }
    }
    throw GameFrameworkException(Text::Format("Event '{0}' not exists specified handler.", id));
}

void EventManager::Fire(void* sender, GameEventArgs* e) {
    if (!e) throw GameFrameworkException("Event is invalid.");
    std::lock_guard l(queueMutex_);
    queue_.push_back({sender, e});
}

void EventManager::FireNow(void* sender, GameEventArgs* e) {
    if (!e) throw GameFrameworkException("Event is invalid.");
    Deliver(sender, e);
}

size_t EventManager::QueuedCount() const {
    std::lock_guard l(queueMutex_);
    return queue_.size();
}

void EventManager::Deliver(void* sender, GameEventArgs* e) {
    auto it = handlers_.find(e->Id());
    if (it != handlers_.end()) {
        // A copy: handlers may subscribe or unsubscribe while we walk.
        if (deliverDepth_ == snapshots_.size())
            snapshots_.push_back(std::make_unique<std::vector<std::shared_ptr<Slot>>>());
        // Each nesting level has its own vector: a handler that calls FireNow while level 0 is
        // walked fills snapshots_[1]. The vectors sit behind unique_ptr, so this reference stays
        // valid when snapshots_ grows.
        std::vector<std::shared_ptr<Slot>>& snapshot = *snapshots_[deliverDepth_++];
        snapshot.assign(it->second.begin(), it->second.end());
        for (auto& s : snapshot) {
            if (!s->alive) continue;
            try {
                s->handler(sender, *e);
            } catch (const std::exception& ex) {
                Engine::Debug::LogException(ex);
            }
        }
        // Drops the shared slots, so an unsubscribed handler does not live on until this level is
        // used again.
        snapshot.clear();
        --deliverDepth_;
    }
    // Reached without handlers too, so an event nobody subscribed to still returns to the pool.
    ReferencePool::Release(e);
}

}  // namespace GameFramework
