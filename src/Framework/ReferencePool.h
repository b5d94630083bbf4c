// Pools of reusable records (events, open parameters, show data). Acquire hands out a cleared
// record the caller owns until it gives it back with Release; Release clears and keeps it.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Framework/GameFrameworkException.h"

namespace GameFramework {

class IReference {
public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;
};

struct ReferencePoolInfo {
    std::string typeName;
    int unusedCount = 0, usingCount = 0, acquireCount = 0, releaseCount = 0, addCount = 0, removeCount = 0;
};

class ReferencePool {
public:
    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "pooled types derive from IReference");
        Collection& c = Get(typeid(T));
        std::unique_ptr<IReference> r;
        {
            std::lock_guard l(c.mutex);
            ++c.info.usingCount;
            ++c.info.acquireCount;
            if (!c.unused.empty()) {
                r = std::move(c.unused.back());
                c.unused.pop_back();
            }
        }
        if (r) return static_cast<T*>(r.release());
        {
            std::lock_guard l(c.mutex);
            ++c.info.addCount;
        }
        return new T();
    }

    // Takes the record back; releasing one twice or a foreign pointer throws.
    static void Release(IReference* reference);

    template <class T>
    static void Add(int count) {
        Collection& c = Get(typeid(T));
        std::lock_guard l(c.mutex);
        c.info.addCount += count;
        while (count-- > 0) c.unused.push_back(std::make_unique<T>());
    }
    template <class T>
    static void Remove(int count) {
        Remove(typeid(T), count);
    }
    static void Remove(std::type_index type, int count);
    template <class T>
    static void RemoveAll() {
        Remove(typeid(T), 1 << 30);
    }
    // Frees every unused record of every type.
    static void ClearAll();

    template <class T>
    static ReferencePoolInfo Info() {
        return Info(typeid(T));
    }
    static ReferencePoolInfo Info(std::type_index type);

private:
    struct Collection {
        std::mutex mutex;
        std::vector<std::unique_ptr<IReference>> unused;
        ReferencePoolInfo info;
    };
    static Collection& Get(std::type_index type);
};

}  // namespace GameFramework
