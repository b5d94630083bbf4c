// The item module: item groups with single-spawn instance pools, asynchronous show by asset name
// under a caller's id, hide (a hide while loading releases the asset on arrival), show and hide
// events, and the recycle queue emptied at the next update. Misuse throws the framework's
// exception type.
#pragma once
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Extensions/Item/ItemManagerEvents.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/ObjectPool/AssetInstanceObject.h"
#include "Framework/ObjectPool/ObjectPool.h"

namespace GameFramework {
// Both managers are used here as pointers only, so these forward declarations are enough and
// whoever includes this header is spared theirs.
class ObjectPoolManager;
class ResourceManager;
}  // namespace GameFramework

namespace GameFramework::ItemCore {

// Abstract face of the item module. Groups are named by text, while an item is found by its
// integer id or by its asset name. Code that holds only this interface can't set
// onShowItemDropped, which is a member of ItemManager itself.
class IItemManager {
public:
    virtual ~IItemManager() = default;
    virtual int ItemCount() const = 0;
    virtual int ItemGroupCount() const = 0;
    // The event accessors return references to members of the manager, so subscribers call Add and
    // Remove on them directly. Such a reference must not be used after the manager is gone.
    virtual ItemEvent<ShowItemSuccessEventArgs>& ShowItemSuccess() = 0;
    virtual ItemEvent<ShowItemFailureEventArgs>& ShowItemFailure() = 0;
    virtual ItemEvent<ShowItemUpdateEventArgs>& ShowItemUpdate() = 0;
    virtual ItemEvent<ShowItemDependencyAssetEventArgs>& ShowItemDependencyAsset() = 0;
    virtual ItemEvent<HideItemCompleteEventArgs>& HideItemComplete() = 0;
    virtual void SetObjectPoolManager(ObjectPoolManager* m) = 0;
    virtual void SetResourceManager(ResourceManager* m) = 0;
    virtual void SetItemHelper(IItemHelper* h) = 0;
    virtual bool HasItemGroup(const std::string& name) const = 0;
    virtual IItemGroup* GetItemGroup(const std::string& name) const = 0;
    virtual std::vector<IItemGroup*> GetAllItemGroups() const = 0;
    virtual void GetAllItemGroups(std::vector<IItemGroup*>* results) const = 0;
    // The four instance settings are float, int, float, int and convert into each other without an
    // error, so swapped arguments still compile. Keep the order: interval, capacity, expire time,
    // priority.
    virtual bool AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                              float instanceExpireTime, int instancePriority, IItemGroupHelper* itemGroupHelper) = 0;
    virtual bool HasItem(int itemId) const = 0;
    virtual bool HasItem(const std::string& itemAssetName) const = 0;
    virtual IItem* GetItem(int itemId) const = 0;
    virtual IItem* GetItem(const std::string& itemAssetName) const = 0;
    virtual std::vector<IItem*> GetItems(const std::string& itemAssetName) const = 0;
    virtual void GetItems(const std::string& itemAssetName, std::vector<IItem*>* results) const = 0;
    virtual std::vector<IItem*> GetAllLoadedItems() const = 0;
    virtual void GetAllLoadedItems(std::vector<IItem*>* results) const = 0;
    virtual std::vector<int> GetAllLoadingItemIds() const = 0;
    virtual void GetAllLoadingItemIds(std::vector<int>* results) const = 0;
    virtual bool IsLoadingItem(int itemId) const = 0;
    virtual bool IsValidItem(const IItem* item) const = 0;
    // Default arguments are chosen by the static type at the call, not by the override that runs.
    // ItemManager repeats the same defaults, and the two must stay equal, or one call would use
    // different priorities through the interface and through the class.
    virtual void ShowItem(int itemId, const std::string& itemAssetName, const std::string& itemGroupName,
                          int priority = 0, IReference* userData = nullptr) = 0;
    virtual void HideItem(int itemId, IReference* userData = nullptr) = 0;
    // A literal 0 selects the id overload, because int is an exact match, while nullptr selects
    // this one.
    virtual void HideItem(IItem* item, IReference* userData = nullptr) = 0;
    virtual void HideAllLoadedItems(IReference* userData = nullptr) = 0;
    virtual void HideAllLoadingItems() = 0;
};

