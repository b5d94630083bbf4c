// The base of battle entity logic: an event subscriber and entity and item loaders made on first
// use, all released when the entity is hidden.
#pragma once
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicWithData.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/EventSubscriber.h"
#include "GameMain/Scripts/Extension/ItemLoader.h"

namespace Quillo {

class EntityLogicEx : public EntityLogicWithData {
public:
    void Subscribe(int id, GameFramework::EventHandler handler);
    void UnSubscribe(int id, const GameFramework::EventHandler& handler);
    void UnSubscribeAll();

    int ShowEntity(int entityId, GameFramework::EntityLogicType entityLogicType, EntityLoader::Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr);
    int ShowEntity(EnumEntity enumEntity, GameFramework::EntityLogicType entityLogicType, EntityLoader::Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr) {
        return ShowEntity(static_cast<int>(enumEntity), entityLogicType, std::move(onShowSuccess), userData);
    }
    template <class T>
    int ShowEntity(int entityId, EntityLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowEntity(entityId, GameFramework::EntityLogicType::Of<T>(), std::move(onShowSuccess), userData);
    }
    bool HasEntity(int serialId) const { return entityLoader && entityLoader->HasEntity(serialId); }
    GameFramework::Entity* GetEntity(int serialId) const { return entityLoader ? entityLoader->GetEntity(serialId) : nullptr; }
    void HideEntity(int serialId) {
        if (entityLoader) entityLoader->HideEntity(serialId);
    }
    void HideEntity(GameFramework::Entity* entity) {
        if (entityLoader) entityLoader->HideEntity(entity);
    }
    void HideAllEntity() {
        if (entityLoader) entityLoader->HideAllEntity();
    }

    int ShowItem(int itemId, ItemLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr);
    int ShowItem(EnumItem enumItem, ItemLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowItem(static_cast<int>(enumItem), std::move(onShowSuccess), userData);
    }
    bool HasItem(int serialId) const { return itemLoader && itemLoader->HasItem(serialId); }
    GameFramework::Item* GetItem(int serialId) const { return itemLoader ? itemLoader->GetItem(serialId) : nullptr; }
    void HideItem(int serialId) {
        if (itemLoader) itemLoader->HideItem(serialId);
    }
    void HideAllItem() {
        if (itemLoader) itemLoader->HideAllItem();
    }

    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;

    EventSubscriber* Subscriber() const { return eventSubscriber; }
    EntityLoader* Loader() const { return entityLoader; }
    ItemLoader* Items() const { return itemLoader; }

protected:
    EventSubscriber* eventSubscriber = nullptr;
    EntityLoader* entityLoader = nullptr;
    ItemLoader* itemLoader = nullptr;
};

}  // namespace Quillo
