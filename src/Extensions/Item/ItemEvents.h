// The item component's records: the show record that carries the logic class and the caller's
// data, and the events fired through the event component (queued).
#pragma once
#include <string>

#include "Extensions/Item/Item.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/Event/TypeHashId.h"

namespace GameFramework {

// Carries the logic type and the caller's own data through a show request as a single IReference,
// so both travel in the one user data pointer that the item module passes along. The record comes
// from ReferencePool, so build it with Create rather than with new.
class ShowItemInfo : public IReference {
public:
    static ShowItemInfo* Create(ItemLogicType itemLogicType, IReference* userData) {
        auto* r = ReferencePool::Acquire<ShowItemInfo>();
        r->m_ItemLogicType = itemLogicType;
        r->m_UserData = userData;
        return r;
    }
    const GameFramework::ItemLogicType& ItemLogicType() const { return m_ItemLogicType; }
    IReference* UserData() const { return m_UserData; }
    // Resets both fields so a reused record carries nothing over from its last request. The user
    // data pointer is only dropped here, not released, so whoever takes the record apart must read
    // UserData() before the record goes back to the pool.
    void Clear() override {
        m_ItemLogicType = {};
        m_UserData = nullptr;
    }

private:
    GameFramework::ItemLogicType m_ItemLogicType;
    IReference* m_UserData = nullptr;
};

// Reports an item that has been shown. The id is stored next to the item pointer because the event
// is queued: by the time a handler runs, the item may have been hidden or be in use under another
// id.
class ShowItemSuccessEventArgs : public GameEventArgs {
public:
    // The id is computed from the text at compile time, so changing the string changes the event
    // id for every subscriber that uses EventId.
    static constexpr int EventId = TypeHashId("GameFramework.Item.ShowItemSuccessEventArgs");
    int Id() const override { return EventId; }
    static ShowItemSuccessEventArgs* Create(GameFramework::ItemLogicType type, GameFramework::Item* item,
                                            float duration, IReference* userData) {
        auto* e = ReferencePool::Acquire<ShowItemSuccessEventArgs>();
        e->m_ItemLogicType = type;
        e->m_Item = item;
        // The id is read now, while the item still has it. With a null item the id becomes 0, so 0
        // alone does not prove that an item with that id was shown.
        e->m_ItemId = item ? item->Id() : 0;
        e->m_Duration = duration;
        e->m_UserData = userData;
        return e;
    }
    const GameFramework::ItemLogicType& ItemLogicType() const { return m_ItemLogicType; }
    // The item as it was shown; check it is still shown under ItemId before using it.
    GameFramework::Item* Item() const { return m_Item; }
    int ItemId() const { return m_ItemId; }
    float Duration() const { return m_Duration; }
    IReference* UserData() const { return m_UserData; }
    // The item and user data pointers are dropped without being released; this event owns neither
    // of them.
    void Clear() override {
        m_ItemLogicType = {};
        m_Item = nullptr;
        m_ItemId = 0;
        m_Duration = 0;
        m_UserData = nullptr;
    }

private:
    GameFramework::ItemLogicType m_ItemLogicType;
    GameFramework::Item* m_Item = nullptr;
    int m_ItemId = 0;
    float m_Duration = 0;
    IReference* m_UserData = nullptr;
};

// Reports a show that failed. It has no item pointer, only the id, names and error text that
// identify the request.
class ShowItemFailureEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.Item.ShowItemFailureEventArgs");
    int Id() const override { return EventId; }
    // The strings are taken by value and then moved into the record, so the event keeps its own
    // copies and stays valid after the caller's strings are gone.
    static ShowItemFailureEventArgs* Create(int itemId, GameFramework::ItemLogicType type, std::string asset,
                                            std::string group, std::string error, IReference* userData) {
        auto* e = ReferencePool::Acquire<ShowItemFailureEventArgs>();
        e->m_ItemId = itemId;
        e->m_ItemLogicType = type;
        e->m_ItemAssetName = std::move(asset);
        e->m_ItemGroupName = std::move(group);
        e->m_ErrorMessage = std::move(error);
        e->m_UserData = userData;
        return e;
    }
    int ItemId() const { return m_ItemId; }
    const GameFramework::ItemLogicType& ItemLogicType() const { return m_ItemLogicType; }
    const std::string& ItemAssetName() const { return m_ItemAssetName; }
    const std::string& ItemGroupName() const { return m_ItemGroupName; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    IReference* UserData() const { return m_UserData; }
    // The strings are emptied as well as the numbers, otherwise a reused event could show the
    // error text of an earlier failure.
    void Clear() override {
        m_ItemId = 0;
        m_ItemLogicType = {};
        m_ItemAssetName.clear();
        m_ItemGroupName.clear();
        m_ErrorMessage.clear();
        m_UserData = nullptr;
    }

private:
    int m_ItemId = 0;
    GameFramework::ItemLogicType m_ItemLogicType;
    std::string m_ItemAssetName, m_ItemGroupName, m_ErrorMessage;
    IReference* m_UserData = nullptr;
};

// Reports loading progress for one item. Unlike the success and failure events it has public
// fields and no Create, so the code that acquires it must fill in each field itself.
class ShowItemUpdateEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.Item.ShowItemUpdateEventArgs");
    int Id() const override { return EventId; }
    int ItemId = 0;
    // The type is written with its namespace because the field has the same name and would hide it
    // inside the class.
    GameFramework::ItemLogicType ItemLogicType;
    std::string ItemAssetName, ItemGroupName;
    float Progress = 0;
    IReference* UserData = nullptr;
    void Clear() override {
        ItemId = 0;
        ItemLogicType = {};
        ItemAssetName.clear();
        ItemGroupName.clear();
        Progress = 0;
        UserData = nullptr;
    }
};

