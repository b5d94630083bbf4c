// The default helpers of the item component: instances built from layout assets, and a group
// helper object per group.
#pragma once
#include "Engine/Object.h"
#include "Extensions/Item/Item.h"
#include "Extensions/Item/ItemInterfaces.h"

namespace GameFramework {

class ItemHelperBase : public Engine::Component, public ItemCore::IItemHelper {};
class ItemGroupHelperBase : public Engine::Component, public ItemCore::IItemGroupHelper {};

class DefaultItemHelper : public ItemHelperBase {
public:
    void* InstantiateItem(const AssetPtr& itemAsset) override;
    ItemCore::IItem* CreateItem(void* itemInstance, ItemCore::IItemGroup* itemGroup, IReference* userData) override;
    void ReleaseItem(const AssetPtr& itemAsset, void* itemInstance) override;
    // Where new instances are built before they join their group.
    Engine::Transform* instanceRoot = nullptr;
};

class DefaultItemGroupHelper : public ItemGroupHelperBase {};

}  // namespace GameFramework
