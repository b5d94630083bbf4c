/*
 * Sets up the item module and translates between it and the event component. ShowItem wraps the
 * logic class and the caller's data in a pooled ShowItemInfo, which travels through the module as
 * user data and comes back in its callbacks, where it is unpacked into a public event. The record
 * is released when the show succeeds, fails, is refused or is dropped, while progress callbacks
 * only read it. Awake subscribes to the module, EnsureStarted builds the helpers and groups once,
 * and OnDestroy shuts the module down and unsubscribes.
 */
#include "Extensions/Item/ItemComponent.h"

#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"
#include "Framework/Resource/ResourceManager.h"

namespace GameFramework {

// ---- default helper ----

void* DefaultItemHelper::InstantiateItem(const AssetPtr& asset) {
    // instanceRoot is filled in by ItemComponent::EnsureStarted after it has created the helper.
    return Layout::Instantiate(asset, instanceRoot);
}

ItemCore::IItem* DefaultItemHelper::CreateItem(void* instance, ItemCore::IItemGroup* group, IReference*) {
    auto* go = static_cast<Engine::GameObject*>(instance);
    if (!go) {
        Log::Error("Item instance is invalid.");
        return nullptr;
    }
    // Moves the instance under its group's scene object with its world pose kept. A group helper
    // of another class leaves the parent as it is.
    if (auto* helper = dynamic_cast<ItemGroupHelperBase*>(group->Helper()))
        go->transform()->SetParent(helper->transform(), true);
    // An instance that already carries an Item keeps it, so a second component is not added.
    auto* item = go->GetComponent<Item>();
    return item ? item : go->AddComponent<Item>();
}

void DefaultItemHelper::Start() {
    m_ResourceComponent = ComponentRegistry::Get<ResourceComponent>();
    if (!m_ResourceComponent) Log::Fatal("Resource component is invalid.");
}

void DefaultItemHelper::ReleaseItem(const AssetPtr& asset, void* instance) {
    // Fetched here as well, because a release can come before Start has run.
    if (!m_ResourceComponent) m_ResourceComponent = ComponentRegistry::Get<ResourceComponent>();
    // The asset and the instance are handled separately, so either may be null.
    if (asset && m_ResourceComponent) m_ResourceComponent->UnloadAsset(asset);
    if (instance) Engine::GameObject::Destroy(static_cast<Engine::GameObject*>(instance));
}

namespace {
// The constant exists for its initialiser: it registers both default helpers during static
// initialisation, so the default type names in ItemComponent can be resolved by the time a
// component starts.
const bool kDefaultHelpersRegistered = [] {
    ItemHelperClasses<ItemHelperBase>::Register<DefaultItemHelper>(DefaultItemHelper::FullName);
    ItemHelperClasses<ItemGroupHelperBase>::Register<DefaultItemGroupHelper>(DefaultItemGroupHelper::FullName);
    return true;
}();
}  // namespace

// ---- component ----

static void FireEvent(void* sender, GameEventArgs* e) {
    GameFrameworkEntry::GetModule<EventManager>()->Fire(sender, e);
}

void ItemComponent::Awake() {
    GameFrameworkComponent::Awake();
    m_ItemManager = Manager();
    if (!m_ItemManager) {
        Log::Fatal("Item manager is invalid.");
        return;
    }
    // Each subscription uses this as its key, and OnDestroy removes it with the same key. A
    // handler added here needs a matching Remove there, or it would be called on a destroyed
    // component.
    m_ItemManager->ShowItemSuccess().Add(
        this, [this](void* s, ItemCore::ShowItemSuccessEventArgs& e) { OnShowSuccess(s, e); });
    m_ItemManager->ShowItemFailure().Add(
        this, [this](void* s, ItemCore::ShowItemFailureEventArgs& e) { OnShowFailure(s, e); });
    // This flag and the one below are read here only, so changing them after Awake has no effect.
    if (m_EnableShowItemUpdateEvent)
        m_ItemManager->ShowItemUpdate().Add(
            this, [this](void* s, ItemCore::ShowItemUpdateEventArgs& e) { OnShowUpdate(s, e); });
    if (m_EnableShowItemDependencyAssetEvent)
        m_ItemManager->ShowItemDependencyAsset().Add(
            this, [this](void* s, ItemCore::ShowItemDependencyAssetEventArgs& e) { OnShowDependency(s, e); });
    m_ItemManager->HideItemComplete().Add(
        this, [this](void* s, ItemCore::HideItemCompleteEventArgs& e) { OnHideComplete(s, e); });
    // Records of loads cancelled by a hide go back to the pool, with the caller's data.
    Manager()->onShowItemDropped = [](IReference* ud) {
        // The caller's data is released first because it is reached through info, which must not
        // be read once it is back in the pool. The lambda captures nothing, so it does not depend
        // on this component staying alive.
        if (auto* info = dynamic_cast<ShowItemInfo*>(ud)) {
            if (info->UserData()) ReferencePool::Release(info->UserData());
            ReferencePool::Release(info);
        }
    };
}

void ItemComponent::Start() {
    EnsureStarted();
}

// Runs the set-up at most once, from Start or from an earlier AddItemGroup or ShowItem call.
// m_Started is set before the work, which stops the AddItemGroup calls at the end from entering
// again and also means a failed set-up is not retried. In that case m_Ready stays false.
void ItemComponent::EnsureStarted() {
    if (m_Started || !m_ItemManager) return;
    m_Started = true;
    if (!ComponentRegistry::Get<BaseComponent>()) {
        Log::Fatal("Base component is invalid.");
        return;
    }
    if (!ComponentRegistry::Get<EventComponent>()) {
        Log::Fatal("Event component is invalid.");
        return;
    }
    m_ItemManager->SetResourceManager(ResourceComponent::Manager());
    m_ItemManager->SetObjectPoolManager(GameFrameworkEntry::GetModule<ObjectPoolManager>());
    Engine::GameObject* helperObject = Engine::GameObject::Create("Item Helper", gameObject());
    m_ItemHelper = ItemHelperClasses<ItemHelperBase>::Create(m_ItemHelperTypeName, helperObject);
    if (!m_ItemHelper) {
        // Without a helper the new scene object has no use, so it is destroyed before giving up.
        Engine::GameObject::Destroy(helperObject);
        Log::Error("Can not create item helper.");
        return;
    }
    Engine::GameObject* root = Engine::GameObject::Create("Item Instances", gameObject());
    m_InstanceRoot = root->transform();
    // Only DefaultItemHelper and classes derived from it receive the root; another helper class
    // has to choose the parent of its instances itself.
    if (auto* defaultHelper = dynamic_cast<DefaultItemHelper*>(m_ItemHelper))
        defaultHelper->instanceRoot = m_InstanceRoot;
    m_ItemManager->SetItemHelper(m_ItemHelper);
    // Must be set before the loop, because AddItemGroup returns false while it is false. A group
    // that fails is logged and the remaining ones are still added.
    m_Ready = true;
    for (auto& g : m_ItemGroups)
        if (!AddItemGroup(g.Name, g.InstanceAutoReleaseInterval, g.InstanceCapacity, g.InstanceExpireTime,
                          g.InstancePriority))
            Log::Warning("Add item group '{0}' failure.", g.Name);
}

void ItemComponent::OnDestroy() {
    if (auto* m = GameFrameworkEntry::FindModule<ItemCore::ItemManager>()) {
        // Shutdown comes before the handlers are removed, so events it raises still reach this
        // component.
        m->Shutdown();
        m->ShowItemSuccess().Remove(this);
        m->ShowItemFailure().Remove(this);
        m->ShowItemUpdate().Remove(this);
        m->ShowItemDependencyAsset().Remove(this);
        m->HideItemComplete().Remove(this);
    }
    GameFrameworkComponent::OnDestroy();
}

bool ItemComponent::AddItemGroup(const std::string& name, float interval, int capacity, float expire, int priority) {
    EnsureStarted();
    // A duplicate name is turned away before any scene object is made, so no empty group object is
    // left behind.
    if (!m_Ready || m_ItemManager->HasItemGroup(name)) return false;
    Engine::GameObject* g =
        Engine::GameObject::Create(Text::Format("Item Group - {0}", name), m_InstanceRoot->gameObject());
    auto* helper = ItemHelperClasses<ItemGroupHelperBase>::Create(m_ItemGroupHelperTypeName, g);
    if (!helper) {
        Engine::GameObject::Destroy(g);
        Log::Error("Can not create item group helper.");
        return false;
    }
    // From here the module decides: its result is returned as it is, and the group object stays in
    // the scene either way.
    return m_ItemManager->AddItemGroup(name, interval, capacity, expire, priority, helper);
}

std::vector<Item*> ItemComponent::GetItems(const std::string& assetName) const {
    std::vector<Item*> out;
    // The cast relies on the item helper: DefaultItemHelper::CreateItem returns an Item, and a
    // replacement helper must do the same. The header's GetItem overloads depend on this too.
    for (auto* i : m_ItemManager->GetItems(assetName)) out.push_back(static_cast<Item*>(i));
    return out;
}

std::vector<Item*> ItemComponent::GetAllLoadedItems() const {
    std::vector<Item*> out;
    for (auto* i : m_ItemManager->GetAllLoadedItems()) out.push_back(static_cast<Item*>(i));
    return out;
}

void ItemComponent::ShowItem(int itemId, ItemLogicType type, const std::string& asset, const std::string& group,
                             int priority, IReference* userData) {
    // Lets a caller show an item before this component's Start has run.
    EnsureStarted();
    // Created for a null userData too, since the record also carries the logic class that
    // Item::OnInit reads.
    ShowItemInfo* info = ShowItemInfo::Create(type, userData);
    try {
        m_ItemManager->ShowItem(itemId, asset, group, priority, info);
    } catch (...) {
        // Refused: nothing was queued, the caller keeps its data.
        ReferencePool::Release(info);
        throw;
    }
}

void ItemComponent::SetItemInstanceLocked(Item* item, bool locked) {
    if (!item) {
        Log::Warning("Item is invalid.");
        return;
    }
    if (!item->ItemGroup()) {
        Log::Warning("Item group is invalid.");
        return;
    }
    // The group identifies an instance by its handle, which is the game object and not the Item
    // component.
    item->ItemGroup()->SetItemInstanceLocked(item->Handle(), locked);
}

void ItemComponent::SetInstancePriority(Item* item, int priority) {
    if (!item) {
        Log::Warning("Item is invalid.");
        return;
    }
    if (!item->ItemGroup()) {
        Log::Warning("Item group is invalid.");
        return;
    }
    item->ItemGroup()->SetItemInstancePriority(item->Handle(), priority);
}

void ItemComponent::OnShowSuccess(void*, ItemCore::ShowItemSuccessEventArgs& e) {
    auto* info = dynamic_cast<ShowItemInfo*>(e.UserData);
    // The logic class and the caller's data are read out of info before it is released below. The
    // caller's data itself is not released here; it goes on with the event.
    FireEvent(this, ShowItemSuccessEventArgs::Create(info ? info->ItemLogicType() : ItemLogicType{},
                                                     static_cast<Item*>(e.Item), e.Duration,
                                                     info ? info->UserData() : nullptr));
    if (info) ReferencePool::Release(info);
}

void ItemComponent::OnShowFailure(void*, ItemCore::ShowItemFailureEventArgs& e) {
    Log::Warning("Show item failure, item id '{0}', asset name '{1}', item group name '{2}', error message '{3}'.",
                 e.ItemId, e.ItemAssetName, e.ItemGroupName, e.ErrorMessage);
    auto* info = dynamic_cast<ShowItemInfo*>(e.UserData);
    FireEvent(this, ShowItemFailureEventArgs::Create(e.ItemId, info ? info->ItemLogicType() : ItemLogicType{},
                                                     e.ItemAssetName, e.ItemGroupName, e.ErrorMessage,
                                                     info ? info->UserData() : nullptr));
    if (info) {
        // The failure event is queued, so its listeners read the caller's data later. It is handed
        // to m_ReleaseLater, which Update steps, while the wrapper can go back at once because the
        // event no longer needs it.
        m_ReleaseLater.Add(info->UserData());
        ReferencePool::Release(info);
    }
}

void ItemComponent::OnShowUpdate(void*, ItemCore::ShowItemUpdateEventArgs& e) {
    // info is read but not released: the load is still running, and the success, failure or
    // dropped callback will need the record. Releasing it here would hand that callback a recycled
    // object.
    auto* info = dynamic_cast<ShowItemInfo*>(e.UserData);
    auto* out = ReferencePool::Acquire<ShowItemUpdateEventArgs>();
    out->ItemId = e.ItemId;
    if (info) out->ItemLogicType = info->ItemLogicType();
    out->ItemAssetName = e.ItemAssetName;
    out->ItemGroupName = e.ItemGroupName;
    out->Progress = e.Progress;
    out->UserData = info ? info->UserData() : nullptr;
    FireEvent(this, out);
}

void ItemComponent::OnShowDependency(void*, ItemCore::ShowItemDependencyAssetEventArgs& e) {
    // As in OnShowUpdate, the record stays alive for the callback that ends the load.
    auto* info = dynamic_cast<ShowItemInfo*>(e.UserData);
    auto* out = ReferencePool::Acquire<ShowItemDependencyAssetEventArgs>();
    out->ItemId = e.ItemId;
    if (info) out->ItemLogicType = info->ItemLogicType();
    out->ItemAssetName = e.ItemAssetName;
    out->ItemGroupName = e.ItemGroupName;
    out->DependencyAssetName = e.DependencyAssetName;
    out->LoadedCount = e.LoadedCount;
    out->TotalCount = e.TotalCount;
    out->UserData = info ? info->UserData() : nullptr;
    FireEvent(this, out);
}

void ItemComponent::OnHideComplete(void*, ItemCore::HideItemCompleteEventArgs& e) {
    // HideItem passes the caller's data to the module without a wrapper, so it is forwarded
    // directly and there is no record to release.
    FireEvent(this, HideItemCompleteEventArgs::Create(e.ItemId, e.ItemAssetName, e.ItemGroup, e.UserData));
}

}  // namespace GameFramework
