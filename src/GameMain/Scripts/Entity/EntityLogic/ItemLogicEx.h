// The item module's counterpart of EntityLogicEx: subscriber and loaders made on first use and
// released when the item is hidden.
#pragma once
#include "Extensions/Item/ItemLogic.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/EventSubscriber.h"
#include "GameMain/Scripts/Extension/ItemLoader.h"

namespace Quillo {

class ItemLogicEx : public GameFramework::ItemLogic {
public:
    void Subscribe(int id, GameFramework::EventHandler handler);
    void UnSubscribe(int id, const GameFramework::EventHandler& handler) {
        if (eventSubscriber) eventSubscriber->UnSubscribe(id, handler);
    }
    void UnSubscribeAll() {
        if (eventSubscriber) eventSubscriber->UnSubscribeAll();
    }
    int ShowEntity(int entityId, GameFramework::EntityLogicType type, EntityLoader::Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr);
    bool HasEntity(int serialId) const { return entityLoader && entityLoader->HasEntity(serialId); }
    GameFramework::Entity* GetEntity(int serialId) const { return entityLoader ? entityLoader->GetEntity(serialId) : nullptr; }
    void HideEntity(int serialId) {
        if (entityLoader) entityLoader->HideEntity(serialId);
    }
    void HideAllEntity() {
        if (entityLoader) entityLoader->HideAllEntity();
    }
    int ShowItem(int itemId, ItemLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr);
    bool HasItem(int serialId) const { return itemLoader && itemLoader->HasItem(serialId); }
    GameFramework::Item* GetItem(int serialId) const { return itemLoader ? itemLoader->GetItem(serialId) : nullptr; }
    void HideItem(int serialId) {
        if (itemLoader) itemLoader->HideItem(serialId);
    }
    void HideAllItem() {
        if (itemLoader) itemLoader->HideAllItem();
    }

    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;

protected:
    EventSubscriber* eventSubscriber = nullptr;
    EntityLoader* entityLoader = nullptr;
    ItemLoader* itemLoader = nullptr;
};

}  // namespace Quillo
