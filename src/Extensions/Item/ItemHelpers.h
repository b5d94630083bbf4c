// The default helpers of the item component: instances built from layout assets, and a group
// helper object per group.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "Engine/Object.h"
#include "Extensions/Item/Item.h"
#include "Extensions/Item/ItemInterfaces.h"

namespace GameFramework {

class ItemHelperBase : public Engine::Component, public ItemCore::IItemHelper {};
class ItemGroupHelperBase : public Engine::Component, public ItemCore::IItemGroupHelper {};

// Helper classes by full name: each adds its component to the object it is given.
template <class Base>
class ItemHelperClasses {
public:
    using Factory = std::function<Base*(Engine::GameObject*)>;
    template <class T>
    static void Register(const std::string& fullName) {
        Map()[fullName] = [](Engine::GameObject* go) -> Base* { return go->AddComponent<T>(); };
    }
    // Null when no helper class of that name is known.
    static Base* Create(const std::string& fullName, Engine::GameObject* go) {
        auto it = Map().find(fullName);
        return it == Map().end() ? nullptr : it->second(go);
    }

private:
    static std::map<std::string, Factory>& Map() {
        static std::map<std::string, Factory> m;
        return m;
    }
};

class ResourceComponent;

class DefaultItemHelper : public ItemHelperBase {
public:
    static constexpr const char* FullName = "GameFramework.DefaultItemHelper";
    void* InstantiateItem(const AssetPtr& itemAsset) override;
    ItemCore::IItem* CreateItem(void* itemInstance, ItemCore::IItemGroup* itemGroup, IReference* userData) override;
    void ReleaseItem(const AssetPtr& itemAsset, void* itemInstance) override;
    // Where new instances are built before they join their group.
    Engine::Transform* instanceRoot = nullptr;

protected:
    void Start() override;

private:
    ResourceComponent* m_ResourceComponent = nullptr;
};

class DefaultItemGroupHelper : public ItemGroupHelperBase {
public:
    static constexpr const char* FullName = "GameFramework.DefaultItemGroupHelper";
};

}  // namespace GameFramework
