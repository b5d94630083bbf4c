// What EntityLogicEx, ItemLogicEx and the form base add to their logic base: an event subscriber
// and entity and item loaders made on first use, all released when the object is hidden (a form:
// closed).
#pragma once
#include "Framework/ReferencePool.h"
#include "GameMain/Scripts/Event/EventSubscriber.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/ItemLoader.h"

namespace Quillo {

// Layers the three helpers over any Base that has a Name(). It hooks into no hide or close call
// itself, so a derived class must call ReleaseLoaders at that point, as LogicWithLoaders does in
// OnHide.
template <class Base>
class LoaderOwner : public Base {
public:
    void Subscribe(int id, GameFramework::EventHandler handler) {
        // A null pointer means "not made yet", both before the first use and after ReleaseLoaders,
        // so an owner that is shown again gets a new subscriber.
        if (!eventSubscriber) eventSubscriber = EventSubscriber::Create(this);
        eventSubscriber->Subscribe(id, std::move(handler));
    }
    // With no subscriber there is nothing to remove, and none is made just for this.
    void UnSubscribe(int id, const GameFramework::EventHandler& handler) {
        if (eventSubscriber) eventSubscriber->UnSubscribe(id, handler);
    }
    void UnSubscribeAll() {
        if (eventSubscriber) eventSubscriber->UnSubscribeAll();
    }

    int ShowEntity(int entityId, GameFramework::EntityLogicType type, EntityLoader::Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr) {
        // Name() lives in the template parameter's class, so it needs this-> to be found at
        // compile time.
        if (!entityLoader) entityLoader = EntityLoader::Create(this, this->Name());
        return entityLoader->ShowEntity(entityId, type, std::move(onShowSuccess), userData);
    }
    // Only turns the enum into its number; creating the loader is left to the int overload.
    int ShowEntity(EnumEntity enumEntity, GameFramework::EntityLogicType type, EntityLoader::Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr) {
        return ShowEntity(static_cast<int>(enumEntity), type, std::move(onShowSuccess), userData);
    }
    // T appears in no parameter and cannot be deduced, so the caller must name the logic class
    // explicitly.
    template <class T>
    int ShowEntity(int entityId, EntityLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowEntity(entityId, GameFramework::EntityLogicType::Of<T>(), std::move(onShowSuccess), userData);
    }
    // Asks this owner's loader only, and answers false when it has never shown an entity or has
    // released its loader.
    bool HasEntity(int serialId) const { return entityLoader && entityLoader->HasEntity(serialId); }
    GameFramework::Entity* GetEntity(int serialId) const {
        return entityLoader ? entityLoader->GetEntity(serialId) : nullptr;
    }
    // Without a loader this owner has shown nothing, so the hide calls do nothing.
    void HideEntity(int serialId) {
        if (entityLoader) entityLoader->HideEntity(serialId);
    }
    void HideEntity(GameFramework::Entity* entity) {
        if (entityLoader) entityLoader->HideEntity(entity);
    }
    void HideAllEntity() {
        if (entityLoader) entityLoader->HideAllEntity();
    }

    int ShowItem(int itemId, ItemLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        if (!itemLoader) itemLoader = ItemLoader::Create(this, this->Name());
        return itemLoader->ShowItem(itemId, std::move(onShowSuccess), userData);
    }
    template <class T>
    int ShowItem(int itemId, ItemLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        // Creates the loader here instead of forwarding to the overload above, because T has to
        // reach the loader's own template.
        if (!itemLoader) itemLoader = ItemLoader::Create(this, this->Name());
        return itemLoader->ShowItem<T>(itemId, std::move(onShowSuccess), userData);
    }
    int ShowItem(EnumItem enumItem, ItemLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowItem(static_cast<int>(enumItem), std::move(onShowSuccess), userData);
    }
    bool HasItem(int serialId) const { return itemLoader && itemLoader->HasItem(serialId); }
    GameFramework::Item* GetItem(int serialId) const { return itemLoader ? itemLoader->GetItem(serialId) : nullptr; }
    void HideItem(int serialId) {
        if (itemLoader) itemLoader->HideItem(serialId);
    }
    void HideItem(GameFramework::Item* item) {
        if (itemLoader) itemLoader->HideItem(item);
    }
    void HideAllItem() {
        if (itemLoader) itemLoader->HideAllItem();
    }

    // These are null until the first use and again after ReleaseLoaders. The objects go back to
    // the pool, so a caller must not keep the pointers past a hide.
    EventSubscriber* Subscriber() const { return eventSubscriber; }
    EntityLoader* Loader() const { return entityLoader; }
    ItemLoader* Items() const { return itemLoader; }

protected:
    // Ends the subscriptions, hides what the loaders showed (entities before items) and gives
    // all three back to the pool.
    void ReleaseLoaders() {
        // Subscriptions end first, so this subscriber's handlers are no longer registered while
        // the entities and items are being hidden. Each pointer is cleared after its release, so a
        // second call finds nothing to do and cannot release twice.
        if (eventSubscriber) {
            eventSubscriber->UnSubscribeAll();
            GameFramework::ReferencePool::Release(eventSubscriber);
            eventSubscriber = nullptr;
        }
        if (entityLoader) {
            // Hiding must come before Release: once in the pool, the loader is no longer this
            // owner's to use.
            entityLoader->HideAllEntity();
            GameFramework::ReferencePool::Release(entityLoader);
            entityLoader = nullptr;
        }
        if (itemLoader) {
            itemLoader->HideAllItem();
            GameFramework::ReferencePool::Release(itemLoader);
            itemLoader = nullptr;
        }
    }

    // Each is either null or owned by this object alone for release; derived classes can reach
    // them but should leave the releasing to ReleaseLoaders.
    EventSubscriber* eventSubscriber = nullptr;
    EntityLoader* entityLoader = nullptr;
    ItemLoader* itemLoader = nullptr;
};

// Ties the release to OnHide. A subclass that overrides OnHide must call this one, or its
// subscriptions and loaders outlive the showing.
template <class Base>
class LogicWithLoaders : public LoaderOwner<Base> {
public:
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override {
        // The base goes first, with the helpers still in place. For EntityLogicEx this means the
        // show data is already back in the pool when ReleaseLoaders runs, so nothing triggered
        // there may read it.
        Base::OnHide(isShutdown, userData);
        this->ReleaseLoaders();
    }
};

}  // namespace Quillo
