// The item module's contracts: an item, the helpers that make and release instances, a group
// and the module. Items are pooled objects shown and hidden by id and asset name in a group.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Framework/ReferencePool.h"
#include "Framework/Resource/ResourceTypes.h"

namespace GameFramework::ItemCore {

class IItemGroup;

// The stages of an item's life, in order. Each Will value is set just before the matching callback
// and the value after it once the callback has returned, so an item whose OnShow throws is still
// at WillShow.
enum class ItemStatus : uint8_t {
    Unknown = 0,
    WillInit = 1,
    Inited = 2,
    WillShow = 3,
    Showed = 4,
    WillHide = 5,
    Hidden = 6,
    WillRecycle = 7,
    Recycled = 8
};

// An item as the manager drives it: OnInit, OnShow, OnUpdate while it is in its group, OnHide, and
// later OnRecycle.
class IItem {
public:
    virtual ~IItem() = default;
    virtual int Id() const = 0;
    virtual const std::string& ItemAssetName() const = 0;
    virtual void* Handle() const = 0;
    virtual IItemGroup* ItemGroup() const = 0;
    // The isNewInstance flag is false when the instance came from the pool, so state left from its
    // earlier use must be reset here.
    virtual void OnInit(int itemId, const std::string& itemAssetName, IItemGroup* itemGroup, bool isNewInstance,
                        IReference* userData) = 0;
    virtual void OnRecycle() = 0;
    virtual void OnShow(IReference* userData) = 0;
    // The isShutdown flag is true when the whole module is closing rather than this one item being
    // hidden.
    virtual void OnHide(bool isShutdown, IReference* userData) = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

class IItemHelper {
public:
    virtual ~IItemHelper() = default;
    // A null result counts as a failed show.
    virtual void* InstantiateItem(const AssetPtr& itemAsset) = 0;
    virtual IItem* CreateItem(void* itemInstance, IItemGroup* itemGroup, IReference* userData) = 0;
    // The instance may be null: when an item is hidden before its load ends, only the asset is
    // handed back.
    virtual void ReleaseItem(const AssetPtr& itemAsset, void* itemInstance) = 0;
};

class IItemGroupHelper {
public:
    virtual ~IItemGroupHelper() = default;
};

class IItemGroup {
public:
    virtual ~IItemGroup() = default;
    virtual const std::string& Name() const = 0;
    virtual int ItemCount() const = 0;
    virtual float InstanceAutoReleaseInterval() const = 0;
    virtual void SetInstanceAutoReleaseInterval(float v) = 0;
    virtual int InstanceCapacity() const = 0;
    virtual void SetInstanceCapacity(int v) = 0;
    virtual float InstanceExpireTime() const = 0;
    virtual void SetInstanceExpireTime(float v) = 0;
    virtual int InstancePriority() const = 0;
    virtual void SetInstancePriority(int v) = 0;
    virtual IItemGroupHelper* Helper() const = 0;
    virtual bool HasItem(int itemId) const = 0;
    virtual bool HasItem(const std::string& itemAssetName) const = 0;
    virtual IItem* GetItem(int itemId) const = 0;
    // Several items can share one asset name; this returns just one of them, while GetItems
    // returns them all.
    virtual IItem* GetItem(const std::string& itemAssetName) const = 0;
    virtual std::vector<IItem*> GetItems(const std::string& itemAssetName) const = 0;
    virtual void GetItems(const std::string& itemAssetName, std::vector<IItem*>* results) const = 0;
    virtual std::vector<IItem*> GetAllItems() const = 0;
    virtual void GetAllItems(std::vector<IItem*>* results) const = 0;
    // Takes the instance object made by the item helper, not the IItem built on it.
    virtual void SetItemInstanceLocked(void* itemInstance, bool locked) = 0;
    virtual void SetItemInstancePriority(void* itemInstance, int priority) = 0;
};

}  // namespace GameFramework::ItemCore