// Loaded and loading items are kept apart. ItemCount and HasItem by id look only at m_ItemInfos,
// and IsLoadingItem looks only at m_ItemsBeingLoaded, so an id that is still loading is reported
// by the latter and not counted as an item.
class ItemManager : public GameFrameworkModule, public IItemManager {
public:
    ItemManager();
    ~ItemManager() override;
    int Priority() const override { return ModulePriority::Default; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int ItemCount() const override { return static_cast<int>(m_ItemInfos.size()); }
    int ItemGroupCount() const override { return static_cast<int>(m_ItemGroups.size()); }
    ItemEvent<ShowItemSuccessEventArgs>& ShowItemSuccess() override { return m_ShowItemSuccess; }
    ItemEvent<ShowItemFailureEventArgs>& ShowItemFailure() override { return m_ShowItemFailure; }
    ItemEvent<ShowItemUpdateEventArgs>& ShowItemUpdate() override { return m_ShowItemUpdate; }
    ItemEvent<ShowItemDependencyAssetEventArgs>& ShowItemDependencyAsset() override {
        return m_ShowItemDependencyAsset;
    }
    ItemEvent<HideItemCompleteEventArgs>& HideItemComplete() override { return m_HideItemComplete; }
    // Given the caller's user data of a load that was cancelled or dropped at shutdown.
    std::function<void(IReference* userData)> onShowItemDropped;

    void SetObjectPoolManager(ObjectPoolManager* m) override;
    void SetResourceManager(ResourceManager* m) override;
    void SetItemHelper(IItemHelper* h) override;
    bool HasItemGroup(const std::string& name) const override;
    IItemGroup* GetItemGroup(const std::string& name) const override;
    std::vector<IItemGroup*> GetAllItemGroups() const override;
    void GetAllItemGroups(std::vector<IItemGroup*>* results) const override;
    bool AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                      float instanceExpireTime, int instancePriority, IItemGroupHelper* itemGroupHelper) override;
    // True as soon as the id has a record, whatever ItemStatus that record is in.
    bool HasItem(int itemId) const override { return m_ItemInfos.count(itemId) > 0; }
    bool HasItem(const std::string& itemAssetName) const override { return GetItem(itemAssetName) != nullptr; }
    IItem* GetItem(int itemId) const override;
    IItem* GetItem(const std::string& itemAssetName) const override;
    std::vector<IItem*> GetItems(const std::string& itemAssetName) const override;
    void GetItems(const std::string& itemAssetName, std::vector<IItem*>* results) const override;
    std::vector<IItem*> GetAllLoadedItems() const override;
    void GetAllLoadedItems(std::vector<IItem*>* results) const override;
    std::vector<int> GetAllLoadingItemIds() const override;
    void GetAllLoadingItemIds(std::vector<int>* results) const override;
    bool IsLoadingItem(int itemId) const override { return m_ItemsBeingLoaded.count(itemId) > 0; }
    // The null test has to come first because Id() is called on the item. The pointer must
    // therefore be null or refer to a living object. The answer is found by id, not by comparing
    // pointers.
    bool IsValidItem(const IItem* item) const override { return item && HasItem(item->Id()); }
    void ShowItem(int itemId, const std::string& itemAssetName, const std::string& itemGroupName, int priority = 0,
                  IReference* userData = nullptr) override;
    void HideItem(int itemId, IReference* userData = nullptr) override;
    void HideItem(IItem* item, IReference* userData = nullptr) override;
    void HideAllLoadedItems(IReference* userData = nullptr) override;
    void HideAllLoadingItems() override;

    // The nested classes are defined after ItemManager, which works because the members refer to
    // them through pointers. The manager's constructor and destructor stay out of line, since
    // unique_ptr<ItemGroup> needs the complete type to destroy a group.
    class ItemGroup;
    class ItemInfo;
    class ShowItemInfo;
    using ItemInstanceObject = AssetInstanceObject<IItemHelper, void, &IItemHelper::ReleaseItem>;

private:
    // Both load callbacks receive the ShowItemInfo record, so the item id, group and user data of
    // the request come back together with the result.
    void LoadAssetSuccess(const std::string& assetName, AssetPtr asset, float duration, ShowItemInfo* info);
    void LoadAssetFailure(const std::string& assetName, LoadResourceStatus status, const std::string& message,
                          ShowItemInfo* info);
    void RaiseShowItemFailure(int itemId, const std::string& assetName, const std::string& groupName,
                              const std::string& error, IReference* userData);
    void InternalShowItem(int itemId, const std::string& itemAssetName, ItemGroup* itemGroup, void* itemInstance,
                          bool isNewInstance, float duration, IReference* userData);
    void InternalHideItem(ItemInfo* info, IReference* userData);
    ItemInfo* GetItemInfo(int itemId) const;