// Reports that one dependency of an item's asset has loaded. LoadedCount and TotalCount belong
// together: 2 and 5 mean two of five dependencies are in. It is filled field by field, like the
// update event.
class ShowItemDependencyAssetEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.Item.ShowItemDependencyAssetEventArgs");
    int Id() const override { return EventId; }
    int ItemId = 0;
    GameFramework::ItemLogicType ItemLogicType;
    std::string ItemAssetName, ItemGroupName, DependencyAssetName;
    int LoadedCount = 0, TotalCount = 0;
    IReference* UserData = nullptr;
    void Clear() override {
        ItemId = 0;
        ItemLogicType = {};
        ItemAssetName.clear();
        ItemGroupName.clear();
        DependencyAssetName.clear();
        LoadedCount = TotalCount = 0;
        UserData = nullptr;
    }
};

// Reports that an item has been hidden. It gives the id and asset name instead of an item pointer,
// since the item is on its way back to the pool and may soon serve another request.
class HideItemCompleteEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.Item.HideItemCompleteEventArgs");
    int Id() const override { return EventId; }
    static HideItemCompleteEventArgs* Create(int itemId, std::string asset, ItemCore::IItemGroup* group,
                                             IReference* userData) {
        auto* e = ReferencePool::Acquire<HideItemCompleteEventArgs>();
        e->m_ItemId = itemId;
        e->m_ItemAssetName = std::move(asset);
        // The group is a borrowed pointer, valid only as long as the group itself exists.
        e->m_ItemGroup = group;
        e->m_UserData = userData;
        return e;
    }
    int ItemId() const { return m_ItemId; }
    const std::string& ItemAssetName() const { return m_ItemAssetName; }
    ItemCore::IItemGroup* ItemGroup() const { return m_ItemGroup; }
    IReference* UserData() const { return m_UserData; }
    void Clear() override {
        m_ItemId = 0;
        m_ItemAssetName.clear();
        m_ItemGroup = nullptr;
        m_UserData = nullptr;
    }

private:
    int m_ItemId = 0;
    std::string m_ItemAssetName;
    ItemCore::IItemGroup* m_ItemGroup = nullptr;
    IReference* m_UserData = nullptr;
};

}  // namespace GameFramework
