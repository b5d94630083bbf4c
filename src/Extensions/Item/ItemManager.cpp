/*
 * Shows and hides items by id, loading their assets when no pooled instance is free. ShowItem
 * either reuses an instance from the group's pool at once or starts a load, tracked by a serial
 * number, whose callbacks end in InternalShowItem or in a failure event. Hiding takes the item out
 * of its group and the id table straight away but only queues it; the next Update calls OnRecycle
 * and gives the instance back to the pool. The pool manager must be set before groups are added,
 * and the resource manager and item helper before the first ShowItem.
 */
#include "Extensions/Item/ItemManager.h"

#include "Framework/ObjectPool/ObjectPoolManager.h"
#include "Framework/Resource/ResourceManager.h"
#include "Framework/Text.h"

namespace GameFramework::ItemCore {

namespace {

// Checks and empties the list an out-parameter getter fills.
template <class T>
void ClearResults(std::vector<T>* results) {
    if (!results) throw GameFrameworkException("Results is invalid.");
    results->clear();
}

// The returning form of a getter that fills an out-parameter.
template <class T, class Fill>
std::vector<T> Collect(Fill fill) {
    // The list passed to the filler is a local one, so the null check in the out-parameter form
    // cannot fail on this path.
    std::vector<T> out;
    fill(&out);
    return out;
}

}  // namespace

// ---- records ----

ItemManager::ItemInfo* ItemManager::ItemInfo::Create(IItem* item) {
    // Rejecting null here means each record in the id table has an item, which lets the lookups
    // below call Item() without a check.
    if (!item) throw GameFrameworkException("Item is invalid.");
    auto* info = ReferencePool::Acquire<ItemInfo>();
    info->m_Item = item;
    info->m_Status = ItemStatus::WillInit;
    return info;
}

// Keeps what a load needs to finish later: the serial that identifies the load, the item id, the
// target group and the caller's data.
ItemManager::ShowItemInfo* ItemManager::ShowItemInfo::Create(int serialId, int itemId, ItemManager::ItemGroup* group,
                                                             IReference* ud) {
    auto* info = ReferencePool::Acquire<ShowItemInfo>();
    info->m_SerialId = serialId;
    info->m_ItemId = itemId;
    info->m_ItemGroup = group;
    info->m_UserData = ud;
    return info;
}

// ---- group ----

ItemManager::ItemGroup::ItemGroup(std::string name, float interval, int capacity, float expire, int priority,
                                  IItemGroupHelper* helper, ObjectPoolManager* pools)
    : m_Name(std::move(name)), m_ItemGroupHelper(helper), m_Pools(pools) {
    // Uses m_Name because the name parameter has already been moved from. The group name is part
    // of the pool name, so each group gets a pool of its own: group "Bag" uses "Item Instance Pool
    // (Bag)".
    m_InstancePool = pools->CreateSingleSpawnObjectPool(Text::Format("Item Instance Pool ({0})", m_Name), interval,
                                                        capacity, expire, priority);
    m_InstancePool->SetAutoReleaseInterval(interval);
}

// The pool is destroyed through the pool manager, so that manager must outlive every group.
ItemManager::ItemGroup::~ItemGroup() {
    m_Pools->DestroyObjectPool(m_InstancePool->Name());
}

IItem* ItemManager::ItemGroup::GetItem(int id) const {
    for (auto* i : m_Items)
        if (i->Id() == id) return i;
    return nullptr;
}

// Returns the first match in list order, or null when there is none; an empty name is an error,
// not a miss.
IItem* ItemManager::ItemGroup::GetItem(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("Item asset name is invalid.");
    for (auto* i : m_Items)
        if (i->ItemAssetName() == a) return i;
    return nullptr;
}

std::vector<IItem*> ItemManager::ItemGroup::GetItems(const std::string& a) const {
    return Collect<IItem*>([&](auto* r) { GetItems(a, r); });
}

void ItemManager::ItemGroup::GetItems(const std::string& a, std::vector<IItem*>* results) const {
    // The name is checked before the list is cleared, so a call with an empty name throws and
    // leaves the caller's list as it was.
    if (a.empty()) throw GameFrameworkException("Item asset name is invalid.");
    ClearResults(results);
    for (auto* i : m_Items)
        if (i->ItemAssetName() == a) results->push_back(i);
}

void ItemManager::ItemGroup::GetAllItems(std::vector<IItem*>* results) const {
    if (!results) throw GameFrameworkException("Results is invalid.");
    results->assign(m_Items.begin(), m_Items.end());
}

void ItemManager::ItemGroup::SetItemInstanceLocked(void* instance, bool locked) {
    if (!instance) throw GameFrameworkException("Item instance is invalid.");
    m_InstancePool->SetLocked(instance, locked);
}

void ItemManager::ItemGroup::SetItemInstancePriority(void* instance, int priority) {
    if (!instance) throw GameFrameworkException("Item instance is invalid.");
    m_InstancePool->SetPriority(instance, priority);
}

// Removes an item, even while Update is walking the list. Throws when the item is not in this
// group, so callers must know that it was added.
void ItemManager::ItemGroup::RemoveItem(IItem* item) {
    for (auto it = m_Items.begin(); it != m_Items.end(); ++it) {
        if (*it != item) continue;
        // If the item being removed is the one Update would visit next, the cursor moves past it
        // first; otherwise erase would leave Update with a dead iterator.
        if (m_Walking && m_CachedNode == it) ++m_CachedNode;
        m_Items.erase(it);
        return;
    }
    throw GameFrameworkException(Text::Format("Item group '{0}' not exists specified Item '[{1}]{2}'.", m_Name,
                                              item->Id(), item->ItemAssetName()));
}

// Updates each item while allowing OnUpdate to hide items. The next position is saved in
// m_CachedNode before the call, where RemoveItem can correct it. With items A, B and C, the cursor
// is at B while A runs; if A hides B, the cursor moves to C and B is skipped. If A hides itself,
// the cursor stays at B.
void ItemManager::ItemGroup::Update(float e, float r) {
    m_Walking = true;
    auto it = m_Items.begin();
    while (it != m_Items.end()) {
        m_CachedNode = std::next(it);
        (*it)->OnUpdate(e, r);
        it = m_CachedNode;
    }
    m_Walking = false;
}

// ---- manager ----

ItemManager::ItemManager() = default;
ItemManager::~ItemManager() {
    // Shutdown returns at once if it has already run, so an explicit call before destruction does
    // no harm.
    Shutdown();
}

void ItemManager::SetObjectPoolManager(ObjectPoolManager* m) {
    if (!m) throw GameFrameworkException("Object pool manager is invalid.");
    m_ObjectPoolManager = m;
}
void ItemManager::SetResourceManager(ResourceManager* m) {
    if (!m) throw GameFrameworkException("Resource manager is invalid.");
    m_ResourceManager = m;
}
void ItemManager::SetItemHelper(IItemHelper* h) {
    if (!h) throw GameFrameworkException("Item helper is invalid.");
    m_ItemHelper = h;
}

bool ItemManager::HasItemGroup(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("Item group name is invalid.");
    return m_ItemGroups.count(name) > 0;
}

IItemGroup* ItemManager::GetItemGroup(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("Item group name is invalid.");
    auto it = m_ItemGroups.find(name);
    return it == m_ItemGroups.end() ? nullptr : it->second.get();
}

std::vector<IItemGroup*> ItemManager::GetAllItemGroups() const {
    return Collect<IItemGroup*>([&](auto* r) { GetAllItemGroups(r); });
}

void ItemManager::GetAllItemGroups(std::vector<IItemGroup*>* results) const {
    ClearResults(results);
    for (auto& [n, g] : m_ItemGroups) results->push_back(g.get());
}

// Returns false for a name already in use and leaves the existing group untouched, with the new
// helper unused. Bad arguments or a missing pool manager throw instead.
bool ItemManager::AddItemGroup(const std::string& name, float interval, int capacity, float expire, int priority,
                               IItemGroupHelper* helper) {
    if (name.empty()) throw GameFrameworkException("Item group name is invalid.");
    if (!helper) throw GameFrameworkException("Item group helper is invalid.");
    if (!m_ObjectPoolManager) throw GameFrameworkException("You must set object pool manager first.");
    if (HasItemGroup(name)) return false;
    m_ItemGroups[name] =
        std::make_unique<ItemGroup>(name, interval, capacity, expire, priority, helper, m_ObjectPoolManager);
    return true;
}

ItemManager::ItemInfo* ItemManager::GetItemInfo(int id) const {
    auto it = m_ItemInfos.find(id);
    return it == m_ItemInfos.end() ? nullptr : it->second;
}

IItem* ItemManager::GetItem(int id) const {
    ItemInfo* i = GetItemInfo(id);
    return i ? i->Item() : nullptr;
}

IItem* ItemManager::GetItem(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("Item asset name is invalid.");
    for (auto& [id, i] : m_ItemInfos)
        if (i->Item()->ItemAssetName() == a) return i->Item();
    // Null means no loaded item uses this asset; one that is still loading is not found here.
    return nullptr;
}

std::vector<IItem*> ItemManager::GetItems(const std::string& a) const {
    return Collect<IItem*>([&](auto* r) { GetItems(a, r); });
}

void ItemManager::GetItems(const std::string& a, std::vector<IItem*>* results) const {
    if (a.empty()) throw GameFrameworkException("Item asset name is invalid.");
    ClearResults(results);
    for (auto& [id, i] : m_ItemInfos)
        if (i->Item()->ItemAssetName() == a) results->push_back(i->Item());
}

std::vector<IItem*> ItemManager::GetAllLoadedItems() const {
    return Collect<IItem*>([&](auto* r) { GetAllLoadedItems(r); });
}

void ItemManager::GetAllLoadedItems(std::vector<IItem*>* results) const {
    ClearResults(results);
    for (auto& [id, i] : m_ItemInfos) results->push_back(i->Item());
}

std::vector<int> ItemManager::GetAllLoadingItemIds() const {
    return Collect<int>([&](auto* r) { GetAllLoadingItemIds(r); });
}

// Lists ids with a load still wanted. An id hidden while loading is no longer listed, even though
// its load is still running.
void ItemManager::GetAllLoadingItemIds(std::vector<int>* results) const {
    ClearResults(results);
    for (auto& [id, s] : m_ItemsBeingLoaded) results->push_back(id);
}

// Shows an item under a free id. All checks come before any state changes, so a call they reject
// leaves nothing behind. The result arrives through the events: during this call when a pooled
// instance is used, otherwise when the load ends.
void ItemManager::ShowItem(int itemId, const std::string& assetName, const std::string& groupName, int priority,
                           IReference* userData) {
    if (!m_ResourceManager) throw GameFrameworkException("You must set resource manager first.");
    if (!m_ItemHelper) throw GameFrameworkException("You must set item helper first.");
    if (assetName.empty()) throw GameFrameworkException("Item asset name is invalid.");
    if (groupName.empty()) throw GameFrameworkException("Item group name is invalid.");
    if (HasItem(itemId)) throw GameFrameworkException(Text::Format("Item id '{0}' is already exist.", itemId));
    if (IsLoadingItem(itemId))
        throw GameFrameworkException(Text::Format("Item '{0}' is already being loaded.", itemId));
    auto git = m_ItemGroups.find(groupName);
    if (git == m_ItemGroups.end())
        throw GameFrameworkException(Text::Format("Item group '{0}' is not exist.", groupName));
    ItemGroup* group = git->second.get();

    // A free pooled instance skips loading altogether, so it is shown with isNewInstance false and
    // a duration of 0.
    if (ItemInstanceObject* pooled = group->SpawnItemInstanceObject(assetName)) {
        InternalShowItem(itemId, assetName, group, pooled->Target(), false, 0, userData);
        return;
    }
    // Each load gets its own serial because an item id can be reused while an older load is still
    // running. If id 7 is shown (serial 1), hidden and shown again (serial 2), both loads are
    // under way and only the serial tells them apart.
    int serialId = ++m_Serial;
    m_ItemsBeingLoaded[itemId] = serialId;
    ShowItemInfo* info = ShowItemInfo::Create(serialId, itemId, group, userData);
    // The record is stored before LoadAsset is called, so a callback that runs during that call
    // already finds it.
    m_PendingLoads[serialId] = info;
    // The callbacks hold only a weak pointer to this flag. If the manager is destroyed before the
    // load ends, the pointer has expired and they return before touching any member.
    std::weak_ptr<bool> alive = m_Alive;
    LoadAssetCallbacks cb;
    cb.success = [this, alive, serialId](const std::string& name, AssetPtr asset, float duration, void*) {
        if (alive.expired()) return;
        auto it = m_PendingLoads.find(serialId);
        if (it == m_PendingLoads.end()) throw GameFrameworkException("Show Item info is invalid.");
        ShowItemInfo* i = it->second;
        // Removing the entry first passes the record to LoadAssetSuccess alone; if it stayed in
        // the table, Shutdown would release it a second time.
        m_PendingLoads.erase(it);
        LoadAssetSuccess(name, std::move(asset), duration, i);
    };
    cb.failure = [this, alive, serialId](const std::string& name, LoadResourceStatus status, const std::string& message,
                                         void*) {
        if (alive.expired()) return;
        auto it = m_PendingLoads.find(serialId);
        if (it == m_PendingLoads.end()) throw GameFrameworkException("Show Item info is invalid.");
        ShowItemInfo* i = it->second;
        m_PendingLoads.erase(it);
        LoadAssetFailure(name, status, message, i);
    };
    cb.update = [this, alive, serialId](const std::string& name, float progress, void*) {
        if (alive.expired()) return;
        auto it = m_PendingLoads.find(serialId);
        // Progress for a load that is no longer tracked is ignored, while the success and failure
        // callbacks treat a missing record as an error.
        if (it == m_PendingLoads.end()) return;
        auto* e = ReferencePool::Acquire<ShowItemUpdateEventArgs>();
        e->ItemId = it->second->ItemId();
        e->ItemAssetName = name;
        e->ItemGroupName = it->second->ItemGroup()->Name();
        e->Progress = progress;
        e->UserData = it->second->UserData();
        m_ShowItemUpdate.Raise(this, *e);
        // The event goes back to the pool right after Raise, so handlers must copy what they need
        // and not keep the pointer.
        ReferencePool::Release(e);
    };
    cb.dependencyAsset = [this, alive, serialId](const std::string& name, const std::string& dependency, int loaded,
                                                 int total, void*) {
        if (alive.expired()) return;
        auto it = m_PendingLoads.find(serialId);
        if (it == m_PendingLoads.end()) return;
        auto* e = ReferencePool::Acquire<ShowItemDependencyAssetEventArgs>();
        e->ItemId = it->second->ItemId();
        e->ItemAssetName = name;
        e->ItemGroupName = it->second->ItemGroup()->Name();
        e->DependencyAssetName = dependency;
        e->LoadedCount = loaded;
        e->TotalCount = total;
        e->UserData = it->second->UserData();
        m_ShowItemDependencyAsset.Raise(this, *e);
        ReferencePool::Release(e);
    };
    // No user data is passed to the loader, since the callbacks find their record through the
    // captured serial.
    m_ResourceManager->LoadAsset(assetName, priority, std::move(cb), nullptr);
}

// Finishes a load: drops it if the item was hidden meanwhile, otherwise builds an instance,
// registers it in the group's pool and shows it.
void ItemManager::LoadAssetSuccess(const std::string& assetName, AssetPtr asset, float duration, ShowItemInfo* info) {
    // erase returns 1 only if this serial was marked by a hide, so test and cleanup are one step.
    // m_ItemsBeingLoaded is left alone here: the hide already removed the entry, and one now under
    // the same id belongs to a newer load.
    if (m_ItemsToReleaseOnLoad.erase(info->SerialId())) {
        // Hidden while loading: the asset goes, nothing is shown.
        if (onShowItemDropped) onShowItemDropped(info->UserData());
        ReferencePool::Release(info);
        m_ItemHelper->ReleaseItem(asset, nullptr);
        return;
    }
    // The loading mark goes before anything can fail, so a failure handler may ask for the same id
    // again.
    m_ItemsBeingLoaded.erase(info->ItemId());
    int itemId = info->ItemId();
    ItemGroup* group = info->ItemGroup();
    IReference* userData = info->UserData();
    // The fields were copied to locals first, because the record must not be read once it is back
    // in the pool.
    ReferencePool::Release(info);
    void* instance = nullptr;
    try {
        instance = m_ItemHelper->InstantiateItem(asset);
        // Turning a null instance into an exception sends it down the same failure path as a
        // helper that throws.
        if (!instance) throw GameFrameworkException(Text::Format("Can not instantiate item asset '{0}'.", assetName));
        group->RegisterItemInstanceObject(ItemInstanceObject::Create("Item", assetName, asset, instance, m_ItemHelper),
                                          true);
    } catch (const std::exception& ex) {
        // With no failure listener the exception goes on to the caller; otherwise the event
        // replaces it and the load ends quietly.
        if (m_ShowItemFailure.Empty()) throw;
        RaiseShowItemFailure(itemId, assetName, group->Name(), ex.what(), userData);
        return;
    }
    // This stays outside the try because InternalShowItem does its own undo and failure reporting.
    InternalShowItem(itemId, assetName, group, instance, true, duration, userData);
}

void ItemManager::RaiseShowItemFailure(int itemId, const std::string& assetName, const std::string& groupName,
                                       const std::string& error, IReference* userData) {
    auto* e = ReferencePool::Acquire<ShowItemFailureEventArgs>();
    e->ItemId = itemId;
    e->ItemAssetName = assetName;
    e->ItemGroupName = groupName;
    e->ErrorMessage = error;
    e->UserData = userData;
    m_ShowItemFailure.Raise(this, *e);
    ReferencePool::Release(e);
}

// Ends a failed load. If the item was hidden meanwhile, the error no longer matters and only the
// drop callback is told; otherwise the failure goes to the event or, without listeners, is thrown.
void ItemManager::LoadAssetFailure(const std::string& assetName, LoadResourceStatus status, const std::string& message,
                                   ShowItemInfo* info) {
    if (m_ItemsToReleaseOnLoad.erase(info->SerialId())) {
        if (onShowItemDropped) onShowItemDropped(info->UserData());
        ReferencePool::Release(info);
        return;
    }
    m_ItemsBeingLoaded.erase(info->ItemId());
    std::string error = Text::Format("Load Item failure, asset name '{0}', status '{1}', error message '{2}'.",
                                     assetName, LoadResourceStatusName(status), message);
    if (m_ShowItemFailure.Empty()) {
        // The record is released before the throw, since nothing else refers to it any more.
        ReferencePool::Release(info);
        throw GameFrameworkException(error);
    }
    int itemId = info->ItemId();
    std::string groupName = info->ItemGroup()->Name();
    IReference* userData = info->UserData();
    ReferencePool::Release(info);
    RaiseShowItemFailure(itemId, assetName, groupName, error, userData);
}

// The common last step for pooled and newly loaded instances. It creates the item, registers it,
// and runs OnInit and OnShow, moving the status on around each call. If a step throws, the catch
// block takes back what was done so far.
void ItemManager::InternalShowItem(int itemId, const std::string& assetName, ItemGroup* group, void* instance,
                                   bool isNewInstance, float duration, IReference* userData) {
    IItem* item = nullptr;
    ItemInfo* info = nullptr;
    // Remembers whether the group holds the item yet, because RemoveItem throws for an item it
    // does not contain and the undo must not call it too early.
    bool added = false;
    try {
        item = m_ItemHelper->CreateItem(instance, group, userData);
        if (!item) throw GameFrameworkException("Can not create item in helper.");
        info = ItemInfo::Create(item);
        // Registered before OnInit, so the item can already be looked up by id from within its own
        // callbacks.
        m_ItemInfos[itemId] = info;
        info->SetStatus(ItemStatus::WillInit);
        item->OnInit(itemId, assetName, group, isNewInstance, userData);
        info->SetStatus(ItemStatus::Inited);
        group->AddItem(item);
        added = true;
        info->SetStatus(ItemStatus::WillShow);
        item->OnShow(userData);
        info->SetStatus(ItemStatus::Showed);
        if (!m_ShowItemSuccess.Empty()) {
            auto* e = ReferencePool::Acquire<ShowItemSuccessEventArgs>();
            e->Item = item;
            e->Duration = duration;
            e->UserData = userData;
            m_ShowItemSuccess.Raise(this, *e);
            ReferencePool::Release(e);
        }
    } catch (const std::exception& ex) {
        // Undo the partial registration so the id and the instance are free again.
        if (added) group->RemoveItem(item);
        if (info) {
            m_ItemInfos.erase(itemId);
            ReferencePool::Release(info);
        }
        // The instance was spawned before this method was called, so it is given back even if
        // CreateItem failed and no item exists.
        group->UnspawnInstance(instance);
        if (m_ShowItemFailure.Empty()) throw;
        RaiseShowItemFailure(itemId, assetName, group->Name(), ex.what(), userData);
    }
}

// Hides a loaded item, or cancels one that is still loading. A cancelled load raises no hide event
// and does not use this call's userData; the data given to ShowItem goes to onShowItemDropped when
// the load ends. An unknown id throws.
void ItemManager::HideItem(int itemId, IReference* userData) {
    if (auto it = m_ItemsBeingLoaded.find(itemId); it != m_ItemsBeingLoaded.end()) {
        // The load itself keeps running; its serial is only marked so that the result is dropped
        // on arrival. Erasing the id makes it free for a new ShowItem at once.
        m_ItemsToReleaseOnLoad.insert(it->second);
        m_ItemsBeingLoaded.erase(it);
        return;
    }
    ItemInfo* info = GetItemInfo(itemId);
    if (!info) throw GameFrameworkException(Text::Format("Can not find item '{0}'.", itemId));
    InternalHideItem(info, userData);
}

void ItemManager::HideItem(IItem* item, IReference* userData) {
    if (!item) throw GameFrameworkException("Item is invalid.");
    HideItem(item->Id(), userData);
}

// Takes an item out of use in a fixed order: OnHide, leave the group, leave the id table, raise
// the event, queue for recycling. The item can still be found by id during OnHide, but no longer
// when handlers of the hide event run.
void ItemManager::InternalHideItem(ItemInfo* info, IReference* userData) {
    if (info->Status() == ItemStatus::Hidden) return;
    IItem* item = info->Item();
    info->SetStatus(ItemStatus::WillHide);
    item->OnHide(m_IsShutdown, userData);
    info->SetStatus(ItemStatus::Hidden);
    auto* group = static_cast<ItemGroup*>(item->ItemGroup());
    if (!group) throw GameFrameworkException("Item group is invalid.");
    group->RemoveItem(item);
    if (!m_ItemInfos.erase(item->Id())) throw GameFrameworkException("Item info is unmanaged.");
    if (!m_HideItemComplete.Empty()) {
        auto* e = ReferencePool::Acquire<HideItemCompleteEventArgs>();
        // Reading from the item is still valid here, because its instance is not returned to the
        // pool until Update recycles it.
        e->ItemId = item->Id();
        e->ItemAssetName = item->ItemAssetName();
        e->ItemGroup = group;
        e->UserData = userData;
        m_HideItemComplete.Raise(this, *e);
        ReferencePool::Release(e);
    }
    // The record stays alive in the queue, as Update needs it to reach the item; it is released
    // there or in Shutdown.
    m_RecycleQueue.push_back(info);
}

// Takes the first entry afresh on each pass, since each hide erases from the table and would
// invalidate a running iterator.
void ItemManager::HideAllLoadedItems(IReference* userData) {
    while (!m_ItemInfos.empty()) InternalHideItem(m_ItemInfos.begin()->second, userData);
}

// Marks each running load to be dropped when it ends, then forgets the ids; no load is stopped.
void ItemManager::HideAllLoadingItems() {
    for (auto& [id, serial] : m_ItemsBeingLoaded) m_ItemsToReleaseOnLoad.insert(serial);
    m_ItemsBeingLoaded.clear();
}

// Recycles the items hidden since the last call, then updates the groups. Waiting until now keeps
// an instance out of the pool while the code that hid it may still be using it.
void ItemManager::Update(float e, float r) {
    while (!m_RecycleQueue.empty()) {
        ItemInfo* info = m_RecycleQueue.front();
        // The entry leaves the queue before OnRecycle runs. Items hidden during that callback join
        // the end of the queue and are handled in this same loop.
        m_RecycleQueue.pop_front();
        IItem* item = info->Item();
        auto* group = static_cast<ItemGroup*>(item->ItemGroup());
        if (!group) throw GameFrameworkException("Item group is invalid.");
        info->SetStatus(ItemStatus::WillRecycle);
        item->OnRecycle();
        info->SetStatus(ItemStatus::Recycled);
        // The instance goes back to the pool only after OnRecycle, so the item can clean up before
        // another request gets it.
        group->UnspawnItem(item);
        ReferencePool::Release(info);
    }
    for (auto& [n, g] : m_ItemGroups) g->Update(e, r);
}

void ItemManager::Shutdown() {
    if (m_IsShutdown) return;
    // Set before the items are hidden, so that their OnHide receives isShutdown as true.
    m_IsShutdown = true;
    HideAllLoadedItems(nullptr);
    // The queued records are released directly, without the OnRecycle call that Update would make.
    for (auto* info : m_RecycleQueue) ReferencePool::Release(info);
    m_RecycleQueue.clear();
    // Loads still under way will not be shown, so the owner of each one's user data is told
    // through onShowItemDropped before the record is released. This includes loads that were
    // already hidden but have not ended.
    for (auto& [serial, info] : m_PendingLoads) {
        if (onShowItemDropped) onShowItemDropped(info->UserData());
        ReferencePool::Release(info);
    }
    m_PendingLoads.clear();
    // Groups go only after the items are hidden, because hiding removes each item from its group.
    // Destroying a group also destroys its instance pool.
    m_ItemGroups.clear();
    m_ItemsBeingLoaded.clear();
    m_ItemsToReleaseOnLoad.clear();
}

}  // namespace GameFramework::ItemCore