    // Item id to record. The pointers are raw, so erasing an entry does not free its ItemInfo; the
    // record has to be given back separately.
    std::map<int, ItemInfo*> m_ItemInfos;
    // Owns the groups. Erasing an entry destroys the group, and raw ItemGroup pointers to it, such
    // as the one in a ShowItemInfo, would then dangle.
    std::map<std::string, std::unique_ptr<ItemGroup>> m_ItemGroups;
    // Keyed by item id, as IsLoadingItem shows, so an id has at most one entry. m_PendingLoads is
    // keyed by load serial instead and can hold records of two loads for the same item id.
    std::map<int, int> m_ItemsBeingLoaded;
    std::set<int> m_ItemsToReleaseOnLoad;
    std::map<int, ShowItemInfo*> m_PendingLoads;  // load serial -> its record, until the load reports
    std::deque<ItemInfo*> m_RecycleQueue;
    // These three start as null and have to be supplied through the Set methods before work that
    // needs them.
    ObjectPoolManager* m_ObjectPoolManager = nullptr;
    ResourceManager* m_ResourceManager = nullptr;
    IItemHelper* m_ItemHelper = nullptr;
    int m_Serial = 0;
    bool m_IsShutdown = false;
    ItemEvent<ShowItemSuccessEventArgs> m_ShowItemSuccess;
    ItemEvent<ShowItemFailureEventArgs> m_ShowItemFailure;
    ItemEvent<ShowItemUpdateEventArgs> m_ShowItemUpdate;
    ItemEvent<ShowItemDependencyAssetEventArgs> m_ShowItemDependencyAsset;
    ItemEvent<HideItemCompleteEventArgs> m_HideItemComplete;
    // Members are destroyed in reverse order, so this last one goes first. If nothing else shares
    // ownership, a weak_ptr taken from it expires before the maps and events are torn down, which
    // lets a late callback notice that the manager is gone.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// ---- nested records ----

class ItemManager::ItemInfo : public IReference {
public:
    static ItemInfo* Create(IItem* item);
    IItem* Item() const { return m_Item; }
    ItemStatus Status() const { return m_Status; }
    void SetStatus(ItemStatus s) { m_Status = s; }
    // Clear leaves the status at Unknown, while a newly constructed record starts at WillInit. A
    // record that is used again therefore can't rely on the member initializer for its first
    // status.
    void Clear() override {
        m_Item = nullptr;
        m_Status = ItemStatus::Unknown;
    }

private:
    IItem* m_Item = nullptr;
    ItemStatus m_Status = ItemStatus::WillInit;
};

// Carries one show request across the asynchronous load. There are no setters: the values are
// given to Create and stay fixed until Clear.
class ItemManager::ShowItemInfo : public IReference {
public:
    static ShowItemInfo* Create(int serialId, int itemId, ItemGroup* itemGroup, IReference* userData);
    int SerialId() const { return m_SerialId; }
    int ItemId() const { return m_ItemId; }
    ItemManager::ItemGroup* ItemGroup() const { return m_ItemGroup; }
    IReference* UserData() const { return m_UserData; }
    // Only forgets the pointers. Neither the group nor the user data is released here, so the user
    // data must be read and passed on before the record is cleared.
    void Clear() override {
        m_SerialId = 0;
        m_ItemId = 0;
        m_ItemGroup = nullptr;
        m_UserData = nullptr;
    }

private:
    int m_SerialId = 0, m_ItemId = 0;
    // The type is written with its outer class because the plain name ItemGroup means the accessor
    // method inside this class.
    ItemManager::ItemGroup* m_ItemGroup = nullptr;
    IReference* m_UserData = nullptr;
};

// Joins the list of a group's items with the pool that holds their instances. Items and instances
// are separate: RemoveItem and UnspawnItem are different calls, and ItemCount reports the list,
// not the pool.
class ItemManager::ItemGroup : public IItemGroup {
public:
    ItemGroup(std::string name, float interval, int capacity, float expire, int priority, IItemGroupHelper* helper,
              ObjectPoolManager* pools);
    ~ItemGroup() override;
    const std::string& Name() const override { return m_Name; }
    int ItemCount() const override { return static_cast<int>(m_Items.size()); }
    // The instance settings are read from and written to the pool directly. The group keeps no
    // copy, so the two can't drift apart.
    float InstanceAutoReleaseInterval() const override { return m_InstancePool->AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float v) override { m_InstancePool->SetAutoReleaseInterval(v); }
    int InstanceCapacity() const override { return m_InstancePool->Capacity(); }
    void SetInstanceCapacity(int v) override { m_InstancePool->SetCapacity(v); }
    float InstanceExpireTime() const override { return m_InstancePool->ExpireTime(); }
    void SetInstanceExpireTime(float v) override { m_InstancePool->SetExpireTime(v); }
    int InstancePriority() const override { return m_InstancePool->Priority(); }
    void SetInstancePriority(int v) override { m_InstancePool->SetPriority(v); }
    IItemGroupHelper* Helper() const override { return m_ItemGroupHelper; }
    bool HasItem(int itemId) const override { return GetItem(itemId) != nullptr; }
    bool HasItem(const std::string& itemAssetName) const override { return GetItem(itemAssetName) != nullptr; }
    IItem* GetItem(int itemId) const override;
    IItem* GetItem(const std::string& itemAssetName) const override;
    std::vector<IItem*> GetItems(const std::string& itemAssetName) const override;
    void GetItems(const std::string& itemAssetName, std::vector<IItem*>* results) const override;
    // Returns a copy of the list, so the caller can add or remove items of this group while going
    // through the result. The item pointers themselves are still not owned.
    std::vector<IItem*> GetAllItems() const override { return {m_Items.begin(), m_Items.end()}; }
    void GetAllItems(std::vector<IItem*>* results) const override;
    void SetItemInstanceLocked(void* itemInstance, bool locked) override;
    void SetItemInstancePriority(void* itemInstance, int priority) override;

