/*
 * Gives an item its own event subscriber, entity loader and item loader, each made by the first
 * call that needs it. OnHide ends their work, returns them to the pool and clears the pointers, so
 * the next use after a hide makes new ones.
 */
#include "GameMain/Scripts/Entity/EntityLogic/ItemLogicEx.h"

namespace Quillo {
using namespace GameFramework;

void ItemLogicEx::Subscribe(int id, EventHandler handler) {
    if (!eventSubscriber) eventSubscriber = EventSubscriber::Create(this);
    eventSubscriber->Subscribe(id, std::move(handler));
}

int ItemLogicEx::ShowEntity(int entityId, EntityLogicType type, EntityLoader::Callback onShowSuccess, IReference* userData) {
    // The loader is created with this item as owner and the item's name at that moment; a later
    // rename is not passed on here.
    if (!entityLoader) entityLoader = EntityLoader::Create(this, Name());
    return entityLoader->ShowEntity(entityId, type, std::move(onShowSuccess), userData);
}

int ItemLogicEx::ShowItem(int itemId, ItemLoader::Callback onShowSuccess, IReference* userData) {
    if (!itemLoader) itemLoader = ItemLoader::Create(this, Name());
    return itemLoader->ShowItem(itemId, std::move(onShowSuccess), userData);
}

void ItemLogicEx::OnHide(bool isShutdown, IReference* userData) {
    // The base hides first, so the subscriptions and loaders still exist while it runs.
    ItemLogic::OnHide(isShutdown, userData);
    if (eventSubscriber) {
        eventSubscriber->UnSubscribeAll();
        ReferencePool::Release(eventSubscriber);
        eventSubscriber = nullptr;
    }
    if (entityLoader) {
        // What the loader showed must be hidden before Release, because afterwards the loader
        // belongs to the pool.
        entityLoader->HideAllEntity();
        ReferencePool::Release(entityLoader);
        entityLoader = nullptr;
    }
    if (itemLoader) {
        itemLoader->HideAllItem();
        ReferencePool::Release(itemLoader);
        itemLoader = nullptr;
    }
}

}  // namespace Quillo
