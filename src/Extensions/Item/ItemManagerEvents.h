// Events the item module raises to its subscribers (synchronously; pooled, released after).
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Extensions/Item/ItemInterfaces.h"

namespace GameFramework::ItemCore {

// Clear assigns a default-made object, so each field goes back to its initializer, and a field
// added later is reset too. UserData is only forgotten, not released.
struct ShowItemSuccessEventArgs : IReference {
    IItem* Item = nullptr;
    float Duration = 0;
    IReference* UserData = nullptr;
    void Clear() override { *this = {}; }
    ShowItemSuccessEventArgs& operator=(const ShowItemSuccessEventArgs&) = default;
};
// Identifies the request by id and names, since a failed show has no item to point to.
struct ShowItemFailureEventArgs : IReference {
    int ItemId = 0;
    std::string ItemAssetName, ItemGroupName, ErrorMessage;
    IReference* UserData = nullptr;
    void Clear() override { *this = {}; }
    ShowItemFailureEventArgs& operator=(const ShowItemFailureEventArgs&) = default;
};
struct ShowItemUpdateEventArgs : IReference {
    int ItemId = 0;
    std::string ItemAssetName, ItemGroupName;
    float Progress = 0;
    IReference* UserData = nullptr;
    void Clear() override { *this = {}; }
    ShowItemUpdateEventArgs& operator=(const ShowItemUpdateEventArgs&) = default;
};
struct ShowItemDependencyAssetEventArgs : IReference {
    int ItemId = 0;
    std::string ItemAssetName, ItemGroupName, DependencyAssetName;
    int LoadedCount = 0, TotalCount = 0;
    IReference* UserData = nullptr;
    void Clear() override { *this = {}; }
    ShowItemDependencyAssetEventArgs& operator=(const ShowItemDependencyAssetEventArgs&) = default;
};
// The id and asset name are held by value, so a handler can read them without touching the hidden
// item.
struct HideItemCompleteEventArgs : IReference {
    int ItemId = 0;
    std::string ItemAssetName;
    IItemGroup* ItemGroup = nullptr;
    IReference* UserData = nullptr;
    void Clear() override { *this = {}; }
    HideItemCompleteEventArgs& operator=(const HideItemCompleteEventArgs&) = default;
};

// A multicast handler list; handlers are identified by their owner for removal.
template <class E>
class ItemEvent {
public:
    using Fn = std::function<void(void* sender, E& e)>;
    // An owner may be added more than once; each entry is then called, and Remove drops them all
    // together.
    void Add(const void* owner, Fn fn) { m_Handlers.emplace_back(owner, std::move(fn)); }
    void Remove(const void* owner) {
        std::erase_if(m_Handlers, [&](auto& h) { return h.first == owner; });
    }
    bool Empty() const { return m_Handlers.empty(); }
    // Works on a copy so that handlers may call Add or Remove. A handler removed during a raise
    // can still be called in it, and one added waits for the next. They run in the order added and
    // share the same e.
    void Raise(void* sender, E& e) const {
        auto copy = m_Handlers;
        for (auto& h : copy) h.second(sender, e);
    }

private:
    std::vector<std::pair<const void*, Fn>> m_Handlers;
};

}  // namespace GameFramework::ItemCore