    void Update(float elapseSeconds, float realElapseSeconds);
    // Appends without looking for duplicates, so adding an item twice lists and counts it twice.
    // Appending to a std::list leaves existing iterators valid, m_CachedNode included.
    void AddItem(IItem* item) { m_Items.push_back(item); }
    void RemoveItem(IItem* item);
    void RegisterItemInstanceObject(ItemInstanceObject* obj, bool spawned) { m_InstancePool->Register(obj, spawned); }
    // The cast has no run-time check. It holds because RegisterItemInstanceObject accepts nothing
    // but ItemInstanceObject, so keep other types out of this pool. A null result stays null
    // through the cast.
    ItemInstanceObject* SpawnItemInstanceObject(const std::string& name) {
        return static_cast<ItemInstanceObject*>(m_InstancePool->Spawn(name));
    }
    // Finds the instance through the item's handle, so it must run while the item still has that
    // handle. UnspawnInstance is for callers that hold the instance itself and have no item to
    // ask.
    void UnspawnItem(IItem* item) { m_InstancePool->Unspawn(item->Handle()); }
    void UnspawnInstance(void* instance) { m_InstancePool->Unspawn(instance); }

private:
    std::string m_Name;
    // The helper and both pool pointers have no initializer, so the constructor must set them. The
    // accessors above use m_InstancePool without a null test.
    IItemGroupHelper* m_ItemGroupHelper;
    ObjectPoolManager* m_Pools;
    ObjectPool* m_InstancePool;
    std::list<IItem*> m_Items;
    // Starts out belonging to no list, so it must be set before it is compared or dereferenced.
    // Erasing another node leaves it valid, but erasing the node it points to does not, so a
    // removal has to move it on first.
    std::list<IItem*>::iterator m_CachedNode{};
    bool m_Walking = false;
};

}  // namespace GameFramework::ItemCore
