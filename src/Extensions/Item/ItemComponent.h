// Front of the item module on the game entry's object: sets the module up, makes item groups as
// scene objects ("Item Group - {0}" under "Item Instances"), shows items with a logic class and
// fires the module's events through the event component. It logs instead of throwing where the
// module would throw at set-up.
#pragma once
#include <string>
#include <vector>

#include "Extensions/Item/ItemEvents.h"
#include "Extensions/Item/ItemHelpers.h"
#include "Extensions/Item/ItemManager.h"
#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/DeferredRelease.h"

namespace GameFramework {

class ItemComponent : public GameFrameworkComponent {
public:
    static constexpr int DefaultPriority = 0;

    struct ItemGroup {
        std::string Name;
        float InstanceAutoReleaseInterval = 60;
        int InstanceCapacity = 16;
        float InstanceExpireTime = 60;
        int InstancePriority = 0;
    };
    // Groups made when the component starts.
    std::vector<ItemGroup> m_ItemGroups;
    bool m_EnableShowItemUpdateEvent = false;
    bool m_EnableShowItemDependencyAssetEvent = false;
    // Helper classes by full name (ItemHelperClasses), set before the component starts.
    std::string m_ItemHelperTypeName = DefaultItemHelper::FullName;
    std::string m_ItemGroupHelperTypeName = DefaultItemGroupHelper::FullName;

    int ItemCount() const { return m_ItemManager->ItemCount(); }
    int ItemGroupCount() const { return m_ItemManager->ItemGroupCount(); }
    bool HasItemGroup(const std::string& name) const { return m_ItemManager->HasItemGroup(name); }
    ItemCore::IItemGroup* GetItemGroup(const std::string& name) const { return m_ItemManager->GetItemGroup(name); }
    std::vector<ItemCore::IItemGroup*> GetAllItemGroups() const { return m_ItemManager->GetAllItemGroups(); }
    bool AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                      float instanceExpireTime, int instancePriority);

    bool HasItem(int itemId) const { return m_ItemManager->HasItem(itemId); }
    bool HasItem(const std::string& assetName) const { return m_ItemManager->HasItem(assetName); }
    Item* GetItem(int itemId) const { return static_cast<Item*>(m_ItemManager->GetItem(itemId)); }
    Item* GetItem(const std::string& assetName) const { return static_cast<Item*>(m_ItemManager->GetItem(assetName)); }
    std::vector<Item*> GetItems(const std::string& assetName) const;
    std::vector<Item*> GetAllLoadedItems() const;
    std::vector<int> GetAllLoadingItemIds() const { return m_ItemManager->GetAllLoadingItemIds(); }
    bool IsLoadingItem(int itemId) const { return m_ItemManager->IsLoadingItem(itemId); }
    bool IsValidItem(const Item* item) const { return m_ItemManager->IsValidItem(item); }

    void ShowItem(int itemId, ItemLogicType itemLogicType, const std::string& itemAssetName,
                  const std::string& itemGroupName, int priority = DefaultPriority, IReference* userData = nullptr);
    template <class T>
    void ShowItem(int itemId, const std::string& itemAssetName, const std::string& itemGroupName,
                  int priority = DefaultPriority, IReference* userData = nullptr) {
        ShowItem(itemId, ItemLogicType::Of<T>(), itemAssetName, itemGroupName, priority, userData);
    }
    void HideItem(int itemId, IReference* userData = nullptr) { m_ItemManager->HideItem(itemId, userData); }
    void HideItem(Item* item, IReference* userData = nullptr) { m_ItemManager->HideItem(item, userData); }
    void HideAllLoadedItems(IReference* userData = nullptr) { m_ItemManager->HideAllLoadedItems(userData); }
    void HideAllLoadingItems() { m_ItemManager->HideAllLoadingItems(); }
    void SetItemInstanceLocked(Item* item, bool locked);
    void SetInstancePriority(Item* item, int priority);

    static ItemCore::ItemManager* Manager() { return GameFrameworkEntry::GetModule<ItemCore::ItemManager>(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override { m_ReleaseLater.Step(); }
    void OnDestroy() override;

private:
    void EnsureStarted();
    void OnShowSuccess(void* sender, ItemCore::ShowItemSuccessEventArgs& e);
    void OnShowFailure(void* sender, ItemCore::ShowItemFailureEventArgs& e);
    void OnShowUpdate(void* sender, ItemCore::ShowItemUpdateEventArgs& e);
    void OnShowDependency(void* sender, ItemCore::ShowItemDependencyAssetEventArgs& e);
    void OnHideComplete(void* sender, ItemCore::HideItemCompleteEventArgs& e);

    ItemCore::IItemManager* m_ItemManager = nullptr;
    Engine::Transform* m_InstanceRoot = nullptr;
    ItemHelperBase* m_ItemHelper = nullptr;
    bool m_Started = false;
    bool m_Ready = false;  // started with every component and helper it needs
    // Caller data of failed shows, kept until the queued failure event is delivered.
    DeferredRelease m_ReleaseLater;
};

}  // namespace GameFramework
