/*
 * Keeps one collection of unused records per concrete type, found through a map behind its own
 * mutex. Records are filed under their run-time type on release, which matches the type Acquire
 * created them with. Each collection has a separate mutex for its records and counters.
 */
#include "Framework/ReferencePool.h"

#include <algorithm>

namespace GameFramework {
namespace {
std::mutex g_mapMutex;
}  // namespace

// The pools live to process exit, so a record released during static destruction still has a home.

ReferencePool::Collection& ReferencePool::Get(std::type_index type) {
    static auto* map = new std::unordered_map<std::type_index, std::unique_ptr<Collection>>();
    std::lock_guard l(g_mapMutex);
    // The void type cannot name a pooled record, so it serves as the request to empty the
    // collections; the caller gets an unused dummy.
    if (type == typeid(void)) {
        // ClearAll: walk every pool.
        for (auto& [t, c] : *map) {
            std::lock_guard cl(c->mutex);
            c->info.removeCount += static_cast<int>(c->unused.size());
            c->unused.clear();
        }
        static Collection none;
        return none;
    }
    auto& slot = (*map)[type];
    if (!slot) {
        slot = std::make_unique<Collection>();
        slot->info.typeName = type.name();
    }
    return *slot;
}

void ReferencePool::Release(IReference* reference) {
    if (!reference) throw GameFrameworkException("Reference is invalid.");
    Collection& c = Get(typeid(*reference));
    std::lock_guard l(c.mutex);
    for (auto& u : c.unused)
        if (u.get() == reference) throw GameFrameworkException("The reference has been released.");
    // Clear runs with this type's mutex held, so it must not acquire or release a record of its
    // own type.
    reference->Clear();
    c.unused.emplace_back(reference);
    ++c.info.releaseCount;
    --c.info.usingCount;
}

void ReferencePool::Remove(std::type_index type, int count) {
    Collection& c = Get(type);
    std::lock_guard l(c.mutex);
    // Asking for more than there is removes what there is, which is how RemoveAll's 1 << 30 works.
    // Records go from the tail.
    int n = std::min<int>(count, static_cast<int>(c.unused.size()));
    c.info.removeCount += n;
    c.unused.resize(c.unused.size() - static_cast<size_t>(n));
}

ReferencePoolInfo ReferencePool::Info(std::type_index type) {
    Collection& c = Get(type);
    std::lock_guard l(c.mutex);
    ReferencePoolInfo i = c.info;
    // The stored counter is not kept up to date; the vector's size is the real number.
    i.unusedCount = static_cast<int>(c.unused.size());
    return i;
}

void ReferencePool::ClearAll() {
    Get(typeid(void));
}

}  // namespace GameFramework
